/*
 * Wraps one prepared SQLite statement as a cursor whose rows are read only as far as a move, a
 * count or a grid needs, and are kept as text in m_rows. fetchOne is the only place that reads a
 * row. It finalizes and nulls the statement when the result ends or fails, which is how the rest
 * of the class knows every row has been read. Every position change goes through setPosition, so
 * each one emits Moved.
 */
#include "database/recordset.h"


#include <sqlite3.h>

// The recordset owns st from here on. If the first step fails, the error is copied out and the
// returned null destroys the recordset together with its statement.
std::unique_ptr<Recordset> Recordset::fromStatement(std::shared_ptr<Database> db, sqlite3_stmt* st, QString* error)
{
    std::unique_ptr<Recordset> rs(new Recordset(std::move(db), st));
    // Read the first row now, so that a statement that fails at run time
    // fails the open instead of looking like an empty result.
    rs->fetchOne();
    if (rs->m_failed) {
        if (error)
            *error = rs->m_error;
        return nullptr;
    }
    return rs;
}

// Column names are read once, and every fetched row holds exactly that many fields.
Recordset::Recordset(std::shared_ptr<Database> db, sqlite3_stmt* st) : m_db(std::move(db)), m_stmt(st)
{
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i)
        m_columns << QString::fromUtf8(sqlite3_column_name(st, i));
}

Recordset::~Recordset()
{
    sqlite3_finalize(m_stmt);
}

bool Recordset::fetchOne()
{
    if (!m_stmt)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        QStringList row;
        row.reserve(m_columns.size());
        for (int i = 0; i < m_columns.size(); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
            // A NULL column becomes a null QString, which reads as "". The byte count is passed so
            // the whole text is copied.
            row << (text ? QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, i)) : QString());
        }
        m_rows.push_back(std::move(row));
        return true;
    }
    if (rc != SQLITE_DONE) {
        m_failed = true;
        m_error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_stmt)));
    }
    // After SQLITE_DONE or an error the statement is gone, so canFetchMore turns false and later
    // calls return false at once.
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    return false;
}

void Recordset::fetchAll()
{
    while (fetchOne()) {
    }
}

int Recordset::fetchMore(int count)
{
    int got = 0;
    while (got < count && fetchOne())
        ++got;
    return got;
}

bool Recordset::hasRow(int row)
{
    // Reads until `row` is held or the source ends. For example, with 3 rows read, hasRow(5) steps
    // up to three more. A negative row reads nothing.
    while (row >= int(m_rows.size()) && fetchOne()) {
    }
    return row >= 0 && row < int(m_rows.size());
}

bool Recordset::BOF() const
{
    return m_pos < 0 || (m_rows.empty() && !m_stmt);
}

bool Recordset::EOF_() const
{
    // EOF holds only once every row is read and the position is at or past n. An empty, finished
    // result is both BOF and EOF.
    return (!m_stmt && m_pos >= int(m_rows.size())) || (m_rows.empty() && !m_stmt);
}

void Recordset::setPosition(int pos)
{
    m_pos = pos;
    emit Moved();
}

void Recordset::MoveNext()
{
    if (EOF_())
        return;
    const int next = m_pos + 1;
    // For example, at position 1 of 2 rows with nothing left to read, hasRow(2) fails and the
    // cursor lands on 2, which is EOF.
    setPosition(hasRow(next) ? next : int(m_rows.size()));
}

void Recordset::MovePrevious()
{
    if (BOF())
        return;
    // From EOF (n) this lands on the last row, and from row 0 it lands on BOF (-1).
    setPosition(m_pos - 1);
}

void Recordset::MoveFirst()
{
    if (hasRow(0))
        setPosition(0);
}

void Recordset::MoveLast()
{
    // Moving to the last row, like counting the rows, reads every remaining row first.
    fetchAll();
    if (!m_rows.empty())
        setPosition(int(m_rows.size()) - 1);
}

int Recordset::RecordCount()
{
    fetchAll();
    return int(m_rows.size());
}

int Recordset::AbsolutePosition() const
{
    return (m_pos >= 0 && m_pos < int(m_rows.size())) ? m_pos : -1;
}

void Recordset::setAbsolutePosition(int row)
{
    if (row < 0)
        setPosition(-1);
    else
        setPosition(hasRow(row) ? row : int(m_rows.size()));
}

int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString Recordset::field(const QString& name) const
{
    const int row = AbsolutePosition();
    const int col = fieldIndex(name);
    // Both the cursor and the field name must resolve, or the result is "".
    return (row < 0 || col < 0) ? QString() : m_rows[std::size_t(row)][col];
}

QString Recordset::value(int row, int column) const
{
    // Reads only rows already fetched and ignores the cursor.
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= m_columns.size())
        return {};
    return m_rows[std::size_t(row)][column];
}
