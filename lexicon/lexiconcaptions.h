#pragma once
// What the dictionary window says, and how, and which column it searches, in
// each interface language. The texts themselves are in the catalogue.
#include "lexicon/lexiconcolumns.h"

#include <QString>

namespace lexicon {

struct WindowCaptions {
    QString label;   // Label1
    QString end;     // cmdEnd
    QString speak;   // Command1
    bool russian;    // txtOr2 instead of txtOrt, and the Cyrillic font
};

// 110 … 160; an unknown or empty code gets the English design.
WindowCaptions captionsFor(int interfaceLanguage);

// How many words the search found, beside the box: "12 words", or "more
// than 5,000 words" when the count stopped (`complete` false) after `rows`;
// the number said is then a round one below what was counted.
QString countCaption(int interfaceLanguage, int rows, bool complete);

// Above the words that the pattern would find if accents did not count,
// shown when it finds nothing itself.
QString accentVariantsCaption(int interfaceLanguage);

// The column searched for an interface-language code (110 … 160); English
// for a code the program does not know (the window then still works).
Column columnForLanguage(int interfaceLanguage);

// The statement as the window shows it in `txtRecord`: the fixed beginning of
// the interface language, then "<text>*" in double quotes. For display only.
QString displayStatement(int interfaceLanguage, const QString& text);

// The font family of the Russian design.
inline const QString kCyrillicFont = QStringLiteral("ER Univers 1251");

// What "Speak" sends the narrator: the French word at speed 70, pitch 74,
// in the short \map form the narrator reads as "say and show this word".
QString speakTag(const QString& french);

} // namespace lexicon
