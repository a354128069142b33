#pragma once
// Word pairs from the FreeDict dictionaries that Debian installs for dictd
// (/usr/share/dictd/freedict-xxx-yyy.index and .dict.dz).
//
// An entry reads
//     headword /IPA/ <pos, gender>
//     translation, translation            (or numbered senses "1. …")
//     a definition in the source language (optional, after each sense)
// and yields one pair per translation, cleaned to a word or short phrase.
#include <QString>

#include <utility>
#include <vector>

namespace lexicon {

using WordPair = std::pair<QString, QString>; // (headword, translation)

// The pairs of one entry's text, uncleaned but split.
std::vector<WordPair> parseFreeDictEntry(const QString& entry);

// A cell as the dictionary shows it: one word or short phrase without
// pronunciation, grammar marks, sense numbers, parenthesised notes or control
// characters; typographic apostrophes and hyphens as typed on a keyboard.
// Empty when nothing usable is left or it is too long to be a dictionary word.
QString cleanWord(const QString& raw);

// Every entry of a dictionary, cleaned; pairs with an empty side are dropped.
// False and *error when the files cannot be read.
bool readFreeDict(const QString& indexPath, const QString& dictDzPath, std::vector<WordPair>* pairs,
                  QString* error);

} // namespace lexicon
