/*
 * Serializes an open SQLite database, seals the bytes with a password and writes them through
 * QSaveFile. The target path therefore changes only when the whole file has been written and
 * committed. The SQL variant first builds a throwaway in-memory database from script text, then
 * takes the same path. Each step's failure is returned as false with a reason in *error when one
 * is given.
 */
#include "database/sealedwriter.h"

#include <QSaveFile>

#include <sqlite3.h>

bool writeSealedDatabase(sqlite3* db, const QString& path, const QString& password, sealed::KdfCost cost,
                         QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    sqlite3_int64 size = 0;
    // With flags 0, SQLite returns its own copy of the image, which the caller frees after copying
    // it.
    unsigned char* raw = sqlite3_serialize(db, "main", &size, 0);
    if (!raw)
        return fail(QStringLiteral("cannot serialize the database"));
    const QByteArray image(reinterpret_cast<const char*>(raw), qsizetype(size));
    sqlite3_free(raw);
    const QByteArray sealedBytes = sealed::seal(image, password, cost);
    if (sealedBytes.isEmpty())
        return fail(QStringLiteral("cannot encrypt the database"));
    QSaveFile out(path);
    // Without a successful commit, QSaveFile discards the temporary file and leaves any existing
    // file at `path` untouched.
    if (!out.open(QIODevice::WriteOnly) || out.write(sealedBytes) != sealedBytes.size() || !out.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(path, out.errorString()));
    return true;
}

bool writeSealedDatabaseFromSql(const QString& sql, const QString& path, const QString& password,
                                sealed::KdfCost cost, QString* error)
{
    sqlite3* db = nullptr;
    // The handle is closed even when opening fails, because SQLite may allocate one anyway.
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        if (error)
            *error = QStringLiteral("cannot create a database in memory");
        return false;
    }
    char* message = nullptr;
    // The whole script runs in one call, and execution stops at the first failing statement.
    bool ok = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok && error)
        *error = QString::fromUtf8(message ? message : "SQL error");
    sqlite3_free(message);
    if (ok)
        ok = writeSealedDatabase(db, path, password, cost, error);
    sqlite3_close(db);
    return ok;
}
