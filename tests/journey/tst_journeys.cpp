// Learners' journeys through the real windows with the real narrator: after
// every step, what is on screen is checked the way a learner would see it:
// each control of the window in view and drawn, the window not blank, the
// captions in the learner's language and the phrase, its translation and its
// picture from the course.
#include "app/endprogram.h"
#include "app/form.h"
#include "app/forms.h"
#include "app/frmmain.h"
#include "app/module1.h"
#include "app/programfolder.h"
#include "support/allwindows.h"
#include "database/boundtextbox.h"
#include "database/data.h"
#include "database/recordset.h"
#include "help/helpkey.h"
#include "help/helpviewer.h"
#include "narrator/characterwindow.h"
#include "narrator/geniecharacter.h"
#include "journey/onscreen.h"
#include "shots.h"

#include <QtTest>
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QSet>

using onscreen::menuItem;
using onscreen::startProgram;
using onscreen::writeSettings;

namespace {

QString caption(QWidget* window, const char* button)
{
    auto* b = window->findChild<QAbstractButton*>(QString::fromLatin1(button));
    return b ? b->accessibleName() : QStringLiteral("<no %1>").arg(QString::fromLatin1(button));
}

const QStringList kLessonControls{"Picture1", "txtTexten", "txtNative", "txtInneholl", "Label2",
                                  "cmdBack",  "cmdRepeat", "cmdNext",   "cmdLast",     "Slider1",
                                  "Command1", "cmdEnd",    "cmdNextLesson"};
const QStringList kAlphabetControls{"Picture1", "txtTexten", "txtNative", "Label1", "cmdBack",
                                    "cmdRepeat", "cmdNext", "cmdLast", "cmdEnd", "cmdNextLesson"};

#define QVERIFY_SEEN(window, ...)                                                             \
    do {                                                                                           \
        const QString problem = onscreen::seenProblem(window, __VA_ARGS__);                                     \
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(                       \
                                        (window) ? (window)->objectName() : QString(), problem))); \
    } while (false)

// The phrase on screen is the current record's, with its translation and picture.
void verifyPhrase(Form* lesson, const QString& translationField)
{
    auto* data = lesson->findChild<Data*>("Data1");
    QVERIFY(data && data->recordset());
    Recordset* rs = data->recordset();
    const QString french = rs->field("FranceText");
    QVERIFY2(!french.isEmpty(), "the cursor stands on a phrase");
    // A text box gives its no-break spaces back as plain ones.
    QCOMPARE(lesson->findChild<BoundTextBox*>("txtTexten")->text(), QString(french).replace(QChar(0xA0), u' '));
    QCOMPARE(lesson->findChild<BoundTextBox*>("txtNative")->text(),
             rs->field(translationField).replace(QChar(0xA0), u' '));
    QVERIFY(!rs->field(translationField).isEmpty());
    auto* picture = lesson->findChild<QLabel*>("Picture1");
    QVERIFY2(!picture->pixmap().isNull(), "the phrase has its picture");
}

struct Language {
    int code;
    int flag;            // the start page's Command<flag>
    const char* field;
    const char* end;     // the End lesson caption
    const char* lesson;  // Label2's word
    bool russian;
};

const Language kLanguages[] = {
    {110, 2, "EnglishText", "End lesson", "Lesson ", false},
    {120, 1, "SvenskaText", "Sluta lektionen", "Lektion ", false},
    {130, 3, "FinnishText", "Lopeta oppitunti", "Oppitunti ", false},
    {140, 4, "DeutchText", "Ende", "Lektion ", false},
    {150, 5, "RussianText", "Закончить урок", "урок ", true},
    {160, 6, "SpanishText", "Terminar lección", "Lección ", false},
};

const Language& language(int code)
{
    for (const Language& l : kLanguages)
        if (l.code == code)
            return l;
    return kLanguages[0];
}

Form* lessonWindow(bool russian)
{
    return russian ? static_cast<Form*>(Forms::get<Lektion3>()) : Forms::get<Lektion2>();
}

} // namespace

class Journeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void throughTheCourse_data();
    void throughTheCourse();
    void alphabetThenLessonTwo_data();
    void alphabetThenLessonTwo();
    void everyWindowOpensClosesAndOpensAgain();
    void closingTheMainWindowKeepsTheContentsOpen();
    void narratorStandsInTheWhiteArea();
    void missingCheckerIsToldBeforeTheEnd();

private:
    int m_ended = 0;
};

void Journeys::initTestCase()
{
    QVERIFY2(QFile::exists(inProgramFolder("France.mdb")), "the build compiles the course first");
    setEndProgramHook([this] { ++m_ended; });
    initHelp();
}

void Journeys::init()
{
    writeSettings("[Settings]\nAgent=OK\n");
    Module1::resetSharedValues();
    m_ended = 0;
}

void Journeys::cleanup()
{
    onscreen::closeEverything();
}

void Journeys::throughTheCourse_data()
{
    QTest::addColumn<int>("code");
    for (const Language& l : kLanguages)
        QTest::newRow(qPrintable(QString::number(l.code))) << l.code;
}

void Journeys::throughTheCourse()
{
    QFETCH(int, code);
    const Language& l = language(code);
    startProgram();
    Start* start = Forms::get<Start>();
    QVERIFY_SEEN(start, (QStringList{"Command1", "Command2", "Command3", "Command4", "Command5", "Command6",
                                     "Label1", "Label2", "Label3", "Label4", "Label5", "Label6"}));

    // The flag of the learner's language, then lesson 5 from the menu.
    QTest::mouseClick(start->command(l.flag), Qt::LeftButton);
    QVERIFY(Module1::InterfaceLanguage == code);
    menuItem("fifth")->trigger();
    Form* lesson = lessonWindow(l.russian);
    QVERIFY_SEEN(lesson, kLessonControls);
    QCOMPARE(caption(lesson, "cmdEnd"), QString::fromUtf8(l.end));
    QCOMPARE(lesson->findChild<QLabel*>("Label2")->text(), QString::fromUtf8(l.lesson) + "5");
    verifyPhrase(lesson, l.field);
    const QString contentsLine = lesson->findChild<BoundTextBox*>("txtInneholl")->text();
    QVERIFY(!contentsLine.isEmpty());

    for (int step = 0; step < 3; ++step) {
        QTest::mouseClick(lesson->findChild<QPushButton*>("cmdNext"), Qt::LeftButton);
        verifyPhrase(lesson, l.field);
    }
    QTest::mouseClick(lesson->findChild<QPushButton*>("cmdRepeat"), Qt::LeftButton);
    QCOMPARE(lesson->findChild<BoundTextBox*>("txtInneholl")->text(), contentsLine);

    // "Start next lesson" three times: each new lesson is drawn whole.
    for (int next = 6; next <= 8; ++next) {
        QTest::mouseClick(lesson->findChild<QPushButton*>("cmdNextLesson"), Qt::LeftButton);
        QVERIFY_SEEN(lesson, kLessonControls);
        QCOMPARE(lesson->findChild<QLabel*>("Label2")->text(), QString::fromUtf8(l.lesson) + QString::number(next));
        QCOMPARE(caption(lesson, "cmdEnd"), QString::fromUtf8(l.end));
        verifyPhrase(lesson, l.field);
    }

    // End lesson; the recent-lesson command opens the lesson just ended.
    QTest::mouseClick(lesson->findChild<QPushButton*>("cmdEnd"), Qt::LeftButton);
    QVERIFY(!lesson->isLoaded());
    QVERIFY_SEEN(start, QStringList{"Command1", "Label1"});
    if (l.russian)
        QTest::mouseClick(start->findChild<QLabel*>("lblRecent"), Qt::LeftButton);
    else
        QTest::mouseClick(start->findChild<QPushButton*>("cmdRecent"), Qt::LeftButton);
    QVERIFY_SEEN(lesson, kLessonControls);
    QCOMPARE(lesson->findChild<QLabel*>("Label2")->text(), QString::fromUtf8(l.lesson) + "8");
    verifyPhrase(lesson, l.field);
    QTest::mouseClick(lesson->findChild<QPushButton*>("cmdEnd"), Qt::LeftButton);

    // The contents, lesson 37, then on to 38, where the next lesson stops.
    menuItem("content")->trigger();
    Contents* contents = l.russian ? static_cast<Contents*>(Forms::get<RusContents>()) : Forms::get<Contents>();
    QVERIFY_SEEN(contents, (QStringList{"Label1", "Label37", "Label38"}));
    QTest::mouseClick(contents->row(37), Qt::LeftButton);
    QVERIFY(!contents->isVisible());
    QVERIFY_SEEN(lesson, kLessonControls);
    verifyPhrase(lesson, l.field);
    QTest::mouseClick(lesson->findChild<QPushButton*>("cmdNextLesson"), Qt::LeftButton);
    QVERIFY_SEEN(lesson, kLessonControls);
    QCOMPARE(lesson->findChild<QLabel*>("Label2")->text(), QString::fromUtf8(l.lesson) + "38");
    QVERIFY(!lesson->findChild<QPushButton*>("cmdNextLesson")->isEnabled());
    verifyPhrase(lesson, l.field);

    // The dictionary, beside the lesson.
    QTest::mouseClick(lesson->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    auto* lexicon = Forms::get<frmLexiconEng>();
    QVERIFY_SEEN(lexicon, QStringList{l.russian ? "txtOr2" : "txtOrt", "cmdEnd", "Command1"});
    lexicon->close();

    // The print preview of lesson 38.
    const QString seen = onscreen::modalShownBy([] { menuItem("printer")->trigger(); });
    QVERIFY2(seen.startsWith("preview: ") && seen.contains("38"), qPrintable(seen));

    // F1 on the lesson opens the help viewer with a page.
    QTest::keyClick(lesson->findChild<QWidget*>("cmdNext"), Qt::Key_F1);
    QTRY_VERIFY(HelpViewer::exists() && HelpViewer::instance()->isVisible());
    QVERIFY(!HelpViewer::instance()->findChild<QTextBrowser*>("txtPage")->toPlainText().trimmed().isEmpty());
    HelpViewer::instance()->close();

    menuItem("About")->trigger();
    auto* about = Forms::get<frmAbout>();
    QVERIFY_SEEN(about, (QStringList{"lblTitle", "lblVersion", "cmdOK"}));
    QCOMPARE(about->findChild<QLabel*>("lblVersion")->text(), QString(PARLOMUNDO_VERSION_STRING));
    QTest::mouseClick(about->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    QVERIFY(!about->isVisible());

    saveShot(lesson, QStringLiteral("journey-%1-lesson38").arg(code));
    Module1::MainForm->close();
    QVERIFY(!lesson->isVisible());
    QCOMPARE(m_ended, 0);
}

void Journeys::alphabetThenLessonTwo_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("fromStartPage"); // the start action opens Lektion1 for every language
    QTest::newRow("English, menu") << 110 << false;
    QTest::newRow("German, contents") << 140 << true;
    QTest::newRow("Russian, menu") << 150 << false;
    QTest::newRow("Russian, contents") << 150 << true;
}

void Journeys::alphabetThenLessonTwo()
{
    QFETCH(int, code);
    QFETCH(bool, fromStartPage);
    const Language& l = language(code);
    writeSettings(QStringLiteral("[Settings]\nAgent=OK\nLanguage=%1\n").arg(code).toUtf8());
    startProgram();
    Form* alphabet = nullptr;
    if (fromStartPage) {
        menuItem("content")->trigger();
        auto* contents = l.russian ? static_cast<Contents*>(Forms::get<RusContents>()) : Forms::get<Contents>();
        QTest::mouseClick(contents->row(1), Qt::LeftButton);
        alphabet = Forms::get<Lektion1>();
    } else {
        menuItem("first")->trigger();
        alphabet = l.russian ? static_cast<Form*>(Forms::get<RusLektion1>()) : Forms::get<Lektion1>();
    }
    QVERIFY_SEEN(alphabet, kAlphabetControls);
    verifyPhrase(alphabet, l.field);
    QTest::mouseClick(alphabet->findChild<QPushButton*>("cmdNext"), Qt::LeftButton);
    verifyPhrase(alphabet, l.field);

    // Printing while the alphabet is open prints lesson 1.
    const QString seen = onscreen::modalShownBy([] { menuItem("printer")->trigger(); });
    QVERIFY2(seen.startsWith("preview: ") && seen.contains(" 1"), qPrintable(seen));

    QTest::mouseClick(alphabet->findChild<QPushButton*>("cmdNextLesson"), Qt::LeftButton);
    QVERIFY(!alphabet->isLoaded());
    Form* lesson = lessonWindow(l.russian);
    QVERIFY_SEEN(lesson, kLessonControls);
    QCOMPARE(caption(lesson, "cmdEnd"), QString::fromUtf8(l.end));
    QCOMPARE(lesson->findChild<QLabel*>("Label2")->text(), QString::fromUtf8(l.lesson) + "2");
    verifyPhrase(lesson, l.field);
}

void Journeys::everyWindowOpensClosesAndOpensAgain()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=120\n");
    startProgram();
    for (int round = 0; round < 2; ++round) {
        menuItem("twelve")->trigger();
        Lektion2* lesson = Forms::get<Lektion2>();
        QVERIFY_SEEN(lesson, kLessonControls);
        verifyPhrase(lesson, "SvenskaText");
        lesson->close();
        QVERIFY(!lesson->isLoaded());

        menuItem("first")->trigger();
        QVERIFY_SEEN(Forms::get<Lektion1>(), kAlphabetControls);
        Forms::get<Lektion1>()->close();

        menuItem("content")->trigger();
        QVERIFY_SEEN(Forms::get<Contents>(), QStringList{"Label1", "Label38"});
        Forms::get<Contents>()->close();

        menuItem("twelve")->trigger();
        QTest::mouseClick(lesson->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QVERIFY_SEEN(Forms::get<frmLexiconEng>(), (QStringList{"Label1", "txtOrt"}));
        Forms::get<frmLexiconEng>()->close();
        QTest::mouseClick(lesson->findChild<QPushButton*>("cmdEnd"), Qt::LeftButton);

        menuItem("About")->trigger();
        QVERIFY_SEEN(Forms::get<frmAbout>(), QStringList{"cmdOK"});
        Forms::get<frmAbout>()->close();

        menuItem("Help2")->trigger();
        QTRY_VERIFY(HelpViewer::exists() && HelpViewer::instance()->isVisible());
        HelpViewer::instance()->close();
    }
}

void Journeys::closingTheMainWindowKeepsTheContentsOpen()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=110\n");
    startProgram();
    menuItem("content")->trigger();
    Contents* contents = Forms::get<Contents>();
    QVERIFY(contents->isVisible());
    // The program's own event loop decides when it ends, so the closing
    // happens inside it: it must still be running after the main window has
    // gone, and end when the learner closes the contents as well.
    Module1::MainForm->setAttribute(Qt::WA_DeleteOnClose);
    bool stillRunning = false;
    bool contentsShown = false;
    QTimer::singleShot(0, [] { Module1::MainForm->close(); });
    QTimer::singleShot(300, [&] {
        stillRunning = true;
        contentsShown = contents->isVisible() && onscreen::seenProblem(contents, {"Label1", "Label38"}).isEmpty();
        contents->close();
    });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(7); }); // the program failed to end
    const int status = QApplication::exec();
    Module1::MainForm = nullptr;
    QVERIFY2(stillRunning, "the program ended with the main window");
    QVERIFY(contentsShown);
    QCOMPARE(status, 0);
}

void Journeys::narratorStandsInTheWhiteArea()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=110\n");
    startProgram();
    // A window manager puts the main window anywhere but the corner.
    Module1::MainForm->resize(640, 560);
    Module1::MainForm->move(60, 30);
    menuItem("twelve")->trigger();
    auto* genie = qobject_cast<narrator::GenieCharacter*>(Forms::get<Lektion2>()->narrator());
    QVERIFY(genie);
    QTRY_VERIFY_WITH_TIMEOUT(!genie->isBusy(), 15000);
    const QRect place = genie->characterWindow()->frameGeometry();
    const QPoint wanted = Module1::MainForm->mdiArea()->viewport()->mapToGlobal(QPoint(500, 500));
    const QRect screen = Module1::MainForm->screen()->availableGeometry();
    QVERIFY2(screen.contains(place), "Genie stays on the screen");
    // Where the screen allows, exactly at the design's place in the white area.
    if (screen.contains(QRect(wanted, place.size())))
        QCOMPARE(place.topLeft(), wanted);
    else
        QVERIFY(place.left() <= wanted.x() && place.top() <= wanted.y());
}

void Journeys::missingCheckerIsToldBeforeTheEnd()
{
    writeSettings("[Settings]\n"); // a first start: the narrator has not been checked
    Start::setInstallCheckLauncher([](const QString&) { return false; });
    const QString seen = onscreen::modalShownBy([] {
        Module1::MainForm = new frmMain();
        Module1::MainForm->Load();
    });
    Start::setInstallCheckLauncher([](const QString&) { return true; });
    QVERIFY2(seen.contains("AgentInstall/InstallCheck") && seen.contains("Reinstall Parlomundo"), qPrintable(seen));
    QCOMPARE(m_ended, 1);
}

QTEST_MAIN(Journeys)
#include "tst_journeys.moc"
