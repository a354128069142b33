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
    // The sink stops pulling when it catches up with espeak, and starts again
    // only when told that more has come.
    void moreHasCome() { emit readyRead(); }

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

SpeechPlayer::SpeechPlayer(Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_endTimer(clock)
{
    m_endTimer.setSingleShot(true);
    connect(&m_endTimer, &ClockTimer::timeout, this, &SpeechPlayer::finish);
}

SpeechPlayer::~SpeechPlayer()
{
    // The sinks are not children of the player: deleting one runs the event
    // loop, which must not find the player half gone or delete a sibling
    // that the player is about to delete too.
    if (m_sink)
        retire(m_sink);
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
    m_startedAt = m_clock.now();
    emit started();
}

void SpeechPlayer::setLengthMs(qint64 lengthMs)
{
    if (!m_playing)
        return;
    m_endTimer.start(int(std::max<qint64>(0, lengthMs - positionMs())));
    // The length comes when the whole phrase is made.
    if (m_source)
        static_cast<StreamSource*>(m_source)->moreHasCome();
}

bool SpeechPlayer::startSink(const std::shared_ptr<const SpeechStream>& stream, int sampleRate, int volumePercent)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return false;
    auto* sink = new QAudioSink(device, format); // retire() deletes it
    auto* source = new StreamSource(stream, sampleRate, sink);
    // The server went away under a playing phrase: the phrase goes on, silently.
    connect(sink, &QAudioSink::stateChanged, this, [this, sink](QAudio::State state) {
        if (state == QAudio::StoppedState && sink->error() != QAudio::NoError && sink == m_sink) {
            m_sink = nullptr;
            m_source = nullptr;
            m_audible = false;
            retire(sink);
        }
    });
    sink->setVolume(volumePercent / 100.0);
    m_sink = sink;
    m_source = source;
    sink->start(source);
    if (m_sink != sink || sink->error() != QAudio::NoError) {
        // No server behind the device any more: silent until it is back.
        if (m_sink == sink)
            retire(sink);
        m_sink = nullptr;
        m_source = nullptr;
        return false;
    }
    return true;
}

void SpeechPlayer::retire(QAudioSink* sink)
{
    sink->disconnect();
    sink->stop();
    // Deleting Qt 6.4's PulseAudio sink runs the event loop from inside its
    // destructor; later, that cannot reenter whoever stopped the phrase.
    sink->deleteLater();
}

void SpeechPlayer::stop()
{
    m_endTimer.stop();
    if (m_sink) {
        retire(m_sink);
        m_sink = nullptr;
        m_source = nullptr;
    }
    m_playing = false;
}

void SpeechPlayer::finish()
{
    m_playing = false;
    if (m_sink) {
        // Let the padding play out before the sink stops (see kTailPaddingMs).
        QAudioSink* sink = m_sink;
        m_sink = nullptr;
        m_source = nullptr;
        QTimer::singleShot(kTailPaddingMs + 50, sink, [sink] { retire(sink); });
    }
    emit finished();
}

} // namespace narrator
