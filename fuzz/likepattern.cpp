// The dictionary pattern against a text: input is "pattern\ntext". Three
// readings must agree: LikePattern itself, the naive reference reading of the
// rules (small inputs only, it is exponential), and SQLite's GLOB run with
// toFoldedGlob() against the folded key, which is what the dictionary search
// actually does.
#include "fuzzcheck.h"
#include "lexicon/likepattern.h"
#include "tests/lexicon/referencematcher.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

// "SELECT key GLOB glob", prepared once for the whole run.
std::optional<bool> sqliteGlob(const QByteArray& key, const QByteArray& glob)
{
    static sqlite3_stmt* statement = [] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT ?1 GLOB ?2", -1, &st, nullptr);
        return st;
    }();
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, glob.constData(), int(glob.size()), SQLITE_STATIC);
    if (sqlite3_step(statement) != SQLITE_ROW)
        return std::nullopt; // a pattern too long for SQLite; the search caps the length before this
    const bool result = sqlite3_column_int(statement, 0) != 0;
    sqlite3_reset(statement);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\n');
    const QString patternText = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
    const QString text = split < 0 ? QString() : QString::fromUtf8(bytes.mid(split + 1));

    const lexicon::LikePattern pattern(patternText);
    const bool matched = pattern.matches(text);
    const QString key = lexicon::foldKey(text);
    PM_FUZZ_CHECK(pattern.matchesFolded(lexicon::foldedCodePoints(text)) == matched);

    if (matched) {
        PM_FUZZ_CHECK(key.startsWith(pattern.literalPrefix()));
        PM_FUZZ_CHECK(qsizetype(lexicon::foldedCodePoints(text).size()) >= pattern.minimumLength());
    }
    if (pattern.isPlainPrefix())
        PM_FUZZ_CHECK(matched == key.startsWith(pattern.literalPrefix()));

    const std::u32string patternCps = reference::cps(patternText);
    const std::u32string textCps = reference::cps(text);
    if (patternCps.size() <= 12 && textCps.size() <= 16 && std::count(patternCps.begin(), patternCps.end(), U'*') <= 4)
        PM_FUZZ_CHECK(reference::like(patternText, text) == matched);

    // Keys never hold U+0000 (and SQLite would end the text there). A pattern
    // with no elements matches only the empty text and has the empty GLOB,
    // which reads as "nothing"; the search always ends its pattern with "*".
    if (!key.contains(QChar(0)) && !pattern.elements().empty()) {
        const QString glob = pattern.toFoldedGlob();
        if (glob.isEmpty()) {
            PM_FUZZ_CHECK(!matched);
        } else if (const auto viaSqlite = sqliteGlob(key.toUtf8(), glob.toUtf8())) {
            PM_FUZZ_CHECK(*viaSqlite == matched);
        }
    }
    return 0;
}
