#include "lexicon/searchplan.h"

#include "lexicon/likepattern.h"

#include <QList>

namespace lexicon {

Column columnForLanguage(int interfaceLanguage)
{
    switch (interfaceLanguage) {
    case 120:
        return Swedish;
    case 130:
        return Suomi;
    case 140:
        return Deutch;
    case 150:
        return Russian;
    case 160:
        return Spain;
    default:
        return English;
    }
}

QString displayStatement(int interfaceLanguage, const QString& text)
{
    QString beginning;
    switch (interfaceLanguage) {
    case 120:
        beginning = QStringLiteral("SELECT Swedish, France FROM Lang  where Swedish Like");
        break;
    case 130:
        beginning = QStringLiteral("SELECT Suomi, France FROM Lang  where Suomi Like");
        break;
    case 140:
        beginning = QStringLiteral("SELECT Deutch, France FROM Lang  where Deutch Like");
        break;
    case 150:
        beginning = QStringLiteral("SELECT Russian,France FROM Lang  where Russian Like");
        break;
    case 160:
        beginning = QStringLiteral("SELECT Spain, France FROM Lang  where Spain Like");
        break;
    default:
        beginning = QStringLiteral("SELECT English, France FROM Lang  where English Like");
        break;
    }
    return beginning + QLatin1Char('"') + text + QStringLiteral("*\"");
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

SearchPlan planSearch(Column column, const QString& text)
{
    const QString word = kColumnNames[column];
    const QString key = keyColumnName(column);
    const QString selectList = QStringLiteral("SELECT %1, France FROM Lang").arg(word);
    // The key index holds (key, word, France), so this order is read straight
    // from it: no sorting, and the first rows arrive before the last are read.
    const QString order = QStringLiteral(" ORDER BY %1, %2, France").arg(key, word);

    const LikePattern pattern(text + QLatin1Char('*'));
    const QString glob = pattern.toFoldedGlob();
    SearchPlan plan;
    if (glob.isEmpty() || pattern.minimumLength() > kMaxWordLength) {
        plan.kind = SearchPlan::Kind::NoMatch;
        plan.select = selectList + QStringLiteral(" WHERE 0");
        return plan;
    }
    const QString prefix = pattern.literalPrefix();
    const QString upper = prefixUpperBound(prefix);
    QString where;
    if (prefix.isEmpty()) {
        plan.kind = SearchPlan::Kind::Scan;
        where = QStringLiteral(" WHERE %1 IS NOT NULL").arg(key);
    } else {
        plan.kind = SearchPlan::Kind::IndexRange;
        where = QStringLiteral(" WHERE %1 >= ?").arg(key);
        plan.parameters << prefix;
        if (!upper.isEmpty()) {
            where += QStringLiteral(" AND %1 < ?").arg(key);
            plan.parameters << upper;
        }
    }
    if (!pattern.isPlainPrefix() && glob != QLatin1String("*")) {
        where += QStringLiteral(" AND %1 GLOB ?").arg(key);
        plan.parameters << glob;
    }
    plan.select = selectList + where + order;
    return plan;
}

} // namespace lexicon
