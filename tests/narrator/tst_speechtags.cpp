#include "narrator/speechtags.h"

#include <QRandomGenerator>
#include <QTest>

using narrator::parseSpeechTags;

class TestSpeechTags : public QObject {
    Q_OBJECT
private slots:
    void parses_data();
    void parses();
    void anyTextEndsWithoutLosingPlainWords();
};

void TestSpeechTags::parses_data()
{
    QTest::addColumn<QString>("tagged");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("speed"); // -1: no speed asked for
    QTest::addColumn<int>("pitch"); // -1: no pitch asked for

    // The forms the windows send.
    QTest::newRow("lesson phrase")
        << R"(\spd=110\\pit=74\\map="bon-JOOR"="Bonjour"\)" << "bon-JOOR" << "Bonjour" << 110 << 74;
    QTest::newRow("empty speed keeps the narrator's own")
        << R"(\spd=\\pit=74\\map="a"="b"\)" << "a" << "b" << -1 << 74;
    QTest::newRow("repeat without pitch")
        << R"(\spd=50\\map="say"="show"\)" << "say" << "show" << 50 << -1;
    QTest::newRow("dictionary: unclosed map still says the word")
        << R"(\spd=70\\pit=74\\map="maison\)" << "maison" << "maison" << 70 << 74;
    QTest::newRow("dictionary: unclosed map with no word")
        << R"(\spd=70\\pit=74\\map="\)" << "" << "" << 70 << 74;
    QTest::newRow("plain text") << "Bonjour, comment allez-vous ?" << "Bonjour, comment allez-vous ?"
                                << "Bonjour, comment allez-vous ?" << -1 << -1;
    QTest::newRow("text around tags") << R"(Un \map="deux"="2"\ trois)" << "Un deux trois" << "Un 2 trois" << -1 << -1;
    QTest::newRow("accents and apostrophes survive")
        << QString::fromUtf8(R"(\map="Où est l'hôtel ?"="Où est l'hôtel ?"\)")
        << QString::fromUtf8("Où est l'hôtel ?") << QString::fromUtf8("Où est l'hôtel ?") << -1 << -1;
    QTest::newRow("backslash inside quotes is text")
        << R"(\map="a\b"="c"\)" << R"(a\b)" << "c" << -1 << -1;
    QTest::newRow("tag names ignore case") << R"(\Spd=90\\PIT=80\x)" << "x" << "x" << 90 << 80;

    // Malformed: keep what can be recovered.
    QTest::newRow("speed not a number is ignored") << R"(\spd=fast\Salut)" << "Salut" << "Salut" << -1 << -1;
    QTest::newRow("negative speed is ignored") << R"(\spd=-5\Salut)" << "Salut" << "Salut" << -1 << -1;
    QTest::newRow("unclosed speed tag keeps the number and the words")
        << R"(\spd=70 Bonjour)" << "Bonjour" << "Bonjour" << 70 << -1;
    QTest::newRow("unknown tag is dropped") << R"(\emp\Attention)" << "Attention" << "Attention" << -1 << -1;
    QTest::newRow("unclosed unknown tag is said") << R"(a \b c)" << "a b c" << "a b c" << -1 << -1;
    QTest::newRow("map without quotes") << R"(\map=chat\)" << "chat" << "chat" << -1 << -1;
    QTest::newRow("map with unquoted shown part") << R"(\map="shah"=chat\)" << "shah" << "chat" << -1 << -1;
    QTest::newRow("map with unclosed shown part") << R"(\map="shah"="chat\)" << "shah" << "chat" << -1 << -1;
    QTest::newRow("lone backslash") << R"(\)" << "" << "" << -1 << -1;
    QTest::newRow("only backslashes") << R"(\\\\\)" << "" << "" << -1 << -1;
    QTest::newRow("stray quote in plain text") << R"(il dit "oui)" << R"(il dit "oui)" << R"(il dit "oui)" << -1 << -1;
    QTest::newRow("empty") << "" << "" << "" << -1 << -1;
    QTest::newRow("later speed wins") << R"(\spd=50\\spd=200\x)" << "x" << "x" << 200 << -1;
}

void TestSpeechTags::parses()
{
    QFETCH(QString, tagged);
    QFETCH(QString, spoken);
    QFETCH(QString, shown);
    QFETCH(int, speed);
    QFETCH(int, pitch);
    const auto r = parseSpeechTags(tagged);
    QCOMPARE(r.spoken, spoken);
    QCOMPARE(r.shown, shown);
    QCOMPARE(r.speedWpm.value_or(-1), speed);
    QCOMPARE(r.pitchHz.value_or(-1), pitch);
}

void TestSpeechTags::anyTextEndsWithoutLosingPlainWords()
{
    // Random mixes of the grammar's characters: the parser must always end,
    // and a text without backslashes must come through whole.
    QRandomGenerator random(20261213);
    const QString alphabet = QStringLiteral("\\\"=spdmapit0123456789 aé");
    for (int round = 0; round < 20000; ++round) {
        QString text;
        const int length = int(random.bounded(40));
        for (int i = 0; i < length; ++i)
            text += alphabet.at(int(random.bounded(int(alphabet.size()))));
        const auto r = parseSpeechTags(text);
        QVERIFY(r.spoken.size() <= text.size());
        if (!text.contains(QLatin1Char('\\')))
            QCOMPARE(r.spoken, text.simplified());
    }
}

QTEST_GUILESS_MAIN(TestSpeechTags)
#include "tst_speechtags.moc"
