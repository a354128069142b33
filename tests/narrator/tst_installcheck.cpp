// The installation checker as the start page runs it: its verdict on this
// machine, what it writes into the learner's settings, and in which language.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestInstallCheck : public QObject {
    Q_OBJECT
private slots:
    void verdicts_data();
    void verdicts();
};

void TestInstallCheck::verdicts_data()
{
    QTest::addColumn<bool>("characterPresent");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expectedLine");
    QTest::addColumn<bool>("writesOk");
    QTest::addColumn<bool>("settingsBlocked"); // the settings file cannot be read or written
    QTest::addColumn<bool>("settingsDamaged"); // the settings file is not a settings file

    // No sound server runs here: that is a warning, the narrator still runs.
    QTest::newRow("installed, no sound device")
        << true << "en_GB.UTF-8" << 0 << "No sound output was found: the narrator will speak silently. To hear it, install pulseaudio or pipewire-pulse." << true << false << false;
    QTest::newRow("character file missing")
        << false << "en_GB.UTF-8" << 1 << "The narrator character file Genie.acs is missing or damaged. Reinstall Parlomundo." << false << false << false;
    QTest::newRow("character file missing, Swedish system")
        << false << "sv_SE.UTF-8" << 1 << QString::fromUtf8("Berättarfilen Genie.acs saknas eller är skadad. Installera om Parlomundo.") << false << false << false;
    // Saying "ready" here would start Parlomundo, which finds no "Agent" and
    // starts the check again, for ever.
    QTest::newRow("settings file cannot be written")
        << true << "en_GB.UTF-8" << 1 << "cannot be read or written, so the result of the check cannot be kept" << false << true << false;
    // The check writes "Agent" into a fresh file and says where the old one went.
    QTest::newRow("settings file damaged")
        << true << "en_GB.UTF-8" << 0 << "The old file is kept as " << true << false << true;
}

void TestInstallCheck::verdicts()
{
    QFETCH(bool, characterPresent);
    QFETCH(QString, language);
    QFETCH(int, exitCode);
    QFETCH(QString, expectedLine);
    QFETCH(bool, writesOk);
    QFETCH(bool, settingsBlocked);
    QFETCH(bool, settingsDamaged);

    QTemporaryDir home;
    QTemporaryDir emptyProgramFolder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LANG"), language);
    env.insert(QStringLiteral("LC_ALL"), language);
    env.insert(QStringLiteral("LANGUAGE"), language.left(2));
    if (!characterPresent)
        env.insert(QStringLiteral("PARLOMUNDO_PROGRAM_DIR"), emptyProgramFolder.path());
    if (settingsBlocked) // a folder where the file should be: neither root nor anyone can use it
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("config/Parlomundo/Parlomundo.conf"))));
    if (settingsDamaged) {
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("config/Parlomundo"))));
        QFile damaged(home.filePath(QStringLiteral("config/Parlomundo/Parlomundo.conf")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray("\x00\xff[Settings\n=\n\x01\x02Language\n", 26));
    }
    QProcess check;
    check.setProcessEnvironment(env);
    check.start(QStringLiteral(INSTALLCHECK_PATH), {QStringLiteral("--report")});
    QVERIFY(check.waitForFinished(30000));
    const QString out = QString::fromUtf8(check.readAllStandardOutput());
    QCOMPARE(check.exitCode(), exitCode);
    QVERIFY2(out.contains(expectedLine), qPrintable(out));

    // Whatever the store's file is called, "Agent" = "OK" is in it or nowhere.
    bool written = false;
    const QDir store(home.filePath(QStringLiteral("config/Parlomundo")));
    for (const QString& name : store.entryList(QDir::Files)) {
        QFile settings(store.filePath(name));
        written = written || (settings.open(QIODevice::ReadOnly) && settings.readAll().contains("Agent=OK"));
    }
    QCOMPARE(written, writesOk);
}

QTEST_GUILESS_MAIN(TestInstallCheck)
#include "tst_installcheck.moc"
