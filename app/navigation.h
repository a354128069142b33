#pragma once
// How one window asks for another without knowing it. The windows include
// only this; app/windownavigator.cpp, which knows every window, carries the
// requests out.
#include "app/lessonrouting.h"

namespace navigation {

// Loads the window of a lesson (a child window shows itself when it loads).
// A window that is already loaded stays as it is.
void openLessonWindow(LessonWindow window);
void showContents(ContentsWindow window);
void showDictionary();
void showAbout();

// The start page: loaded (after a lesson ends), shown (from the main window),
// told which language may no longer change or which one is active, and its
// start action pressed (from the contents, once the lesson is set).
void loadStartPage();
void showStartPage();
void lockLanguageChoice(const SharedValue& language);
void showActiveLanguage(int language);
void pressStart();

// The splash goes when the start page is there or the program ends early.
void closeSplash();

enum class HelpBook { Program, Grammar };
void openHelp(HelpBook book);
void printCurrentLesson();

} // namespace navigation
