// Every interface language has every text: a language file that leaves a
// text out would show an empty caption or message only when that window or
// failure comes up.
#include "catalogue/catalogue.h"

#include <QtTest>

using namespace catalogue;

Q_DECLARE_METATYPE(catalogue::Language)

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void everyTextIsThere_data()
    {
        QTest::addColumn<Language>("language");
        for (Language language : kLanguages)
            QTest::newRow(textsOf(language).translationField) << language;
    }

    void everyTextIsThere()
    {
        QFETCH(Language, language);
        const LanguageTexts& t = textsOf(language);
        QCOMPARE(t.language, language);
        QCOMPARE(textsOfCode(codeOf(language)), &t);
        auto present = [](const char* text) { return text && *text; };
        const bool russian = language == Language::Russian;
        // Russian keeps its lesson window's captions and its table of
        // contents' caption in windows of their own.
        QCOMPARE(present(t.lesson.back) && present(t.lesson.dictionaryTip) && present(t.lesson.lessonWord), !russian);
        QCOMPARE(present(t.contents.caption), !russian);
        for (const char* text : {t.translationField, t.alphabet.back, t.alphabet.next, t.alphabet.repeat,
                                 t.alphabet.last, t.alphabet.end, t.alphabet.nextLesson, t.alphabet.title,
                                 t.start.welcome, t.start.marker, t.start.recent, t.start.nativeName, t.print.title,
                                 t.print.noReport, t.print.noDatabase, t.print.nothing, t.print.noOutput,
                                 t.help.userGuide, t.help.grammar})
            QVERIFY(present(text));
        for (const char* title : t.contents.titles)
            QVERIFY(present(title));
        const FileProblemTexts& p = t.fileProblems;
        // Each message names the file it is about, except the key file's,
        // which has one name only.
        for (const char* text : {p.courseFile, p.dictionaryFile, p.checker, p.narrator, p.helpBook, p.picture,
                                 p.reportFile, p.settingsFile})
            QVERIFY2(present(text) && QByteArray(text).contains("%1"), text);
        QVERIFY(present(p.keyFile));
        const DictionaryTexts& d = t.dictionary;
        for (const char* text : {d.column, d.statement, d.label, d.end, d.speak, d.accentVariants})
            QVERIFY(present(text));
        QVERIFY(d.wordCount);
    }

    void codesOutsideTheSixNameNoLanguage()
    {
        for (int code : {0, 100, 115, 150 + 1, 170})
            QVERIFY(!textsOfCode(code));
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
