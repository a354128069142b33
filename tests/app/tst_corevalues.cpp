// The widget-free rules of the shell: shared values, routing, the string table.
#include "app/lessonrouting.h"
#include "app/module1.h"
#include "app/sharedvalue.h"
#include "app/twips.h"
#include "resources/stringtable.h"

#include <QtTest>

// Q_DECLARE_METATYPE lets SharedValue and LessonWindow serve as QTest data columns and be read
// back with QFETCH; without it addColumn<SharedValue> and addColumn<LessonWindow> would not
// compile.
Q_DECLARE_METATYPE(SharedValue)
Q_DECLARE_METATYPE(LessonWindow)

class CoreValues : public QObject {
    Q_OBJECT
private slots:
    // Each slot ending in _data fills a table, and QtTest runs the slot of the same name once for
    // each row of it.
    void emptyRuleComparesAsZeroAndEmptyText_data();
    void emptyRuleComparesAsZeroAndEmptyText();
    void formatWithZero();
    void menuRouting_data();
    void menuRouting();
    void startActionRouting();
    void recentLessonNumber_data();
    void recentLessonNumber();
    void tablesServeTheirLanguages_data();
    void tablesServeTheirLanguages();
    void lessonCaptions_data();
    void lessonCaptions();
    void missingStringsAreMissing();
    void twipsFollowTheScreenDpi();
    void systemLocaleMapsToTable_data();
    void systemLocaleMapsToTable();
};

// Each row pairs one SharedValue with an int and a QString, and the two bool columns say what ==
// must give against each, so one row shows both the numeric and the text view of the same value.
void CoreValues::emptyRuleComparesAsZeroAndEmptyText_data()
{
    QTest::addColumn<SharedValue>("value");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("equalsNumber");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("equalsText");

    // A default-constructed SharedValue is the empty value: it equals both the number 0 and an
    // empty QString.
    QTest::newRow("empty vs 0 and \"\"") << SharedValue() << 0 << true << QString() << true;
    // Against the number 150 the empty value behaves as zero, so it is unequal; against the text
    // "0" it is still empty text, so it is unequal too, even though it equals the number 0 in the
    // row above.
    QTest::newRow("empty vs 150") << SharedValue() << 150 << false << QString("0") << false;
    QTest::newRow("number vs number") << SharedValue(110) << 110 << true << QString("110") << true;
    // Text is read as a number when compared with an int, so "110" equals 110.
    QTest::newRow("text 110 vs number") << SharedValue("110") << 110 << true << QString("110") << true;
    QTest::newRow("text 110 vs 150") << SharedValue("110") << 150 << false << QString("150") << false;
    // Blanks around digits are ignored when the text is read as a number, so " 38 " equals 38, but
    // the text comparison is exact, so " 38 " does not equal "38".
    QTest::newRow("text with blanks") << SharedValue(" 38 ") << 38 << true << QString("38") << false;
    // Text that cannot be read as a number does not turn into zero: "abc" is unequal to 0 but
    // equal to the text "abc".
    QTest::newRow("text that is no number") << SharedValue("abc") << 0 << false << QString("abc") << true;
    // SharedValue("") is not the empty value: unlike SharedValue() it does not equal 0, yet it
    // still equals an empty QString as text.
    QTest::newRow("empty text is not empty value") << SharedValue("") << 0 << false << QString() << true;
    QTest::newRow("number 1 vs text 1") << SharedValue(1) << 1 << true << QString("1") << true;
}

void CoreValues::emptyRuleComparesAsZeroAndEmptyText()
{
    QFETCH(SharedValue, value);
    QFETCH(int, number);
    QFETCH(bool, equalsNumber);
    QFETCH(QString, text);
    QFETCH(bool, equalsText);
    QCOMPARE(value == number, equalsNumber);
    QCOMPARE(value == text, equalsText);
}

// formatted0 gives the value as text, with the empty value shown as "0" rather than as empty text.
void CoreValues::formatWithZero()
{
    QCOMPARE(SharedValue(7).formatted0(), QString("7"));
    QCOMPARE(SharedValue("11").formatted0(), QString("11"));
    QCOMPARE(SharedValue().formatted0(), QString("0"));
}

// routeFromMenu chooses a lesson window from the language code and the lesson number: lesson 1
// goes to Lektion1 and later lessons to Lektion2, except with 150, where lesson 1 goes to
// RusLektion1 and later lessons to Lektion3. An empty or unknown code such as 999 takes the
// non-150 path.
void CoreValues::menuRouting_data()
{
    QTest::addColumn<SharedValue>("language");
    QTest::addColumn<int>("lesson");
    QTest::addColumn<LessonWindow>("window");
    QTest::newRow("no language, lesson 1") << SharedValue() << 1 << LessonWindow::Lektion1;
    QTest::newRow("no language, lesson 2") << SharedValue() << 2 << LessonWindow::Lektion2;
    // A language code held as text routes like the number, and lesson 38 still goes to Lektion2.
    QTest::newRow("English text, lesson 38") << SharedValue("110") << 38 << LessonWindow::Lektion2;
    QTest::newRow("Swedish, lesson 1") << SharedValue(120) << 1 << LessonWindow::Lektion1;
    QTest::newRow("Russian, lesson 1") << SharedValue(150) << 1 << LessonWindow::RusLektion1;
    QTest::newRow("Russian, lesson 36") << SharedValue(150) << 36 << LessonWindow::Lektion3;
    // "150" as text takes the same path as the number 150, so lesson 2 reaches Lektion3.
    QTest::newRow("Russian as text, lesson 2") << SharedValue("150") << 2 << LessonWindow::Lektion3;
    QTest::newRow("unknown code, lesson 5") << SharedValue(999) << 5 << LessonWindow::Lektion2;
}

void CoreValues::menuRouting()
{
    QFETCH(SharedValue, language);
    QFETCH(int, lesson);
    QFETCH(LessonWindow, window);
    QCOMPARE(routeFromMenu(language, lesson), window);
}

void CoreValues::startActionRouting()
{
    // Lesson 1 opens the alphabet window in every language, Russian included.
    QCOMPARE(routeStartAction(SharedValue(150), SharedValue(1)), LessonWindow::Lektion1);
    QCOMPARE(routeStartAction(SharedValue("110"), SharedValue("1")), LessonWindow::Lektion1);
    // Here the lesson is a SharedValue too, so the text "11" routes like 11 and reaches Lektion3
    // for 150.
    QCOMPARE(routeStartAction(SharedValue(150), SharedValue("11")), LessonWindow::Lektion3);
    // With 160, lesson 38 takes the non-150 path and goes to Lektion2.
    QCOMPARE(routeStartAction(SharedValue(160), SharedValue(38)), LessonWindow::Lektion2);
    // routeContents separates 150 alone, giving RusContents; the empty value gets the ordinary
    // Contents window.
    QCOMPARE(routeContents(SharedValue(150)), ContentsWindow::RusContents);
    QCOMPARE(routeContents(SharedValue()), ContentsWindow::Contents);
}

// recentLessonNumber turns the saved lesson text into the lesson to reopen. 1 to 38 pass through
// unchanged and larger numbers are cut down to 38, while empty, non-numeric, zero, negative or
// overflowing text falls back to lesson 2.
void CoreValues::recentLessonNumber_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<int>("lesson");
    QTest::newRow("none") << "" << 2;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("11") << "11" << 11;
    QTest::newRow("38") << "38" << 38;
    // 39 and 45 are cut down to 38 rather than falling back to 2.
    QTest::newRow("39") << "39" << 38;
    QTest::newRow("45") << "45" << 38;
    QTest::newRow("damaged text") << "elva" << 2;
    QTest::newRow("zero") << "0" << 2;
    QTest::newRow("negative") << "-4" << 2;
    // Twenty digits do not fit in an int, so this text counts as unreadable and gives 2, not the
    // 38 that 39 and 45 give.
    QTest::newRow("huge") << "99999999999999999999" << 2;
}

void CoreValues::recentLessonNumber()
{
    QFETCH(QString, saved);
    QFETCH(int, lesson);
    // The :: reaches the free function; inside the class the slot of the same name would hide it.
    QCOMPARE(::recentLessonNumber(saved), lesson);
}

// LoadResString(lcid, id) returns an optional. The rows show that regional lcids read their
// language's table (2055 and 3079 German, 2058 and 11274 Spanish), that 1027 is served the Spanish
// text, and that 1036, which has no table, falls back to English.
void CoreValues::tablesServeTheirLanguages_data()
{
    QTest::addColumn<int>("lcid");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("en file") << 1033 << 1000 << "File";
    QTest::newRow("sv file") << 1053 << 1000 << "&Arkiv";
    QTest::newRow("sv open") << 1053 << 1001 << "Öppna Lektion 1-10";
    QTest::newRow("fi end") << 1035 << 1006 << "Lopetus";
    QTest::newRow("de-CH is German") << 2055 << 1005 << "&Sprachwahl";
    QTest::newRow("de-AT is German") << 3079 << 1000 << "&Menü";
    QTest::newRow("es-MX is Spanish") << 2058 << 1002 << "Abrir lección 11--20";
    QTest::newRow("es-AR is Spanish") << 11274 << 2050 << "Indice";
    QTest::newRow("Catalan is Spanish") << 1027 << 1015 << "Asistencia  de la gramática";
    QTest::newRow("ru file") << 1049 << 1000 << "&Файл";
    QTest::newRow("ru open") << 1049 << 1004 << "Откпыте урок  31-38";
    // Id 3000 holds the code page as text: "1252" in the English table and "1251" in the Russian
    // one.
    QTest::newRow("en code page") << 1033 << 3000 << "1252";
    QTest::newRow("ru code page") << 1049 << 3000 << "1251";
    // Id 20 holds a font name only in the Swedish and Russian tables; missingStringsAreMissing
    // checks that English has none.
    QTest::newRow("sv font") << 1053 << 20 << "ER Univers 1251";
    QTest::newRow("ru font") << 1049 << 20 << "Lucida Sans Unicode";
    // Item 2034 is Russian text even in the English table, and the Russian table holds a longer
    // form.
    QTest::newRow("ruski item en") << 1033 << 2034 << "Русский";
    QTest::newRow("ruski item ru") << 1049 << 2034 << "Русский язык";
    QTest::newRow("unknown lcid falls back to English") << 1036 << 1014 << "Help";
}

void CoreValues::tablesServeTheirLanguages()
{
    QFETCH(int, lcid);
    QFETCH(int, id);
    QFETCH(QString, text);
    // value_or puts "<missing>" in place of an absent string, so a failure prints a readable value
    // instead of an empty optional.
    QCOMPARE(StringTable::LoadResString(lcid, id).value_or("<missing>"), text);
}

// Lesson captions take two id ranges: lessons 1 to 10 are 1017 to 1026 and lessons 11 to 38 are
// 2001 to 2028. For example, lesson 9 is 1017 + 8 = 1025 and lesson 38 is 2001 + 27 = 2028. The
// texts keep their exact blanks: two before a single digit in most tables and one in Finnish and
// Russian.
void CoreValues::lessonCaptions_data()
{
    QTest::addColumn<int>("lcid");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("en 1") << 1033 << 1017 << "Lesson  1";
    QTest::newRow("en 10") << 1033 << 1026 << "Lesson 10";
    QTest::newRow("en 11") << 1033 << 2001 << "Lesson 11";
    QTest::newRow("en 38") << 1033 << 2028 << "Lesson 38";
    // The trailing blank belongs to the stored caption, so the comparison keeps it.
    QTest::newRow("sv 2 ends with a blank") << 1053 << 1018 << "Lektion  2 ";
    QTest::newRow("sv 3") << 1053 << 1019 << "Lektion  3";
    QTest::newRow("fi 1 one blank") << 1035 << 1017 << "Oppitunti 1";
    QTest::newRow("de 9") << 1031 << 1025 << "Lektion  9";
    QTest::newRow("es 9 ends with a blank") << 3082 << 1025 << "Lección  9 ";
    QTest::newRow("es 8") << 3082 << 1024 << "Lección  8";
    QTest::newRow("ru 1 one blank") << 1049 << 1017 << "Урок 1";
    QTest::newRow("ru 38") << 1049 << 2028 << "Урок 38";
}

void CoreValues::lessonCaptions()
{
    QFETCH(int, lcid);
    QFETCH(int, id);
    QFETCH(QString, text);
    QCOMPARE(StringTable::LoadResString(lcid, id).value_or("<missing>"), text);
}

// An absent id gives an empty optional rather than an empty string, so ! tests for absence.
void CoreValues::missingStringsAreMissing()
{
    QVERIFY(!StringTable::LoadResString(1033, 20));   // only sv and ru name a font
    QVERIFY(!StringTable::LoadResString(1049, 21));   // no table has string 21
    // 1027 lies just past lesson 10's id 1026, and 2029 just past lesson 38's id 2028.
    QVERIFY(!StringTable::LoadResString(1033, 1027)); // between the lesson ranges
    QVERIFY(!StringTable::LoadResString(1033, 2029));
}

// twipsToPixels scales by dpi / 1440, since 1440 twips make an inch. 1440 at 96 gives 96, 8300 *
// 96 / 1440 = 553.33 comes out as 553, 8300 * 144 / 1440 = 830, and 375 * 192 / 1440 = 50.
void CoreValues::twipsFollowTheScreenDpi()
{
    QCOMPARE(twipsToPixels(1440, 96), 96);
    QCOMPARE(twipsToPixels(8300, 96), 553); // 15 twips a pixel
    QCOMPARE(twipsToPixels(8300, 144), 830);
    QCOMPARE(twipsToPixels(375, 192), 50);
}

// lcidForLocale maps a QLocale to a table's lcid. German and Spanish regions keep their own lcids,
// English and Swedish regions collapse to 1033 and 1053, and fr_FR, which has no table, maps to
// 1033 like the C locale.
void CoreValues::systemLocaleMapsToTable_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("lcid");
    QTest::newRow("en_US") << "en_US" << 1033;
    QTest::newRow("en_GB") << "en_GB" << 1033;
    QTest::newRow("sv_SE") << "sv_SE" << 1053;
    QTest::newRow("sv_FI") << "sv_FI" << 1053;
    QTest::newRow("fi_FI") << "fi_FI" << 1035;
    QTest::newRow("de_DE") << "de_DE" << 1031;
    QTest::newRow("de_CH") << "de_CH" << 2055;
    QTest::newRow("de_AT") << "de_AT" << 3079;
    QTest::newRow("es_ES") << "es_ES" << 3082;
    QTest::newRow("es_MX") << "es_MX" << 2058;
    QTest::newRow("es_AR") << "es_AR" << 11274;
    QTest::newRow("ca_ES") << "ca_ES" << 1027;
    QTest::newRow("ru_RU") << "ru_RU" << 1049;
    QTest::newRow("fr_FR has no table") << "fr_FR" << 1033;
    QTest::newRow("C") << "C" << 1033;
}

void CoreValues::systemLocaleMapsToTable()
{
    QFETCH(QString, locale);
    QFETCH(int, lcid);
    QCOMPARE(StringTable::lcidForLocale(QLocale(locale)), lcid);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so nothing in this file may need
// widgets.
QTEST_GUILESS_MAIN(CoreValues)
#include "tst_corevalues.moc"
