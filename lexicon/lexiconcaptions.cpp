/*
 * Maps an interface-language code to the dictionary window's captions, count wording, searched
 * column and speech tag. Each text comes from the catalogue through textsOrEnglish, so an unknown
 * code gets the English texts.
 */
#include "lexicon/lexiconcaptions.h"

#include "catalogue/catalogue.h"

#include <algorithm>

namespace lexicon {

namespace {

// The largest of 1, 2, 5, 10, 20, 50 … below n (n > 1).
int roundBelow(int n)
{
    // For 7300, steps 1, 10, 100 and 1000 leave 5000 as the last product below 7300; for 2 it
    // stays 1. The long cast keeps step × m from overflowing.
    int round = 1;
    for (int step = 1; step < n; step *= 10)
        for (int m : {1, 2, 5})
            if (long(step) * m < n)
                round = step * m;
    return round;
}

} // namespace

WindowCaptions captionsFor(int interfaceLanguage)
{
    const catalogue::LanguageTexts& texts = catalogue::textsOrEnglish(interfaceLanguage);
    const catalogue::DictionaryTexts& d = texts.dictionary;
    return {QString::fromUtf8(d.label), QString::fromUtf8(d.end), QString::fromUtf8(d.speak),
            texts.language == catalogue::Language::Russian};
}

QString countCaption(int interfaceLanguage, int rows, bool complete)
{
    const catalogue::LanguageTexts& texts = catalogue::textsOrEnglish(interfaceLanguage);
    // A stopped count above 1 is rounded down and said as "more than", and a negative count is
    // said as 0.
    const bool more = !complete && rows > 1;
    const int n = more ? roundBelow(rows) : std::max(rows, 0);
    return texts.dictionary.wordCount(catalogue::localeOf(texts.language).toString(n), n, more);
}

QString accentVariantsCaption(int interfaceLanguage)
{
    return QString::fromUtf8(catalogue::textsOrEnglish(interfaceLanguage).dictionary.accentVariants);
}

Column columnForLanguage(int interfaceLanguage)
{
    const QString name = QString::fromUtf8(catalogue::textsOrEnglish(interfaceLanguage).dictionary.column);
    const auto at = std::find(kColumnNames.begin(), kColumnNames.end(), name);
    // A column name not found in kColumnNames falls back to English.
    return at == kColumnNames.end() ? English : Column(at - kColumnNames.begin());
}

QString displayStatement(int interfaceLanguage, const QString& text)
{
    return QString::fromUtf8(catalogue::textsOrEnglish(interfaceLanguage).dictionary.statement) + QLatin1Char('"') + text
           + QStringLiteral("*\"");
}

QString speakTag(const QString& french)
{
    return QStringLiteral("\\spd=70\\") + QStringLiteral("\\pit=74\\") + QStringLiteral("\\map=") + QLatin1Char('"')
           + french + QLatin1Char('\\');
}

} // namespace lexicon
