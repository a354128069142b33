#include "progress/learningpicture.h"

#include <algorithm>

namespace progress {

bool isKnown(const fsrs::Card& card)
{
    return card.state == fsrs::State::Review && card.stability >= kKnownStability;
}

LessonMark LessonTally::mark() const
{
    if (heard == 0 && known == 0)
        return LessonMark::None;
    if (phrases > 0 && known == phrases)
        return LessonMark::Known;
    if (phrases > 0 && heard == phrases)
        return LessonMark::AllHeard;
    return LessonMark::Opened;
}

std::array<LessonTally, 38> lessonTallies(const CoursePhrases& course, const std::vector<PhraseProgress>& progress)
{
    std::array<LessonTally, 38> tallies{};
    for (int n = 1; n <= 38; ++n)
        tallies[std::size_t(n - 1)].phrases = int(course.lesson(n).size());
    for (const PhraseProgress& p : progress) {
        if (!course.find(p.key))
            continue;
        LessonTally& t = tallies[std::size_t(p.key.lesson - 1)];
        if (p.heard > 0)
            ++t.heard;
        if (isKnown(p.card))
            ++t.known;
    }
    return tallies;
}

DueCounts dueCounts(const CoursePhrases& course, const std::vector<PhraseProgress>& progress, std::int64_t now)
{
    const std::int64_t today = calendarDay(now);
    const std::int64_t endOfToday = startOfDay(today + 1);
    const std::int64_t endOfWeek = startOfDay(today + 8);
    DueCounts counts;
    for (const PhraseProgress& p : progress) {
        if (p.card.state == fsrs::State::New || !course.find(p.key))
            continue;
        if (p.card.due < endOfToday)
            ++counts.today;
        else if (p.card.due < endOfWeek)
            ++counts.nextWeek;
    }
    return counts;
}

int practisedPhrases(const CoursePhrases& course, const std::vector<PhraseProgress>& progress)
{
    return int(std::count_if(progress.begin(), progress.end(),
                             [&](const PhraseProgress& p) { return p.practised > 0 && course.find(p.key); }));
}

ReviewCalendar::ReviewCalendar(const std::vector<DayCount>& perDay, std::int64_t today)
    : m_first(today - row(today) - 7 * (kWeeks - 1)), m_today(today), m_counts(std::size_t(kWeeks * 7), 0)
{
    for (const DayCount& d : perDay) {
        if (d.day < m_first || d.day > m_today)
            continue;
        m_counts[std::size_t(d.day - m_first)] += d.reviews;
    }
    m_busiest = *std::max_element(m_counts.begin(), m_counts.end());
}

int ReviewCalendar::reviewsOn(std::int64_t day) const
{
    if (day < m_first || day > m_today)
        return 0;
    return m_counts[std::size_t(day - m_first)];
}

int ReviewCalendar::level(std::int64_t day) const
{
    const int count = reviewsOn(day);
    if (count == 0 || m_busiest == 0)
        return 0;
    return std::clamp((4 * count + m_busiest - 1) / m_busiest, 1, 4);
}

} // namespace progress
