#pragma once
// What the windows show of the learning, decided from the store's phrases,
// the course and the day: the mark beside each lesson's title, the share of
// each lesson's phrases known, the reviews coming due, and the calendar of
// reviews per day. Phrases the course no longer has are left out.
#include "progress/coursephrases.h"
#include "progress/progressstore.h"

#include <array>
#include <cstdint>
#include <vector>

namespace progress {

// A phrase is known once review has spaced it three weeks apart.
inline constexpr double kKnownStability = 21.0;
bool isKnown(const fsrs::Card& card);

enum class LessonMark {
    None,     // never opened
    Opened,   // a phrase of it heard
    AllHeard, // every phrase of it heard
    Known,    // every phrase of it known
};

struct LessonTally {
    int phrases = 0; // in the course
    int heard = 0;
    int known = 0;
    LessonMark mark() const;
};

std::array<LessonTally, 38> lessonTallies(const CoursePhrases& course, const std::vector<PhraseProgress>& progress);

struct DueCounts {
    int today = 0;    // due by the end of today, overdue included
    int nextWeek = 0; // due in the seven days after today
};
DueCounts dueCounts(const CoursePhrases& course, const std::vector<PhraseProgress>& progress, std::int64_t now);

// How many of the course's phrases the learner has said into the microphone
// at least once.
int practisedPhrases(const CoursePhrases& course, const std::vector<PhraseProgress>& progress);

// Reviews per day over the last year as a calendar: one column a week, Monday
// to Sunday down, the last column this week.
class ReviewCalendar {
public:
    static constexpr int kWeeks = 53;

    ReviewCalendar(const std::vector<DayCount>& perDay, std::int64_t today);

    std::int64_t firstDay() const { return m_first; } // a Monday
    std::int64_t today() const { return m_today; }
    int reviewsOn(std::int64_t day) const;
    int busiest() const { return m_busiest; }
    // 0 for a day without reviews, else 1 (a few) to 4 (as many as the busiest day).
    int level(std::int64_t day) const;
    int column(std::int64_t day) const { return int((day - m_first) / 7); }
    static int row(std::int64_t day) { return int(day % 7); } // Julian day 0 was a Monday

private:
    std::int64_t m_first;
    std::int64_t m_today;
    std::vector<int> m_counts;
    int m_busiest = 0;
};

} // namespace progress
