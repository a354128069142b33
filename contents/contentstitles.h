#pragma once
// The table of contents in the five Latin-script interface languages: the
// window caption and the 38 lesson titles, exact as the learners know them.
#include "app/course.h"

#include <QString>
#include <optional>

// For 110, 120, 130, 140 and 160; nothing for any other code.
std::optional<QString> contentsCaption(int code);
std::optional<QString> contentsTitle(int code, int lesson);
// The Russian table of contents' title of lesson N ("" outside 1 to 38).
QString russianContentsTitle(int lesson);
// The design caption of row N: even rows carry their control name, odd rows nothing.
QString contentsDesignCaption(int lesson);

// Row N's top in twips, lesson 1 at the top.
inline constexpr int kContentsRowTops[kLessonCount] = {
    0,    200,  400,  620,  840,  1050, 1260, 1460, 1680, 1900, 2120, 2360, 2580,
    2780, 3000, 3220, 3440, 3640, 3860, 4060, 4280, 4500, 4700, 4920, 5140, 5400,
    5640, 5880, 6120, 6360, 6600, 6840, 7080, 7320, 7560, 7800, 8040, 8280,
};
