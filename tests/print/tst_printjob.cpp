// The print command's decisions, headless: which layout for which language,
// the selection it passes, what that selection picks from Print.mdb, and
// which report files are accepted.
#include "database/database.h"
#include "database/opendatabase.h"
#include "app/programfolder.h"
#include "print/lessonrecords.h"
#include "print/printjob.h"
#include "print/reportdocument.h"
#include "print/reportlayout.h"
#include "printfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace print;

class TestPrintJob : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reportFilePerLanguage_data();
    void reportFilePerLanguage();
    void selectionFormulaQuotesTheLesson();
    void selectionPicksOnlyAPlainComparison_data();
    void selectionPicksOnlyAPlainComparison();
    void selectedPhrasesComeInLessonOrder_data();
    void selectedPhrasesComeInLessonOrder();
    void hostileSelectionSelectsNothing_data();
    void hostileSelectionSelectsNothing();
    void reportFileIsCheckedBeforeUse_data();
    void reportFileIsCheckedBeforeUse();
    void installedReportsNameTheirLanguage_data();
    void installedReportsNameTheirLanguage();
    void documentHoldsTitleAndBothColumns();
    void installedPrintFileHoldsTheLessons_data();
    void installedPrintFileHoldsTheLessons();

private:
    QTemporaryDir m_dir;
    std::shared_ptr<Database> m_db;
};

void TestPrintJob::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    const QString path = m_dir.filePath(QStringLiteral("Print.mdb"));
    QVERIFY2(writePrintFixture(path, &error), qPrintable(error));
    m_db = OpenDatabase(path, QStringLiteral(";PWD=") + kPrintPassword);
    QVERIFY2(m_db, qPrintable(lastOpenDatabaseError()));
}

void TestPrintJob::reportFilePerLanguage_data()
{
    QTest::addColumn<SharedValue>("language");
    QTest::addColumn<QString>("report");
    QTest::newRow("English") << SharedValue(110) << "report1.rpt";
    QTest::newRow("Swedish") << SharedValue(120) << "report2.rpt";
    QTest::newRow("Finnish") << SharedValue(130) << "report3.rpt";
    QTest::newRow("German") << SharedValue(140) << "report4.rpt";
    QTest::newRow("Russian") << SharedValue(150) << "report5.rpt";
    QTest::newRow("Spanish") << SharedValue(160) << "report6.rpt";
    QTest::newRow("Swedish as text") << SharedValue("120") << "report2.rpt";
    QTest::newRow("empty") << SharedValue() << "";
    QTest::newRow("unknown code") << SharedValue(170) << "";
    QTest::newRow("zero") << SharedValue(0) << "";
    QTest::newRow("not a number") << SharedValue("Svenska") << "";
}

void TestPrintJob::reportFilePerLanguage()
{
    QFETCH(SharedValue, language);
    QFETCH(QString, report);
    QCOMPARE(reportFileFor(language), report);
}

void TestPrintJob::selectionFormulaQuotesTheLesson()
{
    QCOMPARE(selectionFormula(QStringLiteral("12")), QStringLiteral("{Kursen.Lektion} ='12'"));
    QCOMPARE(selectionFormula(QString()), QStringLiteral("{Kursen.Lektion} =''"));
}

void TestPrintJob::selectionPicksOnlyAPlainComparison_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("picks");
    QTest::addColumn<QString>("lesson");
    QTest::newRow("lesson 12") << "{Kursen.Lektion} ='12'" << true << "12";
    QTest::newRow("empty lesson") << "{Kursen.Lektion} =''" << true << "";
    QTest::newRow("spaces around") << "  {Kursen.Lektion}='7' " << true << "7";
    QTest::newRow("quote in the text") << selectionFormula("12' OR '1'='1") << false << "";
    QTest::newRow("another field") << "{Kursen.FranceText} ='12'" << false << "";
    QTest::newRow("another operator") << "{Kursen.Lektion} <>'12'" << false << "";
    QTest::newRow("unquoted") << "{Kursen.Lektion} =12" << false << "";
    QTest::newRow("trailing clause") << "{Kursen.Lektion} ='12' or true" << false << "";
    QTest::newRow("empty formula") << "" << false << "";
}

void TestPrintJob::selectionPicksOnlyAPlainComparison()
{
    QFETCH(QString, formula);
    QFETCH(bool, picks);
    QFETCH(QString, lesson);
    const std::optional<QString> picked = selectedLesson(formula);
    QCOMPARE(picked.has_value(), picks);
    if (picks)
        QCOMPARE(*picked, lesson);
}

void TestPrintJob::selectedPhrasesComeInLessonOrder_data()
{
    QTest::addColumn<QString>("lessonText");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("french");
    QTest::addColumn<QStringList>("translation");
    QTest::newRow("lesson 12 in Swedish")
        << "12" << "SvenskaText" << QStringList{"En avion", "l'avion", "la porte d'embarquement"}
        << QStringList{"Med flyg", "flygplanet", "gaten"};
    QTest::newRow("lesson 12 in Russian") << "12" << "RussianText"
                                          << QStringList{"En avion", "l'avion", "la porte d'embarquement"}
                                          << QStringList{"На самолете", "самолет", "выход на посадку"};
    QTest::newRow("lesson 1 is not lesson 12") << "1" << "EnglishText" << QStringList{"A comme ami"}
                                               << QStringList{"A as in friend"};
    QTest::newRow("no lesson opened yet") << "" << "SvenskaText" << QStringList{} << QStringList{};
    QTest::newRow("lesson not in the file") << "39" << "SvenskaText" << QStringList{} << QStringList{};
    QTest::newRow("field not a translation") << "12" << "Lektion" << QStringList{} << QStringList{};
}

void TestPrintJob::selectedPhrasesComeInLessonOrder()
{
    QFETCH(QString, lessonText);
    QFETCH(QString, field);
    QFETCH(QStringList, french);
    QFETCH(QStringList, translation);
    QString error;
    const std::vector<PrintedPhrase> phrases = selectPhrases(*m_db, selectionFormula(lessonText), field, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList gotFrench, gotTranslation;
    for (const PrintedPhrase& p : phrases) {
        gotFrench << p.french;
        gotTranslation << p.translation;
    }
    QCOMPARE(gotFrench, french);
    QCOMPARE(gotTranslation, translation);
}

void TestPrintJob::hostileSelectionSelectsNothing_data()
{
    QTest::addColumn<QString>("formula");
    QTest::newRow("always-true clause") << selectionFormula("12' OR '1'='1");
    QTest::newRow("statement after") << selectionFormula("12'; DROP TABLE Kursen; --");
    QTest::newRow("comment out the quote") << selectionFormula("x' OR 1=1 --");
    QTest::newRow("union") << selectionFormula("' UNION SELECT name, sql FROM sqlite_master --");
    // The lesson number that holds a quote exists in the file, yet a quote in
    // the text always makes the formula something other than a comparison.
    QTest::newRow("quote that names a lesson") << selectionFormula("7'");
    QTest::newRow("field against field") << "{Kursen.Lektion} = {Kursen.Lektion}";
}

void TestPrintJob::hostileSelectionSelectsNothing()
{
    QFETCH(QString, formula);
    QVERIFY(selectPhrases(*m_db, formula, QStringLiteral("SvenskaText")).empty());
    // The file is read-only, but make sure the table is still whole.
    QCOMPARE(selectPhrases(*m_db, selectionFormula(QStringLiteral("12")), QStringLiteral("SvenskaText")).size(),
             std::size_t(3));
}

void TestPrintJob::reportFileIsCheckedBeforeUse_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("accepted");
    const QByteArray good = R"({"format":"parlomundo-report 1","title":"Lektion %1",
        "columns":{"french":"Franska","translation":"Svenska"},"translationField":"SvenskaText"})";
    QTest::newRow("complete") << good << true;
    QTest::newRow("not JSON") << QByteArray("[Report]\ntitle=x") << false;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("other format") << QByteArray(good).replace("report 1", "report 2") << false;
    QTest::newRow("no title") << QByteArray(good).replace("\"title\"", "\"name\"") << false;
    QTest::newRow("no heading") << QByteArray(good).replace("\"french\"", "\"left\"") << false;
    QTest::newRow("field outside the translations")
        << QByteArray(good).replace("SvenskaText", "Lektion FROM Kursen; --") << false;
}

void TestPrintJob::reportFileIsCheckedBeforeUse()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, accepted);
    QString error;
    const std::optional<ReportLayout> layout = parseReportLayout(json, &error);
    QCOMPARE(layout.has_value(), accepted);
    QCOMPARE(error.isEmpty(), accepted);
}

void TestPrintJob::installedReportsNameTheirLanguage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("field");
    QTest::newRow("English") << "report1.rpt" << "Lesson 12" << "EnglishText";
    QTest::newRow("Swedish") << "report2.rpt" << "Lektion 12" << "SvenskaText";
    QTest::newRow("Finnish") << "report3.rpt" << "Oppitunti 12" << "FinnishText";
    QTest::newRow("German") << "report4.rpt" << "Lektion 12" << "DeutchText";
    QTest::newRow("Russian") << "report5.rpt" << "Урок 12" << "RussianText";
    QTest::newRow("Spanish") << "report6.rpt" << "Lección 12" << "SpanishText";
}

void TestPrintJob::installedReportsNameTheirLanguage()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    QFETCH(QString, field);
    const QString path = qEnvironmentVariable("PARLOMUNDO_PROGRAM_DIR") + QLatin1Char('/') + file;
    QString error;
    const std::optional<ReportLayout> layout = readReportLayout(path, &error);
    QVERIFY2(layout, qPrintable(error));
    QCOMPARE(layout->title.arg(QStringLiteral("12")), title);
    QCOMPARE(layout->translationField, field);
    QVERIFY(!layout->fontFamily.isEmpty());
}

void TestPrintJob::documentHoldsTitleAndBothColumns()
{
    ReportLayout layout;
    layout.title = QStringLiteral("Lektion %1");
    layout.frenchHeader = QStringLiteral("Franska");
    layout.translationHeader = QStringLiteral("Svenska");
    layout.translationField = QStringLiteral("SvenskaText");
    const auto doc = layOutReport(layout, QStringLiteral("12"),
                                  {{QStringLiteral("l'avion"), QStringLiteral("flygplanet")},
                                   {QStringLiteral("le vol"), QStringLiteral("flyget")}});
    const QStringList lines = doc->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines, (QStringList{"Lektion 12", "Franska", "Svenska", "l'avion", "flygplanet", "le vol", "flyget"}));
}

// A GUI application only because the document measures its fonts.
void TestPrintJob::installedPrintFileHoldsTheLessons_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("column");
    // Columns of the lesson sources: FranceText first, the translations from the fifth on.
    QTest::newRow("English") << "EnglishText" << 4;
    QTest::newRow("Swedish") << "SvenskaText" << 5;
    QTest::newRow("Finnish") << "FinnishText" << 6;
    QTest::newRow("German") << "DeutchText" << 7;
    QTest::newRow("Spanish") << "SpanishText" << 8;
    QTest::newRow("Russian") << "RussianText" << 9;
}

// The compiled Print.mdb and the query agree on table and columns, and lesson
// 12 prints as its source file has it.
void TestPrintJob::installedPrintFileHoldsTheLessons()
{
    QFETCH(QString, field);
    QFETCH(int, column);
    if (!QFile::exists(inProgramFolder(QStringLiteral("Print.mdb"))))
        QSKIP("the course files are not built in this tree");
    static const std::shared_ptr<Database> db =
        OpenDatabase(QString(), courseConnectString(QStringLiteral("Print.mdb")));
    QVERIFY2(db, qPrintable(lastOpenDatabaseError()));

    QFile source(qEnvironmentVariable("PARLOMUNDO_SOURCE_DIR") + QStringLiteral("/resources/lessons/lesson12.tsv"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QStringList french, translation;
    for (const QByteArray& line : source.readAll().split('\n')) {
        const QStringList cells = QString::fromUtf8(line).split(QLatin1Char('\t'));
        if (line.startsWith('#') || cells.size() <= column || cells[0] == QLatin1String("FranceText"))
            continue;
        french << cells[0].trimmed();
        translation << cells[column].trimmed();
    }
    QVERIFY(!french.isEmpty());

    QString error;
    QStringList gotFrench, gotTranslation;
    for (const PrintedPhrase& p : selectPhrases(*db, selectionFormula(QStringLiteral("12")), field, &error)) {
        gotFrench << p.french;
        gotTranslation << p.translation;
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(gotFrench, french);
    QCOMPARE(gotTranslation, translation);
}

QTEST_MAIN(TestPrintJob)
#include "tst_printjob.moc"
