// The narrator's timing on a stage with a clock of the test's own: Genie's
// real gestures and a request queue, with time stepped in frames, so what
// takes seconds on screen is checked in milliseconds.
#include "narrator/clock.h"
#include "narrator/performance.h"

#include <QFile>
#include <QtTest>
#include <map>

using namespace narrator;

namespace {

// A stage whose time the test sets, and a performer that does what the
// character on screen does when a request starts: gestures and moves go to
// the performance; a phrase "sounds" for a given number of milliseconds.
class TestStage : public Stage {
public:
    TestStage(const CharacterManifest& manifest) : performance(manifest, queue, *this)
    {
        QObject::connect(&queue, &RequestQueue::started, [this](const Request& r) {
            log << QStringLiteral("start %1 at %2").arg(describe(r).section(' ', 0, 0)).arg(time);
            startedAt[r.kind] = time;
            switch (r.kind) {
            case Request::Kind::Play: performance.startGesture(r.id, r.text); break;
            case Request::Kind::MoveTo: performance.startMove(r.id, position, r.point); break;
            case Request::Kind::Speak:
                speakingId = r.id;
                speechEndsAt = time + speechMs.at(r.text);
                performance.setSpeaking(true);
                animatingWhenSpeechStarted = performance.isActive();
                break;
            default: queue.finish(r.id); break;
            }
        });
    }

    qint64 now() const override { return time; }
    void finish(quint64 id) override
    {
        if (queue.current() && queue.current()->id == id) {
            log << QStringLiteral("end %1 at %2").arg(describe(*queue.current()).section(' ', 0, 0)).arg(time);
            endedAt[queue.current()->kind] = time;
            queue.finish(id);
        }
    }
    void draw(const Look& look) override { drawn = look; }
    void place(QPoint p) override { position = p; }
    QString voiceMouth() const override { return QStringLiteral("round"); }

    // Steps in frames of 16 ms until nothing is left to do.
    void run(qint64 limitMs = 20000)
    {
        while (time < limitMs) {
            if (speakingId && time >= speechEndsAt) {
                performance.setSpeaking(false);
                performance.speechEnded(std::exchange(speakingId, 0));
            }
            const bool busy = performance.step();
            if (!busy && queue.isIdle())
                return;
            time += 16;
        }
        QFAIL("the performance did not end");
    }

    RequestQueue queue;
    Performance performance;
    qint64 time = 0;
    QPoint position;
    Look drawn;
    QStringList log;
    std::map<QString, qint64> speechMs; // by phrase
    std::map<Request::Kind, qint64> startedAt, endedAt;
    quint64 speakingId = 0;
    qint64 speechEndsAt = 0;
    bool animatingWhenSpeechStarted = false;
};

} // namespace

class TestPerformance : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void phraseIsSpokenWhileItsGesturePlays_data();
    void phraseIsSpokenWhileItsGesturePlays();
    void phraseAloneIsDoneWhenItsVoiceEnds();
    void moveEasesToItsTargetThenEnds();
    void blinkClosesOpenEyesBriefly();
    void resetStopsEverything();
    void clockFiresEachTimerAtItsMoment();

private:
    CharacterManifest m_genie;
};

void TestPerformance::initTestCase()
{
    QFile file(qEnvironmentVariable("PARLOMUNDO_SOURCE_DIR") + "/narrator/genie/Genie.acs");
    QVERIFY(file.open(QIODevice::ReadOnly));
    ManifestResult parsed = parseCharacterFile(file.readAll());
    QVERIFY2(parsed.manifest, qPrintable(parsed.error));
    m_genie = *parsed.manifest;
}

void TestPerformance::phraseIsSpokenWhileItsGesturePlays_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("speechMs");
    QTest::newRow("short word, long gesture") << QStringLiteral("Greet") << 400;
    QTest::newRow("long phrase outlasts the gesture") << QStringLiteral("Pleased") << 4200;
}

// A lesson line is a gesture and a phrase asked for together: the voice starts
// while the gesture is under way, the gesture is not cut short, and the
// phrase is not ended when the gesture ends.
void TestPerformance::phraseIsSpokenWhileItsGesturePlays()
{
    QFETCH(QString, gesture);
    QFETCH(int, speechMs);
    TestStage stage(m_genie);
    const int gestureMs = m_genie.gestures.at(gesture).durationMs();
    stage.speechMs["phrase"] = speechMs;
    stage.queue.enqueue({Request::Kind::Play, gesture, {}, 0});
    stage.queue.enqueue({Request::Kind::Speak, "phrase", {}, 0});
    stage.run();

    QCOMPARE(stage.log.size(), 4);
    QVERIFY2(stage.log[0].startsWith("start Play") && stage.log[1].startsWith("end Play")
                 && stage.log[2].startsWith("start Speak") && stage.log[3].startsWith("end Speak"),
             qPrintable(stage.log.join(", ")));
    const qint64 speakStart = stage.startedAt[Request::Kind::Speak], speakEnd = stage.endedAt[Request::Kind::Speak];
    const QString timing = QStringLiteral("gesture %1 ms: %2").arg(gestureMs).arg(stage.log.join(", "));
    // The lead-in: at most 120 ms, or the gesture's first key, plus a frame.
    QVERIFY2(speakStart <= Performance::kGestureLeadInMs + 16, qPrintable(timing));
    QVERIFY(stage.animatingWhenSpeechStarted);
    QVERIFY2(speakEnd >= gestureMs, qPrintable(timing));
    QVERIFY2(speakEnd - speakStart >= speechMs, qPrintable(timing));
    QVERIFY2(speakEnd <= std::max<qint64>(gestureMs, speakStart + speechMs) + 16, qPrintable(timing));
    QCOMPARE(stage.drawn, Look{}); // back at rest
}

void TestPerformance::phraseAloneIsDoneWhenItsVoiceEnds()
{
    TestStage stage(m_genie);
    stage.speechMs["un"] = 300;
    stage.speechMs["deux"] = 500;
    stage.queue.enqueue({Request::Kind::Speak, "un", {}, 0});
    stage.queue.enqueue({Request::Kind::Speak, "deux", {}, 0});
    stage.run();
    // The second phrase waits for the first; each ends with its voice, the
    // mouth following the voice meanwhile.
    QCOMPARE(stage.log, QStringList({"start Speak at 0", "end Speak at 304", "start Speak at 304",
                                     "end Speak at 816"}));
}

void TestPerformance::moveEasesToItsTargetThenEnds()
{
    TestStage stage(m_genie);
    const QPoint from(0, 0), to(450, 0);
    const qint64 duration = Performance::moveDurationMs(from, to);
    QCOMPARE(duration, 500); // 0.9 px a millisecond
    stage.queue.enqueue({Request::Kind::MoveTo, {}, to, 0});
    stage.time = 240;
    stage.performance.step();
    QVERIFY2(stage.position.x() > 150 && stage.position.x() < 225,
             qPrintable(QString::number(stage.position.x()))); // eased: slower at the start
    stage.run();
    QCOMPARE(stage.position, to);
    QCOMPARE(stage.endedAt[Request::Kind::MoveTo], 512);
    QCOMPARE(Performance::moveDurationMs(from, QPoint(10, 0)), 150);    // short moves still show
    QCOMPARE(Performance::moveDurationMs(from, QPoint(5000, 0)), 1200); // long ones do not drag
}

void TestPerformance::blinkClosesOpenEyesBriefly()
{
    TestStage stage(m_genie);
    stage.time = 1000;
    stage.performance.blink();
    QVERIFY(stage.performance.step()); // a blink needs frames
    QCOMPARE(stage.drawn.eyes, QString("closed"));
    stage.time += Performance::kBlinkMs;
    QVERIFY(!stage.performance.step()); // then nothing more
    QCOMPARE(stage.drawn.eyes, QString("open"));
}

void TestPerformance::resetStopsEverything()
{
    TestStage stage(m_genie);
    stage.speechMs["phrase"] = 3000;
    stage.queue.enqueue({Request::Kind::Play, QStringLiteral("Wave"), {}, 0});
    stage.queue.enqueue({Request::Kind::Speak, "phrase", {}, 0});
    stage.time = 200;
    stage.performance.step();
    QVERIFY(stage.performance.isActive());
    stage.queue.clear();
    stage.performance.reset();
    stage.speakingId = 0;
    QVERIFY(!stage.performance.isActive());
    QVERIFY(!stage.performance.step());
    QCOMPARE(stage.drawn, Look{});
}

// The clock the character's tests move by hand: every timer due on the way
// fires at its own moment and in order, a repeating one keeps its beat, and a
// timer stopped by another before its moment does not fire.
void TestPerformance::clockFiresEachTimerAtItsMoment()
{
    ManualClock clock;
    ClockTimer frame(clock), end(clock), hide(clock);
    frame.setInterval(16);
    end.setSingleShot(true);
    hide.setSingleShot(true);
    QStringList fired;
    QObject::connect(&frame, &ClockTimer::timeout, [&] { fired << QStringLiteral("frame %1").arg(clock.now()); });
    QObject::connect(&end, &ClockTimer::timeout, [&] {
        fired << QStringLiteral("end %1").arg(clock.now());
        frame.stop();
        hide.start(5);
    });
    QObject::connect(&hide, &ClockTimer::timeout, [&] { fired << QStringLiteral("hide %1").arg(clock.now()); });
    frame.start();
    end.start(40);
    clock.advance(100);
    QCOMPARE(fired, QStringList({"frame 16", "frame 32", "end 40", "hide 45"}));
    QCOMPARE(clock.now(), 100);
    QVERIFY(!frame.isActive() && !end.isActive() && !hide.isActive());
}

QTEST_GUILESS_MAIN(TestPerformance)
#include "tst_performance.moc"
