// Measures how quickly recording answers the learner, at a private PulseAudio
// server whose microphone the bench feeds with a voice:
//   key press -> the first samples of the learner's voice taken in (goal <= 50 ms)
//   end of the recording -> Genie's phrase audible at the null sink (goal <= 100 ms)
// The lesson stands in for one with no narrator on screen, so that the key
// starts recording at once.
//
// Run: QT_QPA_PLATFORM=offscreen <build>/obj/bench/practice/bench_recording [--runs N]
// Needs pulseaudio and parec (packages pulseaudio, pulseaudio-utils).
#include "narrator/espeaksynth.h"
#include "practice/speakingpractice.h"
#include "support/pulseserver.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace practice;
using testsupport::PulseServer;

namespace {

class StandInLesson : public PracticeLesson {
public:
    QWidget window;
    QWidget* lessonWindow() override { return &window; }
    AgentCharacter* lessonNarrator() const override { return nullptr; }
    std::optional<PhraseOnShow> phraseOnShow() const override
    {
        return PhraseOnShow{5, QStringLiteral("Quelle heure est-il ?"), QStringLiteral("Quelle heure est-il ?"),
                            QString(), QStringLiteral("74"), QStringLiteral("Quelle heure est-il\u00a0?")};
    }
    void repeatPhrase() override {}
    bool nextPhrase() override { return false; }
};

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool spinUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        spin(5);
    return done();
}

double percentile(std::vector<qint64> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : double(v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))]);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("PARLOMUNDO_PROGRAM_DIR"))
        qputenv("PARLOMUNDO_PROGRAM_DIR", PARLOMUNDO_BENCH_PROGRAM_DIR);
    // Before the application: Qt's sound backend finds its server once.
    PulseServer server(PulseServer::Microphone::Fed);
    QString why;
    if (!server.start(&why)) {
        std::fprintf(stderr, "bench_recording: no private sound server: %s\n", qPrintable(why));
        return 1;
    }
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype r = args.indexOf(QStringLiteral("--runs"));
    const int runs = r >= 0 ? std::max(1, args.value(r + 1).toInt()) : 20;

    // The learner's voice, at the microphone's rate.
    narrator::VoiceSettings voice;
    voice.voice = QStringLiteral("fr+f3");
    const narrator::SynthesizedSpeech said =
        narrator::EspeakSynth::synthesize(QStringLiteral("Quelle heure est-il ?"), voice);
    const std::vector<qint16> learner = resampled(SoundClip{said.samples, said.sampleRate}, PulseServer::kRate).samples;

    StandInLesson lesson;
    SpeakingPractice practice(lesson, nullptr);
    if (!server.startRecording()) {
        std::fprintf(stderr, "bench_recording: cannot record the sink\n");
        return 1;
    }
    std::vector<qint64> keyToRecording, keyToCapture, endToHeard;
    qint64 startedAt = -1;
    QObject::connect(&practice, &SpeakingPractice::recordingStarted, [&] { startedAt = SpeakingPractice::now(); });
    for (int run = 0; run < runs; ++run) {
        startedAt = -1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::NoModifier, QStringLiteral("v"));
        practice.handleKey(&press);
        const qint64 afterKey = SpeakingPractice::now();
        if (!spinUntil([&] { return startedAt >= 0; }, 3000)) {
            std::fprintf(stderr, "bench_recording: the recording did not start (run %d)\n", run + 1);
            return 1;
        }
        keyToRecording.push_back(startedAt - practice.keyPressedAt());
        keyToCapture.push_back(afterKey - practice.keyPressedAt());
        spin(200);
        server.sayIntoMicrophone(learner);
        if (!spinUntil([&] { return !practice.isRecording(); }, 10000)) {
            std::fprintf(stderr, "bench_recording: the recording did not end by itself (run %d)\n", run + 1);
            return 1;
        }
        // The recording ended in this process; the sound server's clock is
        // another one: both are read together to put the end on it.
        const qint64 endOnServer = server.now() - (SpeakingPractice::now() - practice.recordingEndedAt());
        spinUntil([&] { return !practice.player().isPlaying(); }, 15000);
        spin(500);
        qint64 heardAt = -1;
        for (const testsupport::SoundSegment& s : server.heard())
            if (s.startMs >= endOnServer - 20) {
                heardAt = s.startMs;
                break;
            }
        if (heardAt < 0) {
            std::fprintf(stderr, "bench_recording: nothing heard after the recording (run %d)\n", run + 1);
            return 1;
        }
        endToHeard.push_back(heardAt - endOnServer);
    }
    std::printf("runs: %d\n", runs);
    std::printf("key press -> the sound server records (stream open): p50 %.0f ms, p95 %.0f ms, max %.0f ms\n",
                percentile(keyToCapture, 0.5), percentile(keyToCapture, 0.95), percentile(keyToCapture, 1.0));
    std::printf("key press -> first samples in hand: p50 %.0f ms, p95 %.0f ms, max %.0f ms (goal <= 50 ms)\n",
                percentile(keyToRecording, 0.5), percentile(keyToRecording, 0.95), percentile(keyToRecording, 1.0));
    std::printf("end of recording -> Genie audible: p50 %.0f ms, p95 %.0f ms, max %.0f ms (goal <= 100 ms)\n",
                percentile(endToHeard, 0.5), percentile(endToHeard, 0.95), percentile(endToHeard, 1.0));
    return 0;
}
