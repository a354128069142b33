#pragma once
// What the review and progress windows, the lesson marks and the messages
// about the progress file say, in each interface language (English for a
// code the program has no texts in).
#include <QLocale>
#include <QString>

#include <cstdint>

namespace progress {

enum class Text {
    ReviewTitle,
    SayItAloud,
    ShowAnswer,
    SpaceKey,
    HearAgain,
    Again,
    Hard,
    Good,
    Easy,
    Counts,       // %1 new, %2 learning, %3 due
    LessonNumber, // %1
    NewPerDay,
    AllDone,
    NextReview, // %1: when
    NothingYet,
    TextOnly,
    Close,
    ProgressTitle,
    DueToday,    // %1
    DueNextWeek, // %1
    Practised,   // %1 phrases
    CalendarTitle,
    Less,
    More,
    DayTip, // %1 the date, %2 reviews
    LessonsTitle,
    LessonTip, // %1 the lesson, %2 known, %3 phrases
    SavePicture,
    PictureFilter,
    PictureNotSaved,  // %1
    ProgressFilter,
    Exported,         // %1
    NotExported,      // %1
    Imported,         // %1 the file, %2 phrases, %3 reviews
    NotImported,      // %1
    MarkOpened,
    MarkAllHeard,
    MarkKnown,
    FileDamaged,      // %1 the file, %2 where it was kept
    FileUnwritable,   // %1
    FileNewer,        // %1
};

// `language`: an interface-language code, 110 … 160.
QString text(Text which, int language);

// A wait as the grade buttons show it: minutes, hours, days or months.
QString waitText(std::int64_t seconds, int language);

// When a review falls due, as the Review window says it: the day alone for a
// day's start, the time alone later today, else the day and the time.
QString whenText(std::int64_t when, std::int64_t now, int language);

// The locale of an interface language, for dates, month and day names and numbers.
QLocale localeOf(int language);

} // namespace progress
