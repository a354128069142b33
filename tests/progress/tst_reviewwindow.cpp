// The Review window through its keys and buttons, with the recording
// narrator and the course the build compiled: what was heard comes up, in
// the learner's language, graded and kept; and what counts as heard.
#include "progressfixture.h"

#include <QSpinBox>

using namespace learner;
using namespace progressfixture;
using progress::Text;

class ReviewWindow : public QObject, private ProgressRun {
    Q_OBJECT
private slots:
    void initTestCase() { startCases(); }
    void init() { startCase(); }
    void cleanup() { endCase(); }

    void repeatedPhrasesAreCountedAsHeard_data();
    void repeatedPhrasesAreCountedAsHeard();
    void reviewBringsBackWhatWasHeard();
    void reviewWorksWithoutTheNarrator();
    void reviewSpeaksEachLanguage_data();
    void reviewSpeaksEachLanguage();
    void newPhrasesADayFromTheWindow();
    void reviewTakesUpWhatWasHeardWhileItWasOpen();
};

void ReviewWindow::repeatedPhrasesAreCountedAsHeard_data()
{
    QTest::addColumn<QByteArray>("menuItem");
    QTest::addColumn<int>("lesson");
    QTest::newRow("lesson window") << QByteArray("fifth") << 5;
    QTest::newRow("alphabet window") << QByteArray("first") << 1;
}

// Each time Genie says the phrase counts, Repeat as much as the first time;
// the phrase is kept under its French as the course writes it.
void ReviewWindow::repeatedPhrasesAreCountedAsHeard()
{
    QFETCH(QByteArray, menuItem);
    QFETCH(int, lesson);
    writeSettings("[Settings]\nAgent=OK\nLanguage=120\n");
    startProgram();
    onscreen::menuItem(menuItem.constData())->trigger();
    LessonForm* form = lesson == 1 ? static_cast<LessonForm*>(Forms::get<Lektion1>()) : lesson2();
    QVERIFY(form->isLoaded());
    click(form, "cmdRepeat");
    click(form, "cmdRepeat");
    std::vector<progress::PhraseProgress> phrases;
    progress::readStore([&](const progress::ProgressStore* store) { phrases = store->phrases(); });
    QCOMPARE(phrases.size(), std::size_t(1));
    QCOMPARE(phrases[0].key, m_course->lesson(lesson)[0].key());
    QCOMPARE(phrases[0].heard, 3);
    QCOMPARE(phrases[0].practised, 0);
}

// Phrases heard in a lesson come up for review in the learner's language;
// Space shows the French and Genie says it, a digit grades it and the next
// one comes, Again brings a phrase back in the same sitting, and every grade
// is in the store.
void ReviewWindow::reviewBringsBackWhatWasHeard()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=110\nSpeed=90\n");
    startProgram();
    onscreen::menuItem("fifth")->trigger();
    Lektion2* lesson = lesson2();
    click(lesson, "cmdNext");
    click(lesson, "cmdNext"); // three phrases heard
    const auto& five = m_course->lesson(5);

    frmReview* review = openReview();
    QVERIFY(review);
    QCOMPARE(review->windowTitle(), QStringLiteral("Review"));
    QCOMPARE(child<QLabel>(review, "lblCounts")->text(), QStringLiteral("New: 3   Learning: 0   To review: 0"));
    QCOMPARE(child<QLabel>(review, "lblPrompt")->text(), five[0].translation(110));
    QCOMPARE(child<QLabel>(review, "lblLesson")->text(), QStringLiteral("Lesson 5"));
    QVERIFY(child<QLabel>(review, "lblAnswer")->text().isEmpty());
    QVERIFY(!child<QWidget>(review, "cmdGood")->isVisible());
    QVERIFY(!child<QLabel>(review, "picPhrase")->pixmap().isNull());
    const QString seen = onscreen::seenProblem(review, {"lblCounts", "lblPrompt", "lblHint", "cmdShow", "spnNewPerDay"});
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    QTRY_COMPARE(QApplication::focusWidget(), review); // the keys go to the window as it opens
    takeSpoken();

    QTest::keyClick(review, Qt::Key_Space);
    QCOMPARE(child<QLabel>(review, "lblAnswer")->text(), five[0].french);
    QCOMPARE(takeSpoken(), QStringList{tag("90", five[0].voice, five[0].french)});
    QVERIFY(child<QWidget>(review, "cmdGood")->isVisible());
    QCOMPARE(child<QLabel>(review, "lblWaitAgain")->text(), QStringLiteral("1 min"));
    QCOMPARE(child<QLabel>(review, "lblWaitGood")->text(), QStringLiteral("10 min"));
    QCOMPARE(child<QLabel>(review, "lblWaitEasy")->text(), QStringLiteral("8 d"));
    QTest::keyClick(review, Qt::Key_R); // again, on request
    QCOMPARE(takeSpoken().size(), 1);
    QTest::keyClick(review, Qt::Key_1);

    // The next phrase, and a grade by the button.
    QCOMPARE(child<QLabel>(review, "lblPrompt")->text(), five[1].translation(110));
    QTest::keyClick(review, Qt::Key_3); // not before the answer is shown
    QCOMPARE(child<QLabel>(review, "lblPrompt")->text(), five[1].translation(110));
    click(review, "cmdShow");
    click(review, "cmdEasy");
    QTest::keyClick(review, Qt::Key_Space);
    QTest::keyClick(review, Qt::Key_4);
    // Nothing else is left: the phrase graded Again comes back early.
    QCOMPARE(child<QLabel>(review, "lblPrompt")->text(), five[0].translation(110));
    QCOMPARE(child<QLabel>(review, "lblCounts")->text(), QStringLiteral("New: 0   Learning: 1   To review: 0"));
    QTest::keyClick(review, Qt::Key_Space);
    QTest::keyClick(review, Qt::Key_3);
    QTest::keyClick(review, Qt::Key_Space);
    QTest::keyClick(review, Qt::Key_3);
    QVERIFY(!child<QWidget>(review, "fraCard")->isVisible());
    const QString done = child<QLabel>(review, "lblDone")->text();
    QVERIFY2(done.startsWith(progress::text(Text::AllDone, 110) + "\nNext review: "), qPrintable(done));

    std::vector<progress::PhraseProgress> phrases;
    int reviews = 0;
    progress::readStore([&](const progress::ProgressStore* store) {
        phrases = store->phrases();
        reviews = store->reviewCount();
    });
    QCOMPARE(reviews, 5);
    QCOMPARE(phrases.size(), std::size_t(3));
    for (const auto& p : phrases) {
        QCOMPARE(p.key.lesson, 5);
        QCOMPARE(int(p.card.state), int(fsrs::State::Review));
        QVERIFY(p.card.due >= kNow + kDay);
    }
}

void ReviewWindow::reviewWorksWithoutTheNarrator()
{
    RecordingCharacter::uninstall();
    RecordingCharacter::install({true, true});
    writeSettings("[Settings]\nAgent=OK\nLanguage=140\n");
    startProgram();
    progress::phraseHeard(12, m_course->lesson(12)[3].french);
    frmReview* review = openReview();
    QVERIFY(review);
    QLabel* textOnly = child<QLabel>(review, "lblTextOnly");
    QVERIFY(textOnly->isVisible());
    QCOMPARE(textOnly->text(), progress::text(Text::TextOnly, 140));
    QCOMPARE(child<QLabel>(review, "lblPrompt")->text(), m_course->lesson(12)[3].translation(140));
    QTest::keyClick(review, Qt::Key_Space);
    QCOMPARE(child<QLabel>(review, "lblAnswer")->text(), m_course->lesson(12)[3].french);
    QTest::keyClick(review, Qt::Key_4);
    QVERIFY(child<QLabel>(review, "lblDone")->isVisible());
    int reviews = 0;
    progress::readStore([&](const progress::ProgressStore* store) { reviews = store->reviewCount(); });
    QCOMPARE(reviews, 1);
}

void ReviewWindow::reviewSpeaksEachLanguage_data()
{
    QTest::addColumn<int>("language");
    for (int language : kLanguages)
        QTest::newRow(qPrintable(QString::number(language))) << language;
}

// The window's words and the phrase asked in each interface language.
void ReviewWindow::reviewSpeaksEachLanguage()
{
    QFETCH(int, language);
    writeSettings(QStringLiteral("[Settings]\nAgent=OK\nLanguage=%1\n").arg(language).toUtf8());
    startProgram();
    const progress::CoursePhrase& phrase = m_course->lesson(27)[4];
    progress::phraseHeard(27, phrase.french);
    frmReview* review = openReview();
    QVERIFY(review);
    QCOMPARE(review->windowTitle(), progress::text(Text::ReviewTitle, language));
    QCOMPARE(child<QLabel>(review, "lblPrompt")->text(), phrase.translation(language));
    QCOMPARE(child<QLabel>(review, "lblHint")->text(), progress::text(Text::SayItAloud, language));
    QVERIFY(child<QPushButton>(review, "cmdShow")->text().startsWith(progress::text(Text::ShowAnswer, language)));
    saveShot(review, QStringLiteral("frmReview-%1-asked").arg(language));
    QTest::keyClick(review, Qt::Key_Space);
    for (const char* name : {"cmdAgain", "cmdHard", "cmdGood", "cmdEasy", "cmdHear"}) {
        auto* b = child<QPushButton>(review, name);
        QVERIFY2(b->isVisible() && b->fontMetrics().horizontalAdvance(b->text()) < b->width(), name);
    }
    QCOMPARE(child<QPushButton>(review, "cmdAgain")->text(), progress::text(Text::Again, language) + " (1)");
    saveShot(review, QStringLiteral("frmReview-%1-answer").arg(language));
    QTest::keyClick(review, Qt::Key_2);
    QCOMPARE(child<QLabel>(review, "lblCounts")->text(),
             progress::text(Text::Counts, language).arg(0).arg(1).arg(0));
    saveShot(review, QStringLiteral("frmReview-%1-again").arg(language));
}

void ReviewWindow::newPhrasesADayFromTheWindow()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=110\n");
    startProgram();
    for (int i = 0; i < 4; ++i)
        progress::phraseHeard(9, m_course->lesson(9)[std::size_t(i)].french);
    frmReview* review = openReview();
    QVERIFY(review);
    auto* perDay = child<QSpinBox>(review, "spnNewPerDay");
    QCOMPARE(perDay->value(), progress::kDefaultNewPerDay);
    perDay->setValue(1);
    QCOMPARE(child<QLabel>(review, "lblCounts")->text(), QStringLiteral("New: 1   Learning: 0   To review: 0"));
    QTest::keyClick(review, Qt::Key_Space);
    QTest::keyClick(review, Qt::Key_4);
    const QString tomorrow = progress::localeOf(110).toString(QDate::fromJulianDay(progress::calendarDay(kNow) + 1),
                                                              QLocale::LongFormat);
    QCOMPARE(child<QLabel>(review, "lblDone")->text(), progress::text(Text::AllDone, 110) + "\nNext review: " + tomorrow);
    saveShot(review, "frmReview-110-done");

    // The number is the learner's: the next sitting starts from it.
    review->refresh();
    QCOMPARE(perDay->value(), 1);
    QVERIFY(child<QLabel>(review, "lblDone")->isVisible());
}

// Review open with nothing to ask; the learner goes to a lesson and comes
// back: what was heard there is asked.
void ReviewWindow::reviewTakesUpWhatWasHeardWhileItWasOpen()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=130\n");
    startProgram();
    frmReview* review = openReview();
    QVERIFY(review);
    QCOMPARE(child<QLabel>(review, "lblDone")->text(), progress::text(Text::NothingYet, 130));
    saveShot(review, "frmReview-130-nothing");

    Module1::MainForm->activateWindow();
    QTRY_VERIFY(!review->isActiveWindow());
    onscreen::menuItem("sixth")->trigger();
    review->activateWindow();
    QTRY_VERIFY(review->isActiveWindow());
    QTRY_COMPARE(child<QLabel>(review, "lblPrompt")->text(), m_course->lesson(6)[0].translation(130));
    QVERIFY(child<QWidget>(review, "fraCard")->isVisible());
}

QTEST_MAIN(ReviewWindow)
#include "tst_reviewwindow.moc"
