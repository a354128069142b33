#pragma once
// Plays phrases, and keeps time for them whether or not a sound device is
// there: the balloon, the mouth and the request queue follow the phrase's own
// length, so a machine without sound runs the lesson the same way, silently.
//
// A phrase can start while espeak is still making its end; its length is known
// (setLengthMs) a few milliseconds later, long before it has been heard.
//
// Every phrase gets a sink of its own. Qt 6.4's PulseAudio sink, restarted for
// the next phrase, asks the server for the buffer it was last granted, and the
// server grants a quarter less each time (the sink's own latency comes off):
// after five or six phrases some are lost whole, and once the buffer is
// smaller than one 20 ms period the sink never writes again. A fresh sink
// also picks up the default device anew, so the voice comes back once Qt has
// reconnected to a restarted sound server (Qt tries 3 s after losing it; a
// server still away by then, its socket gone, Qt 6.4 never tries again).
#include "narrator/clock.h"
#include "narrator/espeaksynth.h"

#include <QObject>
#include <QTimer>
#include <memory>

class QAudioSink;
class QIODevice;

namespace narrator {

class SpeechPlayer : public QObject {
    Q_OBJECT
public:
    // Keeps the phrases' time on `clock`.
    explicit SpeechPlayer(Clock& clock = Clock::steady(), QObject* parent = nullptr);
    ~SpeechPlayer() override;

    // Starts the phrase at once (stopping one that is still running).
    void play(std::shared_ptr<const SpeechStream> stream, int volumePercent, bool soundOn);
    // The phrase's length; `finished` follows when that much time has passed.
    void setLengthMs(qint64 lengthMs);
    void stop();

    bool isPlaying() const { return m_playing; }
    qint64 positionMs() const { return m_playing ? m_clock.now() - m_startedAt : 0; }
    // Whether the last phrase went to a sound device.
    bool lastPhraseAudible() const { return m_audible; }

    // True when the system has a sound output at all.
    static bool hasAudioOutput();

signals:
    // The first samples were handed to the sound device (or, without one, the
    // silent clock started). Benchmarks time the narrator's latency to here.
    void started();
    void finished();

private:
    void finish();
    bool startSink(const std::shared_ptr<const SpeechStream>& stream, int sampleRate, int volumePercent);
    // Stops a sink and lets it go once control is back in the event loop.
    static void retire(QAudioSink* sink);

    Clock& m_clock;
    qint64 m_startedAt = 0;
    ClockTimer m_endTimer;
    QAudioSink* m_sink = nullptr;     // this phrase's; null when silent
    QIODevice* m_source = nullptr;    // owned by m_sink
    bool m_playing = false;
    bool m_audible = false;
};

} // namespace narrator
