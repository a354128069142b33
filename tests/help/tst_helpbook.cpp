// The compiled books as the viewer reads them, straight from the build's
// program folder.
#include "app/programfolder.h"
#include "help/helpbook.h"

#include <QtTest>

class HelpBookTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void userGuideHoldsTheIndexAndSixIntros_data();
    void userGuideHoldsTheIndexAndSixIntros();
    void grammarBookHoldsItsPages();
    void searchFindsWordsInAnyCase_data();
    void searchFindsWordsInAnyCase();
    void onlyTheBooksOwnFilesAreServed_data();
    void onlyTheBooksOwnFilesAreServed();
    void aMovedBookIsRegisteredAgain();
    void missingOrBrokenBooksSayWhy();

private:
    QTemporaryDir m_collections;
};

void HelpBookTest::initTestCase()
{
    QVERIFY(m_collections.isValid());
}

void HelpBookTest::userGuideHoldsTheIndexAndSixIntros_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("phrase"); // in the page's own language
    QTest::newRow("index") << "User.htm" << "Choose yours";
    QTest::newRow("English") << "Eng intro.htm" << "speed";
    QTest::newRow("Swedish") << "Swe Intro.htm" << "lektion";
    QTest::newRow("Finnish") << "Fin intro.htm" << "oppitunti";
    QTest::newRow("German") << "Ger intro.htm" << "Lektion";
    QTest::newRow("Russian") << "Rus intro.htm" << "урок";
    QTest::newRow("Spanish") << "Spain intro.htm" << "lección";
}

void HelpBookTest::userGuideHoldsTheIndexAndSixIntros()
{
    QFETCH(QString, page);
    QFETCH(QString, phrase);
    HelpBookFile book(inProgramFolder("FrenchUserHelp.qch"), m_collections.path());
    QVERIFY2(book.isOpen(), qPrintable(book.error()));
    QVERIFY(book.hasPage(page));
    const QString html = QString::fromUtf8(book.fileData(book.urlFor(page)));
    QVERIFY(html.contains(phrase, Qt::CaseInsensitive));
    QVERIFY(book.title(page) != page); // every page has its own title
    QVERIFY(!book.fileData(book.urlFor("help.css")).isEmpty());
}

void HelpBookTest::grammarBookHoldsItsPages()
{
    HelpBookFile book(inProgramFolder("FrenchHelp.qch"), m_collections.path());
    QVERIFY2(book.isOpen(), qPrintable(book.error()));
    // Whatever pages the grammar has are all readable, and each language's
    // page holds the numbers table that is written once for all of them.
    int withNumbers = 0;
    for (const QString& page : book.pages()) {
        const QByteArray html = book.fileData(book.urlFor(page));
        QVERIFY2(!html.isEmpty(), qPrintable(page));
        QVERIFY2(!html.contains("<!-- include"), qPrintable(page + " kept an include marker"));
        withNumbers += html.contains("quatre-vingt-dix-neuf");
    }
    QCOMPARE(withNumbers, 6);
}

void HelpBookTest::searchFindsWordsInAnyCase_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("page");
    QTest::newRow("English, upper case") << "WILDCARDS SLIDER" << "Eng intro.htm";
    QTest::newRow("Russian, upper case") << "УРОК" << "Rus intro.htm";
    QTest::newRow("Spanish accents") << "LECCIÓN diccionario" << "Spain intro.htm";
}

void HelpBookTest::searchFindsWordsInAnyCase()
{
    QFETCH(QString, words);
    QFETCH(QString, page);
    HelpBookFile book(inProgramFolder("FrenchUserHelp.qch"), m_collections.path());
    QVERIFY(book.search(words).contains(page));
    // Words in the markup are not text.
    QVERIFY(book.search("stylesheet").isEmpty());
    QVERIFY(book.search("   ").isEmpty());
}

void HelpBookTest::onlyTheBooksOwnFilesAreServed_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("other book") << "qthelp://org.parlomundo.frenchhelp/book/England.htm";
    QTest::newRow("climbing") << "qthelp://org.parlomundo.frenchuserhelp/book/../User.htm";
    QTest::newRow("other folder") << "qthelp://org.parlomundo.frenchuserhelp/doc/User.htm";
    QTest::newRow("local file") << "file:///etc/passwd";
    QTest::newRow("web") << "https://example.org/User.htm";
    QTest::newRow("unknown page") << "qthelp://org.parlomundo.frenchuserhelp/book/Nothing.htm";
}

void HelpBookTest::onlyTheBooksOwnFilesAreServed()
{
    QFETCH(QString, url);
    HelpBookFile book(inProgramFolder("FrenchUserHelp.qch"), m_collections.path());
    QVERIFY(book.isOpen());
    QVERIFY(!book.owns(QUrl(url)));
    QVERIFY(book.fileData(QUrl(url)).isEmpty());
    QVERIFY(book.owns(book.urlFor("User.htm")));
}

void HelpBookTest::aMovedBookIsRegisteredAgain()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("a/FrenchUserHelp.qch");
    const QString second = dir.filePath("b/FrenchUserHelp.qch");
    QDir().mkpath(dir.filePath("a"));
    QDir().mkpath(dir.filePath("b"));
    QVERIFY(QFile::copy(inProgramFolder("FrenchUserHelp.qch"), first));
    QVERIFY(QFile::copy(inProgramFolder("FrenchUserHelp.qch"), second));
    {
        HelpBookFile book(first, dir.filePath("collections"));
        QVERIFY(book.isOpen());
    }
    QVERIFY(QFile::remove(first));
    HelpBookFile book(second, dir.filePath("collections"));
    QVERIFY2(book.isOpen(), qPrintable(book.error()));
    QVERIFY(!book.fileData(book.urlFor("Fin intro.htm")).isEmpty());
}

void HelpBookTest::missingOrBrokenBooksSayWhy()
{
    QTemporaryDir dir;
    HelpBookFile missing(dir.filePath("FrenchHelp.qch"), m_collections.path());
    QVERIFY(!missing.isOpen());
    QVERIFY2(missing.error().contains("FrenchHelp.qch") && missing.error().contains("missing"),
             qPrintable(missing.error()));
    QVERIFY(missing.pages().isEmpty());
    QVERIFY(missing.search("lesson").isEmpty());

    QFile broken(dir.filePath("FrenchUserHelp.qch"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a help book");
    broken.close();
    HelpBookFile unreadable(broken.fileName(), m_collections.path());
    QVERIFY(!unreadable.isOpen());
    QVERIFY2(unreadable.error().contains("cannot be read"), qPrintable(unreadable.error()));
}

QTEST_GUILESS_MAIN(HelpBookTest)
#include "tst_helpbook.moc"
