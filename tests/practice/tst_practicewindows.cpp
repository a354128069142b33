// Speaking practice as the learner meets it in the lesson windows, with the
// recording narrator and no sound server at all (so no microphone either):
// the practice keys, the hands-free lesson on screen, and the comparison
// panel, in the six languages.
#include "practicefixture.h"

using namespace learner;
using namespace practice;
using namespace practicefixture;

class PracticeWindows : public QObject, private PracticeRun {
    Q_OBJECT
private slots:
    void initTestCase() { Run::initTestCase(); }
    void init() { startCase(); }
    void cleanup() { endCase(); }

    void slowReplayKeepsTheSavedSpeed_data();
    void slowReplayKeepsTheSavedSpeed();
    void handsFreeStepsThroughTheLesson();
    void handsFreeStopsByKeyOrClick();
    void handsFreeEndsOnTheLastPhrase();
    void noMicrophoneIsToldAndTheLessonGoesOn_data() { languages(); }
    void noMicrophoneIsToldAndTheLessonGoesOn();
    void hearAgainShowsBothWaveforms_data() { languages(); }
    void hearAgainShowsBothWaveforms();
};

void PracticeWindows::slowReplayKeepsTheSavedSpeed_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("item");
    QTest::newRow("lesson window") << 110 << "fifth";
    QTest::newRow("Russian lesson window") << 150 << "fifth";
    QTest::newRow("alphabet window") << 120 << "first";
}

void PracticeWindows::slowReplayKeepsTheSavedSpeed()
{
    QFETCH(int, language);
    QFETCH(QString, item);
    LessonForm* lesson = openLesson(language, qPrintable(item), "Speed=140\n");
    const QString french = text(lesson, "txtTexten");
    const QString spoken = text(lesson, "txtRuVoc");
    const int from = genie()->calls.size();
    QTest::keyClick(lesson, Qt::Key_S);
    // Whatever the slider says, at 50, word by word, after what was being said.
    QCOMPARE(callsSince(from), (QStringList{"Stop", "SpeakWordByWord " + tag("50", spoken, french)}));
    QCOMPARE(setting("Speed"), QString("140"));
    if (auto* slider = lesson->findChild<QSlider*>("Slider1")) {
        QCOMPARE(slider->value(), 140);
        takeSpoken();
        QTest::keyClick(lesson, Qt::Key_Right);
        QVERIFY(takeSpoken().value(0).startsWith("\\spd=140\\"));
    }
}

void PracticeWindows::handsFreeStepsThroughTheLesson()
{
    LessonForm* lesson = openLesson(110, "fifth");
    const QString contents = text(lesson, "txtInneholl");
    Recordset* rs = lesson->data()->recordset();
    const QString first = text(lesson, "txtTexten");
    takeSpoken();
    QTest::keyClick(lesson, Qt::Key_H);
    // The banner says how to stop it; the phrase on show is said again.
    auto* banner = lesson->findChild<QLabel*>("lblHandsFree");
    QVERIFY(banner && banner->isVisible());
    QCOMPARE(banner->text(), practiceText(PracticeText::HandsFreeBanner, 110));
    saveShot(banner, "handsfree-110");
    QCOMPARE(takeSpoken().size(), 1);
    QCOMPARE(text(lesson, "txtTexten"), first);

    // Genie says it; after 1.5 × its length (at least a second) the next
    // phrase is on screen and said, with the lesson's own step.
    QElapsedTimer pause;
    pause.start();
    genie()->finishSaying(800);
    QTRY_COMPARE_WITH_TIMEOUT(rs->AbsolutePosition(), 1, 3000);
    QVERIFY2(pause.elapsed() >= 1150, qPrintable(QString::number(pause.elapsed())));
    QCOMPARE(takeSpoken().size(), 1);
    QVERIFY(text(lesson, "txtTexten") != first);
    QCOMPARE(text(lesson, "txtInneholl"), contents);

    // The learner's own pause, chosen in the menu, holds from the next start.
    QTest::keyClick(lesson, Qt::Key_Escape);
    QVERIFY(!lesson->speakingPractice()->isHandsFree());
    onscreen::menuItem("mnuPause30")->trigger();
    QCOMPARE(SettingsStore::GetSetting("Parlomundo", "Practice", "RepeatPause"), QString("3"));
    QTest::keyClick(lesson, Qt::Key_H);
    genie()->finishSaying(800);
    QTest::qWait(1500);
    QCOMPARE(rs->AbsolutePosition(), 1); // 1.5 × 800 has passed, not 3 × 800
    QTRY_COMPARE_WITH_TIMEOUT(rs->AbsolutePosition(), 2, 3000);
}

void PracticeWindows::handsFreeStopsByKeyOrClick()
{
    LessonForm* lesson = openLesson(160, "twelve");
    Recordset* rs = lesson->data()->recordset();
    QTest::keyClick(lesson, Qt::Key_H);
    QVERIFY(lesson->speakingPractice()->isHandsFree());
    genie()->finishSaying(300);
    // A key in the pause stops it, and does nothing else.
    takeSpoken();
    QTest::keyClick(lesson, Qt::Key_Right);
    QVERIFY(!lesson->speakingPractice()->isHandsFree());
    QVERIFY(!lesson->findChild<QLabel*>("lblHandsFree"));
    QTest::qWait(1500);
    QCOMPARE(rs->AbsolutePosition(), 0);
    QVERIFY(takeSpoken().isEmpty());

    // A click stops it too, and does what it was meant for.
    QTest::keyClick(lesson, Qt::Key_H);
    QVERIFY(lesson->speakingPractice()->isHandsFree());
    click(lesson, "cmdNext");
    QVERIFY(!lesson->speakingPractice()->isHandsFree());
    QCOMPARE(rs->AbsolutePosition(), 1);
    genie()->finishSaying(300);
    QTest::qWait(1500);
    QCOMPARE(rs->AbsolutePosition(), 1);
}

void PracticeWindows::handsFreeEndsOnTheLastPhrase()
{
    LessonForm* lesson = openLesson(130, "nneth");
    Recordset* rs = lesson->data()->recordset();
    QTest::keyClick(lesson, Qt::Key_End);
    const int last = rs->AbsolutePosition();
    QTest::keyClick(lesson, Qt::Key_H);
    genie()->finishSaying(300);
    QTRY_VERIFY_WITH_TIMEOUT(!lesson->speakingPractice()->isHandsFree(), 3000);
    // It stops there, the last phrase still on show.
    QCOMPARE(rs->AbsolutePosition(), last);
    QVERIFY(!text(lesson, "txtTexten").isEmpty());
    QVERIFY(!lesson->findChild<QLabel*>("lblHandsFree"));
}

void PracticeWindows::noMicrophoneIsToldAndTheLessonGoesOn()
{
    QFETCH(int, language);
    LessonForm* lesson = openLesson(language, "fifth");
    QTest::keyClick(lesson, Qt::Key_V);
    QCOMPARE(onscreen::visibleMessages(), practiceText(PracticeText::NoMicrophone, language));
    QVERIFY(!lesson->speakingPractice()->isRecording());
    QVERIFY(RecordingStore().list().empty());
    QTest::keyClick(lesson, Qt::Key_Right);
    QCOMPARE(lesson->data()->recordset()->AbsolutePosition(), 1);

    // The menu's item says the same; with no lesson open, it says to open one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w))
            w->close();
    onscreen::menuItem("mnuRecordCompare")->trigger();
    QCOMPARE(onscreen::visibleMessages(), practiceText(PracticeText::NoMicrophone, language));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w))
            w->close();
    lesson->Unload();
    onscreen::menuItem("mnuSlowReplay")->trigger();
    QCOMPARE(onscreen::visibleMessages(), practiceText(PracticeText::OpenALessonFirst, language));
}

void PracticeWindows::hearAgainShowsBothWaveforms()
{
    QFETCH(int, language);
    LessonForm* lesson = openLesson(language, "fifth");
    const QString french = text(lesson, "txtTexten");
    // None yet: the learner is told how to make one.
    QTest::keyClick(lesson, Qt::Key_V, Qt::ShiftModifier);
    QCOMPARE(onscreen::visibleMessages(), practiceText(PracticeText::NoRecordingYet, language));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w))
            w->close();

    QVERIFY(RecordingStore().save(5, french, {tone(1200), 44100}));
    QTest::keyClick(lesson, Qt::Key_V, Qt::ShiftModifier);
    frmCompare* panel = lesson->speakingPractice()->comparePanel();
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->status(), practiceText(PracticeText::Playing, language));
    // Both on one time scale, each starting at its voice.
    QCOMPARE(panel->genieView()->spanMs(), panel->learnerView()->spanMs());
    QVERIFY(panel->genieView()->clip().durationMs() > 300);
    QVERIFY(std::abs(panel->learnerView()->clip().durationMs() - 1200) <= 40);
    const std::vector<float> genieDrawn = panel->genieView()->drawnPeaks();
    QVERIFY(std::any_of(genieDrawn.begin(), genieDrawn.end(), [](float p) { return p > 0.05f; }));
    saveShot(panel, QStringLiteral("compare-%1").arg(language));
    // Playing runs on the silent clock here, and ends.
    QTRY_COMPARE_WITH_TIMEOUT(panel->status(), practiceText(PracticeText::Listened, language), 6000);

    // A damaged take is told, not played.
    QFile file(RecordingStore().pathFor(5, french));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("not a sound file");
    file.close();
    QTest::keyClick(lesson, Qt::Key_V, Qt::ShiftModifier);
    QCOMPARE(onscreen::visibleMessages(),
             practiceText(PracticeText::RecordingDamaged, language).arg(RecordingStore().pathFor(5, french)));
}

int main(int argc, char** argv)
{
    return runWithoutSoundServer<PracticeWindows>(argc, argv);
}

#include "tst_practicewindows.moc"
