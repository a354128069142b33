/*
 * Turns a FreeDict dictionary in dictd form into cleaned word pairs. readFreeDict decompresses the
 * whole .dict.dz into memory with gunzip, then reads the index line by line, and each line's
 * base-64 offset and length pick one entry's text out of that buffer. parseFreeDictEntry splits
 * the entry into raw (headword, translation) pairs, and cleanWord reduces each side to a word or
 * short phrase. A pair is kept only when both sides clean to something non-empty. The regular
 * expressions are function-level statics, built once and shared by every call.
 */
#include "lexicon/freedict.h"

#include "lexicon/lexiconcolumns.h"

#include <QFile>
#include <QRegularExpression>

#include <zlib.h>

namespace lexicon {
namespace {

// Reads the whole file and inflates it in one pass; *out is appended to, not cleared, and after a
// failure it may already hold partial output.
bool gunzip(const QString& path, QByteArray* out, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray in = file.readAll();
    z_stream z{};
    // 16 + MAX_WBITS makes zlib expect a gzip header and trailer rather than a raw zlib stream.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
        *error = QStringLiteral("cannot start zlib");
        return false;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = uInt(in.size());
    char buffer[1 << 16];
    int rc = Z_OK;
    // Each round fills at most the 64 KiB buffer and appends what was written. The loop ends on
    // Z_STREAM_END, on any error, or on Z_BUF_ERROR when the input runs out before the stream
    // ends.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        out->append(buffer, qsizetype(sizeof buffer - z.avail_out));
    }
    inflateEnd(&z);
    // Only a stream that reached its end counts, so a truncated file stops with another code and
    // is reported as incomplete.
    if (rc != Z_STREAM_END) {
        *error = QStringLiteral("%1 is not a complete gzip file").arg(path);
        return false;
    }
    return true;
}

// dictd's index numbers: base 64, most significant digit first.
qint64 base64Number(QStringView s, bool* ok)
{
    static const QString digits =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    qint64 n = 0;
    *ok = !s.isEmpty() && s.size() < 10;
    // At most nine digits are accepted, which is 54 bits, so n cannot overflow; for example "BA"
    // gives 1 × 64 + 0 = 64. An unknown character makes ok false, though the loop still runs to
    // the end.
    for (QChar c : s) {
        const qsizetype d = digits.indexOf(c);
        if (d < 0)
            *ok = false;
        n = n * 64 + d;
    }
    return n;
}

QString headwordOf(const QString& line)
{
    // The pronunciation starts at " /" and the grammar at " <".
    qsizetype end = line.size();
    // The headword ends at whichever mark comes first: "house /haʊs/ <n>" gives "house", and a
    // line with neither mark is kept whole.
    for (const QLatin1String mark : {QLatin1String(" /"), QLatin1String(" <")}) {
        const qsizetype at = line.indexOf(mark);
        if (at >= 0)
            end = std::min(end, at);
    }
    return line.left(end);
}

bool isAffix(const QString& line)
{
    // Matches only inside an angle-bracketed grammar mark, so an affix entry yields no pairs.
    static const QRegularExpression affix(QStringLiteral("<[^>]*\\b(affix|prefix|suffix|infix)\\b"));
    return affix.match(line).hasMatch();
}

} // namespace

std::vector<WordPair> parseFreeDictEntry(const QString& entry)
{
    static const QRegularExpression senseNumber(QStringLiteral("^\\d+\\.\\s+"));
    std::vector<WordPair> pairs;
    // Empty lines are dropped, so lines[1] is the first non-empty line after the headword.
    const QStringList lines = entry.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty() || isAffix(lines.first()))
        return pairs;
    const QString headword = headwordOf(lines.first());
    // Place names the other language writes the same way teach nothing.
    static const QRegularExpression properName(QStringLiteral("<pn\\b"));
    const bool isProperName = properName.match(lines.first()).hasMatch();
    // Translations are the first line after the headword, or the line of each
    // numbered sense; the lines after them define the word and are skipped.
    const bool numbered = lines.size() > 1 && senseNumber.match(lines[1]).hasMatch();
    // When numbered, every line is scanned and only those starting with "N. " are used, without
    // that prefix. Otherwise only lines[1] is used, and the loop breaks at i == 2.
    for (int i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
        if (numbered) {
            const QRegularExpressionMatch m = senseNumber.match(line);
            if (!m.hasMatch())
                continue;
            line.remove(0, m.capturedLength());
        } else if (i > 1) {
            break;
        }
        // Each comma or semicolon starts another translation, trimmed but otherwise raw. A proper
        // name whose translation equals the headword adds no pair.
        for (const QString& part : line.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts)) {
            if (!(isProperName && part.trimmed() == headword))
                pairs.emplace_back(headword, part.trimmed());
        }
    }
    return pairs;
}

QString cleanWord(const QString& raw)
{
    // Removes notes one level deep: (..), [..], <..> and /../, each without the same bracket
    // inside. A nested or unbalanced bracket is left behind and rejects the word further down.
    static const QRegularExpression parens(QStringLiteral("\\([^()]*\\)|\\[[^\\[\\]]*\\]|<[^<>]*>|/[^/]*/"));
    static const QRegularExpression leadingNumber(QStringLiteral("^\\d+\\.\\s*"));
    // Homograph numbers ("actor 2") and the dots of a phrase fragment ("... ago").
    static const QRegularExpression trailingNumber(QStringLiteral("(?<=\\p{L})\\s+\\d{1,2}\\.?$"));
    static const QRegularExpression ellipsis(QStringLiteral("^(\\.\\.\\.|…)\\s*|\\s*(\\.\\.\\.|…)$"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QString w = raw;
    // Curly apostrophes and Unicode hyphens become their ASCII forms, and control or format
    // characters become spaces that the collapse below removes.
    for (QChar& c : w) {
        if (c == QChar(0x2019) || c == QChar(0x2018) || c == QChar(0x02BC))
            c = QLatin1Char('\'');
        else if (c == QChar(0x2010) || c == QChar(0x2011))
            c = QLatin1Char('-');
        else if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char(' ');
    }
    // Notes go first, so "1. word (note)" loses its note before its sense number. The
    // trailing-number rule needs a letter right before the spaces, so "actor 2" becomes "actor".
    w.remove(parens);
    w.remove(leadingNumber);
    w.remove(ellipsis);
    w.remove(trailingNumber);
    w = w.replace(spaces, QStringLiteral(" ")).trimmed();
    // Leftovers of markup or of a split list are not words.
    while (!w.isEmpty() && QStringLiteral(".:-").contains(w.back()))
        w.chop(1);
    // NFC gives composed and decomposed accents the same form, so equal words compare equal.
    w = w.trimmed().normalized(QString::NormalizationForm_C);
    // Any bracket, slash, brace, equals sign, bar or quote still left means markup survived the
    // removals above.
    if (w.isEmpty() || w.startsWith(QLatin1Char('-')) || w.contains(QRegularExpression(QStringLiteral("[()<>/\\[\\]{}=|\"]"))))
        return {};
    // Five or more spaces, that is six or more words, counts as too long.
    if (w.size() > kMaxWordLength || w.count(QLatin1Char(' ')) >= 5)
        return {}; // a definition, not a word or short phrase
    // A bare number or punctuation has no letter and is dropped.
    if (!std::any_of(w.begin(), w.end(), [](QChar c) { return c.isLetter(); }))
        return {};
    return w;
}

// The dictionary is decompressed before the index is opened, and *pairs is appended to, never
// cleared.
bool readFreeDict(const QString& indexPath, const QString& dictDzPath, std::vector<WordPair>* pairs, QString* error)
{
    QByteArray dict;
    if (!gunzip(dictDzPath, &dict, error))
        return false;
    QFile index(indexPath);
    if (!index.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1: %2").arg(indexPath, index.errorString());
        return false;
    }
    while (!index.atEnd()) {
        // Each index line is a headword, a base-64 offset and a base-64 length, separated by tabs;
        // any further fields are ignored.
        const QString line = QString::fromUtf8(index.readLine()).trimmed();
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Short lines and the entries about the database itself are skipped rather than treated as
        // errors.
        if (fields.size() < 3 || fields[0].startsWith(QLatin1String("00-database"))
            || fields[0].startsWith(QLatin1String("00database")))
            continue;
        bool okOffset = false, okLength = false;
        const qint64 offset = base64Number(fields[1], &okOffset);
        const qint64 length = base64Number(fields[2], &okLength);
        // The range must lie inside the decompressed text; an entry that does not is skipped
        // silently.
        if (!okOffset || !okLength || offset < 0 || length <= 0 || offset + length > dict.size())
            continue;
        const QString entry = QString::fromUtf8(dict.constData() + offset, qsizetype(length));
        for (const WordPair& p : parseFreeDictEntry(entry)) {
            // Both sides are cleaned, and the pair is kept only when neither comes out empty.
            WordPair clean{cleanWord(p.first), cleanWord(p.second)};
            if (!clean.first.isEmpty() && !clean.second.isEmpty())
                pairs->push_back(std::move(clean));
        }
    }
    return true;
}

} // namespace lexicon
