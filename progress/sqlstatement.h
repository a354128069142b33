#pragma once
// The progress file's SQL helpers, shared by its opening and its use.
#include <QString>

#include <cstdint>

#include <sqlite3.h>

namespace progress {

// Whether an SQLite result code says the file is damaged (rather than, say,
// full or locked).
inline bool isDamage(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql)
    {
        m_code = sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_st); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return m_code == SQLITE_OK; }
    int code() const { return m_code; }

    Statement& bind(int i, std::int64_t v)
    {
        sqlite3_bind_int64(m_st, i, v);
        return *this;
    }
    Statement& bind(int i, double v)
    {
        sqlite3_bind_double(m_st, i, v);
        return *this;
    }
    Statement& bind(int i, const QString& v)
    {
        const QByteArray utf8 = v.toUtf8();
        sqlite3_bind_text(m_st, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, int v) { return bind(i, std::int64_t(v)); }

    // True while there is a row; false at the end or on an error (code() says which).
    bool step()
    {
        if (!prepared())
            return false;
        const int rc = sqlite3_step(m_st);
        m_code = rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
        return rc == SQLITE_ROW;
    }
    // Runs a statement that returns no rows.
    bool run()
    {
        step();
        return m_code == SQLITE_OK;
    }

    std::int64_t integer(int column) const { return sqlite3_column_int64(m_st, column); }
    double real(int column) const { return sqlite3_column_double(m_st, column); }
    QString text(int column) const
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_st, column)),
                                 sqlite3_column_bytes(m_st, column));
    }

private:
    sqlite3_stmt* m_st = nullptr;
    int m_code = SQLITE_OK;
};

} // namespace progress
