#pragma once
// Plays phrases, and keeps time for them whether or not a sound device is
// there: the balloon, the mouth and the request queue follow the phrase's own
// length, so a machine without sound runs the lesson the same way, silently.
//
// A phrase can start while espeak is still making its end; its length is known
// (setLengthMs) a few milliseconds later, long before it has been heard.
#include "narrator/espeaksynth.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

class QAudioSink;
class QIODevice;

namespace narrator {

class SpeechPlayer : public QObject {
    Q_OBJECT
public:
    explicit SpeechPlayer(QObject* parent = nullptr);
    ~SpeechPlayer() override;

    // Starts the phrase at once (stopping one that is still running).
    void play(std::shared_ptr<const SpeechStream> stream, int volumePercent, bool soundOn);
    // The phrase's length; `finished` follows when that much time has passed.
    void setLengthMs(qint64 lengthMs);
    void stop();

    bool isPlaying() const { return m_playing; }
    qint64 positionMs() const { return m_playing ? m_clock.elapsed() : 0; }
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
    void releaseSink();

    QElapsedTimer m_clock;
    QTimer m_endTimer;
    QTimer m_sinkStopTimer;
    QAudioSink* m_sink = nullptr;
    QIODevice* m_source = nullptr;
    int m_sinkRate = 0;
    bool m_playing = false;
    bool m_audible = false;
};

} // namespace narrator
