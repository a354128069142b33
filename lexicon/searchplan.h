#pragma once
// From what the learner typed to the dictionary query. The typed text never
// becomes SQL: it is read as a LikePattern and reaches SQLite only as bound
// values, namely the index range of its literal beginning and, where the
// range alone does not decide, the pattern as a GLOB over the folded key.
#include "lexicon/lexiconcolumns.h"

#include <QString>
#include <QStringList>

namespace lexicon {

// The statement as the window shows it in `txtRecord`: the fixed beginning of
// the interface language, then "<text>*" in double quotes. For display only.
QString displayStatement(int interfaceLanguage, const QString& text);

struct SearchPlan {
    enum class Kind {
        IndexRange, // a literal beginning: a range of the key index
        Scan,       // starts with a wildcard: the whole key index, in order
        NoMatch,    // nothing can match; the query returns no rows at once
    };
    Kind kind = Kind::NoMatch;
    QString select;         // with ? placeholders
    QStringList parameters; // their values, in order
};

// The prefix search for `text` (what the learner typed; "*" is added).
SearchPlan planSearch(Column column, const QString& text);

// The smallest string above every string that begins with `prefix`, in
// SQLite's binary (code point) order; empty when there is none.
QString prefixUpperBound(const QString& prefix);

} // namespace lexicon
