#pragma once
// French speech from libespeak-ng, as samples plus the moments at which each
// word starts and the mouth changes shape.
//
// espeak keeps its state in globals, so every call goes through one lock; the
// narrator calls it from its synthesis thread, tests and the installation
// checker from their own. Synthesis is far faster than real time (a phrase in
// a millisecond or two), so a phrase is made whole before it is played.
#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace narrator {

// The voice the narrator speaks with: espeak-ng's French (France).
inline const QString kFrenchVoice = QStringLiteral("fr");

struct VoiceSettings {
    QString voice = kFrenchVoice; // espeak voice name, "fr", "fr+f3", "fr-be"...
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

// A phrase being made, read while it grows: the first samples can be played
// while espeak is still working on the rest of a long phrase. Written by the
// synthesis thread, read by the player on the window's thread.
class SpeechStream {
public:
    void append(const qint16* samples, qsizetype count);
    void finish(SynthesizedSpeech whole);
    // Copies up to maxSamples samples from sample `from` on; returns how many.
    qsizetype read(qint16* into, qint64 from, qsizetype maxSamples) const;
    qint64 available() const;
    bool isFinished() const;
    SynthesizedSpeech whole() const; // valid once finished
    // Nobody will play it any more: synthesis stops at its next chunk, so the
    // next phrase does not wait behind a dropped one.
    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }

private:
    std::atomic_bool m_cancelled = false;
    mutable std::mutex m_lock;
    std::vector<qint16> m_samples;
    SynthesizedSpeech m_whole;
    bool m_finished = false;
};

// The mouth shape that best shows an espeak phoneme mnemonic.
Mouth mouthForPhoneme(const char* mnemonic);

class EspeakSynth {
public:
    // Initialises espeak on first use. False (and a reason) when the library
    // cannot find its data or the voice does not exist.
    static bool available(const QString& voice, QString* reason = nullptr);
    // With a stream, the samples are also appended to it as espeak makes them,
    // and `firstAudio` is called (on the calling thread) once the first are in.
    static SynthesizedSpeech synthesize(const QString& text, const VoiceSettings& settings,
                                        SpeechStream* stream = nullptr,
                                        const std::function<void()>& firstAudio = {});
    // French voices for the learner's choice: espeak name, name to show.
    static QList<QPair<QString, QString>> frenchVoices();

private:
    static SynthesizedSpeech synthesizeLocked(const QString& text, const VoiceSettings& settings,
                                              SpeechStream* stream, const std::function<void()>& firstAudio);
};

} // namespace narrator
