#pragma once
// What the narrator's voice makes of a text, without making a sound: the
// phoneme mnemonics of libespeak-ng's French voice, the same voice and rules
// the narrator speaks with (narrator/espeaksynth.cpp).
#include <QString>

namespace coursec {

class FrenchVoice {
public:
    // False (and why) when espeak-ng's data or its "fr" voice is missing.
    static bool available(QString* reason = nullptr);
    // As `espeak-ng -v fr -x -q text` prints them, clause after clause.
    static QString phonemes(const QString& text);
};

} // namespace coursec
