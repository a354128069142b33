// Measures how long the learner waits for the voice: from a lesson line's
// request (Play gesture and Speak, asked for together) to the first audible
// sample at a private PulseAudio server's null sink, recorded from its monitor.
// Goal: 95th percentile <= 300 ms.
//
// Run: QT_QPA_PLATFORM=offscreen <build>/obj/bench/narrator/voice_latency [--runs N]
// Needs pulseaudio and parec (packages pulseaudio, pulseaudio-utils).
#include "narrator/agent.h"
#include "narrator/geniecharacter.h"
#include "narrator/gesturenames.h"
#include "support/pulseserver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace narrator;

namespace {

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double percentile(std::vector<qint64> v, double p)
{
    std::sort(v.begin(), v.end());
    return double(v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))]);
}

int option(const QStringList& args, const QString& name, int fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
}

// Short numbers (the lines that used to go missing) and longer sentences.
const char* const kPhrases[] = {
    "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix",
    "Bonjour, comment allez-vous ?", "Je m'appelle Genie.", "Merci beaucoup.", "Au revoir !",
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("PARLOMUNDO_PROGRAM_DIR"))
        qputenv("PARLOMUNDO_PROGRAM_DIR", PARLOMUNDO_BENCH_PROGRAM_DIR);
    // Before the application: Qt's sound backend finds its server once.
    testsupport::PulseServer server;
    QString why;
    if (!server.start(&why)) {
        std::fprintf(stderr, "voice_latency: no private sound server: %s\n", qPrintable(why));
        return 2;
    }
    QApplication app(argc, argv);
    const int runs = std::max(1, option(app.arguments(), QStringLiteral("--runs"), 100));

    Agent agent;
    if (!agent.CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs"))) {
        std::fprintf(stderr, "voice_latency: the character file did not load\n");
        return 2;
    }
    auto* genie = qobject_cast<GenieCharacter*>(agent.Characters(QStringLiteral("Genie")));
    genie->Show();
    spin(300);
    if (!server.startRecording()) {
        std::fprintf(stderr, "voice_latency: cannot record the sink\n");
        return 2;
    }

    std::vector<qint64> latencies;
    int unheard = 0;
    for (int i = 0; i < runs; ++i) {
        const char* phrase = kPhrases[size_t(i) % std::size(kPhrases)];
        const std::string_view gesture = kGestureNames[size_t(i) % kGestureNames.size()];
        const qint64 asked = server.now();
        genie->Play(QString::fromUtf8(gesture.data(), qsizetype(gesture.size())));
        genie->Speak(QStringLiteral("\\spd=90\\\\pit=74\\%1").arg(QString::fromUtf8(phrase)));
        qint64 heardAt = -1;
        QElapsedTimer waited;
        waited.start();
        while (heardAt < 0 && waited.elapsed() < 4000) {
            spin(5);
            for (const testsupport::SoundSegment& s : server.heard())
                if (s.startMs >= asked - 20) {
                    heardAt = s.startMs;
                    break;
                }
        }
        if (heardAt < 0)
            ++unheard;
        else
            latencies.push_back(std::max<qint64>(0, heardAt - asked));
        // The next line comes after a pause, as a learner's click would, and
        // after silence long enough to tell the two apart.
        genie->stop();
        spin(400);
    }
    server.stopRecording();

    std::printf("voice latency, request -> first audible sample at the sound server, %d lines:\n", runs);
    if (latencies.empty()) {
        std::printf("  no line was heard\n");
        return 1;
    }
    std::printf("  p50 %.0f ms, p95 %.0f ms, max %.0f ms; not heard within 4 s: %d\n", percentile(latencies, 0.5),
                percentile(latencies, 0.95), percentile(latencies, 1.0), unheard);
    return unheard == 0 && percentile(latencies, 0.95) <= 300 ? 0 : 1;
}
