// Measures the narrator against its goals:
//   latency  Speak() -> first samples handed to the sink: 99th percentile <= 16 ms
//   idle CPU with the character shown: < 0.5 %
//   memory the narrator adds to the program: < 20 MB
// Options: --idle-seconds N (default 20), --runs N (default 300).
#include "narrator/agent.h"
#include "narrator/geniecharacter.h"
#include "narrator/speechplayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

using namespace narrator;

namespace {

double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop for a while, sleeping when there is nothing to do.
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

int option(const QStringList& args, const QString& name, int fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("PARLOMUNDO_PROGRAM_DIR"))
        qputenv("PARLOMUNDO_PROGRAM_DIR", PARLOMUNDO_BENCH_PROGRAM_DIR);
    QApplication app(argc, argv);
    const int idleSeconds = option(app.arguments(), QStringLiteral("--idle-seconds"), 20);
    const int runs = option(app.arguments(), QStringLiteral("--runs"), 300);
    std::printf("platform %s, sound output: %s\n", qPrintable(QGuiApplication::platformName()),
                SpeechPlayer::hasAudioOutput() ? "yes" : "no (silent clock)");

    // A plain window stands for the program before the narrator arrives.
    QWidget program;
    program.resize(400, 300);
    program.show();
    spin(300);
    const double before = residentMb();

    Agent agent;
    if (!agent.CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs"))) {
        std::fprintf(stderr, "narrator_bench: Genie.acs did not load\n");
        return 1;
    }
    auto* genie = qobject_cast<GenieCharacter*>(agent.Characters(QStringLiteral("Genie")));
    genie->MoveTo(500, 400);
    genie->Show();
    genie->Play(QStringLiteral("Greet"));
    genie->Speak(QStringLiteral("\\spd=\\\\pit=74\\\\map=\"Bonjour, je m'appelle Genie.\"=\"Bonjour, je m'appelle Genie.\"\\"));
    while (genie->isBusy())
        spin(50);

    // Smoothness: steps per second while the character moves across the screen
    // and while it plays a gesture, and what drawing one picture costs.
    auto rate = [&](const std::function<void()>& request, const char* what) {
        const int ticks0 = genie->ticks(), frames0 = genie->framesDrawn();
        const double cpu0 = cpuSeconds();
        QElapsedTimer t;
        t.start();
        request();
        while (genie->isBusy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double seconds = double(t.elapsed()) / 1000.0;
        const int frames = genie->framesDrawn() - frames0;
        const int steps = genie->ticks() - ticks0;
        std::printf("%s: %.0f steps/s (goal >= 30), %.0f new pictures/s, %.2f ms CPU per step\n", what, steps / seconds,
                    frames / seconds, steps ? 1000.0 * (cpuSeconds() - cpu0) / steps : 0.0);
    };
    rate([&] { genie->MoveTo(900, 700); }, "moving");
    rate([&] { genie->Play(QStringLiteral("Congratulate")); }, "gesture Congratulate");
    genie->MoveTo(500, 400);
    while (genie->isBusy())
        spin(20);

    // Latency: the queue is idle, the learner presses Next.
    const QStringList phrases = {
        QStringLiteral("\\spd=110\\\\pit=74\\\\map=\"Bonjour\"=\"Bonjour\"\\"),
        QString::fromUtf8("\\spd=\\\\pit=74\\\\map=\"Où est la gare, s'il vous plaît ?\"=\"Où est la gare, s'il vous plaît ?\"\\"),
        QString::fromUtf8("\\spd=50\\\\pit=74\\\\map=\"Je voudrais réserver une chambre pour deux personnes, avec salle de bains, "
                          "pour trois nuits à partir de vendredi prochain.\"=\"Je voudrais réserver une chambre\"\\"),
    };
    std::vector<double> latencies;
    QElapsedTimer clock;
    bool started = false;
    QObject::connect(&genie->player(), &SpeechPlayer::started, &app, [&] {
        latencies.push_back(double(clock.nsecsElapsed()) / 1e6);
        started = true;
    });
    for (int i = 0; i < runs; ++i) {
        started = false;
        clock.start();
        genie->Speak(phrases.at(i % phrases.size()));
        while (!started)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        genie->stop();
        spin(5);
    }
    std::printf("Speak -> first samples to the sink, %zu phrases: median %.2f ms, p99 %.2f ms, max %.2f ms (goal p99 <= 16 ms)\n",
                latencies.size(), percentile(latencies, 0.5), percentile(latencies, 0.99),
                *std::max_element(latencies.begin(), latencies.end()));
    while (genie->isBusy())
        spin(50);
    spin(1500); // the balloon goes, the last frame is drawn

    // Idle: the character stands on screen, blinking now and then.
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    spin(idleSeconds * 1000);
    const double cpuPercent = 100.0 * (cpuSeconds() - cpu0) / (double(wall.elapsed()) / 1000.0);
    std::printf("idle CPU with the character shown, %d s: %.3f %% (goal < 0.5 %%)\n", idleSeconds, cpuPercent);

    const double after = residentMb();
    std::printf("memory: program %.1f MB, with the narrator %.1f MB, narrator adds %.1f MB (goal < 20 MB)\n", before, after,
                after - before);
    return 0;
}
