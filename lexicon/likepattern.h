#pragma once
// The dictionary's search pattern: what the learner types, read with the
// wildcards travellers know from the old desktop databases.
//
//   *        any run of characters (also none)
//   ?        any one character
//   #        one digit 0-9
//   [abc]    one of a, b, c; [a-z] a range; [!abc] any one character but these
//   []       nothing at all (matches the empty string)
//   anything else, and a "[" that is never closed, stands for itself.
//
// Letter case never matters, for every script (simple Unicode case folding
// per code point); accents do ("a" does not match "å"). The typewriter
// apostrophe ' and the typographic one ’ (U+2019) are one character: the
// French is set with ’, learners type '. Patterns and texts are handled as
// code points, so "?" takes a whole emoji.
#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace lexicon {

// The search key of a word: each code point case-folded on its own (and ’
// made '), so the key has as many code points as the word.
std::u32string foldedCodePoints(const QString& text);
QString foldKey(const QString& text);

class LikePattern {
public:
    struct Range {
        char32_t first, last;
    };
    struct Element {
        enum Kind { Literal, AnyRun, AnyOne, Digit, Class } kind;
        char32_t ch = 0;            // Literal, folded
        bool negated = false;       // Class
        std::vector<Range> ranges;  // Class, folded; a single character is a range of one
    };

    explicit LikePattern(const QString& pattern);

    bool matches(const QString& text) const;
    // `folded` as foldedCodePoints() gives it.
    bool matchesFolded(std::u32string_view folded) const;

    const std::vector<Element>& elements() const { return m_elements; }

    // The folded literal characters before the first wildcard or class: every
    // match begins with them, which is what lets a search use the key index.
    QString literalPrefix() const;
    // The fewest characters a match can have.
    int minimumLength() const { return m_minimumLength; }
    // True when the pattern is a literal prefix followed by one "*" (or
    // nothing else): the index range alone then decides.
    bool isPlainPrefix() const;

    // The same pattern for SQLite's GLOB, which is case-sensitive and so is
    // run against the folded key. Empty when no key can match (a character a
    // key never holds, such as U+0000, is required).
    QString toFoldedGlob() const;

private:
    std::vector<Element> m_elements;
    int m_minimumLength = 0;
};

} // namespace lexicon
