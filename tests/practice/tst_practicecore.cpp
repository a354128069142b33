// Speaking practice's decisions, headless: when a recording ends by itself,
// which keys are practice keys, the hands-free lesson's order and timing on a
// clock of the test's own, and the learner's recordings on disk.
#include "practice/audiofiles.h"
#include "practice/handsfree.h"
#include "practice/practicekeys.h"
#include "practice/practicetexts.h"
#include "practice/recordingstore.h"
#include "practice/soundclip.h"
#include "practice/voiceactivity.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace practice;

namespace {

constexpr int kRate = 44100;

// A signal as pieces of (milliseconds, dBFS); below -99 dBFS is silence.
using Pieces = QList<QPair<int, double>>;

// A tone at `db` dBFS (RMS) for `ms`, or silence (db < -99): a voice stands
// in as a 220 Hz tone.
void append(std::vector<qint16>& into, int ms, double db)
{
    const qint64 n = qint64(kRate) * ms / 1000;
    const double amplitude = db < -99 ? 0 : 32768.0 * std::pow(10.0, db / 20.0) * std::sqrt(2.0);
    for (qint64 i = 0; i < n; ++i)
        into.push_back(qint16(std::lround(amplitude * std::sin(2 * M_PI * 220 * double(into.size()) / kRate))));
}

// Feeds the signal in 10 ms pieces, as a device would; the time (ms) at
// which the verdict came, or -1.
qint64 runUntilVerdict(VoiceActivity& activity, const std::vector<qint16>& signal)
{
    const qsizetype piece = kRate / 100;
    for (qsizetype at = 0; at < qsizetype(signal.size()); at += piece) {
        const qsizetype n = std::min(piece, qsizetype(signal.size()) - at);
        if (activity.feed(signal.data() + at, n) != VoiceActivity::Verdict::Listening)
            return activity.elapsedMs();
    }
    return -1;
}

// A lesson of phrases, each with its length, and a clock whose time the test
// moves on: what the hands-free lesson did, and when.
class FakeLesson : public HandsFreeLesson, public HandsFreeClock {
public:
    explicit FakeLesson(std::vector<qint64> lengths, bool reports = true)
        : m_lengths(std::move(lengths))
        , m_reports(reports)
    {
    }

    // "said 1 at 0" for each phrase the lesson was asked to say.
    QStringList events;
    qint64 now = 0;
    qint64 wakeAt = -1;
    size_t phrase = 0;

    void sayThisPhrase() override { events << QStringLiteral("said %1 at %2").arg(phrase + 1).arg(now); }
    bool sayNextPhrase() override
    {
        if (phrase + 1 >= m_lengths.size())
            return false;
        ++phrase;
        events << QStringLiteral("said %1 at %2").arg(phrase + 1).arg(now);
        return true;
    }
    qint64 phraseLengthMs() override { return m_lengths[phrase]; }
    bool narratorReports() override { return m_reports; }
    void wakeAfter(qint64 ms) override { wakeAt = now + ms; }
    void cancelWake() override { wakeAt = -1; }

    // Moves the clock to `to`, waking the hands-free lesson when its time comes.
    void runTo(HandsFree& handsFree, qint64 to)
    {
        while (wakeAt >= 0 && wakeAt <= to) {
            now = wakeAt;
            wakeAt = -1;
            handsFree.wake();
        }
        now = to;
    }

private:
    std::vector<qint64> m_lengths;
    bool m_reports;
};

} // namespace

class PracticeCore : public QObject {
    Q_OBJECT
private slots:
    void recordingEndsByItself_data();
    void recordingEndsByItself();
    void trimmingKeepsTheVoice();
    void practiceKeys_data();
    void practiceKeys();
    void handsFreeOrderAndTiming_data();
    void handsFreeOrderAndTiming();
    void handsFreeStopsAtOnce();
    void recordingsRoundTrip();
    void recordingsThatCannotBeWrittenOrRead();
    void everyTextInEveryLanguage();
};

void PracticeCore::recordingEndsByItself_data()
{
    QTest::addColumn<Pieces>("pieces");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<qint64>("atMs"); // when the verdict comes (±20 ms)
    using V = VoiceActivity::Verdict;
    using S = Pieces;
    QTest::newRow("spoke, then 1.5 s of silence")
        << S{{400, -100}, {1200, -20}, {3000, -100}} << int(V::SpokeAndStopped) << qint64(400 + 1200 + 1500);
    QTest::newRow("a pause inside the phrase goes on")
        << S{{300, -100}, {600, -20}, {1000, -100}, {600, -20}, {3000, -100}} << int(V::SpokeAndStopped)
        << qint64(300 + 600 + 1000 + 600 + 1500);
    QTest::newRow("a humming room is not a voice")
        << S{{300, -40}, {800, -15}, {4000, -40}} << int(V::SpokeAndStopped) << qint64(300 + 800 + 1500);
    QTest::newRow("nobody speaks") << S{{8000, -100}} << int(V::NothingHeard) << qint64(6000);
    QTest::newRow("faint noise only") << S{{8000, -60}} << int(V::NothingHeard) << qint64(6000);
    QTest::newRow("the voice never stops") << S{{200, -100}, {25000, -20}} << int(V::TooLong) << qint64(20000);
}

void PracticeCore::recordingEndsByItself()
{
    QFETCH(Pieces, pieces);
    QFETCH(int, verdict);
    QFETCH(qint64, atMs);
    std::vector<qint16> samples;
    for (const auto& [ms, db] : pieces)
        append(samples, ms, db);
    VoiceActivity activity(kRate);
    const qint64 at = runUntilVerdict(activity, samples);
    QCOMPARE(int(activity.verdict()), verdict);
    QVERIFY2(std::abs(at - atMs) <= 20, qPrintable(QStringLiteral("verdict at %1 ms, not %2 ms").arg(at).arg(atMs)));
}

void PracticeCore::trimmingKeepsTheVoice()
{
    std::vector<qint16> samples;
    append(samples, 700, -100);
    append(samples, 900, -20);
    append(samples, 1500, -100);
    const SoundClip take = trimmedToVoice(SoundClip{samples, kRate}, 150, 300);
    // 150 ms before the voice, the voice, 300 ms after it (to the window).
    QVERIFY2(std::abs(take.durationMs() - (150 + 900 + 300)) <= 40, qPrintable(QString::number(take.durationMs())));
    const VoiceBounds voice = voiceBounds(take);
    QVERIFY(std::abs(voice.begin * 1000 / kRate - 150) <= 20);
    QVERIFY(trimmedToVoice(SoundClip{std::vector<qint16>(kRate, 0), kRate}).isEmpty());

    // A clip whose voice starts at once (Genie's, made by espeak) gets the
    // same lead, so that both voices start together on the panel.
    std::vector<qint16> atOnce;
    append(atOnce, 500, -20);
    const SoundClip padded = trimmedToVoice(SoundClip{atOnce, kRate}, 150, 300);
    QVERIFY(std::abs(voiceBounds(padded).begin * 1000 / kRate - 150) <= 20);
    QVERIFY(std::abs(padded.durationMs() - (150 + 500 + 300)) <= 20);
}

void PracticeCore::practiceKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("command"); // -1: not a practice key
    using C = PracticeCommand;
    QTest::newRow("V") << int(Qt::Key_V) << 0 << int(C::RecordAndCompare);
    QTest::newRow("Shift+V") << int(Qt::Key_V) << int(Qt::ShiftModifier) << int(C::HearAgain);
    QTest::newRow("S") << int(Qt::Key_S) << 0 << int(C::SlowReplay);
    QTest::newRow("H") << int(Qt::Key_H) << 0 << int(C::HandsFree);
    QTest::newRow("Russian layout: М on V") << 0x041C << 0 << int(C::RecordAndCompare);
    QTest::newRow("Russian layout: Ы on S") << 0x042B << 0 << int(C::SlowReplay);
    QTest::newRow("Russian layout: Р on H") << 0x0420 << 0 << int(C::HandsFree);
    QTest::newRow("Ctrl+V belongs to the menus") << int(Qt::Key_V) << int(Qt::ControlModifier) << -1;
    QTest::newRow("Alt+S belongs to a button") << int(Qt::Key_S) << int(Qt::AltModifier) << -1;
    // The lessons' own keys stay theirs.
    QTest::newRow("R") << int(Qt::Key_R) << 0 << -1;
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << -1;
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << -1;
    QTest::newRow("End") << int(Qt::Key_End) << 0 << -1;
}

void PracticeCore::practiceKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, command);
    const auto found = practiceCommandFor(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(found ? int(*found) : -1, command);
}

void PracticeCore::handsFreeOrderAndTiming_data()
{
    QTest::addColumn<QList<qint64>>("lengths");
    QTest::addColumn<bool>("reports");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QStringList>("events");
    // The narrator says each phrase 100 ms after it is asked for and reports
    // its end; the pause is factor × the length, at least a second.
    QTest::newRow("1.5 × each phrase") << QList<qint64>{1000, 2000, 400} << true << 1.5
                                       << QStringList{"said 1 at 0", "said 2 at 2600", "said 3 at 7700",
                                                      "ended at 9200"};
    QTest::newRow("the learner's own pause") << QList<qint64>{1000, 2000} << true << 3.0
                                             << QStringList{"said 1 at 0", "said 2 at 4100", "ended at 12200"};
    // Without a narrator the phrase's own length stands in for its report.
    QTest::newRow("no narrator") << QList<qint64>{1000, 2000} << false << 1.5
                                 << QStringList{"said 1 at 0", "said 2 at 2500", "ended at 7500"};
}

void PracticeCore::handsFreeOrderAndTiming()
{
    QFETCH(QList<qint64>, lengths);
    QFETCH(bool, reports);
    QFETCH(double, factor);
    QFETCH(QStringList, events);
    FakeLesson lesson(std::vector<qint64>(lengths.begin(), lengths.end()), reports);
    HandsFree handsFree(lesson, lesson);
    handsFree.setPauseFactor(factor);
    handsFree.onEnded = [&](HandsFree::Ending ending) {
        if (ending == HandsFree::Ending::EndOfLesson)
            lesson.events << QStringLiteral("ended at %1").arg(lesson.now);
    };
    handsFree.start();
    for (int step = 0; step < 50 && handsFree.isRunning(); ++step) {
        const qint64 saidAt = lesson.now;
        if (reports) {
            // The voice ends 100 ms + the phrase's length after it was asked for.
            lesson.runTo(handsFree, saidAt + 100 + lesson.phraseLengthMs());
            handsFree.phraseSaid(lesson.phraseLengthMs());
        }
        lesson.runTo(handsFree, lesson.wakeAt >= 0 ? lesson.wakeAt : lesson.now);
        // (each wake either says the next phrase or ends the lesson)
    }
    QCOMPARE(lesson.events, events);
    QVERIFY(!handsFree.isRunning());
}

void PracticeCore::handsFreeStopsAtOnce()
{
    FakeLesson lesson({1000, 1000, 1000});
    HandsFree handsFree(lesson, lesson);
    int stopped = 0;
    handsFree.onEnded = [&](HandsFree::Ending ending) { stopped += ending == HandsFree::Ending::Stopped; };
    handsFree.start();
    lesson.runTo(handsFree, 1100);
    handsFree.phraseSaid(1000);
    QCOMPARE(handsFree.state(), HandsFree::State::Pausing);
    handsFree.stop(); // the learner presses a key in the pause
    QCOMPARE(stopped, 1);
    QCOMPARE(lesson.wakeAt, qint64(-1));
    lesson.runTo(handsFree, 60000);
    handsFree.phraseSaid(1000); // a late report changes nothing
    QCOMPARE(lesson.events, QStringList{"said 1 at 0"});

    // A narrator that never reports: the phrase is taken as said a little
    // after its length, and the lesson goes on.
    FakeLesson silent({1000, 1000});
    HandsFree again(silent, silent);
    again.start();
    silent.runTo(again, 1000 + HandsFree::kReportGraceMs + 1500);
    QCOMPARE(silent.events, (QStringList{"said 1 at 0", QStringLiteral("said 2 at %1").arg(1000 + HandsFree::kReportGraceMs + 1500)}));
}

void PracticeCore::recordingsRoundTrip()
{
    QTemporaryDir dir;
    const RecordingStore store(dir.path());
    std::vector<qint16> voice;
    append(voice, 800, -18);
    const SoundClip take{voice, kRate};
    QString why;
    QVERIFY2(store.save(7, QString::fromUtf8("Où est la gare ?"), take, &why), qPrintable(why));
    QVERIFY(store.save(7, QStringLiteral("Ou est la gare ?"), take, &why));
    QVERIFY(store.save(3, QStringLiteral("Bonjour"), take, &why));
    // Phrases that fold to the same letters keep files of their own.
    QVERIFY(store.pathFor(7, QString::fromUtf8("Où est la gare ?")) != store.pathFor(7, QStringLiteral("Ou est la gare ?")));
    QVERIFY(store.pathFor(7, QString::fromUtf8("Où est la gare ?")).endsWith(".flac"));
    QVERIFY(QFileInfo(store.pathFor(7, QString::fromUtf8("Où est la gare ?"))).fileName().startsWith("ou-est-la-gare-"));

    const std::optional<SoundClip> back = store.load(7, QString::fromUtf8("Où est la gare ?"), &why);
    QVERIFY(back);
    QCOMPARE(back->rate, kRate);
    QVERIFY(back->samples == take.samples); // FLAC keeps every sample

    const std::vector<RecordingEntry> all = store.list();
    QCOMPARE(int(all.size()), 3);
    QCOMPARE(all[0].lesson, 3);
    QCOMPARE(all[0].phrase, QStringLiteral("Bonjour"));
    QCOMPARE(all[2].phrase, QString::fromUtf8("Où est la gare ?")); // the title, accents and all

    // A second take replaces the first.
    std::vector<qint16> louder;
    append(louder, 500, -10);
    QVERIFY(store.save(3, QStringLiteral("Bonjour"), {louder, kRate}));
    QCOMPARE(int(store.list().size()), 3);
    QCOMPARE(store.load(3, QStringLiteral("Bonjour"))->samples.size(), louder.size());

    QVERIFY(!store.remove(dir.path() + "/../outside.flac")); // nothing outside the store
    QVERIFY(store.remove(all[0].path));
    QVERIFY(!QDir(dir.path() + "/lesson03").exists()); // its emptied folder goes too
    QVERIFY(store.removeAll());
    QVERIFY(store.list().empty());
}

void PracticeCore::recordingsThatCannotBeWrittenOrRead()
{
    QTemporaryDir dir;
    std::vector<qint16> voice;
    append(voice, 300, -18);

    // A folder that cannot be made: false, a reason, and no file.
    QFile blocker(dir.filePath("blocked"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const RecordingStore blocked(dir.filePath("blocked/recordings"));
    QString why;
    QVERIFY(!blocked.save(1, "Bonjour", {voice, kRate}, &why));
    QVERIFY(!why.isEmpty());

    // A damaged file is listed (so that it can be deleted) and says why it
    // cannot be played; a missing one is simply not there.
    const RecordingStore store(dir.filePath("store"));
    QVERIFY(store.save(2, "Merci", {voice, kRate}));
    const QString path = store.pathFor(2, "Merci");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QByteArray whole = file.readAll();
    file.seek(0);
    file.write(QByteArray(whole.size() / 2, 'x'));
    file.resize(whole.size() / 2);
    file.close();
    QVERIFY(!store.load(2, "Merci", &why));
    QVERIFY(!why.isEmpty());
    const std::vector<RecordingEntry> listed = store.list();
    QCOMPARE(int(listed.size()), 1);
    QVERIFY(!listed[0].readable);
    QVERIFY(!store.load(2, "Au revoir", &why));
    QVERIFY(why.isEmpty());
}

// Every text in every language, with the same blanks to fill as the English:
// a language that left one out would show an empty caption or message.
void PracticeCore::everyTextInEveryLanguage()
{
    auto blanks = [](const QString& text) {
        QStringList found;
        static const QRegularExpression marker(QStringLiteral("%\\d"));
        for (auto m = marker.globalMatch(text); m.hasNext();)
            found << m.next().captured();
        found.sort();
        return found;
    };
    for (int t = int(PracticeText::NoMicrophone); t <= int(PracticeText::DoesStopHandsFree); ++t) {
        const QString english = practiceText(PracticeText(t), 110);
        QVERIFY2(!english.isEmpty(), qPrintable(QString::number(t)));
        for (int language : {120, 130, 140, 150, 160}) {
            const QString shown = practiceText(PracticeText(t), language);
            QVERIFY2(!shown.isEmpty(), qPrintable(QStringLiteral("text %1 in %2").arg(t).arg(language)));
            QCOMPARE(blanks(shown), blanks(english));
        }
    }
}

QTEST_GUILESS_MAIN(PracticeCore)
#include "tst_practicecore.moc"
