#pragma once
// The record cursor over one record source. Positions run from BOF (before the
// first record) through the records to EOF (after the last); at BOF and EOF
// there is no current record and every field reads as "".
//
// Rows are read from SQLite as the cursor (or a grid) reaches them, so a broad
// dictionary query costs only what is shown.
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct sqlite3_stmt;
class Database;

class Recordset : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<Recordset> fromStatement(std::shared_ptr<Database> db, sqlite3_stmt* st,
                                                    QString* error);
    ~Recordset() override;

    bool BOF() const;
    // Not EOF(): that is a macro of <cstdio>, which would expand inside this
    // name wherever stdio is included before this header.
    bool EOF_() const;
    void MoveNext();
    void MovePrevious();
    void MoveFirst();
    void MoveLast();
    int RecordCount();

    // 0-based row of the current record, -1 at BOF or EOF.
    int AbsolutePosition() const;
    // Makes row `row` current; a row past the end leaves the cursor at EOF.
    void setAbsolutePosition(int row);

    // The current record's field, "" at BOF/EOF or for a field the source
    // does not have. Field names compare without regard to case.
    QString field(const QString& name) const;
    QStringList fieldNames() const { return m_columns; }
    int fieldIndex(const QString& name) const;

    // Raw access for a grid: rows read so far, and reading further.
    int fetchedCount() const { return int(m_rows.size()); }
    bool canFetchMore() const { return m_stmt != nullptr; }
    int fetchMore(int count);
    QString value(int row, int column) const;

signals:
    // After every call that may have moved the cursor.
    void Moved();

private:
    Recordset(std::shared_ptr<Database> db, sqlite3_stmt* st);
    bool fetchOne();
    void fetchAll();
    bool hasRow(int row);
    void setPosition(int pos);

    std::shared_ptr<Database> m_db;
    sqlite3_stmt* m_stmt;
    QStringList m_columns;
    std::vector<QStringList> m_rows;
    int m_pos = -1; // -1 BOF, 0..n-1 a record, n (all read) EOF
    bool m_failed = false;
    QString m_error;
};
