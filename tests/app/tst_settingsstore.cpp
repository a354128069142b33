// The settings store: what a missing key, a damaged file and a write do.
#include "app/settingsstore.h"

#include <QtTest>

namespace {
// The application and section names passed to every store call; storeFile expects the store to
// build its folder and file name from the application name.
const QString kApp = QStringLiteral("Parlomundo");
const QString kSection = QStringLiteral("Settings");

// The path the store is expected to use under XDG_CONFIG_HOME, which the test environment must
// set; if it is unset, the path begins at "/".
QString storeFile()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + "/Parlomundo/Parlomundo.conf";
}

// The folder is created first so that a fresh config home works. A failing QVERIFY returns only
// from this helper, and the calling test then goes on.
void writeFile(const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(storeFile()).absolutePath());
    QFile f(storeFile());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
} // namespace

class SettingsStoreTest : public QObject {
    Q_OBJECT
private slots:
    // Removing the file before each test makes every test start with no stored settings.
    void init() { QFile::remove(storeFile()); }

    void fileLivesWhereAdministratorsExpectIt()
    {
        QCOMPARE(SettingsStore::settingsFilePath(kApp), storeFile());
    }

    void missingKeyReadsEmpty()
    {
        QCOMPARE(SettingsStore::GetSetting(kApp, kSection, "Language"), QString(""));
        writeFile("[Settings]\nAgent=OK\n");
        QCOMPARE(SettingsStore::GetSetting(kApp, kSection, "Lesson"), QString(""));
        QCOMPARE(SettingsStore::GetSetting(kApp, kSection, "Agent"), QString("OK"));
    }

    void preseededFileIsRead()
    {
        // What an administrator writes by hand, commas and all.
        writeFile("[Settings]\nLanguage=130\nLesson=11\nSpeed=\nAgent=OK\nNote=one, two\n");
        QCOMPARE(SettingsStore::GetSetting(kApp, kSection, "Language"), QString("130"));
        QCOMPARE(SettingsStore::GetSetting(kApp, kSection, "Lesson"), QString("11"));
        // An empty value such as "Speed=" reads as "", the same as a missing key.
        QCOMPARE(SettingsStore::GetSetting(kApp, kSection, "Speed"), QString(""));
        QCOMPARE(SettingsStore::GetSetting(kApp, kSection, "Note"), QString("one, two"));
    }

    // The file is read straight after SaveSetting with no sync call in between, so SaveSetting
    // must have written to disk before it returns.
    void writeIsOnDiskWhenTheCallReturns()
    {
        QVERIFY(SettingsStore::SaveSetting(kApp, kSection, "Lesson", "11"));
        QVERIFY(SettingsStore::SaveSetting(kApp, kSection, "Speed", ""));
        QFile f(storeFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY2(text.contains("[Settings]"), text);
        QVERIFY2(text.contains("Lesson=11"), text);
        QVERIFY2(text.contains("Speed="), text);
        QCOMPARE(SettingsStore::GetSetting(kApp, kSection, "Lesson"), QString("11"));
    }

    // SaveSetting replaces only the key it names; Agent survives the rewrite of Language.
    void writeKeepsOtherKeys()
    {
        writeFile("[Settings]\nAgent=OK\nLanguage=120\n");
        QVERIFY(SettingsStore::SaveSetting(kApp, kSection, "Language", "140"));
        QCOMPARE(SettingsStore::GetSetting(kApp, kSection, "Agent"), QString("OK"));
        QCOMPARE(SettingsStore::GetSetting(kApp, kSection, "Language"), QString("140"));
    }

    void damagedFileReadsEmptyAndIsSetAsideOnWrite()
    {
        // Removing any copy left over from an earlier run means the later comparison sees only
        // this test's bytes.
        QFile::remove(storeFile() + ".damaged");
        // The length is given explicitly because the bytes begin with a NUL, which would otherwise
        // end the literal at zero length.
        const QByteArray garbage("\x00\xff[Settings\n=\n\x01\x02Language\n", 26);
        writeFile(garbage);
        QCOMPARE(SettingsStore::GetSetting(kApp, kSection, "Language"), QString(""));
        // Writing over a damaged file succeeds: the old bytes are moved unchanged to ".damaged",
        // and a fresh file takes the new key.
        QVERIFY(SettingsStore::SaveSetting(kApp, kSection, "Language", "110"));
        QCOMPARE(SettingsStore::GetSetting(kApp, kSection, "Language"), QString("110"));
        QFile aside(storeFile() + ".damaged");
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), garbage);
        QCOMPARE(SettingsStore::lastSetAside(), aside.fileName()); // so the learner can be told where
    }

    void unreadableFileReadsEmpty()
    {
        writeFile("[Settings]\nAgent=OK\n");
        // An empty permission set takes away read access; a user such as root can still read the
        // file, which the next check detects and skips.
        QFile::setPermissions(storeFile(), QFileDevice::Permissions());
        if (QFile(storeFile()).open(QIODevice::ReadOnly))
            QSKIP("running as a user who can read any file");
        QCOMPARE(SettingsStore::GetSetting(kApp, kSection, "Agent"), QString(""));
    }
};

QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "tst_settingsstore.moc"
