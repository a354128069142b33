#include "lexicon/searchplan.h"

#include "lexicon/collation.h"
#include "lexicon/likepattern.h"

#include <QList>

namespace lexicon {

QString typedForWord(const QString& word)
{
    QString typed;
    for (const QChar c : word) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('['))
            typed += QLatin1Char('[') + c + QLatin1Char(']');
        else
            typed += c;
    }
    return typed;
}

QString prefixUpperBound(const QString& prefix)
{
    QList<uint> cps = prefix.toUcs4();
    while (!cps.isEmpty()) {
        uint last = cps.takeLast();
        if (last >= 0x10FFFF)
            continue; // nothing above it: raise the character before instead
        ++last;
        if (last >= 0xD800 && last <= 0xDFFF)
            last = 0xE000; // surrogates are not characters
        cps.append(last);
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(cps.constData()), cps.size());
    }
    return {};
}

namespace {

// The literal runs of three characters or more that follow a wildcard or a
// class, as one FTS5 query of every trigram they contain. Empty when there
// is no such run.
QString trigramQuery(const LikePattern& pattern)
{
    constexpr int kMostTrigrams = 12; // past a dozen, more only slow the lookup
    QStringList trigrams;
    std::u32string run;
    bool leading = true;
    auto takeRun = [&] {
        for (std::size_t i = 0; !leading && i + 3 <= run.size(); ++i) {
            const QString t = QString::fromUcs4(run.data() + i, 3);
            if (!trigrams.contains(t) && trigrams.size() < kMostTrigrams)
                trigrams << t;
        }
        run.clear();
        leading = false;
    };
    for (const LikePattern::Element& e : pattern.elements()) {
        if (e.kind == LikePattern::Element::Literal)
            run.push_back(e.ch);
        else
            takeRun();
    }
    takeRun();
    QStringList quoted;
    for (QString t : trigrams)
        quoted << QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return quoted.join(QStringLiteral(" AND "));
}

// `keyExpression` is the folded key (the search) or its letters without
// accents (the variants); `pattern` is read the same way.
SearchPlan plan(Column column, const LikePattern& pattern, const QString& keyExpression, bool lettersOnly)
{
    const QString word = kColumnNames[column];
    const QString sort = sortColumnName(column);
    const QString selectList = QStringLiteral("SELECT %1, France FROM Lang").arg(word);
    // The sort index holds (sort key, French sort key, key), so this order is
    // read straight from it: no sorting, and the first rows arrive before
    // the last are read.
    const QString order = QStringLiteral(" ORDER BY %1, %2").arg(sort, sortColumnName(France));

    const QString glob = pattern.toFoldedGlob();
    SearchPlan plan;
    if (glob.isEmpty() || pattern.minimumLength() > kMaxWordLength) {
        plan.kind = SearchPlan::Kind::NoMatch;
        plan.select = selectList + QStringLiteral(" WHERE 0");
        plan.countSelect = QStringLiteral("SELECT 1 WHERE 0");
        return plan;
    }
    const QString prefix = pattern.literalPrefix();
    const QString tri = trigramQuery(pattern);
    const QString globTerm = glob == QLatin1String("*") ? QString() : QStringLiteral(" AND %1 GLOB ?").arg(keyExpression);
    if (tri.isEmpty() || prefix.size() >= 3) {
        QString where;
        if (!prefix.isEmpty()) {
            // The sort key begins with the letters of the word, accents off.
            plan.kind = SearchPlan::Kind::IndexRange;
            const QString letters = lettersOnly ? prefix : accentFreeKey(prefix);
            where = QStringLiteral(" WHERE %1 >= ?").arg(sort);
            plan.parameters << letters;
            const QString upper = prefixUpperBound(letters);
            if (!upper.isEmpty()) {
                where += QStringLiteral(" AND %1 < ?").arg(sort);
                plan.parameters << upper;
            }
        } else {
            plan.kind = SearchPlan::Kind::Scan;
            where = QStringLiteral(" WHERE %1 IS NOT NULL").arg(sort);
        }
        where += globTerm;
        plan.select = selectList + where + order;
        plan.countSelect = QStringLiteral("SELECT 1 FROM Lang") + where;
    } else {
        // The trigram index gives ranks in ascending order, and the rank
        // index turns each into its row: the learner's order again, read
        // without sorting, the first page before the rest.
        plan.kind = SearchPlan::Kind::Trigram;
        const QString table = lettersOnly ? letterTrigramTableName(column) : trigramTableName(column);
        const QString from = QStringLiteral(" FROM %1 JOIN Lang ON %2 = %1.rowid WHERE %1 MATCH ?")
                                 .arg(table, rankColumnName(column));
        plan.select = QStringLiteral("SELECT %1, France").arg(word) + from + globTerm
                      + QStringLiteral(" ORDER BY %1.rowid").arg(table);
        plan.countSelect = QStringLiteral("SELECT 1") + from + globTerm;
        plan.parameters << tri;
    }
    if (!globTerm.isEmpty())
        plan.parameters << glob;
    return plan;
}

} // namespace

SearchPlan planSearch(Column column, const QString& text)
{
    return plan(column, LikePattern(text + QLatin1Char('*')), keyColumnName(column), false);
}

SearchPlan planAccentVariants(Column column, const QString& text)
{
    const QString letters = sortKeyLettersSql(sortColumnName(column));
    return plan(column, LikePattern(accentFreeKey(text) + QLatin1Char('*')), letters, true);
}

} // namespace lexicon
