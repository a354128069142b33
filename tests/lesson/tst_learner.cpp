// A learner takes lessons: the start page, the table of contents and the
// lesson windows driven through their controls, with a recording narrator
// and the course databases the build compiled.
#include "app/endprogram.h"
#include "app/forms.h"
#include "app/frmmain.h"
#include "app/module1.h"
#include "app/programfolder.h"
#include "app/settingsstore.h"
#include "support/allwindows.h"
#include "database/boundtextbox.h"
#include "database/data.h"
#include "database/recordset.h"
#include "support/recordingcharacter.h"
#include "shots.h"

#include <QtTest>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSlider>

namespace {

// Path of the settings file under XDG_CONFIG_HOME. If the variable is unset, qEnvironmentVariable
// gives an empty string and the path starts at the root.
QString storeFile()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + "/Parlomundo/Parlomundo.conf";
}

// Replaces the whole settings file, so a start sees only the keys passed in here. QVERIFY in this
// void helper returns from the helper only; the calling test keeps running after a failed open.
void writeSettings(const QByteArray& contents)
{
    // QFile does not create missing folders, so the folder is made before the file is opened.
    QDir().mkpath(QFileInfo(storeFile()).absolutePath());
    QFile f(storeFile());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contents);
}

// Reads a key from the Settings group. The tests compare an unset key against an empty QString.
QString setting(const char* key)
{
    return SettingsStore::GetSetting("Parlomundo", "Settings", key);
}

// Finds a descendant of any depth by object name. A missing control calls qFatal, which aborts the
// whole test run instead of failing one test.
template <class T = QWidget>
T* child(QWidget* window, const char* name)
{
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("%s has no control %s", qPrintable(window->objectName()), name);
    return w;
}

QString text(QWidget* window, const char* box)
{
    return child<BoundTextBox>(window, box)->text();
}

// Clicks the centre of the named button, so the button's own click handling runs as it would for a
// user.
void click(QWidget* window, const char* button)
{
    QTest::mouseClick(child<QAbstractButton>(window, button), Qt::LeftButton);
}

// Every Speak the narrators were asked for since the last call.
QStringList takeSpoken()
{
    // Gathers Speak requests from every recording narrator, in instance order, with the
    // six-character "Speak " prefix removed.
    QStringList spoken;
    for (RecordingCharacter* c : RecordingCharacter::instances()) {
        for (const QString& call : c->calls)
            if (call.startsWith("Speak "))
                spoken << call.mid(6);
        // Clears every recorded call, not only Speak calls. Later checks on a narrator's calls
        // therefore see only what happened after this point.
        c->calls.clear();
    }
    return spoken;
}

QString tag(const QString& speed, const QString& spoken, const QString& shown)
{
    return QString("\\spd=%1\\\\pit=74\\\\map=\"%2\"=\"%3\"\\").arg(speed, spoken, shown);
}

QString accessibleCaption(QWidget* window, const char* button)
{
    return child<QAbstractButton>(window, button)->accessibleName();
}

} // namespace

// Each private slot is one test. QtTest runs init before each test and cleanup after it, and
// initTestCase once before all of them.
class Learner : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typicalRun();
    void firstStartShowsNoChoice();
    void savedFinnishIsRestored();
    void russianChoiceSwapsTheRecentCommand();
    void unknownSavedLanguagePressesNoFlag();
    void hoverHighlightsAFlagAndItsText();
    void recentLessonCommand_data();
    void recentLessonCommand();
    void agentMustReadExactlyOK_data();
    void agentMustReadExactlyOK();
    void cursorEndsAndRepeat();
    void keyboardStepsThroughALesson();
    void nextLessonStopsAt38();
    void sliderClasses_data();
    void sliderClasses();
    void savedSpeedIsKeptWhenTheSliderIsPlaced();
    void contentsLineCannotBeTypedOver();
    void narratorThatCannotLoadLeavesASilentLesson();
    void missingDictionaryLeavesTheLessonPlaying();
    void alphabetLesson();
    void contentsTitlesAndHighlight();
    void russianLessonWindow_data();
    void russianLessonWindow();
    void russianAlphabetLesson();
    void russianContents();
    void screenshots();

private:
    void startProgram();
    // Asks Forms for the Lektion2 form on every call, so tests fetch it fresh after each
    // navigation.
    Lektion2* lesson2() { return Forms::get<Lektion2>(); }
    // Number of times the end-program hook fired since init.
    int m_ended = 0;
    // Paths handed to the install-check launcher since init, in order.
    QStringList m_launched;
    // The PARLOMUNDO_PROGRAM_DIR value at the start of the run. cleanup puts it back after a test
    // points it elsewhere.
    QByteArray m_programDir;
};

void Learner::initTestCase()
{
    // Saved before any test can change the variable.
    m_programDir = qgetenv("PARLOMUNDO_PROGRAM_DIR");
    // Every lesson test needs the compiled course database in the program folder, so the run stops
    // here without it.
    QVERIFY2(QFile::exists(inProgramFolder("France.mdb")), "the build compiles the course first");
    // The hook only counts the request; agentMustReadExactlyOK compares the count with its
    // expectation.
    setEndProgramHook([this] { ++m_ended; });
    // The launcher records the path and reports success without starting anything.
    Start::setInstallCheckLauncher([this](const QString& path) {
        m_launched << path;
        return true;
    });
}

void Learner::init()
{
    // Agent=OK is the one value that skips the install check (see agentMustReadExactlyOK), so
    // every test starts with no end request and no launch.
    writeSettings("[Settings]\nAgent=OK\n");
    Module1::resetSharedValues();
    m_ended = 0;
    m_launched.clear();
    RecordingCharacter::install();
}

void Learner::cleanup()
{
    // The main form is deleted and the global pointer cleared, so a later startProgram builds a
    // new one and nothing reaches the deleted object.
    delete Module1::MainForm;
    Module1::MainForm = nullptr;
    Forms::releaseAll();
    // Flushes widgets queued with deleteLater, so they are gone before the next test creates its
    // forms.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RecordingCharacter::uninstall();
    qputenv("PARLOMUNDO_PROGRAM_DIR", m_programDir);
}

// Sets the global main form, loads it, then shows it, the order of a real start. cleanup deletes
// what this creates.
void Learner::startProgram()
{
    Module1::MainForm = new frmMain();
    Module1::MainForm->Load();
    Module1::MainForm->show();
}

void Learner::typicalRun()
{
    startProgram();
    Start* start = Forms::get<Start>();
    // No language is saved yet, so the interface language holds the text "110".
    QVERIFY(Module1::InterfaceLanguage == QString("110"));

    QTest::mouseClick(start->command(1), Qt::LeftButton); // the Swedish flag
    // Choosing a flag changes the language at once and also writes it to the settings.
    QVERIFY(Module1::InterfaceLanguage == 120);
    QCOMPARE(setting("Language"), QString("120"));

    Module1::MainForm->findChild<QAction*>("content")->trigger();
    auto* contents = Forms::get<Contents>();
    QVERIFY(contents->isVisible());
    // Clicking row 11 opens lesson 11 and unloads the contents window.
    QTest::mouseClick(contents->row(11), Qt::LeftButton);
    QVERIFY(!contents->isLoaded());
    QVERIFY(Module1::CurrentLesson == 11);
    QVERIFY(Module1::CurrentLessonText == 11);

    Lektion2* lesson = lesson2();
    QVERIFY(lesson->isLoaded());
    QCOMPARE(lesson->data()->recordSource(), QString("Lektion11"));
    QCOMPARE(child<QLabel>(lesson, "Label2")->text(), QString("Lektion 11"));
    QCOMPARE(text(lesson, "txtTexten"), QString("En train"));
    QCOMPARE(text(lesson, "txtInneholl"), QString("Med tåg"));
    // Opening the lesson speaks the first phrase. No Speed is saved, so the speed part of the tag
    // is empty.
    QCOMPARE(takeSpoken(), QStringList{tag("", "En train", "En train")});

    click(lesson, "cmdNext");
    // The voice gets the txtRuVoc text, while the balloon shows the txtTexten text.
    QCOMPARE(takeSpoken(), QStringList{tag("", text(lesson, "txtRuVoc"), text(lesson, "txtTexten"))});
    QCOMPARE(text(lesson, "txtInneholl"), QString("Med tåg")); // the contents line stays

    // Ending the lesson saves the lesson number, leaves Speed unwritten and unloads the window.
    click(lesson, "cmdEnd");
    QCOMPARE(setting("Lesson"), QString("11"));
    QCOMPARE(setting("Speed"), QString(""));
    QVERIFY(!lesson->isLoaded());

    // The next start: the recent-lesson command opens lesson 11.
    delete Module1::MainForm;
    // Restarts the program without cleanup or init, so the settings file written above survives
    // and the recent-lesson command can find lesson 11.
    Module1::MainForm = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Module1::resetSharedValues();
    startProgram();
    click(Forms::get<Start>(), "cmdRecent");
    QCOMPARE(lesson2()->data()->recordSource(), QString("Lektion11"));
    QCOMPARE(text(lesson2(), "txtTexten"), QString("En train"));
}

void Learner::firstStartShowsNoChoice()
{
    startProgram();
    Start* start = Forms::get<Start>();
    // With no saved choice the language holds text rather than a number, no marker label shows and
    // nothing is saved.
    QVERIFY(Module1::InterfaceLanguage.holdsText());
    for (int n = 8; n <= 13; ++n)
        QVERIFY(start->label(n)->text().isEmpty());
    QVERIFY(!child<QPushButton>(start, "cmdRecent")->isVisible());
    QVERIFY(!child<QLabel>(start, "lblRecent")->isVisible());
    QCOMPARE(setting("Language"), QString(""));
}

void Learner::savedFinnishIsRestored()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=130\n");
    startProgram();
    Start* start = Forms::get<Start>();
    // The saved code 130 becomes the interface language; label 10 carries its marker and cmdRecent
    // shows its caption.
    QVERIFY(Module1::InterfaceLanguage == 130);
    QCOMPARE(start->label(10)->text(), QString("Aktivoitu "));
    auto* recent = child<QPushButton>(start, "cmdRecent");
    QVERIFY(recent->isVisible());
    QCOMPARE(recent->text(), QString("Starttaa viimekertainen oppitunti"));
    QVERIFY(!child<QLabel>(start, "lblRecent")->isVisible());
}

void Learner::russianChoiceSwapsTheRecentCommand()
{
    startProgram();
    Start* start = Forms::get<Start>();
    // The Russian flag swaps cmdRecent for the lblRecent label and sets marker label 12.
    QTest::mouseClick(start->command(5), Qt::LeftButton);
    QVERIFY(child<QLabel>(start, "lblRecent")->isVisible());
    QCOMPARE(child<QLabel>(start, "lblRecent")->text(), QString("Начать с предпоследней лекции"));
    QVERIFY(!child<QPushButton>(start, "cmdRecent")->isVisible());
    QCOMPARE(start->label(12)->text(), QString("Активный"));
    // Switching to the English flag hides lblRecent again, clears the Russian marker and sets the
    // English one on label 8.
    QTest::mouseClick(start->command(2), Qt::LeftButton);
    QVERIFY(!child<QLabel>(start, "lblRecent")->isVisible());
    QVERIFY(start->label(12)->text().isEmpty());
    QCOMPARE(start->label(8)->text(), QString("Activated "));
}

void Learner::unknownSavedLanguagePressesNoFlag()
{
    // A code that names no language counts as no choice: the lesson then has
    // English captions and the English translation, and the flags stay usable.
    writeSettings("[Settings]\nAgent=OK\nLanguage=170\n");
    startProgram();
    // Code 170 is unknown, so the language falls back to the text "110", as on a first start.
    QVERIFY(Module1::InterfaceLanguage == QString("110"));
    Start* start = Forms::get<Start>();
    QVERIFY(!child<QPushButton>(start, "cmdRecent")->isVisible());
    Module1::MainForm->findChild<QAction*>("fifth")->trigger();
    QCOMPARE(accessibleCaption(lesson2(), "cmdEnd"), QString("End lesson"));
    // The native line is bound to the English field and filled from it.
    QCOMPARE(child<BoundTextBox>(lesson2(), "txtNative")->dataField(), QString("EnglishText"));
    QVERIFY(!text(lesson2(), "txtNative").isEmpty());
    QVERIFY(start->command(2)->isEnabled());
}

// Sends a button-less mouse move at local point (3,3) with its matching global point. sendEvent
// delivers it at once, so its effects can be checked on the next line.
static void moveOver(QWidget* w)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

void Learner::hoverHighlightsAFlagAndItsText()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=120\n");
    startProgram();
    Start* start = Forms::get<Start>();
    // Size before any hover, used to show that leaving the flags restores every one.
    const QSize normal = start->command(3)->size();
    moveOver(start->command(3));
    // Hovering a flag enlarges it and makes its text label bold.
    QVERIFY(start->command(3)->width() > normal.width());
    QVERIFY(start->label(3)->font().bold());
    moveOver(start->label(6));
    // Moving to another label does not clear an earlier highlight; both labels are bold.
    QVERIFY(start->label(6)->font().bold() && start->label(3)->font().bold());
    // The English flag also rewrites its marker: empty unless English is active.
    moveOver(start->command(2));
    // Swedish (120) is active, so hovering the English flag leaves label 8 empty.
    QCOMPARE(start->label(8)->text(), QString());
    // Moving over Label7 resets all six flags and labels.
    moveOver(child<QLabel>(start, "Label7"));
    for (int n = 1; n <= 6; ++n) {
        QVERIFY(!start->label(n)->font().bold());
        QCOMPARE(start->command(n)->size(), normal);
    }
}

void Learner::recentLessonCommand_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("lesson");
    // Rows: no saved lesson opens lesson 2; 1 opens only the alphabet window; 45 is capped to 38;
    // a non-number falls back to 2.
    QTest::newRow("none opens lesson 2") << QByteArray() << "Lektion2" << 2;
    QTest::newRow("1 opens the alphabet only") << QByteArray("Lesson=1\n") << "Lektion1" << 1;
    QTest::newRow("45 opens lesson 38") << QByteArray("Lesson=45\n") << "Lektion2" << 38;
    QTest::newRow("damaged opens lesson 2") << QByteArray("Lesson=elva\n") << "Lektion2" << 2;
}

void Learner::recentLessonCommand()
{
    QFETCH(QByteArray, saved);
    QFETCH(QString, window);
    QFETCH(int, lesson);
    // German is active, and the row's Lesson line is appended inside the Settings group.
    writeSettings("[Settings]\nAgent=OK\nLanguage=140\n" + saved);
    startProgram();
    Start* start = Forms::get<Start>();
    click(start, "cmdRecent");
    QVERIFY(Module1::CurrentLessonText == lesson);
    QStringList loaded;
    // Collects every loaded form in the MDI area apart from the start page. The recent command
    // must leave exactly the expected window loaded.
    for (QMdiSubWindow* sub : Module1::MainForm->mdiArea()->subWindowList())
        if (auto* form = qobject_cast<Form*>(sub->widget()); form && form != start && form->isLoaded())
            loaded << form->objectName();
    QCOMPARE(loaded, QStringList{window});
    // Only the German flag and welcome text stay enabled.
    for (int n = 1; n <= 6; ++n) {
        // After the command, flag 4 and its label match the active German (140) and stay enabled;
        // flags 1–3, 5 and 6 are disabled.
        QCOMPARE(start->label(n)->isEnabled(), n == 4);
        QCOMPARE(start->command(n)->isEnabled(), n == 4);
    }
}

void Learner::agentMustReadExactlyOK_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("checks");
    // Only the exact text OK passes. Lower case or a missing key triggers the install check.
    QTest::newRow("OK") << QByteArray("[Settings]\nAgent=OK\n") << false;
    QTest::newRow("ok") << QByteArray("[Settings]\nAgent=ok\n") << true;
    QTest::newRow("missing") << QByteArray("[Settings]\n") << true;
}

void Learner::agentMustReadExactlyOK()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, checks);
    writeSettings(settings);
    startProgram();
    // A failed check both requests the program's end once and launches InstallCheck from the
    // program folder.
    QCOMPARE(m_ended, checks ? 1 : 0);
    QCOMPARE(m_launched, checks ? QStringList{inProgramFolder("AgentInstall/InstallCheck")} : QStringList());
}

void Learner::cursorEndsAndRepeat()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=110\n");
    startProgram();
    Module1::MainForm->findChild<QAction*>("fifth")->trigger();
    Lektion2* lesson = lesson2();
    const QString contents = text(lesson, "txtInneholl");
    // The lesson's contents line; later steps must leave it unchanged.
    QCOMPARE(contents, QString("The time"));
    // Discards the first phrase spoken when the lesson opened.
    takeSpoken();

    click(lesson, "cmdLast");
    const QString last = text(lesson, "txtTexten");
    // Jumping to the last phrase speaks exactly once.
    QCOMPARE(takeSpoken().size(), 1);
    click(lesson, "cmdNext"); // to EOF: empty boxes, nothing said
    QVERIFY(lesson->data()->recordset()->EOF_());
    QVERIFY(text(lesson, "txtTexten").isEmpty());
    QVERIFY(text(lesson, "txtNative").isEmpty());
    // Further Next or Last clicks while past the end say nothing.
    click(lesson, "cmdNext");
    click(lesson, "cmdLast");
    QVERIFY(takeSpoken().isEmpty());
    click(lesson, "cmdBack"); // back to the last phrase, spoken again
    QCOMPARE(text(lesson, "txtTexten"), last);
    QCOMPARE(takeSpoken().size(), 1);

    // Moves the recordset directly, bypassing the buttons. takeSpoken then discards anything that
    // was said.
    lesson->data()->recordset()->MoveFirst();
    takeSpoken();
    click(lesson, "cmdBack"); // BOF
    QVERIFY(lesson->data()->recordset()->BOF());
    click(lesson, "cmdBack");
    QVERIFY(takeSpoken().isEmpty());
    click(lesson, "cmdNext");
    // Next from before the first record lands on the first phrase and speaks it with the empty
    // default speed.
    QCOMPARE(takeSpoken(), QStringList{tag("", QString::fromUtf8("L’heure"), QString::fromUtf8("L’heure"))});
    QCOMPARE(text(lesson, "txtInneholl"), contents);

    // Repeat speaks the current phrase once more without moving the record or touching the
    // contents line.
    click(lesson, "cmdRepeat"); // gesture, picture and speech again
    QCOMPARE(takeSpoken().size(), 1);
    QCOMPARE(text(lesson, "txtInneholl"), contents);
}

void Learner::keyboardStepsThroughALesson()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=160\n");
    startProgram();
    Module1::MainForm->findChild<QAction*>("twelve")->trigger();
    Lektion2* lesson = lesson2();
    Recordset* rs = lesson->data()->recordset();
    // Positions are zero-based here: the lesson opens on 0, and End lands on RecordCount - 1.
    QCOMPARE(rs->AbsolutePosition(), 0);
    QTest::keyClick(lesson, Qt::Key_Right);
    QCOMPARE(rs->AbsolutePosition(), 1);
    takeSpoken();
    // The R key repeats the current phrase, like the Repeat button.
    QTest::keyClick(lesson, Qt::Key_R);
    QCOMPARE(takeSpoken().size(), 1);
    QTest::keyClick(lesson, Qt::Key_Left);
    QCOMPARE(rs->AbsolutePosition(), 0);
    QTest::keyClick(lesson, Qt::Key_End);
    QCOMPARE(rs->AbsolutePosition(), rs->RecordCount() - 1);
}

void Learner::nextLessonStopsAt38()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=110\n");
    startProgram();
    Module1::MainForm->findChild<QAction*>("thirtyseven")->trigger();
    Lektion2* lesson = lesson2();
    // The button is enabled on lesson 37, leads to 38, saves 38 and is disabled there, so there is
    // no lesson past 38.
    QVERIFY(child<QPushButton>(lesson, "cmdNextLesson")->isEnabled());
    click(lesson, "cmdNextLesson");
    QVERIFY(Module1::CurrentLesson == 38);
    QCOMPARE(setting("Lesson"), QString("38"));
    QVERIFY(lesson->isLoaded());
    QCOMPARE(lesson->data()->recordSource(), QString("Lektion38"));
    // The caption uses the English lesson word because the language is 110.
    QCOMPARE(child<QLabel>(lesson, "Label2")->text(), QString("Lesson 38"));
    QVERIFY(!child<QPushButton>(lesson, "cmdNextLesson")->isEnabled());
}

void Learner::sliderClasses_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("speed");
    // Expected classes for each slider value; the full boundary table is in tst_lessonrules
    // speedClasses.
    QTest::newRow("50") << 50 << "50";
    QTest::newRow("69") << 69 << "50";
    QTest::newRow("70") << 70 << "90";
    QTest::newRow("90") << 90 << "110";
    QTest::newRow("139") << 139 << "140";
    QTest::newRow("140") << 140 << "180";
    QTest::newRow("150") << 150 << "180";
}

void Learner::sliderClasses()
{
    QFETCH(int, value);
    QFETCH(QString, speed);
    writeSettings("[Settings]\nAgent=OK\nLanguage=120\nSpeed=110\n");
    startProgram();
    Module1::MainForm->findChild<QAction*>("second")->trigger();
    auto* slider = child<QSlider>(lesson2(), "Slider1");
    // setValue signals only on a change, so the slider first moves to 100 (101 when the target is
    // 100). The step to the target then always fires.
    slider->setValue(value == 100 ? 101 : 100);
    slider->setValue(value);
    // The new class is both saved and used as the shared speech speed.
    QCOMPARE(setting("Speed"), speed);
    QCOMPARE(Module1::SpeechSpeed, speed);
    takeSpoken();
    click(lesson2(), "cmdRepeat");
    // The repeated phrase carries the new class in its \spd part.
    QVERIFY(takeSpoken().value(0).startsWith("\\spd=" + speed + "\\"));
}

void Learner::savedSpeedIsKeptWhenTheSliderIsPlaced()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=110\nSpeed=90\n");
    startProgram();
    Module1::MainForm->findChild<QAction*>("second")->trigger();
    // A saved 90 places the slider at 90, keeps the setting and opens with a speed-90 tag.
    QCOMPARE(child<QSlider>(lesson2(), "Slider1")->value(), 90);
    QCOMPARE(setting("Speed"), QString("90"));
    QVERIFY(takeSpoken().value(0).startsWith("\\spd=90\\"));

    // No saved speed: the slider stands at 70 and the tag is empty.
    writeSettings("[Settings]\nAgent=OK\nLanguage=110\n");
    lesson2()->Unload();
    lesson2()->Load();
    QCOMPARE(child<QSlider>(lesson2(), "Slider1")->value(), 70);
    QVERIFY(takeSpoken().value(0).startsWith("\\spd=\\"));
}

void Learner::contentsLineCannotBeTypedOver()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=130\n");
    startProgram();
    Module1::MainForm->findChild<QAction*>("nneth")->trigger();
    auto* line = child<BoundTextBox>(lesson2(), "txtInneholl");
    const QString contents = line->text();
    QVERIFY(!contents.isEmpty());
    line->setFocus();
    // Typed keys must not change the contents line's text.
    QTest::keyClicks(line, "xyz");
    QCOMPARE(line->text(), contents);
}

void Learner::narratorThatCannotLoadLeavesASilentLesson()
{
    // The recording narrator is installed so that loading fails, leaving the lesson with no
    // narrator.
    RecordingCharacter::install({/*failLoad*/ true});
    writeSettings("[Settings]\nAgent=OK\nLanguage=140\n");
    startProgram();
    Module1::MainForm->findChild<QAction*>("thirtyeight")->trigger();
    Lektion2* lesson = lesson2();
    QVERIFY(lesson->narrator() == nullptr);
    // Even without a narrator the German captions, lesson caption and disabled next-lesson button
    // are set, the phrase is shown and Next still moves the record.
    QCOMPARE(accessibleCaption(lesson, "cmdEnd"), QString("Ende"));
    QCOMPARE(child<QLabel>(lesson, "Label2")->text(), QString("Lektion 38"));
    QVERIFY(!child<QPushButton>(lesson, "cmdNextLesson")->isEnabled());
    QVERIFY(!text(lesson, "txtTexten").isEmpty());
    click(lesson, "cmdNext"); // steps on, silently
    QCOMPARE(lesson->data()->recordset()->AbsolutePosition(), 1);
}

void Learner::missingDictionaryLeavesTheLessonPlaying()
{
    // A program folder with the course but without the dictionary.
    QTemporaryDir folder;
    // Symbolic links give the temporary folder the course, defaults and pictures but no
    // dictionary. cleanup restores the folder variable afterwards.
    for (const char* name : {"France.mdb", "Parlomundo.defaults", "Pictures"})
        QVERIFY(QFile::link(inProgramFolder(name), folder.filePath(name)));
    qputenv("PARLOMUNDO_PROGRAM_DIR", folder.path().toUtf8());

    writeSettings("[Settings]\nAgent=OK\nLanguage=110\n");
    startProgram();
    Module1::MainForm->findChild<QAction*>("fourt")->trigger();
    Lektion2* lesson = lesson2();
    QVERIFY(!text(lesson, "txtTexten").isEmpty());
    // Command1 opens the dictionary (see screenshots), so it is disabled without one while the
    // phrase is still shown and spoken.
    QVERIFY(!child<QPushButton>(lesson, "Command1")->isEnabled());
    QCOMPARE(takeSpoken().size(), 1);
}

void Learner::alphabetLesson()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=160\n");
    startProgram();
    Module1::MainForm->findChild<QAction*>("first")->trigger();
    Lektion1* lesson = Forms::get<Lektion1>();
    QVERIFY(lesson->isLoaded());
    // The alphabet window's narrator is taken as the last recording instance.
    RecordingCharacter* genie = RecordingCharacter::instances().last();
    // The design's place is in the main window's white area, wherever the window stands.
    const QPoint at = Module1::MainForm->mdiArea()->viewport()->mapToGlobal(QPoint(450, 500));
    QVERIFY(genie->calls.contains(QString("MoveTo %1 %2").arg(at.x()).arg(at.y())));
    QVERIFY(genie->calls.contains("Play Greet"));
    QVERIFY(genie->calls.contains("Balloon.FontSize 16"));
    const QString french = text(lesson, "txtTexten");
    const QString spoken = text(lesson, "txtRuVoc");
    // The first alphabet phrase is spoken at speed 70 with the usual pitch.
    QCOMPARE(takeSpoken(), QStringList{tag("70", spoken, french)});

    click(lesson, "cmdRepeat");
    QVERIFY(genie->calls.contains("Play GestureRight"));
    // Repeat in the alphabet lesson plays a gesture and speaks at speed 50 with no pitch part, so
    // the tag is built here rather than with tag().
    QCOMPARE(takeSpoken(), QStringList{QString("\\spd=50\\\\map=\"%1\"=\"%2\"\\").arg(spoken, french)});

    click(lesson, "cmdNextLesson");
    QVERIFY(Module1::CurrentLesson == 2);
    QCOMPARE(lesson2()->data()->recordSource(), QString("Lektion2"));
    // Moving on to lesson 2 does not write the Lesson setting.
    QCOMPARE(setting("Lesson"), QString("")); // the alphabet lesson writes no setting
}

void Learner::contentsTitlesAndHighlight()
{
    startProgram();
    // The language is set after the start page has loaded, so only windows shown from here on see
    // 130.
    Module1::InterfaceLanguage = 130;
    auto* contents = Forms::get<Contents>();
    contents->Show();
    // Moves over rows 5, 6 and 7 in that order; only the last row stays bold.
    for (int n : {5, 6, 7}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), contents->row(n)->mapToGlobal(QPointF(5, 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(contents->row(n), &move);
    }
    QStringList bold;
    for (int n = 1; n <= 38; ++n)
        if (contents->row(n)->font().bold())
            bold << QString::number(n);
    QCOMPARE(bold, QStringList{"7"});
    // Calling the handler directly for row 9 adds its highlight and keeps row 7 bold.
    contents->Contents_LabelN_MouseMove(9);
    QVERIFY(contents->row(7)->font().bold() && contents->row(9)->font().bold());
    contents->Unload();

    // Russian is not this window's: captions stay as designed.
    Module1::InterfaceLanguage = 150;
    contents->Show();
    QCOMPARE(contents->windowTitle(), QString("Contents"));
    QCOMPARE(contents->row(2)->text(), QString("Label2"));
    QCOMPARE(contents->row(3)->text(), QString());
    contents->Unload();

    // Row 1 opens the alphabet lesson even when the start page was closed.
    Module1::InterfaceLanguage = QString("110");
    // Row 1 must open the alphabet lesson even with the start page unloaded.
    Forms::get<Start>()->Unload();
    contents->Show();
    QTest::mouseClick(contents->row(1), Qt::LeftButton);
    QVERIFY(Module1::CurrentLesson == 1);
    QVERIFY(Forms::get<Lektion1>()->isLoaded());
    QVERIFY(!contents->isLoaded());
}

void Learner::russianLessonWindow_data()
{
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("sliderTip");
    // The expected slider tip depends on the code page the system reports; each row pairs a code
    // page with its expected text.
    QTest::newRow("1251 system") << "1251" << "Скорость речи в слове в минуту.";
    QTest::newRow("1252 system") << "1252" << "Скорпсть речи б слове вминуту.";
}

void Learner::russianLessonWindow()
{
    QFETCH(QString, codePage);
    QFETCH(QString, sliderTip);
    writeSettings("[Settings]\nAgent=OK\nLanguage=150\n");
    startProgram();
    // Set after the start and before the lesson opens, so the Russian window reads it while
    // loading.
    Module1::CodePage = codePage;
    Module1::MainForm->findChild<QAction*>("thirtysix")->trigger();
    auto* lesson = Forms::get<Lektion3>();
    QVERIFY(lesson->isLoaded());
    // Russian uses the Lektion3 window with Russian captions, an empty title and the Russian
    // native field; Lektion2 stays unloaded.
    QVERIFY(!Forms::get<Lektion2>()->isLoaded());
    QCOMPARE(lesson->windowTitle(), QString());
    QCOMPARE(lesson->data()->recordSource(), QString("Lektion36"));
    QCOMPARE(child<BoundTextBox>(lesson, "txtNative")->dataField(), QString("RussianText"));
    QCOMPARE(accessibleCaption(lesson, "cmdBack"), QString("Назад"));
    QCOMPARE(accessibleCaption(lesson, "cmdNextLesson"), QString("Начинать следующий урок"));
    QCOMPARE(child<QLabel>(lesson, "Label2")->text(), QString("урок 36"));
    auto* slider = child<QSlider>(lesson, "Slider1");
    QCOMPARE(slider->toolTip(), sliderTip);
    QCOMPARE(slider->maximum(), 200);
    // The Russian slider reaches 200. Example values: 185 saves an empty speed, 200 saves "200"
    // and 150 saves "180", matching speedClass.
    for (auto [value, speed] : {std::pair{185, ""}, std::pair{200, "200"}, std::pair{150, "180"}}) {
        slider->setValue(value);
        QCOMPARE(setting("Speed"), QString(speed));
    }
    QVERIFY(!text(lesson, "txtNative").isEmpty());
    click(lesson, "cmdNextLesson");
    QCOMPARE(lesson->data()->recordSource(), QString("Lektion37"));
}

void Learner::russianAlphabetLesson()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=150\n");
    startProgram();
    Module1::MainForm->findChild<QAction*>("first")->trigger();
    auto* lesson = Forms::get<RusLektion1>();
    QVERIFY(lesson->isLoaded());
    QVERIFY(!Forms::get<Lektion1>()->isLoaded());
    const QString french = text(lesson, "txtTexten");
    // The Russian alphabet window speaks its first phrase at speed 70 like Lektion1.
    QCOMPARE(takeSpoken(), QStringList{tag("70", text(lesson, "txtRuVoc"), french)});
    click(lesson, "cmdNextLesson");
    QVERIFY(Module1::CurrentLesson == 2);
    // Its next-lesson button opens lesson 2 in the Russian lesson window.
    QCOMPARE(Forms::get<Lektion3>()->data()->recordSource(), QString("Lektion2"));
}

void Learner::russianContents()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=150\n");
    startProgram();
    Module1::MainForm->findChild<QAction*>("content")->trigger();
    auto* contents = Forms::get<RusContents>();
    QVERIFY(contents->isVisible());
    QTest::mouseClick(contents->row(2), Qt::LeftButton);
    QVERIFY(!contents->isLoaded());
    // Row 2 of the Russian contents opens lesson 2 in Lektion3 and unloads the contents window.
    QCOMPARE(Forms::get<Lektion3>()->data()->recordSource(), QString("Lektion2"));

    // Row 1 opens the alphabet window of the general course, as the start action does.
    contents->Show();
    QTest::mouseClick(contents->row(1), Qt::LeftButton);
    QVERIFY(Forms::get<Lektion1>()->isLoaded());
}

void Learner::screenshots()
{
    // Screenshots are taken only when PARLOMUNDO_SHOTS is set, so ordinary runs skip this test.
    if (qEnvironmentVariable("PARLOMUNDO_SHOTS").isEmpty())
        QSKIP("set PARLOMUNDO_SHOTS to a folder to get screenshots");
    for (int code : {110, 120, 130, 140, 160}) {
        writeSettings(QString("[Settings]\nAgent=OK\nLanguage=%1\n").arg(code).toUtf8());
        startProgram();
        Module1::MainForm->resize(900, 760);
        saveShot(Module1::MainForm, QString("start-%1").arg(code));
        Module1::MainForm->findChild<QAction*>("eleven")->trigger();
        click(lesson2(), "cmdNext");
        click(lesson2(), "cmdNext");
        saveShot(Module1::MainForm, QString("lesson-%1").arg(code));
        click(lesson2(), "Command1");
        auto* dictionary = Forms::get<frmLexiconEng>();
        // German gets its own search word in the dictionary, every other language "tr".
        QTest::keyClicks(child<QLineEdit>(dictionary, "txtOrt"), code == 140 ? "Bahn" : "tr");
        saveShot(dictionary, QString("dictionary-%1").arg(code));
        dictionary->Unload();
        lesson2()->Unload();
        Module1::MainForm->findChild<QAction*>("first")->trigger();
        saveShot(Module1::MainForm, QString("alphabet-%1").arg(code));
        auto* contents = Forms::get<Contents>();
        contents->Show();
        saveShot(contents, QString("contents-%1").arg(code));
        contents->Unload();
        // One test runs many program starts, so it calls cleanup and init itself between them.
        cleanup();
        init();
    }
    // Russian is shot separately: it uses Lektion3 and RusContents and has no dictionary shot.
    writeSettings("[Settings]\nAgent=OK\nLanguage=150\n");
    startProgram();
    Module1::MainForm->resize(900, 760);
    Module1::MainForm->findChild<QAction*>("eleven")->trigger();
    saveShot(Module1::MainForm, "lesson-150");
    Forms::get<Lektion3>()->Unload();
    Module1::MainForm->findChild<QAction*>("first")->trigger();
    saveShot(Module1::MainForm, "alphabet-150");
    Forms::get<RusContents>()->Show();
    saveShot(Forms::get<RusContents>(), "contents-150");
}

QTEST_MAIN(Learner)
#include "tst_learner.moc"
