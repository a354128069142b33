#include "narrator/speechtags.h"

namespace narrator {
namespace {

// Reads a quoted part starting at text[pos] == '"'. Returns the part and moves
// pos past the closing quote; a doubled quote inside is one quote of the text,
// so a phrase that quotes something is said and shown whole. An unclosed quote
// takes everything up to the end of the tag (the dictionary sends
// "\map="word\" that way).
QString readQuoted(const QString& tag, qsizetype& pos)
{
    ++pos; // opening quote
    QString part;
    for (;;) {
        const qsizetype close = tag.indexOf(QLatin1Char('"'), pos);
        if (close < 0) {
            part += tag.mid(pos);
            pos = tag.size();
            return part;
        }
        part += tag.mid(pos, close - pos);
        pos = close + 1;
        if (pos < tag.size() && tag.at(pos) == QLatin1Char('"')) {
            part += QLatin1Char('"');
            ++pos;
            continue;
        }
        return part;
    }
}

// Numbers in tags are small positive integers; anything else is ignored rather
// than guessed at, so a typo never makes the voice race or crawl.
std::optional<int> readNumber(const QString& value, int low, int high)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

void applyMap(const QString& body, SpeechText& out)
{
    // body is what follows "map=": "spoken"="shown", or a bare/unquoted text.
    qsizetype pos = 0;
    QString spoken;
    QString shown;
    bool haveShown = false;
    if (body.startsWith(QLatin1Char('"'))) {
        spoken = readQuoted(body, pos);
        if (pos < body.size() && body.at(pos) == QLatin1Char('=')) {
            ++pos;
            if (pos < body.size() && body.at(pos) == QLatin1Char('"'))
                shown = readQuoted(body, pos);
            else
                shown = body.mid(pos);
            haveShown = true;
        }
    } else {
        spoken = body;
    }
    out.spoken += spoken;
    out.shown += haveShown ? shown : spoken;
}

void applyTag(const QString& tag, SpeechText& out)
{
    const qsizetype eq = tag.indexOf(QLatin1Char('='));
    const QString name = (eq < 0 ? tag : tag.left(eq)).trimmed().toLower();
    const QString value = eq < 0 ? QString() : tag.mid(eq + 1);
    if (name == QLatin1String("spd")) {
        if (value.trimmed().isEmpty())
            out.speedWpm.reset();
        else if (auto n = readNumber(value, 1, 1000))
            out.speedWpm = n;
    } else if (name == QLatin1String("pit")) {
        if (value.trimmed().isEmpty())
            out.pitchHz.reset();
        else if (auto n = readNumber(value, 1, 1000))
            out.pitchHz = n;
    } else if (name == QLatin1String("map")) {
        applyMap(value, out);
    }
    // Other tags of the old engines (\emp\, \chr=...\) carry nothing we can use.
}

// A tag whose closing backslash is missing ("\spd=70 Bonjour"): keep the number
// that starts it and say the rest, so the phrase is not lost.
void applyUnclosedTag(const QString& tag, SpeechText& out)
{
    const qsizetype eq = tag.indexOf(QLatin1Char('='));
    const QString name = eq < 0 ? QString() : tag.left(eq).trimmed().toLower();
    QString rest = tag;
    if (name == QLatin1String("spd") || name == QLatin1String("pit")) {
        qsizetype end = eq + 1;
        while (end < tag.size() && tag.at(end).isDigit())
            ++end;
        applyTag(tag.left(end), out);
        rest = tag.mid(end);
    }
    out.spoken += rest;
    out.shown += rest;
}

// Finds the backslash that ends a tag starting after `from`. Inside a quoted part
// a backslash is text, so that a map can hold one; an unclosed quote ends the tag
// at the last backslash of the text (or the end of the text).
qsizetype findTagEnd(const QString& text, qsizetype from)
{
    bool inQuote = false;
    qsizetype lastBackslash = -1;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            inQuote = !inQuote;
        else if (c == QLatin1Char('\\')) {
            if (!inQuote)
                return i;
            lastBackslash = i;
        }
    }
    return inQuote && lastBackslash >= 0 ? lastBackslash : text.size();
}

} // namespace

SpeechText parseSpeechTags(const QString& tagged)
{
    SpeechText out;
    qsizetype pos = 0;
    while (pos < tagged.size()) {
        const qsizetype open = tagged.indexOf(QLatin1Char('\\'), pos);
        if (open < 0) {
            const QString rest = tagged.mid(pos);
            out.spoken += rest;
            out.shown += rest;
            break;
        }
        const QString plain = tagged.mid(pos, open - pos);
        out.spoken += plain;
        out.shown += plain;
        const qsizetype close = findTagEnd(tagged, open + 1);
        const QString tag = tagged.mid(open + 1, close - open - 1);
        if (close >= tagged.size() && !tag.trimmed().startsWith(QLatin1String("map"), Qt::CaseInsensitive))
            applyUnclosedTag(tag, out);
        else
            applyTag(tag, out);
        pos = close + 1;
    }
    out.spoken = out.spoken.simplified();
    out.shown = out.shown.simplified();
    return out;
}

} // namespace narrator
