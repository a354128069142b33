#pragma once
// The learner's settings, one function per key of [Settings] in
// $XDG_CONFIG_HOME/Parlomundo/Parlomundo.conf. A save says whether the value
// reached the file.
#include <QString>

namespace learnersettings {

QString agent();    // "OK" once the narrator checker has found the narrator working
QString language(); // the interface language's code, "110" … "160", or ""
QString lesson();   // the recent lesson as it was saved (read with recentLessonNumber)
QString speed();    // the narrator's words per minute, or "" for its own speed

[[nodiscard]] bool saveLanguage(int code);
[[nodiscard]] bool saveLesson(const QString& lessonText);
[[nodiscard]] bool saveSpeed(const QString& wordsPerMinute);

// The file the settings live in, for telling the learner.
QString file();

} // namespace learnersettings
