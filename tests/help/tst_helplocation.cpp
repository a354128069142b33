// Where the help items point and how a help location is taken apart.
#include "app/sharedvalue.h"
#include "help/helplocation.h"

#include <QtTest>

Q_DECLARE_METATYPE(SharedValue)

using HelpLocation::Book;

class HelpLocationTest : public QObject {
    Q_OBJECT
private slots:
    void startsAtTheUserGuideIndex();
    void languageSelectsTheIntroPage_data();
    void languageSelectsTheIntroPage();
    void otherLanguagesHaveNoPage_data();
    void otherLanguagesHaveNoPage();
    void soundLocationsNameTheQchBook_data();
    void soundLocationsNameTheQchBook();
    void hostileLocationsAreRefused_data();
    void hostileLocationsAreRefused();
};

void HelpLocationTest::startsAtTheUserGuideIndex()
{
    const QString start = HelpLocation::initial(QStringLiteral("/opt/parlomundo"));
    QCOMPARE(start, QString("/opt/parlomundo/FrenchUserHelp.chm::/User.htm"));
    const auto target = HelpLocation::parse(start);
    QVERIFY2(target.ok(), qPrintable(target.error));
    QCOMPARE(target.qchFile, QString("/opt/parlomundo/FrenchUserHelp.qch"));
    QCOMPARE(target.page, QString("User.htm"));
}

void HelpLocationTest::languageSelectsTheIntroPage_data()
{
    QTest::addColumn<SharedValue>("language");
    QTest::addColumn<QString>("userGuide");
    QTest::addColumn<QString>("grammar");
    QTest::newRow("English") << SharedValue(110) << "/FrenchUserHelp.chm::/Eng intro.htm" << "/FrenchHelp.chm::/England.htm";
    QTest::newRow("Swedish") << SharedValue(120) << "/FrenchUserHelp.chm::/Swe Intro.htm" << "/FrenchHelp.chm::/Svenska.htm";
    QTest::newRow("Finnish") << SharedValue(130) << "/FrenchUserHelp.chm::/Fin intro.htm" << "/FrenchHelp.chm::/Suomi.htm";
    QTest::newRow("German") << SharedValue(140) << "/FrenchUserHelp.chm::/Ger intro.htm" << "/FrenchHelp.chm::/German.htm";
    QTest::newRow("Russian") << SharedValue(150) << "/FrenchUserHelp.chm::/Rus intro.htm" << "/FrenchHelp.chm::/Russian.htm";
    QTest::newRow("Spanish") << SharedValue(160) << "/FrenchUserHelp.chm::/Spain intro.htm" << "/FrenchHelp.chm::/Spain.htm";
    // The start page stores "110" as text when no language was saved.
    QTest::newRow("English as text") << SharedValue("110") << "/FrenchUserHelp.chm::/Eng intro.htm" << "/FrenchHelp.chm::/England.htm";
}

void HelpLocationTest::languageSelectsTheIntroPage()
{
    QFETCH(SharedValue, language);
    QFETCH(QString, userGuide);
    QFETCH(QString, grammar);
    QCOMPARE(HelpLocation::pageFor(Book::UserGuide, language), std::optional<QString>(userGuide));
    QCOMPARE(HelpLocation::pageFor(Book::Grammar, language), std::optional<QString>(grammar));
    // Every page of the table is a location the viewer accepts.
    for (const QString& page : {userGuide, grammar})
        QVERIFY2(HelpLocation::parse("/pm" + page).ok(), qPrintable(page));
}

void HelpLocationTest::otherLanguagesHaveNoPage_data()
{
    QTest::addColumn<SharedValue>("language");
    QTest::newRow("empty") << SharedValue();
    QTest::newRow("zero") << SharedValue(0);
    QTest::newRow("French") << SharedValue(100);
    QTest::newRow("between") << SharedValue(115);
    QTest::newRow("fraction") << SharedValue(130.5);
    QTest::newRow("words") << SharedValue("Finnish");
}

void HelpLocationTest::otherLanguagesHaveNoPage()
{
    QFETCH(SharedValue, language);
    QCOMPARE(HelpLocation::pageFor(Book::UserGuide, language), std::nullopt);
    QCOMPARE(HelpLocation::pageFor(Book::Grammar, language), std::nullopt);
}

void HelpLocationTest::soundLocationsNameTheQchBook_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("qch");
    QTest::addColumn<QString>("page");
    QTest::newRow("grammar") << "/opt/pm/FrenchHelp.chm::/Suomi.htm" << "/opt/pm/FrenchHelp.qch" << "Suomi.htm";
    QTest::newRow("blank in page") << "/opt/pm/FrenchUserHelp.chm::/Swe Intro.htm" << "/opt/pm/FrenchUserHelp.qch" << "Swe Intro.htm";
    QTest::newRow("backslash folder") << "C:\\Parlomundo\\FrenchHelp.chm::/Spain.htm" << "C:\\Parlomundo/FrenchHelp.qch" << "Spain.htm";
    QTest::newRow("folder with ::/") << "/tmp/a::/b/FrenchHelp.chm::/German.htm" << "/tmp/a::/b/FrenchHelp.qch" << "German.htm";
    QTest::newRow("upper-case extension") << "/pm/FrenchHelp.CHM::/Russian.HTM" << "/pm/FrenchHelp.qch" << "Russian.HTM";
}

void HelpLocationTest::soundLocationsNameTheQchBook()
{
    QFETCH(QString, location);
    QFETCH(QString, qch);
    QFETCH(QString, page);
    const auto target = HelpLocation::parse(location);
    QVERIFY2(target.ok(), qPrintable(target.error));
    QCOMPARE(target.qchFile, qch);
    QCOMPARE(target.page, page);
}

void HelpLocationTest::hostileLocationsAreRefused_data()
{
    QTest::addColumn<QString>("location");
    QTest::newRow("empty") << "";
    QTest::newRow("no separator") << "/pm/FrenchHelp.chm";
    QTest::newRow("no page") << "/pm/FrenchHelp.chm::/";
    QTest::newRow("no folder") << "FrenchHelp.chm::/Suomi.htm";
    QTest::newRow("unknown book") << "/pm/Other.chm::/Suomi.htm";
    QTest::newRow("book by another extension") << "/pm/FrenchHelp.qch::/Suomi.htm";
    QTest::newRow("book name climbs") << "/pm/../etc/FrenchHelp.chm/..::/Suomi.htm";
    QTest::newRow("folder climbs") << "/pm/../etc/FrenchHelp.chm::/Suomi.htm";
    QTest::newRow("page climbs") << "/pm/FrenchHelp.chm::/../../etc/passwd.htm";
    QTest::newRow("page climbs by backslash") << "/pm/FrenchHelp.chm::/..\\secret.htm";
    QTest::newRow("page in a subfolder") << "/pm/FrenchHelp.chm::/sub/Suomi.htm";
    QTest::newRow("absolute page") << "/pm/FrenchHelp.chm::/" "/etc/x.htm";
    QTest::newRow("dot page") << "/pm/FrenchHelp.chm::/..htm";
    QTest::newRow("not a page") << "/pm/FrenchHelp.chm::/grammar.css";
    QTest::newRow("newline in page") << "/pm/FrenchHelp.chm::/Suomi\n.htm";
    QTest::newRow("nul in page") << QString("/pm/FrenchHelp.chm::/Suomi") + QChar(0) + ".htm";
}

void HelpLocationTest::hostileLocationsAreRefused()
{
    QFETCH(QString, location);
    const auto target = HelpLocation::parse(location);
    QVERIFY2(!target.ok(), qPrintable(target.qchFile + " / " + target.page));
    QVERIFY(target.qchFile.isEmpty());
    QVERIFY(!target.error.isEmpty());
}

QTEST_GUILESS_MAIN(HelpLocationTest)
#include "tst_helplocation.moc"
