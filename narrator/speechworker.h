#pragma once
// Makes speech on a thread of its own, so that the window never waits for espeak.
#include "narrator/espeaksynth.h"

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

namespace narrator {

class SpeechWorker : public QObject {
    Q_OBJECT
public:
    explicit SpeechWorker(QObject* parent = nullptr);
    ~SpeechWorker() override;

    // Synthesizes into `stream` in the background. `firstAudio` and then `done`
    // are called on the thread of `context`, unless `context` is gone by then.
    void synthesize(const QString& text, const VoiceSettings& voice, std::shared_ptr<SpeechStream> stream,
                    QObject* context, std::function<void()> firstAudio,
                    std::function<void(SynthesizedSpeech)> done);

private:
    QThread m_thread;
    QObject* m_threadObject = nullptr; // lives in m_thread; queued work runs there
};

} // namespace narrator
