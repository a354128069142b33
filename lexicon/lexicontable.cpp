#include "lexicon/lexicontable.h"

#include "lexicon/likepattern.h"

#include <sqlite3.h>

namespace lexicon {

LexiconTable::LexiconTable()
{
    if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, nullptr)
        != SQLITE_OK) {
        m_error = QStringLiteral("cannot open an in-memory database");
        return;
    }
    QString columns, placeholders;
    for (int c = 0; c < ColumnCount; ++c) {
        columns += kColumnNames[c] + QStringLiteral(" TEXT, ");
        placeholders += QStringLiteral("?,");
    }
    for (int c = 0; c < France; ++c) {
        columns += keyColumnName(Column(c)) + QStringLiteral(" TEXT");
        columns += c + 1 < France ? QStringLiteral(", ") : QString();
        placeholders += c + 1 < France ? QStringLiteral("?,") : QStringLiteral("?");
    }
    const QByteArray create = QStringLiteral("CREATE TABLE Lang (%1)").arg(columns).toUtf8();
    const QByteArray insert = QStringLiteral("INSERT INTO Lang VALUES (%1)").arg(placeholders).toUtf8();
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
    for (int c = 0; c < ColumnCount; ++c)
        bind(c + 1, row[std::size_t(c)]);
    for (int c = 0; c < France; ++c)
        bind(ColumnCount + c + 1, foldKey(row[std::size_t(c)]));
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
    if (!exec("COMMIT"))
        return false;
    for (int c = 0; c < France; ++c) {
        const QString key = keyColumnName(Column(c));
        const QByteArray sql = QStringLiteral("CREATE INDEX Lang%1 ON Lang (%1, %2, France) WHERE %1 IS NOT NULL")
                                   .arg(key, kColumnNames[c])
                                   .toUtf8();
        if (!exec(sql.constData()))
            return false;
    }
    // A smaller image to seal and to hold in memory.
    return exec("VACUUM");
}

} // namespace lexicon
