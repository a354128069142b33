#include "catalogue/catalogue.h"

namespace catalogue {

std::optional<Language> languageOfCode(int code)
{
    for (Language language : kLanguages)
        if (codeOf(language) == code)
            return language;
    return std::nullopt;
}

Language languageOrEnglish(int code)
{
    return languageOfCode(code).value_or(Language::English);
}

QLocale localeOf(Language language)
{
    switch (language) {
    case Language::English: return QLocale(QLocale::English, QLocale::UnitedKingdom);
    case Language::Swedish: return QLocale(QLocale::Swedish, QLocale::Sweden);
    case Language::Finnish: return QLocale(QLocale::Finnish, QLocale::Finland);
    case Language::German: return QLocale(QLocale::German, QLocale::Germany);
    case Language::Russian: return QLocale(QLocale::Russian, QLocale::Russia);
    case Language::Spanish: return QLocale(QLocale::Spanish, QLocale::Spain);
    }
    return QLocale(QLocale::English, QLocale::UnitedKingdom);
}

const LanguageTexts& textsOf(Language language)
{
    switch (language) {
    case Language::English: return englishTexts();
    case Language::Swedish: return swedishTexts();
    case Language::Finnish: return finnishTexts();
    case Language::German: return germanTexts();
    case Language::Russian: return russianTexts();
    case Language::Spanish: return spanishTexts();
    }
    return englishTexts();
}

const LanguageTexts* textsOfCode(int code)
{
    const std::optional<Language> language = languageOfCode(code);
    return language ? &textsOf(*language) : nullptr;
}

const LanguageTexts& textsOrEnglish(int code)
{
    return textsOf(languageOrEnglish(code));
}

} // namespace catalogue
