#include "narrator/speechplayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <cstring>

namespace narrator {
namespace {

// Qt 6.4's sink drops the last 120-175 ms of a sound when it is stopped as soon
// as it runs dry; the phrase is followed by silence and the sink stopped only
// after the silence has played.
constexpr int kTailPaddingMs = 250;

// The sound device pulls the phrase from here while it is still being made.
class StreamSource : public QIODevice {
public:
    StreamSource(std::shared_ptr<const SpeechStream> stream, int sampleRate, QObject* parent)
        : QIODevice(parent)
        , m_stream(std::move(stream))
        , m_paddingSamples(qint64(sampleRate) * kTailPaddingMs / 1000)
    {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        return (m_stream->available() - m_next) * 2 + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxBytes) override
    {
        const qsizetype maxSamples = qsizetype(maxBytes / 2);
        qsizetype n = m_stream->read(reinterpret_cast<qint16*>(data), m_next, maxSamples);
        m_next += n;
        if (n == 0 && m_stream->isFinished() && m_paddingLeft() > 0) {
            n = qsizetype(std::min<qint64>(maxSamples, m_paddingLeft()));
            std::memset(data, 0, size_t(n) * 2);
            m_paddingDone += n;
        }
        return qint64(n) * 2;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 m_paddingLeft() const { return m_paddingSamples - m_paddingDone; }

    std::shared_ptr<const SpeechStream> m_stream;
    qint64 m_next = 0;
    qint64 m_paddingSamples;
    qint64 m_paddingDone = 0;
};

constexpr int kEspeakSampleRate = 22050;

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

void SpeechPlayer::play(std::shared_ptr<const SpeechStream> stream, int volumePercent, bool soundOn)
{
    stop();
    m_audible = soundOn && startSink(stream, kEspeakSampleRate, volumePercent);
    m_playing = true;
    m_clock.start();
    emit started();
}

void SpeechPlayer::setLengthMs(qint64 lengthMs)
{
    if (!m_playing)
        return;
    m_endTimer.start(int(std::max<qint64>(0, lengthMs - m_clock.elapsed())));
}

bool SpeechPlayer::startSink(const std::shared_ptr<const SpeechStream>& stream, int sampleRate, int volumePercent)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    if (!m_sink || m_sinkRate != sampleRate) {
        releaseSink();
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            return false;
        m_sink = new QAudioSink(device, format, this);
        m_sinkRate = sampleRate;
    }
    m_sinkStopTimer.stop();
    m_sink->stop();
    delete m_source;
    m_source = new StreamSource(stream, sampleRate, this);
    m_sink->setVolume(volumePercent / 100.0);
    m_sink->start(m_source);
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
    delete m_source;
    m_source = nullptr;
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
