#pragma once
// What a tagged narrator text asks for: the words the voice says, the words the
// balloon shows, and the speed and pitch to say them with.
//
// Tags are backslash-delimited: \spd=N\ (words per minute; an empty N keeps the
// narrator's own speed), \pit=N\ (pitch in Hz) and \map="spoken"="shown"\ (the
// voice says one text, the balloon shows another). Text outside tags is both
// said and shown. Lesson data is not checked by anyone before it reaches the
// narrator, so every malformed form yields whatever can still be recovered.
#include <QString>
#include <optional>

namespace narrator {

struct SpeechText {
    QString spoken;               // what the voice says
    QString shown;                // what the balloon shows
    std::optional<int> speedWpm;  // absent: the narrator's own speed
    std::optional<int> pitchHz;   // absent: the narrator's own pitch
};

SpeechText parseSpeechTags(const QString& tagged);

} // namespace narrator
