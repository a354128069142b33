// Keystroke to the rows of the grid: for a word typed letter by letter, the
// time from the changed text to the first batch of rows the grid reads (256,
// as the grid model fetches them), through the same plan and SQL as the
// window. Beside it, a plain scan: the same matcher over every key in memory.
// Sizes: the real LexikonFR.mdb, then synthetic lexicons built in the shipped
// layout. Also the resident memory that opening the real file adds.
#include "database/database.h"
#include "database/opendatabase.h"
#include "database/recordset.h"
#include "lexicon/lexicontable.h"
#include "lexicon/likepattern.h"
#include "lexicon/searchplan.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

using namespace lexicon;

namespace {

long rssKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

struct Stats {
    double median = 0, p99 = 0;
};

Stats stats(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    if (ms.empty())
        return {};
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, std::size_t(double(ms.size()) * 0.99))]};
}

// What one keystroke costs: plan, prepare, bind, and the grid's first batch.
double searchOnce(sqlite3* db, Column column, const QString& typed)
{
    QElapsedTimer t;
    t.start();
    const SearchPlan plan = planSearch(column, typed);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, plan.select.toUtf8().constData(), -1, &st, nullptr);
    for (int i = 0; i < plan.parameters.size(); ++i) {
        const QByteArray v = plan.parameters[i].toUtf8();
        sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    int rows = 0;
    while (rows < 256 && sqlite3_step(st) == SQLITE_ROW) {
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        ++rows;
    }
    sqlite3_finalize(st);
    return double(t.nsecsElapsed()) / 1e6;
}

double plainScanOnce(const std::vector<std::u32string>& keys, const QString& typed)
{
    QElapsedTimer t;
    t.start();
    const LikePattern p(typed + QLatin1Char('*'));
    int hits = 0;
    for (const std::u32string& k : keys)
        hits += p.matchesFolded(k) ? 1 : 0;
    volatile int sink = hits;
    (void)sink;
    return double(t.nsecsElapsed()) / 1e6;
}

void run(const char* label, sqlite3* db, Column column, const QStringList& words,
         const std::vector<std::u32string>& keys)
{
    // Type each sample word letter by letter; also the wildcard forms.
    std::vector<double> prefix, scan, wild;
    for (const QString& w : words)
        for (int n = 1; n <= w.size(); ++n)
            prefix.push_back(searchOnce(db, column, w.left(n)));
    for (int i = 0; i < std::min<int>(40, int(words.size())); ++i) {
        const QString& w = words[i];
        if (!keys.empty())
            scan.push_back(plainScanOnce(keys, w.left(3)));
        wild.push_back(searchOnce(db, column, QStringLiteral("*") + w.mid(1, 3)));
    }
    const Stats a = stats(prefix), b = stats(scan), c = stats(wild);
    std::printf("%-22s prefix search: median %7.3f ms  p99 %7.3f ms  (%zu keystrokes)\n", label, a.median, a.p99,
                prefix.size());
    std::printf("%-22s plain scan:    median %7.3f ms  p99 %7.3f ms\n", label, b.median, b.p99);
    std::printf("%-22s leading '*':   median %7.3f ms  p99 %7.3f ms\n", label, c.median, c.p99);
}

QString randomWord(QRandomGenerator& rng)
{
    static const QString letters = QString::fromUtf8("abcdefghijklmnopqrstuvwxyzåäöéèüß");
    QString w;
    const int n = 3 + int(rng.bounded(10));
    for (int i = 0; i < n; ++i)
        w += letters[int(rng.bounded(letters.size()))];
    if (rng.bounded(3) == 0)
        w[0] = w[0].toUpper();
    return w;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QList<int> sizes{1000000, 5000000};
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--sizes"));
    if (at >= 0 && at + 1 < args.size()) {
        sizes.clear();
        for (const QString& s : args[at + 1].split(QLatin1Char(',')))
            sizes << s.toInt();
    }

    // The real file, as the window opens it.
    const QString path = QStringLiteral(PARLOMUNDO_PROGRAM_DIR "/LexikonFR.mdb");
    qputenv("PARLOMUNDO_PROGRAM_DIR", PARLOMUNDO_PROGRAM_DIR);
    const long before = rssKiB();
    auto db = OpenDatabase(path, courseConnectString(QStringLiteral("LexikonFR.mdb")));
    if (!db) {
        std::fprintf(stderr, "bench_lexicon: %s\n", qPrintable(lastOpenDatabaseError()));
        return 1;
    }
    const long after = rssKiB();
    std::printf("real LexikonFR.mdb: resident memory added by opening it: %.1f MB\n", double(after - before) / 1024);

    // The real connection is the Database's own; the same file is also
    // deserialized here for the timing loop, which needs the raw handle.
    QStringList words;
    std::vector<std::u32string> keys;
    {
        auto rs = db->openRecordset(QStringLiteral("SELECT English FROM Lang WHERE English IS NOT NULL"));
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            const QString w = rs->field(QStringLiteral("English"));
            keys.push_back(foldedCodePoints(w));
            if (keys.size() % 97 == 0 && words.size() < 300)
                words << w;
        }
    }
    {
        LexiconTable real;
        auto rs = db->openRecordset(QStringLiteral("SELECT English, Swedish, Suomi, Deutch, Spain, Russian, France FROM Lang"));
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            LexiconRow row;
            for (int c = 0; c < ColumnCount; ++c)
                row[std::size_t(c)] = rs->field(kColumnNames[c]);
            real.addRow(row);
        }
        real.finish();
        char label[64];
        std::snprintf(label, sizeof label, "real (%d rows)", rs->RecordCount());
        run(label, real.db(), English, words, keys);
    }
    db.reset();

    QRandomGenerator rng(42);
    for (int size : sizes) {
        LexiconTable table;
        QStringList sample;
        std::vector<std::u32string> synthKeys;
        synthKeys.reserve(std::size_t(size));
        QElapsedTimer build;
        build.start();
        for (int i = 0; i < size; ++i) {
            LexiconRow row;
            row[English] = randomWord(rng);
            row[France] = randomWord(rng);
            synthKeys.push_back(foldedCodePoints(row[English]));
            if (i % 3001 == 0 && sample.size() < 300)
                sample << row[English];
            table.addRow(row);
        }
        table.finish();
        std::printf("synthetic %d rows built in %.1f s\n", size, double(build.elapsed()) / 1000);
        char label[64];
        std::snprintf(label, sizeof label, "synthetic %dM", size / 1000000);
        run(label, table.db(), English, sample, synthKeys);
    }
    return 0;
}
