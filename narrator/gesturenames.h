#pragma once
// The gestures the narrator can play by name. The lesson sources may name only
// these, and the content compiler checks them against this list.
#include <array>
#include <string_view>

namespace narrator {

inline constexpr std::array<std::string_view, 14> kGestureNames = {
    "Greet",   "GestureRight", "GestureLeft", "GestureUp",    "GestureDown",
    "Explain", "Pleased",      "Surprised",   "Think",        "Sad",
    "Congratulate", "Wave",    "Read",        "DoMagic1",
};

inline bool isKnownGesture(std::string_view name)
{
    for (auto g : kGestureNames)
        if (g == name)
            return true;
    return false;
}

} // namespace narrator
