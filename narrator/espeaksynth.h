#pragma once
// French speech from libespeak-ng, as samples plus the moments at which each
// word starts and the mouth changes shape.
//
// espeak keeps its state in globals, so every call goes through one lock; the
// narrator calls it from its synthesis thread, tests and the installation
// checker from their own. Synthesis is far faster than real time (a phrase in
// a millisecond or two), so a phrase is made whole before it is played.
#include <QString>
#include <QtGlobal>
#include <vector>

namespace narrator {

struct VoiceSettings {
    QString voice = QStringLiteral("fr"); // espeak voice name, "fr", "fr+f3", "fr-be"...
    int wordsPerMinute = 170;
    int pitch = 50;                       // espeak 0..100
};

struct WordMark {
    qint64 sample;    // where the word starts in the audio
    int textPosition; // 0-based index of its first character in the spoken text
    int length;       // characters, as espeak counts them
};

enum class Mouth { Closed = 0, Narrow = 1, Open = 2, Round = 3 };

struct MouthMark {
    qint64 sample;
    Mouth shape;
};

struct SynthesizedSpeech {
    std::vector<qint16> samples; // mono, signed 16-bit
    int sampleRate = 22050;
    std::vector<WordMark> words;
    std::vector<MouthMark> mouth;
    QString error;               // set when no speech could be made

    qint64 durationMs() const
    {
        return sampleRate > 0 ? qint64(samples.size()) * 1000 / sampleRate : 0;
    }
};

// The mouth shape that best shows an espeak phoneme mnemonic.
Mouth mouthForPhoneme(const char* mnemonic);

class EspeakSynth {
public:
    // Initialises espeak on first use. False (and a reason) when the library
    // cannot find its data or the voice does not exist.
    static bool available(const QString& voice, QString* reason = nullptr);
    static SynthesizedSpeech synthesize(const QString& text, const VoiceSettings& settings);
    // Voice names espeak offers for French, for the learner's choice.
    static QStringList frenchVoices();
};

} // namespace narrator
