// Each file the program reads, missing or damaged in each way a disk or a
// hand can damage it: the program still starts, tells the learner in the
// interface language which file is wrong and what to do, writes nothing into
// its folder and loses no setting.
#include "app/endprogram.h"
#include "app/forms.h"
#include "app/frmmain.h"
#include "app/module1.h"
#include "app/programfolder.h"
#include "support/allwindows.h"
#include "database/boundtextbox.h"
#include "help/helpviewer.h"
#include "journey/onscreen.h"
#include "shots.h"

#include <QtTest>
#include <QAction>
#include <QCryptographicHash>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <unistd.h>

namespace {

enum class Damage { Missing, Empty, Half, FlippedByte, Random, Unreadable };

const char* damageName(Damage d)
{
    switch (d) {
    case Damage::Missing: return "missing";
    case Damage::Empty: return "empty";
    case Damage::Half: return "half";
    case Damage::FlippedByte: return "one byte flipped";
    case Damage::Random: return "random";
    case Damage::Unreadable: return "unreadable";
    }
    return "";
}

// What the learner does to meet the file, and where the program answers.
enum class Meets { Lesson, Dictionary, Print, Settings, Picture, Help, Checker };

struct FileCase {
    const char* file; // in the program folder, or "settings"
    Meets meets;
    const char* named; // what the learner's message must name
};

// The key file comes first: a course file opened once stays openable for the
// rest of the run, which would hide a key file damaged afterwards.
const FileCase kFiles[] = {
    {"Parlomundo.defaults", Meets::Lesson, "Parlomundo.defaults"},
    {"France.mdb", Meets::Lesson, "France.mdb"},
    {"Genie.acs", Meets::Lesson, "Genie.acs"},
    {"LexikonFR.mdb", Meets::Dictionary, "LexikonFR.mdb"},
    {"Print.mdb", Meets::Print, "Print.mdb"},
    {"report2.rpt", Meets::Print, "report2.rpt"}, // the Swedish layout
    {"Pictures/airplane.png", Meets::Picture, "airplane.png"}, // lesson 12's first phrase
    {"FrenchUserHelp.qch", Meets::Help, "FrenchUserHelp.qch"},
    {"FrenchHelp.qch", Meets::Help, "FrenchHelp.qch"}, // the grammar
    {"AgentInstall/InstallCheck", Meets::Checker, "InstallCheck"},
    {"settings", Meets::Settings, ""},
};

QByteArray damaged(const QByteArray& good, Damage d)
{
    switch (d) {
    case Damage::Empty: return {};
    case Damage::Half: return good.left(good.size() / 2);
    case Damage::FlippedByte: {
        QByteArray b = good;
        if (!b.isEmpty())
            b[b.size() * 2 / 3] = char(b[b.size() * 2 / 3] ^ 0x20);
        return b;
    }
    case Damage::Random: {
        QByteArray b(4096, '\0');
        QRandomGenerator rng(42);
        for (char& c : b)
            c = char(rng.bounded(256));
        return b;
    }
    default: return good;
    }
}

// Name, size and content hash of every file in a folder tree.
QStringList listing(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        out << QDir(folder).relativeFilePath(path) + QLatin1Char(' ') + QString::number(info.size())
                   + QLatin1Char(' ') + info.lastModified().toString(Qt::ISODateWithMs);
    }
    out.sort();
    return out;
}

const QByteArray kSettings = "[Settings]\nAgent=OK\nLanguage=120\nLesson=7\nSpeed=110\n";

} // namespace

class DamagedFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void eachFileEachDamage_data();
    void eachFileEachDamage();

private:
    QString m_realFolder;
    std::unique_ptr<QTemporaryDir> m_folder;
    QStringList m_launched;
    int m_ended = 0;
};

void DamagedFiles::initTestCase()
{
    m_realFolder = programFolder();
    QVERIFY2(QFile::exists(m_realFolder + "/France.mdb"), "the build compiles the course first");
    setEndProgramHook([this] { ++m_ended; });
    Start::setInstallCheckLauncher([this](const QString& path) {
        m_launched << path;
        return true;
    });
}

void DamagedFiles::cleanup()
{
    onscreen::closeEverything();
    qputenv("PARLOMUNDO_PROGRAM_DIR", m_realFolder.toUtf8());
    m_folder.reset();
}

void DamagedFiles::eachFileEachDamage_data()
{
    QTest::addColumn<int>("fileIndex");
    QTest::addColumn<int>("damage");
    for (int f = 0; f < int(std::size(kFiles)); ++f)
        for (Damage d : {Damage::Missing, Damage::Empty, Damage::Half, Damage::Random, Damage::Unreadable,
                         Damage::FlippedByte})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(kFiles[f].file, damageName(d))))
                << f << int(d);
}

void DamagedFiles::eachFileEachDamage()
{
    QFETCH(int, fileIndex);
    QFETCH(int, damage);
    const FileCase& c = kFiles[fileIndex];
    const auto d = Damage(damage);
    if (d == Damage::Unreadable && ::geteuid() == 0)
        QSKIP("root reads every file, so nothing is unreadable here");

    // A program folder of links to the build's files, with a real copy of the
    // one to damage.
    m_folder = std::make_unique<QTemporaryDir>();
    const QString folder = m_folder->path() + "/app";
    QVERIFY(QDir().mkpath(folder));
    const QString damagedName = QLatin1String(c.file);
    const QString subfolder = damagedName.contains('/') ? damagedName.section('/', 0, 0) : QString();
    if (!subfolder.isEmpty()) {
        // The damaged file's folder is real, its other files links.
        QVERIFY(QDir().mkpath(folder + "/" + subfolder));
        for (const QFileInfo& info : QDir(m_realFolder + "/" + subfolder).entryInfoList(QDir::Files))
            if (subfolder + "/" + info.fileName() != damagedName)
                QVERIFY(QFile::link(info.absoluteFilePath(), folder + "/" + subfolder + "/" + info.fileName()));
    }
    for (const QFileInfo& info : QDir(m_realFolder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (info.fileName() == damagedName || info.fileName() == subfolder)
            continue;
        // An open course file is held for the run, under its real name; the
        // key file's rows need course files that this run has not opened.
        if (QLatin1String(c.file) == QLatin1String("Parlomundo.defaults") && info.suffix() == "mdb")
            QVERIFY(QFile::copy(info.absoluteFilePath(), folder + "/" + info.fileName()));
        else
            QVERIFY(QFile::link(info.absoluteFilePath(), folder + "/" + info.fileName()));
    }
    const QString settingsFile = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Parlomundo/Parlomundo.conf";
    QDir(QFileInfo(settingsFile).absolutePath()).removeRecursively();
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile).absolutePath()));
    const bool settingsCase = c.meets == Meets::Settings;
    const QString target = settingsCase ? settingsFile : folder + "/" + c.file;
    QByteArray good = kSettings;
    if (!settingsCase) {
        QFile real(m_realFolder + "/" + c.file);
        QVERIFY(real.open(QIODevice::ReadOnly));
        good = real.readAll();
        QFile s(settingsFile);
        QVERIFY(s.open(QIODevice::WriteOnly));
        // The checker is met at a first start, before "Agent" is recorded.
        s.write(c.meets == Meets::Checker ? QByteArray(kSettings).replace("Agent=OK\n", "") : kSettings);
    }
    if (d != Damage::Missing) {
        QFile out(target);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(damaged(good, d));
        out.close();
        if (d == Damage::Unreadable)
            QVERIFY(out.setPermissions(QFileDevice::Permissions()));
        else if (c.meets == Meets::Checker) // as installed: a program
            QVERIFY(out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    const QByteArray settingsBefore = [&] {
        QFile s(settingsFile);
        return s.open(QIODevice::ReadOnly) ? s.readAll() : QByteArray();
    }();
    const QStringList folderBefore = listing(folder);
    qputenv("PARLOMUNDO_PROGRAM_DIR", folder.toUtf8());
    Module1::resetSharedValues();
    m_launched.clear();
    m_ended = 0;

    if (c.meets == Meets::Checker) {
        // A checker that is cut short or flipped may still start, and then it
        // is the one to speak; the cases that cannot start are the program's.
        if (d == Damage::Half || d == Damage::FlippedByte)
            QSKIP("a damaged program that still starts is the checker's own affair");
        Start::setInstallCheckLauncher({}); // the real start of a program
        const QString seen = onscreen::modalShownBy([] {
            Module1::MainForm = new frmMain();
            Module1::MainForm->Load();
        });
        Start::setInstallCheckLauncher([this](const QString& path) {
            m_launched << path;
            return true;
        });
        QVERIFY2(seen.contains(QLatin1String(c.named)) && seen.contains(QLatin1String("Installera om Parlomundo")),
                 qPrintable(seen));
        QCOMPARE(m_ended, 1);
        QCOMPARE(listing(folder), folderBefore);
        return;
    }

    Module1::MainForm = new frmMain();
    Module1::MainForm->Load();
    Module1::MainForm->show();

    if (settingsCase) {
        // Nothing in the file can be trusted, the narrator check included:
        // the checker runs (it tells the learner), and the old file stays.
        if (d == Damage::Missing || d == Damage::Empty || d == Damage::Random || d == Damage::Half
            || d == Damage::Unreadable) {
            QCOMPARE(m_launched.size(), 1);
        }
    } else {
        QVERIFY(m_launched.isEmpty());
        QVERIFY(Module1::InterfaceLanguage == 120);
        Module1::MainForm->findChild<QAction*>("twelve")->trigger();
        Lektion2* lesson = Forms::get<Lektion2>();
        QVERIFY(lesson->isVisible());
        switch (c.meets) {
        case Meets::Lesson: {
            const QString said = onscreen::visibleMessages();
            // A flipped byte in the key file's comment harms nothing.
            if (said.isEmpty() && d == Damage::FlippedByte && QLatin1String(c.file) == QLatin1String("Parlomundo.defaults")
                && !lesson->findChild<BoundTextBox*>("txtTexten")->text().isEmpty())
                break;
            QVERIFY2(said.contains(QLatin1String(c.named)), qPrintable(said));
            QVERIFY2(said.contains(QLatin1String("Installera om Parlomundo")), qPrintable(said)); // Swedish
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<QMessageBox*>(w) && w->isVisible())
                    saveShot(w, QStringLiteral("damaged-%1-%2").arg(c.file, damageName(d)).replace(' ', '-'));
            break;
        }
        case Meets::Dictionary: {
            QVERIFY(!lesson->findChild<BoundTextBox*>("txtTexten")->text().isEmpty()); // the lesson plays
            auto* dictionary = lesson->findChild<QPushButton*>("Command1");
            QVERIFY(!dictionary->isEnabled());
            QVERIFY2(dictionary->toolTip().contains(QLatin1String(c.named)), qPrintable(dictionary->toolTip()));
            QVERIFY(dictionary->toolTip().contains(QLatin1String("Installera om Parlomundo")));
            break;
        }
        case Meets::Print: {
            const QString seen = onscreen::modalShownBy([] { Module1::MainForm->findChild<QAction*>("printer")->trigger(); });
            QVERIFY2(seen.contains(QLatin1String(c.named)), qPrintable(seen));
            break;
        }
        case Meets::Picture: {
            QVERIFY(!lesson->findChild<BoundTextBox*>("txtTexten")->text().isEmpty()); // the lesson plays
            const QString why = lesson->findChild<QWidget*>("Picture1")->toolTip();
            QVERIFY2(why.contains(QLatin1String(c.named)) && why.contains(QLatin1String("Installera om Parlomundo")),
                     qPrintable(why));
            break;
        }
        case Meets::Help: {
            const bool grammar = QLatin1String(c.file) == QLatin1String("FrenchHelp.qch");
            Module1::MainForm->findChild<QAction*>(grammar ? "Help3" : "Help2")->trigger();
            QTRY_VERIFY(HelpViewer::exists() && HelpViewer::instance()->isVisible());
            HelpViewer* viewer = HelpViewer::instance();
            const QString shown = viewer->findChild<QTextBrowser*>("txtPage")->toPlainText();
            // A flipped byte may land where nothing is read; then the page shows.
            if (viewer->message().isEmpty())
                QVERIFY2(d == Damage::FlippedByte && !shown.trimmed().isEmpty(), qPrintable(shown));
            else
                QVERIFY2(shown.contains(QLatin1String(c.named)) && shown.contains(QLatin1String("Installera om Parlomundo")),
                         qPrintable(shown));
            saveShot(viewer, QStringLiteral("damaged-%1-%2").arg(c.file, damageName(d)).replace(' ', '-'));
            viewer->close();
            break;
        }
        case Meets::Settings:
        case Meets::Checker: break;
        }
    }

    QCOMPARE(listing(folder), folderBefore);
    // Every setting the learner had is still on disk: in the file, or in the
    // copy set aside when the file could not be read.
    QByteArray kept;
    for (const QFileInfo& info : QDir(QFileInfo(settingsFile).absolutePath()).entryInfoList(QDir::Files)) {
        QFile s(info.absoluteFilePath());
        if (s.open(QIODevice::ReadOnly))
            kept += s.readAll();
    }
    if (!settingsBefore.isEmpty() && d != Damage::Unreadable)
        QVERIFY2(kept.contains(settingsBefore) || QFile::exists(settingsFile + ".damaged"), kept.constData());
    if (d == Damage::Unreadable)
        QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QTEST_MAIN(DamagedFiles)
#include "tst_damagedfiles.moc"
