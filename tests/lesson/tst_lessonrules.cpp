// The lesson windows' and start page's widget-free rules.
#include "contents/contentstitles.h"
#include "lesson/lessonrules.h"
#include "narrator/speechtags.h"
#include "start/cp1251.h"

#include <QtTest>
#include <iconv.h>

// Checks the lesson rules without widgets: CP1251 decoding, speech tags, speed classes,
// saved-speed handling and the caption and title tables.
class LessonRules : public QObject {
    Q_OBJECT
private slots:
    void cp1251MatchesIconvForEveryByte();
    void cp1251RoundTripsRussian();
    void cp1251StopsAt500Characters();
    void speechTags_data();
    void speechTags();
    void speedClasses_data();
    void speedClasses();
    void savedSpeedPlacesTheSlider_data();
    void savedSpeedPlacesTheSlider();
    void handEditedSpeedNeverReachesTheTag_data();
    void handEditedSpeedNeverReachesTheTag();
    void quotesInAPhraseAreSaidAndShown();
    void captionsPerLanguage();
    void contentsTitles();
};

void LessonRules::cp1251MatchesIconvForEveryByte()
{
    // iconv serves as the reference decoder for all 256 CP1251 bytes.
    iconv_t cd = iconv_open("UTF-16LE", "CP1251");
    QVERIFY(cd != iconv_t(-1));
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char16_t out[4] = {};
        char* inp = &in;
        char* outp = reinterpret_cast<char*>(out);
        size_t inLeft = 1, outLeft = sizeof out;
        // A byte iconv cannot convert is expected as U+FFFD from both decoders.
        const bool defined = iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1);
        const char16_t expected = defined ? out[0] : char16_t(0xFFFD); // 0x98 has no character
        QCOMPARE(int(cp1251ToUnicode(static_cast<unsigned char>(b))), int(expected));
        // DecodeCp1251 takes a string whose characters carry the byte values and must agree with
        // the per-byte function.
        QCOMPARE(DecodeCp1251(QString(QChar(char16_t(b)))), QString(QChar(expected)));
    }
    iconv_close(cd);
}

void LessonRules::cp1251RoundTripsRussian()
{
    const QString russian = QStringLiteral("Добро пожаловать в русский для туристов с Женей. Ёё №");
    // Encoding yields only characters below 256, one byte value each, and decoding restores the
    // text.
    const QString stored = EncodeCp1251(russian);
    for (QChar c : stored)
        QVERIFY(c.unicode() < 256);
    QCOMPARE(DecodeCp1251(stored), russian);
    // Only the low byte of each character counts.
    QCOMPARE(DecodeCp1251(QString(QChar(char16_t(0x1C0)))), QStringLiteral("А"));
}

void LessonRules::cp1251StopsAt500Characters()
{
    // Input is cut to its first 500 characters; an empty string decodes to an empty string.
    QCOMPARE(DecodeCp1251(QString(600, QChar(0xE0))).size(), 500);
    QCOMPARE(DecodeCp1251(QString()), QString());
}

void LessonRules::speechTags_data()
{
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("pitch");
    QTest::addColumn<QString>("tag");
    QTest::newRow("lesson speed") << "110" << "74" << R"(\spd=110\\pit=74\\map="bonjour"="Bonjour !"\)";
    QTest::newRow("empty speed stays empty") << "" << "74" << R"(\spd=\\pit=74\\map="bonjour"="Bonjour !"\)";
    QTest::newRow("alphabet repeat has no pitch") << "50" << "" << R"(\spd=50\\map="bonjour"="Bonjour !"\)";
}

void LessonRules::speechTags()
{
    QFETCH(QString, speed);
    QFETCH(QString, pitch);
    QFETCH(QString, tag);
    QCOMPARE(speechTag(speed, pitch, "bonjour", "Bonjour !"), tag);
}

void LessonRules::speedClasses_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("speed");
    // Class bounds: 50–69 give 50, 70–89 give 90, 90–109 give 110, 110–139 give 140, 140–179 give
    // 180, 180–199 give empty, and 200 gives 200.
    for (auto [v, s] : std::initializer_list<std::pair<int, const char*>>{
             {50, "50"}, {69, "50"}, {70, "90"}, {89, "90"}, {90, "110"}, {109, "110"},
             {110, "140"}, {139, "140"}, {140, "180"}, {150, "180"}, {179, "180"}, {180, ""},
             {199, ""}, {200, "200"}})
        QTest::newRow(qPrintable(QString::number(v))) << v << QString(s);
}

void LessonRules::speedClasses()
{
    QFETCH(int, value);
    QFETCH(QString, speed);
    QCOMPARE(speedClass(value), speed);
}

void LessonRules::savedSpeedPlacesTheSlider_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<int>("position"); // -1: the slider stays where it is
    // The second argument, 150, is the top of the slider range. A saved 180 lies above it, and
    // non-integer text such as nan, inf or 90.5 places nothing.
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("90") << "90" << 90;
    QTest::newRow("50") << "50" << 50;
    QTest::newRow("180 is above the range") << "180" << -1;
    QTest::newRow("damaged") << "fast" << -1;
    QTest::newRow("nan") << "nan" << -1;
    QTest::newRow("inf") << "inf" << -1;
    QTest::newRow("fraction") << "90.5" << -1;
}

void LessonRules::savedSpeedPlacesTheSlider()
{
    QFETCH(QString, saved);
    QFETCH(int, position);
    // value_or(-1) turns "no position" into the -1 the table uses.
    QCOMPARE(sliderPositionForSpeed(saved, 150).value_or(-1), position);
}

void LessonRules::handEditedSpeedNeverReachesTheTag_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("used");
    QTest::newRow("a class") << "140" << "140";
    QTest::newRow("empty") << "" << "";
    // Only an exact speed class survives. A saved value carrying extra tag text, a sign or an
    // out-of-range number becomes empty, so it cannot add tags to the speech.
    QTest::newRow("tags") << "90\\vol=0\\" << "";
    QTest::newRow("nan") << "nan" << "";
    QTest::newRow("too fast") << "900" << "";
    QTest::newRow("sign") << "+90" << "";
}

void LessonRules::handEditedSpeedNeverReachesTheTag()
{
    QFETCH(QString, saved);
    QFETCH(QString, used);
    QCOMPARE(usableSpeed(saved), used);
}

void LessonRules::quotesInAPhraseAreSaidAndShown()
{
    // The voice and the balloon get the whole phrase, quotes included, and
    // nothing after the quote turns into a tag.
    const QString shown = QStringLiteral("Le panneau dit \"Sortie\" ici.");
    // The phrase is used for both the spoken and the shown part of the tag, then parsed back.
    const narrator::SpeechText t = narrator::parseSpeechTags(speechTag("90", "74", shown, shown));
    QCOMPARE(t.shown, shown);
    QCOMPARE(t.spoken, shown);
    QCOMPARE(t.speedWpm.value_or(0), 90);
}

void LessonRules::captionsPerLanguage()
{
    QCOMPARE(QString::fromUtf8(lessonCaptions(120)->end), QString("Sluta lektionen"));
    QCOMPARE(QString::fromUtf8(lessonCaptions(140)->back), QString("Züruck"));
    QCOMPARE(QString::fromUtf8(lessonCaptions(130)->nativeField), QString("FinnishText"));
    QCOMPARE(QString::fromUtf8(lessonCaptions(160)->lessonWord), QString("Lección "));
    // Russian has no entry in the lesson caption table, and code 0 has none in the alphabet table.
    QVERIFY(!lessonCaptions(150)); // the Russian window has its own
    QCOMPARE(QString::fromUtf8(alphabetCaptions(150)->next), QString("Следыющий"));
    QCOMPARE(QString::fromUtf8(alphabetCaptions(160)->end), QString("Concluir la lección"));
    QVERIFY(!alphabetCaptions(0));
}

void LessonRules::contentsTitles()
{
    // Titles are compared verbatim, double and trailing spaces included. There is none for Russian
    // or for rows past 38.
    QCOMPARE(contentsTitle(110, 1).value(), QString("Lesson  1. French pronunciation"));
    QCOMPARE(contentsTitle(140, 3).value(), QString("Lektion  2. Ziffer-Kardinalzahlen  "));
    QCOMPARE(contentsTitle(130, 11).value(), QString("Oppitunti 11. Junalla"));
    QCOMPARE(contentsTitle(160, 38).value(), QString("Lección 38. Adjetivos comúnes"));
    QVERIFY(!contentsTitle(150, 5));
    QVERIFY(!contentsTitle(110, 39));
    QCOMPARE(contentsCaption(120).value(), QString("Innehållsförtecning"));
    QCOMPARE(contentsDesignCaption(4), QString("Label4"));
    // Design captions follow the "Label" plus number pattern for some rows; row 5 has none.
    QCOMPARE(contentsDesignCaption(5), QString());
}

QTEST_GUILESS_MAIN(LessonRules)
#include "tst_lessonrules.moc"
