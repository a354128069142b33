#pragma once
// A deliberately naive reading of the dictionary's pattern rules, written
// apart from LikePattern: it interprets the raw pattern recursively, folding
// each character as it compares. Slow, small inputs only.
#include <QChar>
#include <QList>
#include <QString>

#include <string>

namespace reference {

// Case never counts, and ’ is read as '.
inline char32_t f(char32_t c)
{
    return c == U'\u2019' ? U'\'' : QChar::toCaseFolded(c);
}

// A range is of code points between its case-folded ends; an apostrophe of
// either kind is in it when either kind is.
inline bool rangeHas(char32_t first, char32_t last, char32_t c)
{
    const char32_t lo = QChar::toCaseFolded(first), hi = QChar::toCaseFolded(last);
    if (c == U'\'')
        return (lo <= U'\'' && U'\'' <= hi) || (lo <= U'\u2019' && U'\u2019' <= hi);
    return lo <= c && c <= hi;
}

inline bool classHas(const std::u32string& body, char32_t c)
{
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (i + 2 < body.size() && body[i + 1] == U'-') {
            if (rangeHas(body[i], body[i + 2], c))
                return true;
            i += 2;
        } else if (f(body[i]) == c) {
            return true;
        }
    }
    return false;
}

inline bool match(const std::u32string& p, std::size_t pi, const std::u32string& t, std::size_t ti)
{
    if (pi == p.size())
        return ti == t.size();
    const char32_t c = p[pi];
    if (c == U'*')
        return match(p, pi + 1, t, ti) || (ti < t.size() && match(p, pi, t, ti + 1));
    if (c == U'[') {
        const std::size_t close = p.find(U']', pi + 1);
        if (close != std::u32string::npos) {
            std::u32string body = p.substr(pi + 1, close - pi - 1);
            if (body.empty())
                return match(p, close + 1, t, ti);
            if (ti == t.size())
                return false;
            const bool negated = body[0] == U'!';
            if (negated)
                body.erase(0, 1);
            return classHas(body, f(t[ti])) != negated && match(p, close + 1, t, ti + 1);
        }
    }
    if (ti == t.size())
        return false;
    const char32_t x = f(t[ti]);
    bool one = false;
    if (c == U'?')
        one = true;
    else if (c == U'#')
        one = x >= U'0' && x <= U'9';
    else
        one = f(c) == x;
    return one && match(p, pi + 1, t, ti + 1);
}

inline std::u32string cps(const QString& s)
{
    const QList<uint> u = s.toUcs4();
    return std::u32string(u.begin(), u.end());
}

inline bool like(const QString& pattern, const QString& text)
{
    return match(cps(pattern), 0, cps(text), 0);
}

} // namespace reference
