#pragma once
// What the print command hands to the report component: which layout for
// which interface language, and the selection that picks the lesson.
#include "app/sharedvalue.h"

#include <QString>

#include <optional>

namespace print {

// "report1.rpt" … "report6.rpt" for 110 … 160 (Russian is 150 → report5,
// Spanish 160 → report6); empty for an empty or unknown language.
QString reportFileFor(const SharedValue& language);

// The report's record selection for one lesson, in the report formula
// language: {Kursen.Lektion} ='12'. The lesson text goes in as it is; it is
// never run, only read back by selectedLesson().
QString selectionFormula(const QString& lessonText);

// The lesson a selection formula picks: the quoted text in
// "{Kursen.Lektion} ='…'". Any other formula (another field, another
// operator, a quote inside the text, anything after the closing quote) picks
// nothing, so a lesson text can never widen the selection.
std::optional<QString> selectedLesson(const QString& formula);

} // namespace print
