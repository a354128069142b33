#include "narrator/speechworker.h"

#include <QPointer>

namespace narrator {

SpeechWorker::SpeechWorker(QObject* parent)
    : QObject(parent)
{
    m_thread.setObjectName(QStringLiteral("narrator speech"));
    m_threadObject = new QObject;
    m_threadObject->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_threadObject, &QObject::deleteLater);
    m_thread.start();
}

SpeechWorker::~SpeechWorker()
{
    m_thread.quit();
    m_thread.wait();
}

void SpeechWorker::synthesize(const QString& text, const VoiceSettings& voice, std::shared_ptr<SpeechStream> stream,
                              QObject* context, std::function<void()> firstAudio,
                              std::function<void(SynthesizedSpeech)> done)
{
    QPointer<QObject> receiver(context);
    QMetaObject::invokeMethod(m_threadObject, [=, done = std::move(done)]() mutable {
        const std::function<void()> announce = [receiver, firstAudio] {
            if (receiver)
                QMetaObject::invokeMethod(receiver.data(), firstAudio, Qt::QueuedConnection);
        };
        SynthesizedSpeech speech = EspeakSynth::synthesize(text, voice, stream.get(), announce);
        if (!receiver)
            return;
        QMetaObject::invokeMethod(
            receiver.data(), [done = std::move(done), speech = std::move(speech)]() mutable { done(std::move(speech)); },
            Qt::QueuedConnection);
    });
}

} // namespace narrator
