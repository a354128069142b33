#pragma once
// The program's texts by interface language. Each language keeps all of its
// texts in one file (english.cpp, swedish.cpp, …); the windows ask for them by
// the language, and the interface-language codes of the settings (110 … 160)
// are turned into a language once, here.
#include "app/course.h"

#include <QLocale>
#include <QString>

#include <array>
#include <optional>

namespace catalogue {

enum class Language { English, Swedish, Finnish, German, Russian, Spanish };

inline constexpr std::array<Language, 6> kLanguages = {Language::English, Language::Swedish, Language::Finnish,
                                                       Language::German,  Language::Russian, Language::Spanish};

// The interface-language code the settings keep: 110 English … 160 Spanish.
constexpr int codeOf(Language language)
{
    switch (language) {
    case Language::English: return 110;
    case Language::Swedish: return 120;
    case Language::Finnish: return 130;
    case Language::German: return 140;
    case Language::Russian: return 150;
    case Language::Spanish: return 160;
    }
    return 110;
}

// Nothing for a code that names none of the six.
std::optional<Language> languageOfCode(int code);
// English for a code that names none of the six.
Language languageOrEnglish(int code);

// How numbers and dates are written for a learner of the language.
QLocale localeOf(Language language);

} // namespace catalogue

// The lesson window's captions (lessons 2 to 38). The Russian lesson window
// keeps its captions its own way, so Russian has none here.
struct LessonCaptions {
    const char* nativeField = nullptr; // the translation field bound to txtNative
    const char* back = nullptr;
    const char* next = nullptr;
    const char* repeat = nullptr;
    const char* last = nullptr;
    const char* end = nullptr;
    const char* nextLesson = nullptr;
    const char* dictionary = nullptr;
    const char* dictionaryTip = nullptr;
    const char* sliderTip = nullptr;
    const char* lessonWord = nullptr; // Label2: this word followed by the lesson number
};

// The alphabet window's captions (lesson 1).
struct AlphabetCaptions {
    const char* nativeField = nullptr;
    const char* back = nullptr;
    const char* next = nullptr;
    const char* repeat = nullptr;
    const char* last = nullptr;
    const char* end = nullptr;
    const char* nextLesson = nullptr;
    const char* title = nullptr;
};

namespace catalogue {

// The start page's texts for the language.
struct StartTexts {
    const char* welcome = nullptr;    // "&" marks the access letter
    const char* marker = nullptr;     // shown on the marker of the active language
    const char* recent = nullptr;     // caption of the recent-lesson command
    const char* nativeName = nullptr; // what a screen reader says for the flag
};

struct ContentsTexts {
    // The table of contents' window caption; none for Russian, whose table
    // is a window of its own.
    const char* caption = nullptr;
    std::array<const char*, kLessonCount> titles{};
};

// What the learner is told when a lesson cannot be printed.
struct PrintTexts {
    const char* title = nullptr;
    const char* noReport = nullptr;
    const char* noDatabase = nullptr;
    const char* nothing = nullptr;
    const char* noOutput = nullptr;
};

// The help books' introductory pages.
struct HelpPages {
    const char* userGuide = nullptr;
    const char* grammar = nullptr;
};

// What the learner is told when a file the program needs cannot be used
// (%1: the file).
struct FileProblemTexts {
    const char* courseFile = nullptr;
    const char* keyFile = nullptr;
    const char* dictionaryFile = nullptr;
    const char* checker = nullptr;
    const char* narrator = nullptr;
    const char* helpBook = nullptr;
    const char* picture = nullptr;
    const char* reportFile = nullptr;
    const char* settingsFile = nullptr;
};

// The dictionary window's texts.
struct DictionaryTexts {
    const char* column = nullptr;    // the dictionary's word column searched in this language
    const char* statement = nullptr; // the record source shown, before the typed pattern
    const char* label = nullptr;     // Label1
    const char* end = nullptr;
    const char* speak = nullptr;
    const char* accentVariants = nullptr; // above the words found when accents do not count
    // How many words were found: `number` is n written as the language
    // writes numbers; `more` says "more than n".
    QString (*wordCount)(const QString& number, int n, bool more) = nullptr;
};

struct LanguageTexts {
    Language language = Language::English;
    const char* translationField = nullptr; // the lessons' column in this language
    LessonCaptions lesson;
    AlphabetCaptions alphabet;
    StartTexts start;
    ContentsTexts contents;
    PrintTexts print;
    HelpPages help;
    FileProblemTexts fileProblems;
    DictionaryTexts dictionary;
};

const LanguageTexts& textsOf(Language language);
// Nullptr for a code that names none of the six.
const LanguageTexts* textsOfCode(int code);
// English texts for a code that names none of the six.
const LanguageTexts& textsOrEnglish(int code);

const LanguageTexts& englishTexts();
const LanguageTexts& swedishTexts();
const LanguageTexts& finnishTexts();
const LanguageTexts& germanTexts();
const LanguageTexts& russianTexts();
const LanguageTexts& spanishTexts();

} // namespace catalogue
