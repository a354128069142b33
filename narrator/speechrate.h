#pragma once
// How a speed in words per minute becomes espeak-ng settings.
//
// espeak clamps its rate at 80 wpm without a word, so the lessons' slow speeds
// (50 and 70, for beginners) would sound exactly like 80. Below the floor we
// speak at 80 and stretch the pauses between words instead, by the time each
// word would have taken longer at the asked speed.
namespace narrator {

inline constexpr int kEspeakMinimumRate = 80;
inline constexpr int kEspeakMaximumRate = 450;

struct EspeakRate {
    int rate;      // espeakRATE, words per minute, 80..450
    int wordGap;   // espeakWORDGAP, in units of 10 ms
};

EspeakRate espeakRateFor(int wordsPerMinute);

// espeak's pitch is 0..100 around a voice's own base. The lessons ask for a
// pitch in Hz (74, a deep voice) against a narrator base of about 100 Hz, so the
// learner's own pitch setting is scaled by that ratio.
int espeakPitchFor(int learnerPitch, int tagPitchHz);

} // namespace narrator
