// The dictionary's pattern rules, one row per rule, and a fuzz run against
// the naive reference reading of the same rules.
#include "lexicon/likepattern.h"
#include "referencematcher.h"

#include <sqlite3.h>

#include <QRandomGenerator>
#include <QTest>

using lexicon::LikePattern;

// Each data-driven slot pair runs a table of rows through LikePattern and through the reference
// reading in reference::like; agreesWithReference compares the two on random input, and two slots
// also run SQLite's GLOB.
class TestLikePattern : public QObject {
    Q_OBJECT
private slots:
    void matches_data();
    void matches();
    void literalPrefix_data();
    void literalPrefix();
    void apostrophesAreOne_data();
    void apostrophesAreOne();
    void agreesWithReference();
    void longPatternStaysLinear();
    void globReadsTheSame_data();
    void globReadsTheSame();
};

// Each row holds a pattern, a text and whether the pattern should match the whole text; both
// matchers must give that answer (see matches()).
void TestLikePattern::matches_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    QTest::newRow("prefix") << "hou*" << "house" << true;
    QTest::newRow("prefix is the whole word") << "house*" << "house" << true;
    QTest::newRow("no star: whole word only") << "hou" << "house" << false;
    QTest::newRow("star in the middle") << "h*e" << "house" << true;
    QTest::newRow("star needs the ending") << "h*x" << "house" << false;
    // A run of stars acts as one star that may take no characters, so "h***e" still matches the
    // two letters "he".
    QTest::newRow("stars collapse") << "h***e" << "he" << true;
    QTest::newRow("question mark one char") << "h?use" << "house" << true;
    QTest::newRow("question mark not zero") << "ho?use" << "house" << false;
    // The emoji is two UTF-16 units in a QString, so this row passes only if "?" takes one whole
    // character and not one code unit.
    QTest::newRow("question mark takes an emoji") << "?!" << QString::fromUtf8("🥐!") << true;
    QTest::newRow("hash is a digit") << "#e" << "1e" << true;
    QTest::newRow("hash is not a letter") << "#e" << "ie" << false;
    QTest::newRow("class") << "[bc]at" << "cat" << true;
    QTest::newRow("class miss") << "[bc]at" << "rat" << false;
    QTest::newRow("range") << "[a-f]x" << "dx" << true;
    QTest::newRow("range miss") << "[a-f]x" << "gx" << false;
    QTest::newRow("negated class") << "[!bc]at" << "rat" << true;
    QTest::newRow("negated class miss") << "[!bc]at" << "bat" << false;
    QTest::newRow("dash at the end is literal") << "[a-]" << "-" << true;
    QTest::newRow("wildcards inside a class are literal") << "[*?#]" << "#" << true;
    // Empty brackets drop out of the pattern, so "a[]b" reads as "ab"; the literalPrefix row
    // "empty brackets vanish" gives the same result.
    QTest::newRow("empty brackets match nothing") << "a[]b" << "ab" << true;
    QTest::newRow("[!] is any one character") << "a[!]c" << "abc" << true;
    // A "[" with no closing "]" is a plain character, so the "*" after it is still a wildcard:
    // "a[b*" needs the text to begin with "a[b".
    QTest::newRow("lone bracket is literal") << "a[b*" << "a[bc" << true;
    QTest::newRow("lone bracket needs itself") << "a[b*" << "abc" << false;
    QTest::newRow("closing bracket alone is literal") << "a]*" << "a]" << true;
    QTest::newRow("double quote literal") << "\"a\"*" << "\"a\" b" << true;
    QTest::newRow("apostrophe literal") << "qu'*" << "qu'un" << true;
    QTest::newRow("percent and underscore are plain") << "a%_*" << "a%_" << true;
    // "%" is a plain character, so "a%*" needs a literal "%" after the "a".
    QTest::newRow("percent is not a wildcard") << "a%*" << "ab" << false;
    QTest::newRow("backslash is plain") << "a\\*" << "a\\b" << true;
    QTest::newRow("ascii case") << "HOU*" << "house" << true;
    QTest::newRow("accented case") << QString::fromUtf8("É*") << QString::fromUtf8("été") << true;
    // Case folds but accents stay, in both directions: "a" and "å" never match each other.
    QTest::newRow("accent significant") << "a*" << QString::fromUtf8("ål") << false;
    QTest::newRow("accent significant other way") << QString::fromUtf8("å*") << "al" << false;
    QTest::newRow("swedish case") << QString::fromUtf8("ÅL") << QString::fromUtf8("ål") << true;
    QTest::newRow("cyrillic case") << QString::fromUtf8("ПРИ*") << QString::fromUtf8("привет") << true;
    QTest::newRow("cyrillic yo case") << QString::fromUtf8("Ё*") << QString::fromUtf8("ёлка") << true;
    // "е" and "ё" stay distinct letters even though "Ё" folds to "ё" in the row above.
    QTest::newRow("cyrillic e is not yo") << QString::fromUtf8("е*") << QString::fromUtf8("ёлка") << false;
    QTest::newRow("class folds") << "[A-C]x" << "bX" << true;
    QTest::newRow("cyrillic range") << QString::fromUtf8("[А-Я]*") << QString::fromUtf8("дом") << true;
    // "?" takes the "ß" as one character, so folding must not turn it into two letters.
    QTest::newRow("german sharp s stays one letter") << QString::fromUtf8("stra?e") << QString::fromUtf8("Straße") << true;
    QTest::newRow("star alone matches empty") << "*" << "" << true;
    // With no star, the empty pattern matches only the empty text.
    QTest::newRow("empty pattern only empty") << "" << "a" << false;
    QTest::newRow("right to left text") << QString::fromUtf8("שלום*") << QString::fromUtf8("שלום עולם") << true;
    // A tab in the pattern is plain and matches only a tab, not a space.
    QTest::newRow("control character plain") << QStringLiteral("a\tb*") << "a b" << false;
}

void TestLikePattern::matches()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(LikePattern(pattern).matches(text), expected);
    QCOMPARE(reference::like(pattern, text), expected); // the reference reads the rules the same way
}

// Each row gives the folded literal start of the pattern and whether the pattern is that start
// plus one final star and nothing else.
void TestLikePattern::literalPrefix_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("plain");

    QTest::newRow("word") << "Hou*" << "hou" << true;
    QTest::newRow("up to a question mark") << "ho?se*" << "ho" << false;
    QTest::newRow("up to a class") << "b[ae]d*" << "b" << false;
    QTest::newRow("a lone bracket is part of it") << "a[b*" << "a[b" << true;
    // A leading star leaves no literal start; "*x*" is not plain because of its second wildcard.
    QTest::newRow("leading wildcard") << "*x*" << "" << false;
    QTest::newRow("empty box") << "*" << "" << true;
    QTest::newRow("cyrillic folded") << QString::fromUtf8("ДОМ*") << QString::fromUtf8("дом") << true;
    // Empty brackets vanish here too, so the prefix runs on through them to "ab".
    QTest::newRow("empty brackets vanish") << "a[]b*" << "ab" << true;
}

void TestLikePattern::literalPrefix()
{
    QFETCH(QString, pattern);
    QFETCH(QString, prefix);
    QFETCH(bool, plain);
    const LikePattern p(pattern);
    QCOMPARE(p.literalPrefix(), prefix);
    QCOMPARE(p.isPlainPrefix(), plain);
}

// The French is set with ’ and learners type ': either finds the other,
// through the pattern, the folded key and the GLOB the search hands SQLite.
void TestLikePattern::apostrophesAreOne_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    QTest::newRow("typed ' finds ’") << "l'h*" << QString::fromUtf8("l’hôtel") << true;
    QTest::newRow("typed ’ finds '") << QString::fromUtf8("o’clock") << "o'clock" << true;
    QTest::newRow("in a class") << "s[']il*" << QString::fromUtf8("s’il vous plaît") << true;
    QTest::newRow("’ in a class") << QString::fromUtf8("s[’]il*") << "s'il" << true;
    // Leaving out ' in a negated class also leaves out ’, so "d’accord" is refused.
    QTest::newRow("negated class leaves both out") << "d[!']*" << QString::fromUtf8("d’accord") << false;
    // The range from ‘ to ” holds ’, and since ' counts as the same character it matches too.
    QTest::newRow("a range holding ’") << QString::fromUtf8("l[‘-”]*") << "l'eau" << true;
    // A range that holds only ASCII ' (space to "(") still matches ’ in the text.
    QTest::newRow("a range holding only '") << "l[ -(]*" << QString::fromUtf8("l’eau") << true;
    // This range ends just below ', so neither kind of apostrophe is in it.
    QTest::newRow("a range below both") << "l[ -&]*" << QString::fromUtf8("l’eau") << false;
    // Only ’ is merged with '; the opening quote ‘ stays a separate character.
    QTest::newRow("other quotes stay apart") << "l'*" << QString::fromUtf8("l‘eau") << false;
    QTest::newRow("the key has one kind") << "?" << QString::fromUtf8("’") << true;
}

void TestLikePattern::apostrophesAreOne()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, expected);
    const LikePattern p(pattern);
    QCOMPARE(p.matches(text), expected);
    QCOMPARE(reference::like(pattern, text), expected);
    // The folded key has no U+2019 at all, so one form of the apostrophe is all the GLOB ever
    // meets.
    QVERIFY(!lexicon::foldKey(text).contains(QChar(0x2019)));

    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, "SELECT ?1 GLOB ?2", -1, &st, nullptr), SQLITE_OK);
    const QByteArray key = lexicon::foldKey(text).toUtf8();
    const QByteArray glob = p.toFoldedGlob().toUtf8();
    // SQLITE_STATIC tells SQLite not to copy the bytes, so key and glob must stay alive until the
    // step below; they are locals that outlive it.
    sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 2, glob.constData(), int(glob.size()), SQLITE_STATIC);
    // SQLITE_ROW means the GLOB ran; column 0 holds 1 for a match and 0 for none.
    QCOMPARE(sqlite3_step(st), SQLITE_ROW);
    const bool viaGlob = sqlite3_column_int(st, 0) != 0;
    sqlite3_finalize(st);
    sqlite3_close(db);
    QVERIFY2(viaGlob == expected, glob.constData());
}

// Random patterns and texts over an alphabet that is mostly the tricky
// characters, so every rule meets every other one.
void TestLikePattern::agreesWithReference()
{
    const QString alphabet = QString::fromUtf8("aAbB-*?#[]!^\"'åÅдД1 z");
    // A fixed seed makes every run draw the same 200000 pairs, so a failure comes back on a rerun.
    QRandomGenerator rng(20240611);
    auto randomString = [&](int maxLength) {
        QString s;
        // bounded(maxLength + 1) gives a length from 0 to maxLength, so empty patterns and texts
        // are drawn too.
        const int n = int(rng.bounded(maxLength + 1));
        for (int i = 0; i < n; ++i)
            s += alphabet[int(rng.bounded(alphabet.size()))];
        return s;
    };
    for (int i = 0; i < 200000; ++i) {
        const QString pattern = randomString(7);
        const QString text = randomString(6);
        const bool got = LikePattern(pattern).matches(text);
        if (got != reference::like(pattern, text))
            QFAIL(qPrintable(QStringLiteral("pattern \"%1\" text \"%2\": got %3").arg(pattern, text).arg(got)));
    }
}

void TestLikePattern::longPatternStaysLinear()
{
    // A 100 KB paste of stars and letters against a long word: the matcher
    // must give its answer, not search every way of splitting the word.
    QString pattern;
    for (int i = 0; i < 50000; ++i)
        pattern += QStringLiteral("a*");
    // The pattern has 50000 letters "a", 50000 stars and a final "b".
    const LikePattern p(pattern + QLatin1Char('b'));
    // The word has no "b", so the answer is false; the check is that it comes back at all within
    // the test's time.
    QVERIFY(!p.matches(QString(200, QLatin1Char('a'))));
    // Stars take no characters, so the shortest match is 50000 + 1 = 50001 characters, far more
    // than the 200 given.
    QCOMPARE(p.minimumLength(), 50001);
}

// The search hands toFoldedGlob() to SQLite, whose set syntax gives "^" and
// "-" meanings of their own; it must match exactly what the pattern matches.
void TestLikePattern::globReadsTheSame_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    QTest::newRow("caret alone") << "[^]" << "^" << true;
    // Only "!" negates in the pattern, so "[^a]" holds just "^" and "a"; GLOB would read a leading
    // "^" as negation, so the folded GLOB has to write it some other way.
    QTest::newRow("caret first is plain") << "[^a]" << "b" << false;
    QTest::newRow("negated caret") << "[!^]" << "a" << true;
    // "^" to "a" is a range, and "_" lies between them in ASCII order.
    QTest::newRow("caret range") << "[^-a]" << "_" << true;
    QTest::newRow("dash alone") << "[-]" << "-" << true;
    QTest::newRow("negated dash") << "[!-]" << "-" << false;
    QTest::newRow("caret and dash") << "[-^]" << "-" << true;
    // A range may start at "-": "-" to "z" holds "b".
    QTest::newRow("range from dash") << "[--z]" << "b" << true;
    QTest::newRow("range to dash") << "[+--]" << "," << true;
    // Found by fuzz_likepattern (as "[\xFF\xFF-\0--f]" against "?"): with the
    // empty range z-a dropped, the range from "-" followed the x and SQLite
    // read "x--z" as x to "-", then "z".
    QTest::newRow("range from dash after a character") << "[xz-a--z]" << "b" << true;
    QTest::newRow("range from dash after a character, negated") << "[!xz-a--z]" << "b" << false;
    // Here "^-^" holds only "^", and the range "-" to "z" after it must still hold "m".
    QTest::newRow("range from dash after a caret range") << "[x^-^--z]" << "m" << true;
    QTest::newRow("wildcards inside a class") << "[*?[]" << "[" << true;
}

void TestLikePattern::globReadsTheSame()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, expected);
    const LikePattern p(pattern);
    QCOMPARE(p.matches(text), expected);

    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, "SELECT ?1 GLOB ?2", -1, &st, nullptr), SQLITE_OK);
    const QByteArray key = lexicon::foldKey(text).toUtf8();
    const QByteArray glob = p.toFoldedGlob().toUtf8();
    sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 2, glob.constData(), int(glob.size()), SQLITE_STATIC);
    // The result is only stored here; the checks come after finalize and close, so a failed check
    // cannot return with the statement and database still open.
    const bool stepped = sqlite3_step(st) == SQLITE_ROW;
    const bool viaGlob = stepped && sqlite3_column_int(st, 0) != 0;
    sqlite3_finalize(st);
    sqlite3_close(db);
    QVERIFY(stepped);
    QVERIFY2(viaGlob == expected, glob.constData());
}

// No GUI is needed: these tests use only strings and SQLite.
QTEST_GUILESS_MAIN(TestLikePattern)
#include "tst_likepattern.moc"
