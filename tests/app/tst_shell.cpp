// The main window driven through its menu: captions, routing, the language
// lock, the End item and the life of the shared window instances.
#include "app/endprogram.h"
#include "app/forms.h"
#include "app/frmmain.h"
#include "app/localisecaptions.h"
#include "app/module1.h"
#include "app/settingsstore.h"
#include "support/allwindows.h"
#include "support/recordingcharacter.h"
#include "shots.h"

#include <QtTest>
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

namespace {

// The same path the store test expects, so fixtures written here are what SettingsStore reads.
QString storeFile()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + "/Parlomundo/Parlomundo.conf";
}

void freshSettings(const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(storeFile()).absolutePath());
    QFile f(storeFile());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contents);
}

// Finds a menu QAction on the main window by object name. A missing name aborts the whole run with
// qFatal instead of failing one test on a null pointer.
QAction* item(const char* name)
{
    auto* a = Module1::MainForm->findChild<QAction*>(QString::fromLatin1(name));
    if (!a)
        qFatal("no menu item %s", name);
    return a;
}

} // namespace

class Shell : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void captionsFollowTheSystemLanguage_data();
    void captionsFollowTheSystemLanguage();
    void dividersDoNothing();
    void statusBarShowsStatusDateAndTime();
    void lessonItemsRouteAndLock_data();
    void lessonItemsRouteAndLock();
    void openWindowIsNotReloaded();
    void contentsItemLocksTheLanguageChoice();
    void languageItemSetsMarkersButNotTheSetting();
    void languageItemReloadsAClosedStartPage();
    void endItemEndsAtOnce();
    void sharedInstancesAreFreshAfterTheMainWindowUnloads();
    void splashShowsTheBuildVersion();
    void screenshots();

private:
    int m_ended = 0;
};

// Every test starts from settings holding only Agent=OK, reset shared values, a newly loaded and
// shown main window in Module1::MainForm, and the recording character installed.
void Shell::init()
{
    freshSettings("[Settings]\nAgent=OK\n");
    Module1::resetSharedValues();
    m_ended = 0;
    // End calls this counter instead of ending the process, so the End item can be tested and
    // counted.
    setEndProgramHook([this] { ++m_ended; });
    RecordingCharacter::install();
    Module1::MainForm = new frmMain();
    Module1::MainForm->Load();
    Module1::MainForm->show();
}

// The recording character is removed only after the main window is deleted, so it is still
// installed while the window is torn down.
void Shell::cleanup()
{
    delete Module1::MainForm;
    RecordingCharacter::uninstall();
    Module1::MainForm = nullptr;
    // Flushing deferred deletes destroys windows released with deleteLater before the next init
    // builds new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each row gives an lcid, the captions LocaliseCaptions must put on the menu items, and the code
// page it must store in Module1::CodePage, which is "1251" only for Russian.
void Shell::captionsFollowTheSystemLanguage_data()
{
    QTest::addColumn<int>("lcid");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("firstGroup");
    QTest::addColumn<QString>("lesson2");
    QTest::addColumn<QString>("exit");
    QTest::addColumn<QString>("codePage");
    QTest::newRow("English") << 1033 << "File" << "Open  Lessons 1-10" << "Lesson  2" << "End" << "1252";
    QTest::newRow("Swedish") << 1053 << "&Arkiv" << "Öppna Lektion 1-10" << "Lektion  2 " << "A&vsluta" << "1252";
    QTest::newRow("Russian") << 1049 << "&Файл" << "Откпыте урок  1-10" << "Урок 2" << "&Выхид" << "1251";
    QTest::newRow("Austrian German") << 3079 << "&Menü" << "Öffnen Lektion 1-10" << "Lektion  2" << "&Abschluss" << "1252";
}

void Shell::captionsFollowTheSystemLanguage()
{
    QFETCH(int, lcid);
    QFETCH(QString, file);
    QFETCH(QString, firstGroup);
    QFETCH(QString, lesson2);
    QFETCH(QString, exit);
    QFETCH(QString, codePage);
    // This window is never loaded, so its captions are still the numeric ids; mnuExit starts as
    // "1006", the id under which the tables hold the End text.
    frmMain window; // design captions still numeric
    QCOMPARE(window.findChild<QAction*>("mnuExit")->text(), QString("1006"));
    LocaliseCaptions(&window, lcid);
    QCOMPARE(window.findChild<QAction*>("mnuFile")->text(), file);
    QCOMPARE(window.findChild<QAction*>("mnuFile110")->text(), firstGroup);
    QCOMPARE(window.findChild<QAction*>("second")->text(), lesson2);
    QCOMPARE(window.findChild<QAction*>("mnuExit")->text(), exit);
    QCOMPARE(Module1::CodePage, codePage);
    // The title is the same in every row, so LocaliseCaptions leaves it untranslated.
    QCOMPARE(window.windowTitle(), QString("Parlomundo Français"));
}

// Triggering the divider items must change nothing: no new sub-window, the language items stay
// enabled and End is not called.
void Shell::dividersDoNothing()
{
    const int subWindows = Module1::MainForm->mdiArea()->subWindowList().size();
    for (const char* name : {"streck1", "streck2", "streck3", "strek"})
        item(name)->trigger();
    QCOMPARE(Module1::MainForm->mdiArea()->subWindowList().size(), subWindows);
    QVERIFY(item("english")->isEnabled());
    QCOMPARE(m_ended, 0);
}

// The date label must match the system locale's short date; the time label is only checked for
// being non-empty because its value keeps changing.
void Shell::statusBarShowsStatusDateAndTime()
{
    auto* bar = Module1::MainForm->findChild<QStatusBar*>("sbStatusBar");
    QVERIFY(bar);
    QCOMPARE(bar->findChild<QLabel*>("sbStatusText")->text(), QString("Status"));
    QCOMPARE(bar->findChild<QLabel*>("sbStatusDate")->text(),
             QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    QVERIFY(!bar->findChild<QLabel*>("sbStatusTime")->text().isEmpty());
}

// Each row optionally picks a language item, then a lesson item. Exactly one of the lesson windows
// must be loaded, the one the routing rules give, and every language item must then be disabled.
void Shell::lessonItemsRouteAndLock_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<int>("lesson");
    QTest::addColumn<QString>("window");
    QTest::newRow("English lesson 1") << "english" << "first" << 1 << "Lektion1";
    QTest::newRow("Swedish lesson 11") << "swedish" << "eleven" << 11 << "Lektion2";
    QTest::newRow("Russian lesson 1") << "ruski" << "first" << 1 << "RusLektion1";
    QTest::newRow("Russian lesson 36") << "ruski" << "thirtysix" << 36 << "Lektion3";
    // With no language chosen, lesson 38 still opens Lektion2, as routeFromMenu gives for the
    // empty value.
    QTest::newRow("no language lesson 38") << "" << "thirtyeight" << 38 << "Lektion2";
}

void Shell::lessonItemsRouteAndLock()
{
    QFETCH(QString, language);
    QFETCH(QString, itemName);
    QFETCH(int, lesson);
    QFETCH(QString, window);
    if (!language.isEmpty())
        item(language.toLatin1())->trigger();
    item(itemName.toLatin1())->trigger();
    QVERIFY(Module1::CurrentLesson == lesson);

    // Only these four windows count: other sub-windows such as the start page are ignored, and a
    // window must be loaded, not merely present.
    const QStringList lessonWindows{"Lektion1", "Lektion2", "Lektion3", "RusLektion1"};
    QStringList loaded;
    for (QMdiSubWindow* sub : Module1::MainForm->mdiArea()->subWindowList())
        if (auto* form = qobject_cast<Form*>(sub->widget()))
            if (form->isLoaded() && lessonWindows.contains(form->objectName()))
                loaded << form->objectName();
    QCOMPARE(loaded, QStringList{window});

    for (const char* name : {"english", "swedish", "finnish", "germany", "ruski", "spain"})
        QVERIFY2(!item(name)->isEnabled(), name);
}

// Lessons 5 and 12 share Lektion2; the spy shows that the second item only changes CurrentLesson
// and does not emit loaded again.
void Shell::openWindowIsNotReloaded()
{
    item("fifth")->trigger();
    auto* lesson = Forms::get<Lektion2>();
    QVERIFY(lesson->isLoaded());
    QSignalSpy loads(lesson, &Form::loaded);
    item("twelve")->trigger();
    QVERIFY(Module1::CurrentLesson == 12);
    QCOMPARE(loads.count(), 0);
}

void Shell::contentsItemLocksTheLanguageChoice()
{
    item("germany")->trigger();
    item("content")->trigger();
    QVERIFY(Forms::get<Contents>()->isVisible());
    for (const char* name : {"english", "swedish", "finnish", "germany", "ruski", "spain"})
        QVERIFY2(!item(name)->isEnabled(), name);
    // On the start page only the German label and flag stay enabled.
    Start* start = Forms::get<Start>();
    for (int n = 1; n <= 6; ++n) {
        // Labels and commands are numbered 1 to 6, and German's is number 4.
        QCOMPARE(start->label(n)->isEnabled(), n == 4);
        QCOMPARE(start->command(n)->isEnabled(), n == 4);
    }
    Forms::get<Contents>()->Unload();
}

// Choosing German sets InterfaceLanguage to 140 and writes "Aktiv" into label 11 alone among
// labels 8 to 13, yet the saved Language stays "120". Choosing Russian then moves the marker to
// label 12 and clears label 11.
void Shell::languageItemSetsMarkersButNotTheSetting()
{
    SettingsStore::SaveSetting("Parlomundo", "Settings", "Language", "120");
    item("germany")->trigger();
    QVERIFY(Module1::InterfaceLanguage == 140);
    Start* start = Forms::get<Start>();
    for (int n = 8; n <= 13; ++n)
        QCOMPARE(start->label(n)->text(), n == 11 ? QString("Aktiv") : QString());
    QCOMPARE(SettingsStore::GetSetting("Parlomundo", "Settings", "Language"), QString("120"));
    item("ruski")->trigger();
    QCOMPARE(start->label(12)->text(), QString("Активный"));
    QCOMPARE(start->label(11)->text(), QString());
}

// A language item loads the start page again after it has been unloaded, then sets that language's
// marker, label 10 for Finnish.
void Shell::languageItemReloadsAClosedStartPage()
{
    Start* start = Forms::get<Start>();
    start->Unload();
    QVERIFY(!start->isLoaded());
    item("finnish")->trigger();
    QVERIFY(start->isLoaded());
    QCOMPARE(start->label(10)->text(), QString("Aktivoitu "));
}

// End calls the hook exactly once even with a lesson window open.
void Shell::endItemEndsAtOnce()
{
    item("first")->trigger();
    item("mnuExit")->trigger();
    QCOMPARE(m_ended, 1);
}

// Closing the main window unloads it; after deferred deletes are flushed, the QPointer shows the
// old Lektion2 was destroyed and Forms holds no Start. Forms::get then builds a new, unloaded
// instance whose Load emits loaded once.
void Shell::sharedInstancesAreFreshAfterTheMainWindowUnloads()
{
    item("third")->trigger();
    QPointer<Lektion2> first = Forms::get<Lektion2>();
    QVERIFY(first->isLoaded());
    Module1::MainForm->close(); // unload: child windows close, instances are released
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QVERIFY(!Forms::exists<Start>());

    Lektion2* second = Forms::get<Lektion2>();
    QVERIFY(!second->isLoaded());
    QSignalSpy loads(second, &Form::loaded);
    second->Load(); // a new instance whose load handler runs again
    QCOMPARE(loads.count(), 1);
    // Releasing the instances keeps this Lektion2 from outliving the test; cleanup deletes only
    // the main window.
    Forms::releaseAll();
}

// Show starts Timer1 at 5000 ms. Unload drops the splash from Forms at once, but the object is
// destroyed only when deferred deletes are sent, as the two checks after Unload show.
void Shell::splashShowsTheBuildVersion()
{
    auto* splash = Forms::get<frmSplash>();
    splash->Show();
    QCOMPARE(splash->findChild<QLabel*>("lblVersion")->text(), QString("Version 1.0.1"));
    auto* timer = splash->findChild<QTimer*>("Timer1");
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 5000);
    QPointer<frmSplash> guard = splash;
    splash->Unload();
    QVERIFY(!Forms::exists<frmSplash>()); // the splash releases its own instance
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
}

// Runs only when PARLOMUNDO_SHOTS is set; otherwise it is skipped. For lcids 1033, 1053 and 1049
// it saves the main window, then the File menu popped up just below the menu bar.
void Shell::screenshots()
{
    if (qEnvironmentVariableIsEmpty("PARLOMUNDO_SHOTS"))
        QSKIP("set PARLOMUNDO_SHOTS to a folder to get screenshots");
    for (int lcid : {1033, 1053, 1049}) {
        frmMain window;
        LocaliseCaptions(&window, lcid);
        window.resize(900, 700);
        window.show();
        auto* file = window.findChild<QMenu*>("mnuFile");
        saveShot(&window, QString("main-%1").arg(lcid));
        file->popup(window.mapToGlobal(QPoint(0, window.menuBar()->height())));
        saveShot(file, QString("menu-file-%1").arg(lcid));
        file->hide();
    }
    saveShot(Module1::MainForm, "main-with-start");
}

// QTEST_MAIN creates a QApplication, which the widgets in these tests need.
QTEST_MAIN(Shell)
#include "tst_shell.moc"
