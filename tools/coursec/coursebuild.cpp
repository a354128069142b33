#include "tools/coursec/coursebuild.h"

#include "database/sealedwriter.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <sqlite3.h>

#include <cstdio>

namespace coursec {
namespace {

// A database in memory, closed on every way out.
class MemoryDb {
public:
    MemoryDb() { sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, nullptr); }
    ~MemoryDb() { sqlite3_close(m_db); }
    MemoryDb(const MemoryDb&) = delete;
    MemoryDb& operator=(const MemoryDb&) = delete;
    sqlite3* get() const { return m_db; }

    bool exec(const QString& sql, QString* error)
    {
        char* message = nullptr;
        const bool ok = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK;
        if (!ok && error)
            *error = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
        sqlite3_free(message);
        return ok;
    }

    // Runs one INSERT per row of values.
    bool insertRows(const QString& sql, const std::vector<QStringList>& rows, QString* error)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            if (error)
                *error = QString::fromUtf8(sqlite3_errmsg(m_db));
            return false;
        }
        bool ok = true;
        for (const QStringList& row : rows) {
            sqlite3_reset(st);
            for (int i = 0; i < row.size(); ++i) {
                const QByteArray v = row[i].toUtf8();
                sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
            }
            if (sqlite3_step(st) != SQLITE_DONE) {
                ok = false;
                if (error)
                    *error = QString::fromUtf8(sqlite3_errmsg(m_db));
                break;
            }
        }
        sqlite3_finalize(st);
        return ok;
    }

private:
    sqlite3* m_db = nullptr;
};

const QStringList kTranslationFields = {"EnglishText", "SvenskaText", "FinnishText",
                                        "DeutchText",  "SpanishText", "RussianText"};

QString textColumns(const QStringList& names)
{
    QStringList cols;
    for (const QString& n : names)
        cols << n + QStringLiteral(" TEXT NOT NULL");
    return cols.join(QStringLiteral(", "));
}

QString placeholders(int n)
{
    QStringList q;
    for (int i = 0; i < n; ++i)
        q << QStringLiteral("?");
    return q.join(QLatin1Char(','));
}

bool buildCourse(MemoryDb& db, const std::vector<Lesson>& lessons, QString* error)
{
    if (!db.exec(QStringLiteral("BEGIN"), error))
        return false;
    for (const Lesson& lesson : lessons) {
        // Position is the rowid, so the table's stored order is phrase order.
        const QString table = QStringLiteral("Lektion%1").arg(lesson.number);
        if (!db.exec(QStringLiteral("CREATE TABLE %1 (Position INTEGER PRIMARY KEY, %2)")
                         .arg(table, textColumns(phraseFields())),
                     error))
            return false;
        std::vector<QStringList> rows;
        int position = 0;
        for (const Phrase& p : lesson.phrases) {
            QStringList row{QString::number(++position)};
            for (const QString& v : p.fields)
                row << v;
            rows.push_back(row);
        }
        if (!db.insertRows(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, placeholders(1 + FieldCount)),
                           rows, error))
            return false;
    }
    return db.exec(QStringLiteral("COMMIT"), error);
}

bool buildPrint(MemoryDb& db, const std::vector<Lesson>& lessons, QString* error)
{
    const QStringList printed = QStringList{"FranceText"} + kTranslationFields;
    if (!db.exec(QStringLiteral("BEGIN; CREATE TABLE Kursen (Lektion TEXT NOT NULL, Position INTEGER NOT NULL, %1);"
                                "CREATE INDEX KursenLektion ON Kursen (Lektion, Position)")
                     .arg(textColumns(printed)),
                 error))
        return false;
    std::vector<QStringList> rows;
    for (const Lesson& lesson : lessons) {
        int position = 0;
        for (const Phrase& p : lesson.phrases) {
            QStringList row{QString::number(lesson.number), QString::number(++position), p.fields[FranceText]};
            for (int f = EnglishText; f <= RussianText; ++f)
                row << p.fields[std::size_t(f)];
            rows.push_back(row);
        }
    }
    if (!db.insertRows(QStringLiteral("INSERT INTO Kursen VALUES (%1)").arg(placeholders(2 + int(printed.size()))),
                       rows, error))
        return false;
    return db.exec(QStringLiteral("COMMIT"), error);
}

bool buildLexicon(MemoryDb& db, const std::vector<Lesson>& lessons, QString* error)
{
    const QStringList columns = {"English", "Swedish", "Suomi", "Deutch", "Spain", "Russian", "France"};
    if (!db.exec(QStringLiteral("BEGIN; CREATE TABLE Lang (%1)").arg(textColumns(columns)), error))
        return false;
    std::vector<QStringList> rows;
    QSet<QString> seen; // a phrase taught twice is one entry
    for (const Lesson& lesson : lessons) {
        for (const Phrase& p : lesson.phrases) {
            const QStringList row{p.fields[EnglishText], p.fields[SvenskaText], p.fields[FinnishText],
                                  p.fields[DeutchText],  p.fields[SpanishText], p.fields[RussianText],
                                  p.fields[FranceText]};
            const QString key = row.join(QChar(0x1f));
            if (seen.contains(key))
                continue;
            seen.insert(key);
            rows.push_back(row);
        }
    }
    if (!db.insertRows(QStringLiteral("INSERT INTO Lang VALUES (%1)").arg(placeholders(int(columns.size()))), rows,
                       error))
        return false;
    return db.exec(QStringLiteral("COMMIT"), error);
}

} // namespace

bool writeCourseDatabases(const std::vector<Lesson>& lessons, const QString& folder, const QString& password,
                          sealed::KdfCost cost, QString* error)
{
    MemoryDb course, print, lexicon;
    if (!buildCourse(course, lessons, error) || !buildPrint(print, lessons, error)
        || !buildLexicon(lexicon, lessons, error))
        return false;

    const std::vector<std::pair<QString, sqlite3*>> files = {
        {QStringLiteral("France.mdb"), course.get()},
        {QStringLiteral("Print.mdb"), print.get()},
        {QStringLiteral("LexikonFR.mdb"), lexicon.get()},
    };
    const QDir dir(folder);
    std::vector<QString> written;
    auto discard = [&written] {
        for (const QString& f : written)
            QFile::remove(f);
    };
    for (const auto& [name, db] : files) {
        const QString partial = dir.filePath(name + QStringLiteral(".part"));
        if (!writeSealedDatabase(db, partial, password, cost, error)) {
            discard();
            return false;
        }
        written.push_back(partial);
    }
    for (const auto& [name, db] : files) {
        const QString target = dir.filePath(name);
        // rename() replaces the old file in one step on the same file system.
        if (std::rename(QFile::encodeName(dir.filePath(name + QStringLiteral(".part"))).constData(),
                        QFile::encodeName(target).constData())
            != 0) {
            if (error)
                *error = QStringLiteral("cannot put %1 in place").arg(target);
            discard();
            return false;
        }
    }
    return true;
}

} // namespace coursec
