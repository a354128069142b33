#include "lexicon/likepattern.h"

#include <QChar>
#include <QList>

#include <algorithm>

namespace lexicon {
namespace {

// One character of a key or a pattern as the search compares it.
char32_t fold(char32_t c)
{
    return c == U'\u2019' ? U'\'' : QChar::toCaseFolded(c);
}

} // namespace

std::u32string foldedCodePoints(const QString& text)
{
    // toUcs4 turns a lone surrogate into U+FFFD, so any typed text has a key.
    const QList<uint> ucs4 = text.toUcs4();
    std::u32string out;
    out.reserve(std::size_t(ucs4.size()));
    for (uint c : ucs4)
        out.push_back(fold(char32_t(c)));
    return out;
}

QString foldKey(const QString& text)
{
    const std::u32string folded = foldedCodePoints(text);
    return QString::fromUcs4(folded.data(), qsizetype(folded.size()));
}

namespace {

using Element = LikePattern::Element;
using Range = LikePattern::Range;

// The inside of a bracket expression, "!" already taken off.
std::vector<Range> parseClass(std::u32string_view body)
{
    std::vector<Range> ranges;
    for (std::size_t i = 0; i < body.size(); ++i) {
        // A "-" between two characters makes a range; at either end it is itself.
        if (i + 2 < body.size() && body[i + 1] == U'-') {
            // Ends are case-folded only: a range is of code points. One that
            // holds ’ holds ', since a key has ' in its place.
            const Range r{QChar::toCaseFolded(body[i]), QChar::toCaseFolded(body[i + 2])};
            ranges.push_back(r);
            if (r.first <= U'\u2019' && U'\u2019' <= r.last)
                ranges.push_back({U'\'', U'\''});
            i += 2;
        } else {
            ranges.push_back({fold(body[i]), fold(body[i])});
        }
    }
    return ranges;
}

bool inClass(const Element& e, char32_t c)
{
    const bool found = std::any_of(e.ranges.begin(), e.ranges.end(),
                                   [c](const Range& r) { return c >= r.first && c <= r.last; });
    return found != e.negated;
}

bool matchesOne(const Element& e, char32_t c)
{
    switch (e.kind) {
    case Element::Literal:
        return e.ch == c;
    case Element::AnyOne:
        return true;
    case Element::Digit:
        return c >= U'0' && c <= U'9';
    case Element::Class:
        return inClass(e, c);
    case Element::AnyRun:
        break;
    }
    return false;
}

void appendCodePoint(QString& out, char32_t c)
{
    out += QString::fromUcs4(&c, 1);
}

} // namespace

LikePattern::LikePattern(const QString& pattern)
{
    const QList<uint> raw = pattern.toUcs4();
    const std::u32string cps(raw.begin(), raw.end());
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const char32_t c = cps[i];
        Element e{Element::Literal, 0, false, {}};
        if (c == U'*') {
            if (!m_elements.empty() && m_elements.back().kind == Element::AnyRun)
                continue; // "**" is "*"
            e.kind = Element::AnyRun;
        } else if (c == U'?') {
            e.kind = Element::AnyOne;
        } else if (c == U'#') {
            e.kind = Element::Digit;
        } else if (c == U'[' && cps.find(U']', i + 1) != std::u32string::npos) {
            const std::size_t close = cps.find(U']', i + 1);
            std::u32string_view body(cps.data() + i + 1, close - i - 1);
            i = close;
            if (body.empty())
                continue; // "[]" stands for no character at all
            e.kind = Element::Class;
            if (body.front() == U'!') {
                e.negated = true;
                body.remove_prefix(1);
            }
            e.ranges = parseClass(body);
        } else {
            e.ch = fold(c);
        }
        m_elements.push_back(std::move(e));
    }
    m_minimumLength = int(std::count_if(m_elements.begin(), m_elements.end(),
                                        [](const Element& e) { return e.kind != Element::AnyRun; }));
}

bool LikePattern::matches(const QString& text) const
{
    return matchesFolded(foldedCodePoints(text));
}

bool LikePattern::matchesFolded(std::u32string_view text) const
{
    // Every element but "*" takes exactly one character, so going back to the
    // last "*" and letting it take one more is enough: O(text x pattern).
    std::size_t p = 0, t = 0;
    std::size_t starP = std::u32string::npos, starT = 0;
    const std::size_t n = m_elements.size();
    while (t < text.size()) {
        if (p < n && m_elements[p].kind == Element::AnyRun) {
            starP = p++;
            starT = t;
        } else if (p < n && matchesOne(m_elements[p], text[t])) {
            ++p;
            ++t;
        } else if (starP != std::u32string::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < n && m_elements[p].kind == Element::AnyRun)
        ++p;
    return p == n;
}

QString LikePattern::literalPrefix() const
{
    QString prefix;
    for (const Element& e : m_elements) {
        if (e.kind != Element::Literal)
            break;
        appendCodePoint(prefix, e.ch);
    }
    return prefix;
}

bool LikePattern::isPlainPrefix() const
{
    const auto firstWild = std::find_if(m_elements.begin(), m_elements.end(),
                                        [](const Element& e) { return e.kind != Element::Literal; });
    if (firstWild == m_elements.end())
        return false; // no "*": the whole word must be the text
    return firstWild->kind == Element::AnyRun && firstWild + 1 == m_elements.end();
}

QString LikePattern::toFoldedGlob() const
{
    // Keys are cleaned text: they never hold U+0000, which SQLite would also
    // take for the end of the pattern. A pattern needing it matches nothing;
    // a class merely listing it loses nothing by dropping it.
    QString glob;
    for (const Element& e : m_elements) {
        switch (e.kind) {
        case Element::AnyRun:
            glob += QLatin1Char('*');
            break;
        case Element::AnyOne:
            glob += QLatin1Char('?');
            break;
        case Element::Digit:
            glob += QLatin1String("[0-9]");
            break;
        case Element::Literal:
            if (e.ch == 0)
                return {};
            if (e.ch == U'*' || e.ch == U'?' || e.ch == U'[') {
                glob += QLatin1Char('[');
                appendCodePoint(glob, e.ch);
                glob += QLatin1Char(']');
            } else {
                appendCodePoint(glob, e.ch);
            }
            break;
        case Element::Class: {
            // GLOB's set syntax reads "^" first as "not" and "-" between two
            // characters as a range, so plain "^" and "-" go where they are
            // plain: "^" after something else, "-" last (or first). A range
            // may not start with "-" either: after a single character, "x--z"
            // reads as the range x to "-" and a plain "z".
            QString items;
            bool caret = false, dash = false;
            for (Range r : e.ranges) {
                r.first = std::max<char32_t>(r.first, 1);
                if (r.first > r.last)
                    continue; // an empty range such as [z-a]
                if (r.first == U'^') {
                    caret = true;
                    if (r.last == U'^')
                        continue;
                    r.first = U'_'; // the code point after "^"
                }
                if (r.first == U'-') {
                    dash = true;
                    if (r.last == U'-')
                        continue;
                    r.first = U'.'; // the code point after "-"
                }
                appendCodePoint(items, r.first);
                if (r.last != r.first) {
                    items += QLatin1Char('-');
                    appendCodePoint(items, r.last);
                }
            }
            if (items.isEmpty() && !caret && !dash) {
                if (!e.negated)
                    return {}; // a set of nothing never matches
                glob += QLatin1Char('?');
                break;
            }
            if (!e.negated && items.isEmpty() && !dash) {
                glob += QLatin1Char('^'); // outside a set "^" is itself
                break;
            }
            if (!e.negated && items.isEmpty()) {
                items = caret ? QStringLiteral("-^") : QStringLiteral("-"); // "-" first is itself too
            } else {
                if (caret)
                    items += QLatin1Char('^');
                if (dash)
                    items += QLatin1Char('-');
            }
            glob += QLatin1Char('[');
            if (e.negated)
                glob += QLatin1Char('^');
            glob += items;
            glob += QLatin1Char(']');
            break;
        }
        }
    }
    return glob;
}

} // namespace lexicon
