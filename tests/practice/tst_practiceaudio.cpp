// What the learner hears and what is recorded of the learner, with the real
// narrator and a private PulseAudio server: a null sink whose monitor is
// recorded, and a microphone fed by the test with a voice it knows. Skipped,
// with the reason, where pulseaudio cannot run.
#include "app/endprogram.h"
#include "app/forms.h"
#include "app/frmmain.h"
#include "app/module1.h"
#include "journey/onscreen.h"
#include "lesson/lektion2.h"
#include "narrator/balloonwindow.h"
#include "narrator/espeaksynth.h"
#include "narrator/geniecharacter.h"
#include "practice/frmcompare.h"
#include "practice/recordingstore.h"
#include "practice/speakingpractice.h"
#include "progress/progressservice.h"
#include "progress/progressstore.h"
#include "start/start.h"
#include "support/pulseserver.h"
#include "database/boundtextbox.h"
#include "database/data.h"
#include "database/recordset.h"
#include "shots.h"

#include <QApplication>
#include <QtTest>
#include <cmath>

using namespace practice;
using testsupport::Loudness;
using testsupport::PulseServer;
using testsupport::SoundSegment;

namespace {

// The learner's voice: a French phrase at the microphone's rate, with a
// quarter second of room before it.
std::vector<qint16> learnerSays(const QString& phrase, int wpm = 140)
{
    narrator::VoiceSettings voice;
    voice.voice = QStringLiteral("fr+f3"); // not Genie's own voice
    voice.wordsPerMinute = wpm;
    const narrator::SynthesizedSpeech speech = narrator::EspeakSynth::synthesize(phrase, voice);
    SoundClip clip = resampled(SoundClip{speech.samples, speech.sampleRate}, PulseServer::kRate);
    std::vector<qint16> out(size_t(PulseServer::kRate) / 4, 0);
    out.insert(out.end(), clip.samples.begin(), clip.samples.end());
    return out;
}

// How alike two voices are, at the best offset within ±maxShift samples:
// the correlation of their samples, 1 for the same sound.
double likeness(const std::vector<qint16>& a, const std::vector<qint16>& b, int maxShift)
{
    double best = 0;
    for (int shift = -maxShift; shift <= maxShift; shift += 2) {
        double ab = 0, aa = 0, bb = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            const qint64 j = qint64(i) + shift;
            if (j < 0 || j >= qint64(b.size()))
                continue;
            ab += double(a[i]) * b[size_t(j)];
            aa += double(a[i]) * a[i];
            bb += double(b[size_t(j)]) * b[size_t(j)];
        }
        if (aa > 0 && bb > 0)
            best = std::max(best, ab / std::sqrt(aa * bb));
    }
    return best;
}

qint64 span(const std::vector<SoundSegment>& s)
{
    return s.empty() ? 0 : s.back().startMs + s.back().lengthMs - s.front().startMs;
}

} // namespace

class PracticeAudio : public QObject {
    Q_OBJECT
public:
    PracticeAudio(PulseServer& server, bool up)
        : m_server(server)
        , m_up(up)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void recordingAfterGenieIsHeardComparedAndKept();
    void secondPressEndsTheRecording();
    void slowReplayIsHeardSlowlyWordByWord();
    void handsFreeIsHeardInOrderWithPauses();

private:
    Lektion2* openLesson5();
    std::vector<SoundSegment> heardSince(qint64 fromMs, const Loudness& loudness = {});
    narrator::GenieCharacter* genie(Lektion2* lesson)
    {
        return qobject_cast<narrator::GenieCharacter*>(lesson->narrator());
    }

    PulseServer& m_server;
    bool m_up;
};

void PracticeAudio::initTestCase()
{
    if (!m_up)
        QSKIP(qPrintable("no private sound server: " + m_server.whyNot()));
    setEndProgramHook([] {});
    Start::setInstallCheckLauncher([](const QString&) { return true; });
}

void PracticeAudio::init()
{
    Module1::resetSharedValues();
    QDir(RecordingStore().folder()).removeRecursively();
    progress::shutDown();
    QDir(QFileInfo(progress::defaultPath()).absolutePath()).removeRecursively();
    progress::useFile({});
    QVERIFY(m_server.startRecording());
}

void PracticeAudio::cleanup()
{
    const QString failed = QTest::currentTestFailed() ? QString::fromLatin1(QTest::currentTestFunction()) + ".wav" : QString();
    m_server.stopRecording(failed);
    onscreen::closeEverything();
}

Lektion2* PracticeAudio::openLesson5()
{
    onscreen::writeSettings("[Settings]\nAgent=OK\nLanguage=110\n");
    onscreen::startProgram();
    onscreen::menuItem("fifth")->trigger();
    auto* lesson = Forms::get<Lektion2>();
    if (!lesson->isLoaded() || !genie(lesson))
        qFatal("lesson 5 did not load with the real narrator");
    return lesson;
}

std::vector<SoundSegment> PracticeAudio::heardSince(qint64 fromMs, const Loudness& loudness)
{
    std::vector<SoundSegment> heard = m_server.heard(loudness);
    std::erase_if(heard, [&](const SoundSegment& s) { return s.startMs + s.lengthMs < fromMs; });
    return heard;
}

void PracticeAudio::recordingAfterGenieIsHeardComparedAndKept()
{
    Lektion2* lesson = openLesson5();
    SpeakingPractice* practice = lesson->speakingPractice();
    const QString french = lesson->findChild<BoundTextBox*>("txtTexten")->text();
    // Pressed while Genie says the phrase: the recording waits for him.
    QTRY_VERIFY(genie(lesson)->isSaying());
    QTest::keyClick(lesson, Qt::Key_V);
    QVERIFY(practice->isWaitingForGenie());
    QCOMPARE(practice->comparePanel()->status(), practiceText(PracticeText::WaitingForGenie, 110));
    QTRY_VERIFY_WITH_TIMEOUT(practice->isRecording(), 10000);
    const qint64 recordingFrom = m_server.now();
    QVERIFY(!genie(lesson)->isSaying());
    QTRY_COMPARE(practice->comparePanel()->status(), practiceText(PracticeText::Recording, 110));

    // The learner repeats; 1.5 s after the voice ends the recording ends by itself.
    const std::vector<qint16> voice = learnerSays(QString::fromUtf8("L’heure"));
    qint64 playAt = -1;
    QObject::connect(practice, &SpeakingPractice::comparePlaying, [&] { playAt = m_server.now(); });
    m_server.sayIntoMicrophone(voice);
    QTRY_VERIFY_WITH_TIMEOUT(!practice->isRecording(), 10000);
    // Counted in what was recorded: 1.5 s of it followed the voice.
    const SoundClip recorded = practice->recorder().recorded();
    const qint64 silenceAfter = (qint64(recorded.samples.size()) - voiceBounds(recorded).end) * 1000 / recorded.rate;
    QVERIFY2(std::abs(silenceAfter - 1500) <= 60, qPrintable(QString::number(silenceAfter)));

    // What was recorded is as long as what was said (and is that, below).
    frmCompare* panel = practice->comparePanel();
    const SoundClip take = panel->learnerView()->clip();
    const std::vector<qint16> said(voice.begin() + PulseServer::kRate / 4, voice.end());
    QVERIFY2(std::abs(take.durationMs() - (qint64(said.size()) * 1000 / PulseServer::kRate + 150 + 300)) <= 120,
             qPrintable(QString::number(take.durationMs())));
    QCOMPARE(panel->genieView()->spanMs(), panel->learnerView()->spanMs());
    saveShot(panel, "compare-recorded");

    // Then Genie's phrase and the learner's take are heard, one after the other.
    QCOMPARE(panel->status(), practiceText(PracticeText::Playing, 110));
    QTRY_COMPARE_WITH_TIMEOUT(panel->status(), practiceText(PracticeText::Listened, 110), 10000);
    QTest::qWait(400);
    const std::vector<SoundSegment> heard = heardSince(recordingFrom + 100, Loudness{-45, 20, 300});
    QString segments;
    for (const SoundSegment& s : heard)
        segments += QStringLiteral(" %1+%2").arg(s.startMs - playAt).arg(s.lengthMs);
    QVERIFY2(heard.size() >= 2, qPrintable(segments));
    auto voiceMs = [](const SoundClip& clip) {
        const VoiceBounds v = voiceBounds(clip);
        return (v.end - v.begin) * 1000 / clip.rate;
    };
    // Genie first, as long as his phrase ...
    const SoundClip genieClip = panel->genieView()->clip();
    QVERIFY2(std::abs(heard[0].lengthMs - voiceMs(genieClip)) <= 120, qPrintable(segments));
    // ... then, after his phrase's end and the gap, the learner's take, as
    // long as what was said.
    const qint64 learnerFrom = heard[1].startMs;
    const qint64 learnerTo = heard.back().startMs + heard.back().lengthMs;
    const qint64 expectedGap = genieClip.durationMs() - voiceBounds(genieClip).end * 1000 / genieClip.rate + 400
                               + voiceBounds(take).begin * 1000 / take.rate;
    QVERIFY2(std::abs(learnerFrom - (heard[0].startMs + heard[0].lengthMs) - expectedGap) <= 150, qPrintable(segments));
    QVERIFY2(std::abs(learnerTo - learnerFrom - voiceMs(SoundClip{said, PulseServer::kRate})) <= 150, qPrintable(segments));

    // (Compared once playing is over: a long sum on the window's thread would
    // hold up the sound.)
    const double alike = likeness(said, take.samples, PulseServer::kRate / 2);
    QVERIFY2(alike > 0.9, qPrintable(QString::number(alike)));

    // And the take is kept, whole, for later.
    QTRY_VERIFY(!practice->isSavingATake());
    const std::optional<SoundClip> kept = RecordingStore().load(5, french);
    QVERIFY(kept);
    QVERIFY(kept->samples == take.samples);
    // And it counts as the phrase practised, under the French the course has.
    std::vector<progress::PhraseProgress> phrases;
    progress::readStore([&](const progress::ProgressStore* store) { phrases = store->phrases(); });
    const QString course = lesson->findChild<Data*>("Data1")->recordset()->field("FranceText");
    QCOMPARE(phrases.size(), std::size_t(1));
    QCOMPARE(phrases[0].key, (progress::PhraseKey{5, course}));
    QCOMPARE(phrases[0].practised, 1);

    // Shift+V: both again, as long as before.
    const qint64 again = m_server.now();
    QTest::keyClick(lesson, Qt::Key_V, Qt::ShiftModifier);
    QCOMPARE(panel->status(), practiceText(PracticeText::Playing, 110));
    QTRY_COMPARE_WITH_TIMEOUT(panel->status(), practiceText(PracticeText::Listened, 110), 10000);
    QTest::qWait(400);
    const std::vector<SoundSegment> heardAgain = heardSince(again, Loudness{-45, 20, 300});
    QVERIFY(!heardAgain.empty());
    QVERIFY2(std::abs(span(heardAgain) - span(heard)) <= 100,
             qPrintable(QStringLiteral("%1 ms, the first time %2 ms").arg(span(heardAgain)).arg(span(heard))));
}

void PracticeAudio::secondPressEndsTheRecording()
{
    Lektion2* lesson = openLesson5();
    SpeakingPractice* practice = lesson->speakingPractice();
    QTRY_VERIFY_WITH_TIMEOUT(!genie(lesson)->isSaying(), 10000);
    QTest::keyClick(lesson, Qt::Key_V);
    QVERIFY(practice->isRecording());
    const std::vector<qint16> voice =
        learnerSays(QStringLiteral("Un, deux, trois, quatre, cinq, six, sept, huit, neuf, dix."), 100);
    m_server.sayIntoMicrophone(voice);
    QTest::qWait(2000);
    QVERIFY(practice->isRecording());
    QTest::keyClick(lesson, Qt::Key_V);
    QVERIFY(!practice->isRecording());
    const qint64 kept = practice->comparePanel()->learnerView()->clip().durationMs();
    QVERIFY2(kept > 800 && kept < qint64(voice.size()) * 1000 / PulseServer::kRate - 1500, qPrintable(QString::number(kept)));
    QTRY_VERIFY_WITH_TIMEOUT(m_server.microphoneDone(), 15000); // nothing left to say into the next test
}

void PracticeAudio::slowReplayIsHeardSlowlyWordByWord()
{
    Lektion2* lesson = openLesson5();
    QTest::keyClick(lesson, Qt::Key_Right); // "Quelle heure est-il ?"
    const QString french = lesson->findChild<BoundTextBox*>("txtTexten")->text();
    QTRY_VERIFY_WITH_TIMEOUT(!genie(lesson)->isSaying(), 10000);
    QTest::qWait(500);
    const Loudness words{-45, 20, 600}; // slow speech leaves long gaps between words
    qint64 from = m_server.now();
    QTest::keyClick(lesson, Qt::Key_R); // at the lesson's speed
    QTRY_VERIFY_WITH_TIMEOUT(!genie(lesson)->isSaying(), 10000);
    QTest::qWait(500);
    const qint64 normal = span(heardSince(from, words));

    from = m_server.now();
    QTest::keyClick(lesson, Qt::Key_S);
    narrator::BalloonWindow* balloon = genie(lesson)->balloonWindow();
    // The whole phrase is up at once, and the mark goes from word to word.
    QTRY_VERIFY(balloon->isVisible() && balloon->markedWord() >= 0);
    QCOMPARE(balloon->shownText(), french);
    QStringList marked;
    while (genie(lesson)->isSaying()) {
        if (!balloon->markedText().isEmpty() && (marked.isEmpty() || marked.last() != balloon->markedText())) {
            marked << balloon->markedText();
            if (marked.size() == 2)
                saveShot(balloon, "balloon-word-by-word");
        }
        QTest::qWait(15);
    }
    QCOMPARE(marked, narrator::balloonWords(french));
    QTest::qWait(500);
    const qint64 slow = span(heardSince(from, words));
    QVERIFY2(normal > 500 && slow > normal * 3 / 2,
             qPrintable(QStringLiteral("lesson speed %1 ms, slow replay %2 ms").arg(normal).arg(slow)));
    QCOMPARE(Module1::SpeechSpeed, QString()); // the lesson's speed is untouched
}

void PracticeAudio::handsFreeIsHeardInOrderWithPauses()
{
    Lektion2* lesson = openLesson5();
    QTRY_VERIFY_WITH_TIMEOUT(!genie(lesson)->isSaying(), 10000);
    QTest::qWait(300);
    Recordset* rs = lesson->data()->recordset();
    std::vector<qint64> lengths;
    QObject::connect(genie(lesson), &AgentCharacter::phraseSaid, lesson, [&](qint64 ms) { lengths.push_back(ms); });
    const qint64 from = m_server.now();
    QTest::keyClick(lesson, Qt::Key_H);
    QTRY_VERIFY_WITH_TIMEOUT(rs->AbsolutePosition() == 2 && lengths.size() == 3, 30000);
    QTest::keyClick(lesson, Qt::Key_Escape);
    QVERIFY(!lesson->speakingPractice()->isHandsFree());
    QTest::qWait(500);

    // Three phrases, each after a pause of 1.5 × the one before (plus the
    // moment Genie's gesture takes before he speaks).
    const std::vector<SoundSegment> heard = heardSince(from, Loudness{-45, 20, 400});
    QVERIFY2(heard.size() == 3, qPrintable(QString::number(heard.size())));
    for (size_t i = 0; i + 1 < heard.size(); ++i) {
        const qint64 gap = heard[i + 1].startMs - (heard[i].startMs + heard[i].lengthMs);
        const qint64 pause = std::max<qint64>(1000, lengths[i] * 3 / 2);
        QVERIFY2(gap >= pause - 200 && gap <= pause + 1200,
                 qPrintable(QStringLiteral("after phrase %1 (%2 ms): %3 ms, not %4 ms").arg(i + 1).arg(lengths[i]).arg(gap).arg(pause)));
    }
}

int main(int argc, char** argv)
{
    // Before the application: Qt's sound backend finds its server once.
    PulseServer server(PulseServer::Microphone::Fed);
    const bool up = server.start();
    QApplication app(argc, argv);
    PracticeAudio test(server, up);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_practiceaudio.moc"
