#include "narrator/speechplayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace narrator {
namespace {

// Qt 6.4's sink drops the last 120-175 ms of a sound when it is stopped as soon
// as it runs dry; the phrase is padded with silence and the sink stopped only
// after the padding has played.
constexpr int kTailPaddingMs = 250;

} // namespace

SpeechPlayer::SpeechPlayer(QObject* parent)
    : QObject(parent)
{
    m_endTimer.setSingleShot(true);
    m_endTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_endTimer, &QTimer::timeout, this, &SpeechPlayer::finish);
    m_sinkStopTimer.setSingleShot(true);
    connect(&m_sinkStopTimer, &QTimer::timeout, this, [this] {
        if (m_sink)
            m_sink->stop();
    });
}

SpeechPlayer::~SpeechPlayer()
{
    releaseSink();
}

bool SpeechPlayer::hasAudioOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

void SpeechPlayer::play(const SynthesizedSpeech& speech, int volumePercent, bool soundOn)
{
    stop();
    m_audible = soundOn && !speech.samples.empty() && startSink(speech, volumePercent);
    m_playing = true;
    m_clock.start();
    emit started();
    m_endTimer.start(int(speech.durationMs()));
}

bool SpeechPlayer::startSink(const SynthesizedSpeech& speech, int volumePercent)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    if (!m_sink || m_sinkRate != speech.sampleRate) {
        releaseSink();
        QAudioFormat format;
        format.setSampleRate(speech.sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            return false;
        m_sink = new QAudioSink(device, format, this);
        m_sinkRate = speech.sampleRate;
    }
    m_pcm = QByteArray(reinterpret_cast<const char*>(speech.samples.data()),
                       qsizetype(speech.samples.size() * sizeof(qint16)));
    m_pcm.append(QByteArray(qsizetype(speech.sampleRate) * kTailPaddingMs / 1000 * 2, '\0'));
    m_buffer.close();
    m_buffer.setData(m_pcm);
    m_buffer.open(QIODevice::ReadOnly);
    m_sink->setVolume(volumePercent / 100.0);
    m_sink->start(&m_buffer);
    if (m_sink->error() != QAudio::NoError) {
        // The device went away (sound server stopped): carry on silently.
        releaseSink();
        return false;
    }
    return true;
}

void SpeechPlayer::releaseSink()
{
    m_sinkStopTimer.stop();
    if (m_sink) {
        m_sink->stop();
        delete m_sink;
        m_sink = nullptr;
    }
    m_sinkRate = 0;
}

void SpeechPlayer::stop()
{
    m_endTimer.stop();
    if (m_sink) {
        m_sinkStopTimer.stop();
        m_sink->stop();
    }
    m_playing = false;
}

void SpeechPlayer::finish()
{
    m_playing = false;
    if (m_sink && m_audible)
        m_sinkStopTimer.start(kTailPaddingMs + 50);
    emit finished();
}

} // namespace narrator
