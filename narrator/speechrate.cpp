#include "narrator/speechrate.h"

#include <algorithm>
#include <cmath>

namespace narrator {

EspeakRate espeakRateFor(int wordsPerMinute)
{
    const int wpm = std::clamp(wordsPerMinute, 10, kEspeakMaximumRate);
    if (wpm >= kEspeakMinimumRate)
        return {wpm, 0};
    // The gap unit is nominally 10 ms at espeak's default speed; at its slowest
    // rate one unit lengthens each word by about 30 ms (measured on French
    // phrases: 7.8 s at gap 0, 10.9 s at gap 10 for ten words).
    constexpr double kGapUnitMsAtMinimumRate = 30.0;
    const double extraMsPerWord = 60000.0 / wpm - 60000.0 / kEspeakMinimumRate;
    return {kEspeakMinimumRate, static_cast<int>(std::lround(extraMsPerWord / kGapUnitMsAtMinimumRate))};
}

int espeakPitchFor(int learnerPitch, int tagPitchHz)
{
    constexpr double kNarratorBaseHz = 100.0;
    const double scaled = learnerPitch * (tagPitchHz / kNarratorBaseHz);
    return std::clamp(static_cast<int>(std::lround(scaled)), 0, 100);
}

} // namespace narrator
