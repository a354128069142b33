#pragma once
// The balloon style word of the old character controls, which the windows still
// set bit by bit: flags in the low byte, characters per line in the third byte,
// number of lines in the fourth.
#include <QtGlobal>

namespace narrator {

namespace BalloonFlag {
inline constexpr quint32 On = 0x1;
inline constexpr quint32 SizeToText = 0x2;
inline constexpr quint32 AutoHide = 0x4;
inline constexpr quint32 AutoPace = 0x8;
}

// The bits the lesson windows add to the style word: 4 in the lines byte and
// 16 in the characters-per-line byte (ORed into what is there, as they always were).
inline constexpr quint32 kLessonBalloonLinesBits = 4u << 24;
inline constexpr quint32 kLessonBalloonCharsBits = 16u << 16;

// Lines of up to 32 characters, shown, as large as the phrase needs (so a
// short word gets a small balloon that leaves the lesson's text visible),
// hiding itself after the phrase.
inline constexpr quint32 kDefaultBalloonStyle = (2u << 24) | (32u << 16) | BalloonFlag::On
                                                | BalloonFlag::SizeToText | BalloonFlag::AutoHide
                                                | BalloonFlag::AutoPace;

inline int balloonLines(quint32 style) { return int((style >> 24) & 0xFF); }
inline int balloonCharsPerLine(quint32 style) { return int((style >> 16) & 0xFF); }

} // namespace narrator
