#pragma once
// Which window opens a lesson. Only the Russian interface (150) has windows of
// its own; an empty language counts as any other code.
#include "app/sharedvalue.h"

enum class LessonWindow { Lektion1, Lektion2, Lektion3, RusLektion1 };
enum class ContentsWindow { Contents, RusContents };

// The main menu's lesson items.
LessonWindow routeFromMenu(const SharedValue& interfaceLanguage, int lesson);

// The start page's start action: lesson 1 always opens Lektion1, whatever the
// language; other lessons open Lektion2, or Lektion3 for Russian.
LessonWindow routeStartAction(const SharedValue& interfaceLanguage,
                              const SharedValue& currentLessonText);

ContentsWindow routeContents(const SharedValue& interfaceLanguage);

// The lesson to open from a saved "Lesson" text: empty or damaged (not a whole
// number from 1 upward) means lesson 2; 39 and above mean 38.
int recentLessonNumber(const QString& savedLesson);

