// What the learner hears: the real narrator speaks to a private PulseAudio
// server whose null sink is recorded, and the recording must hold each phrase.
// Skipped, with the reason, where pulseaudio cannot run.
#include "narrator/agent.h"
#include "narrator/geniecharacter.h"
#include "support/pulseserver.h"

#include <QApplication>
#include <QTest>

using namespace narrator;
using testsupport::PulseServer;
using testsupport::SoundSegment;

namespace {

QString tagged(int speed, const QString& spoken, const QString& shown)
{
    return QStringLiteral("\\spd=%1\\\\pit=74\\\\map=\"%2\"=\"%3\"\\").arg(speed).arg(spoken, shown);
}

// Lesson 3 counts: each number comes with a gesture, as the lesson asks for it.
struct LessonLine {
    const char* gesture;
    const char* spoken;
    const char* shown;
};
constexpr LessonLine kCounting[] = {
    {"Explain", "un", "1 — un"},           {"GestureRight", "deux", "2 — deux"},
    {"Pleased", "trois", "3 — trois"},     {"GestureLeft", "quatre", "4 — quatre"},
    {"Explain", "cinq", "5 — cinq"},       {"GestureUp", "six", "6 — six"},
    {"Pleased", "sept", "7 — sept"},       {"GestureDown", "huit", "8 — huit"},
};

} // namespace

class TestNarratorAudio : public QObject {
    Q_OBJECT
public:
    TestNarratorAudio(PulseServer& server, bool serverUp)
        : m_server(server)
        , m_serverUp(serverUp)
    {
    }

private slots:
    void init();
    void cleanup();
    void everyLineOfALessonIsHeard();
    void voiceSurvivesABurstOfRequests();
    void slowSpeechIsHeardLongerThanFast();
    void voiceReturnsAfterTheSoundServerRestarts();
    void speechIsHeardSoonAfterTheRequest();

private:
    void say(const LessonLine& line, int speed = 90);
    // The sound heard from `fromMs` on (PulseServer::now() clock), waiting
    // `settleMs` for the last of it to reach the recording.
    std::vector<SoundSegment> heardSince(qint64 fromMs, int settleMs = 400);

    PulseServer& m_server;
    bool m_serverUp;
    std::unique_ptr<Agent> m_agent;
    GenieCharacter* m_genie = nullptr;
};

void TestNarratorAudio::init()
{
    if (!m_serverUp)
        QSKIP(qPrintable(QStringLiteral("no private sound server: ") + m_server.whyNot()));
    if (!m_server.isRunning())
        QVERIFY(m_server.start());
    m_agent = std::make_unique<Agent>();
    QVERIFY(m_agent->CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs")));
    m_genie = qobject_cast<GenieCharacter*>(m_agent->Characters(QStringLiteral("Genie")));
    QVERIFY(m_genie);
    QVERIFY(SpeechPlayer::hasAudioOutput());
    m_genie->Show();
    QTRY_VERIFY(!m_genie->isBusy());
    QVERIFY(m_server.startRecording());
}

void TestNarratorAudio::cleanup()
{
    if (m_genie)
        m_genie->stop();
    m_genie = nullptr;
    m_agent.reset();
    if (QTest::currentTestFailed())
        m_server.stopRecording(QStringLiteral("%1.wav").arg(QString::fromLatin1(QTest::currentTestFunction())));
    else
        m_server.stopRecording();
}

void TestNarratorAudio::say(const LessonLine& line, int speed)
{
    QVERIFY(m_genie->Play(QString::fromUtf8(line.gesture)));
    QVERIFY(m_genie->Speak(tagged(speed, QString::fromUtf8(line.spoken), QString::fromUtf8(line.shown))));
}

std::vector<SoundSegment> TestNarratorAudio::heardSince(qint64 fromMs, int settleMs)
{
    QTest::qWait(settleMs);
    std::vector<SoundSegment> heard = m_server.heard();
    std::erase_if(heard, [&](const SoundSegment& s) { return s.startMs + s.lengthMs < fromMs; });
    return heard;
}

void TestNarratorAudio::everyLineOfALessonIsHeard()
{
    // The learner presses Next after each line; short words ("quatre",
    // "sept") were the ones lost.
    QStringList missing;
    for (const LessonLine& line : kCounting) {
        const qint64 asked = m_server.now();
        say(line);
        QTRY_VERIFY_WITH_TIMEOUT(!m_genie->isBusy(), 10000);
        if (heardSince(asked, 600).empty())
            missing << QString::fromUtf8(line.shown);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not heard: ") + missing.join(QStringLiteral(", "))));
}

void TestNarratorAudio::voiceSurvivesABurstOfRequests()
{
    // A few lines at the learner's pace, then five quick presses of Next (the
    // window stops the narrator on some of them), then a pause.
    for (const LessonLine& line : {kCounting[0], kCounting[1], kCounting[2]}) {
        say(line);
        QTRY_VERIFY_WITH_TIMEOUT(!m_genie->isBusy(), 10000);
    }
    for (int i = 3; i < 8; ++i) {
        if (i % 2 == 0)
            m_genie->stop();
        say(kCounting[i]);
        QTest::qWait(120);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!m_genie->isBusy(), 20000);
    QTest::qWait(3000);
    // Repeat, then Next: both are heard.
    for (const LessonLine& line : {kCounting[7], kCounting[0]}) {
        const qint64 asked = m_server.now();
        say(line);
        QTRY_VERIFY_WITH_TIMEOUT(!m_genie->isBusy(), 10000);
        QVERIFY2(!heardSince(asked).empty(), line.shown);
    }
}

void TestNarratorAudio::slowSpeechIsHeardLongerThanFast()
{
    const LessonLine line{"Explain", "Bonjour, comment allez-vous ?", "Bonjour, comment allez-vous ?"};
    auto heardLength = [&](int speed) -> qint64 {
        const qint64 asked = m_server.now();
        say(line, speed);
        if (!QTest::qWaitFor([&] { return !m_genie->isBusy(); }, 15000))
            return -1;
        const std::vector<SoundSegment> heard = heardSince(asked);
        return heard.empty() ? 0 : heard.back().startMs + heard.back().lengthMs - heard.front().startMs;
    };
    const qint64 fast = heardLength(150);
    const qint64 slow = heardLength(50);
    QVERIFY2(fast > 500 && slow > fast * 3 / 2, qPrintable(QStringLiteral("speed 150: %1 ms, speed 50: %2 ms")
                                                               .arg(fast)
                                                               .arg(slow)));
}

void TestNarratorAudio::voiceReturnsAfterTheSoundServerRestarts()
{
    const LessonLine longLine{"Explain", "Un, deux, trois, quatre, cinq, six, sept, huit, neuf, dix.",
                              "1, 2, 3, 4, 5, 6, 7, 8, 9, 10."};
    const qint64 asked = m_server.now();
    say(longLine);
    // The server is restarted in the middle of a phrase (down for a second,
    // as a restart takes): the lesson goes on, silently while it is away.
    QTRY_VERIFY(!m_server.heard().empty() && m_server.heard().back().startMs >= asked);
    QTest::qWait(300);
    m_server.stop();
    QTest::qWait(1000);
    QVERIFY(m_server.start());
    QTRY_VERIFY_WITH_TIMEOUT(!m_genie->isBusy(), 15000);

    QVERIFY(m_server.startRecording());
    // The learner goes on pressing Next; within a few lines the voice is back.
    bool back = false;
    for (int i = 1; i < 8 && !back; ++i) {
        const qint64 next = m_server.now();
        say(kCounting[i]);
        QTRY_VERIFY_WITH_TIMEOUT(!m_genie->isBusy(), 10000);
        back = !heardSince(next, 1000).empty();
    }
    QVERIFY2(back, "no phrase heard after the sound server came back");
}

void TestNarratorAudio::speechIsHeardSoonAfterTheRequest()
{
    // The real figure is in bench/narrator; this bound only catches a voice
    // that waits for the whole gesture (1.3-2.2 s) again.
    QStringList slow;
    for (const LessonLine& line : {kCounting[0], kCounting[1], kCounting[7]}) {
        const qint64 asked = m_server.now();
        say(line, 170);
        QTRY_VERIFY_WITH_TIMEOUT(!m_genie->isBusy(), 10000);
        const std::vector<SoundSegment> heard = heardSince(asked);
        QVERIFY2(!heard.empty(), line.shown);
        if (heard.front().startMs - asked >= 800)
            slow << QStringLiteral("%1: %2 ms").arg(QString::fromUtf8(line.shown)).arg(heard.front().startMs - asked);
    }
    QVERIFY2(slow.isEmpty(), qPrintable(slow.join(QStringLiteral(", "))));
}

int main(int argc, char** argv)
{
    // Before the application: Qt's sound backend finds its server once.
    PulseServer server;
    const bool up = server.start();
    QApplication app(argc, argv);
    TestNarratorAudio test(server, up);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_narratoraudio.moc"
