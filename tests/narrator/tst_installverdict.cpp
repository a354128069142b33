/*
 * Tests judgeInstallation and the check-text helpers with data-driven Qt rows. In verdicts, each
 * row gives a character-file problem, a voice problem and whether there is audio output, and the
 * test checks the resulting InstallVerdict: its run flag, missing packages, finding count, package
 * suggestions and summary. speaksTheSystemLanguage maps a locale to the language the check is
 * shown in. It then compares that language's close-button label and checks the wording of the
 * no-audio finding.
 */
#include "narrator/installverdict.h"

#include <QTest>

using namespace narrator;

class TestInstallVerdict : public QObject {
    Q_OBJECT
private slots:
    void verdicts_data();
    void verdicts();
    void speaksTheSystemLanguage_data();
    void speaksTheSystemLanguage();
};

void TestInstallVerdict::verdicts_data()
{
    QTest::addColumn<QString>("characterProblem");
    QTest::addColumn<QString>("voiceProblem");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<bool>("canRun");
    QTest::addColumn<QStringList>("missing");

    // An empty problem string means that part is present; any non-empty text, even just "bad",
    // counts as a problem.
    QTest::newRow("all there") << "" << "" << true << true << QStringList();
    QTest::newRow("no sound device is only a warning") << "" << "" << false << true << QStringList();
    QTest::newRow("character file missing") << "no such file" << "" << true << false << QStringList{"parlomundo"};
    QTest::newRow("voice missing") << "" << "voice fr not found" << true << false << QStringList{"espeak-ng-data"};
    QTest::newRow("nothing works")
        << "bad" << "bad" << false << false << QStringList({"parlomundo", "espeak-ng-data"});
}

void TestInstallVerdict::verdicts()
{
    QFETCH(QString, characterProblem);
    QFETCH(QString, voiceProblem);
    QFETCH(bool, audio);
    QFETCH(bool, canRun);
    QFETCH(QStringList, missing);
    // Brace order is character problem, voice problem, audio flag; the language only changes the
    // wording, not the verdict.
    const InstallVerdict v = judgeInstallation({characterProblem, voiceProblem, audio}, QStringLiteral("en"));
    QCOMPARE(v.narratorCanRun, canRun);
    QCOMPARE(v.missingPackages, missing);
    // Exactly three findings are expected in every row, whether or not anything is wrong.
    QCOMPARE(v.findings.size(), 3);
    // Suggestions are expected exactly when audio is absent: an empty list matches audio true.
    QCOMPARE(v.suggestedPackages.isEmpty(), audio);
    QCOMPARE(v.summary, canRun ? QStringLiteral("The narrator is ready.")
                               : QStringLiteral("The narrator cannot run yet. Install what is missing, then start Parlomundo again."));
    // The package "parlomundo" is searched for as "Parlomundo" in the joined findings; other
    // package names are searched for verbatim.
    for (const QString& package : missing) // the learner must be told what to install
        QVERIFY(v.findings.join(QLatin1Char(' ')).contains(package == QLatin1String("parlomundo") ? "Parlomundo" : package));
}

void TestInstallVerdict::speaksTheSystemLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("closeButton");
    QTest::newRow("Swedish") << "sv_SE" << "sv" << QString::fromUtf8("Stäng");
    QTest::newRow("Finnish") << "fi_FI" << "fi" << "Sulje";
    QTest::newRow("German") << "de_AT" << "de" << QString::fromUtf8("Schließen");
    QTest::newRow("Spanish") << "es_MX" << "es" << "Cerrar";
    QTest::newRow("Russian") << "ru_RU" << "ru" << QString::fromUtf8("Закрыть");
    QTest::newRow("French falls back to English") << "fr_FR" << "en" << "Close";
    QTest::newRow("C locale") << "C" << "en" << "Close";
}

void TestInstallVerdict::speaksTheSystemLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QFETCH(QString, closeButton);
    // The region part is dropped (de_AT gives "de", es_MX gives "es"); unsupported languages such
    // as fr and the "C" locale give "en".
    QCOMPARE(checkLanguageFor(QLocale(locale)), language);
    QCOMPARE(checkText(CheckMessage::CloseButton, language), closeButton);
    // Every language's no-audio finding must name "pulseaudio" untranslated, since that is what
    // the learner installs.
    const InstallVerdict v = judgeInstallation({QString(), QString(), false}, language);
    QVERIFY(v.findings.last().contains(QLatin1String("pulseaudio")));
}

QTEST_GUILESS_MAIN(TestInstallVerdict)
#include "tst_installverdict.moc"
