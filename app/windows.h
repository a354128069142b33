#pragma once
// Every window of the program, and the ways the windows open one another.
#include "app/frmsplash.h"
#include "app/lessonrouting.h"
#include "contents/contents.h"
#include "contents/ruscontents.h"
#include "help/frmabout.h"
#include "lesson/lektion1.h"
#include "lesson/lektion2.h"
#include "lesson/lektion3.h"
#include "lesson/ruslektion1.h"
#include "lexicon/frmlexiconeng.h"
#include "start/start.h"

// Loads the window of a lesson (a child window shows itself when it loads).
// A window that is already loaded stays as it is.
void openLessonWindow(LessonWindow window);

enum class HelpBook { Program, Grammar };
void openHelp(HelpBook book);
void printCurrentLesson();

// Registers the windows' built-in pictures (flags, splash); call once at start.
void initWindowResources();
