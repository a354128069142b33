#pragma once
// The columns of the dictionary table `Lang` and which one each interface
// language searches.
#include <QString>

#include <array>

namespace lexicon {

enum Column { English, Swedish, Suomi, Deutch, Spain, Russian, France, ColumnCount };

inline const std::array<QString, ColumnCount> kColumnNames = {
    QStringLiteral("English"), QStringLiteral("Swedish"), QStringLiteral("Suomi"), QStringLiteral("Deutch"),
    QStringLiteral("Spain"),   QStringLiteral("Russian"), QStringLiteral("France")};

// The case-folded search key of a word column, with an index of its own.
inline QString keyColumnName(Column c)
{
    return kColumnNames[c] + QStringLiteral("Key");
}

// The learner's order of a word column (France included): see collation.h.
inline QString sortColumnName(Column c)
{
    return kColumnNames[c] + QStringLiteral("Sort");
}

// A word's place in its column's learner's order (1, 2, …), which numbers
// the rows of the trigram index, so that what it finds comes in that order.
inline QString rankColumnName(Column c)
{
    return kColumnNames[c] + QStringLiteral("Rank");
}

// The trigram index over a word column's key (an FTS5 table that holds no
// text, only which ranks have which three characters in a row), and the one
// over the key without accents, which finds the accent variants.
inline QString trigramTableName(Column c)
{
    return QStringLiteral("Lang") + kColumnNames[c] + QStringLiteral("Tri");
}
inline QString letterTrigramTableName(Column c)
{
    return QStringLiteral("Lang") + kColumnNames[c] + QStringLiteral("Letters");
}

// Keys longer than this are not stored (the build drops such cells), which
// lets a search that needs more characters give its empty answer at once.
inline constexpr int kMaxWordLength = 80;

} // namespace lexicon
