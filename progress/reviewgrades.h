#pragma once
// The Review window's four grades: their buttons, the waits shown under
// them, and their captions.
#include "progress/progresstexts.h"

#include <array>

namespace progress {

struct Grade {
    const char* button;
    const char* wait;
    Text caption;
};

inline constexpr std::array<Grade, 4> kGrades = {{
    {"cmdAgain", "lblWaitAgain", Text::Again},
    {"cmdHard", "lblWaitHard", Text::Hard},
    {"cmdGood", "lblWaitGood", Text::Good},
    {"cmdEasy", "lblWaitEasy", Text::Easy},
}};

} // namespace progress
