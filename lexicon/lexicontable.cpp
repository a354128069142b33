#include "lexicon/lexicontable.h"

#include "lexicon/collation.h"
#include "lexicon/likepattern.h"

#include <QStringList>

#include <utility>

#include <sqlite3.h>

namespace lexicon {

LexiconTable::LexiconTable()
{
    if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, nullptr)
        != SQLITE_OK) {
        m_error = QStringLiteral("cannot open an in-memory database");
        return;
    }
    // The word columns come first, in their old order, for every reader that
    // selects them by name; the ranks are filled in by finish().
    QStringList columns, names;
    for (int c = 0; c < ColumnCount; ++c)
        names << kColumnNames[c];
    for (int c = 0; c < France; ++c)
        names << keyColumnName(Column(c));
    for (int c = 0; c < ColumnCount; ++c)
        names << sortColumnName(Column(c));
    for (const QString& name : names)
        columns << name + QStringLiteral(" TEXT");
    for (int c = 0; c < France; ++c)
        columns << rankColumnName(Column(c)) + QStringLiteral(" INTEGER");
    columns << QStringLiteral("Id INTEGER PRIMARY KEY");
    const QByteArray create = QStringLiteral("CREATE TABLE Lang (%1)").arg(columns.join(QStringLiteral(", "))).toUtf8();
    const QByteArray insert = QStringLiteral("INSERT INTO Lang (%1) VALUES (%2)")
                                  .arg(names.join(QLatin1Char(',')), QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')))
                                  .toUtf8();
    if (!exec(create.constData()) || !exec("BEGIN"))
        return;
    if (sqlite3_prepare_v2(m_db, insert.constData(), -1, &m_insert, nullptr) != SQLITE_OK)
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
}

LexiconTable::~LexiconTable()
{
    sqlite3_finalize(m_insert);
    sqlite3_close(m_db);
}

bool LexiconTable::exec(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    m_error = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
    sqlite3_free(message);
    return false;
}

void LexiconTable::addRow(const LexiconRow& row)
{
    if (!ok())
        return;
    sqlite3_reset(m_insert);
    auto bind = [this](int index, const QString& value) {
        if (value.isEmpty()) {
            sqlite3_bind_null(m_insert, index);
            return;
        }
        const QByteArray utf8 = value.toUtf8();
        sqlite3_bind_text(m_insert, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    };
    int at = 1;
    for (int c = 0; c < ColumnCount; ++c)
        bind(at++, row[std::size_t(c)]);
    for (int c = 0; c < France; ++c)
        bind(at++, foldKey(row[std::size_t(c)]));
    for (int c = 0; c < ColumnCount; ++c)
        bind(at++, sortKey(row[std::size_t(c)]));
    if (sqlite3_step(m_insert) != SQLITE_DONE)
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
}

void LexiconTable::setCourseRowCount(int n)
{
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS LexiconInfo (CourseRows INTEGER); DELETE FROM LexiconInfo;"
                        "INSERT INTO LexiconInfo VALUES (%1)")
             .arg(n)
             .toUtf8()
             .constData());
}

bool LexiconTable::finish()
{
    if (!ok())
        return false;
    sqlite3_finalize(m_insert);
    m_insert = nullptr;
    if (!exec("COMMIT") || !exec("BEGIN"))
        return false;
    const QString franceSort = sortColumnName(France);
    for (int c = 0; c < France; ++c) {
        const QString key = keyColumnName(Column(c));
        const QString sort = sortColumnName(Column(c));
        const QString rank = rankColumnName(Column(c));
        const QString tri = trigramTableName(Column(c));
        const QString letterTri = letterTrigramTableName(Column(c));
        // The accent-free key is the sort key's first part.
        const QString letters = sortKeyLettersSql(sort);
        QStringList sql = {
            // The key is in the index so that the pattern is tried on it
            // there; only the rows it takes are read from the table.
            QStringLiteral("CREATE INDEX Lang%1 ON Lang (%2, %3, %1) WHERE %2 IS NOT NULL").arg(key, sort, franceSort),
            QStringLiteral("UPDATE Lang SET %1 = r.n FROM (SELECT Id, row_number() OVER (ORDER BY %2, %3, %4, %5, "
                           "France) AS n FROM Lang WHERE %2 IS NOT NULL) AS r WHERE Lang.Id = r.Id")
                .arg(rank, sort, franceSort, key, kColumnNames[c]),
            QStringLiteral("CREATE INDEX Lang%1 ON Lang (%1, %2) WHERE %1 IS NOT NULL").arg(rank, key),
        };
        // The two trigram indexes: over the key, and over its letters alone.
        for (const auto& [table, chars] : {std::pair{tri, key}, std::pair{letterTri, letters}})
            sql << QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(Chars, content='', "
                                  "tokenize='trigram case_sensitive 1', detail=none, columnsize=0)")
                       .arg(table)
                << QStringLiteral("INSERT INTO %1 (rowid, Chars) SELECT %2, %3 FROM Lang WHERE %2 IS NOT NULL "
                                  "ORDER BY %2")
                       .arg(table, rank, chars)
                << QStringLiteral("INSERT INTO %1 (%1) VALUES ('optimize')").arg(table);
        for (const QString& statement : sql)
            if (!exec(statement.toUtf8().constData()))
                return false;
    }
    if (!exec("COMMIT"))
        return false;
    // A smaller image to seal and to hold in memory.
    return exec("VACUUM");
}

} // namespace lexicon
