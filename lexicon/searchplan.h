#pragma once
// From what the learner typed to the dictionary query. The typed text never
// becomes SQL: it is read as a LikePattern and reaches SQLite only as bound
// values. An index only narrows the candidates: the index range of the
// literal beginning, or the rows the trigram index holds for the literal runs
// after a wildcard. The pattern itself, as a GLOB over the folded key,
// decides every row. Rows come in the learner's order (collation.h).
#include "lexicon/lexiconcolumns.h"

#include <QString>
#include <QStringList>

namespace lexicon {

struct SearchPlan {
    enum class Kind {
        IndexRange, // a literal beginning: a range of the sort index, read in order
        Trigram,    // a literal run of three or more after a wildcard: the trigram index
        Scan,       // starts with a wildcard and has no such run: the whole sort index
        NoMatch,    // nothing can match; the query returns no rows at once
    };
    Kind kind = Kind::NoMatch;
    QString select;         // the word and its French, with ? placeholders
    QString countSelect;    // one row per match, unordered; the same placeholders
    QStringList parameters; // their values, in order
};

// The prefix search for `text` (what the learner typed; "*" is added).
SearchPlan planSearch(Column column, const QString& text);

// The words the same pattern finds when accents are not told apart (and
// only those: the window offers them when the search itself found nothing,
// so each of them differs from the pattern by its accents alone).
SearchPlan planAccentVariants(Column column, const QString& text);

// What to type to find `word` itself: its wildcard characters (* ? # [)
// put in brackets, where they stand for themselves.
QString typedForWord(const QString& word);

// The smallest string above every string that begins with `prefix`, in
// SQLite's binary (code point) order; empty when there is none.
QString prefixUpperBound(const QString& prefix);

} // namespace lexicon
