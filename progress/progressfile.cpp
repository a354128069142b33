// Opening the progress file: a damaged one kept aside and a fresh one
// started, the schema brought up to date, the shape checked.
#include "progress/progressstore.h"
#include "progress/sqlstatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace progress {
namespace {

// Each step takes the file from the version before it to its own.
struct Migration {
    int version;
    const char* sql;
};
constexpr Migration kMigrations[] = {
    {1, "CREATE TABLE phrase("
        " lesson INTEGER NOT NULL, french TEXT NOT NULL,"
        " first_seen INTEGER NOT NULL, heard INTEGER NOT NULL DEFAULT 0,"
        " practised INTEGER NOT NULL DEFAULT 0,"
        " state INTEGER NOT NULL DEFAULT 0, step INTEGER NOT NULL DEFAULT 0,"
        " stability REAL NOT NULL DEFAULT 0, difficulty REAL NOT NULL DEFAULT 0,"
        " due INTEGER NOT NULL DEFAULT 0, last_review INTEGER NOT NULL DEFAULT 0,"
        " PRIMARY KEY(lesson, french)) WITHOUT ROWID;"
        "CREATE TABLE review("
        " id INTEGER PRIMARY KEY, lesson INTEGER NOT NULL, french TEXT NOT NULL,"
        " at INTEGER NOT NULL, day INTEGER NOT NULL, rating INTEGER NOT NULL,"
        " state_before INTEGER NOT NULL);"
        "CREATE INDEX review_by_day ON review(day);"
        "CREATE INDEX review_by_phrase ON review(lesson, french, at);"
        "CREATE TABLE setting(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;"},
};

// What the program reads; a file at the current version that cannot answer
// these is not ours, whatever its version number says.
constexpr const char* kShapeProbes[] = {
    ("SELECT lesson, french, first_seen, heard, practised, state, step, stability, difficulty, due,"
     " last_review FROM phrase LIMIT 0"),
    "SELECT id, lesson, french, at, day, rating, state_before FROM review LIMIT 0",
    "SELECT key, value FROM setting LIMIT 0",
};

} // namespace

QString ProgressStore::keepAside(const QString& path)
{
    QString target = path + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(target) && n < 1000; ++n)
        target = path + QStringLiteral(".damaged-%1").arg(n);
    if (!QFile::rename(path, target))
        return {};
    if (QFileInfo::exists(path + QStringLiteral("-wal")))
        QFile::rename(path + QStringLiteral("-wal"), target + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm")); // rebuilt from the log when opened
    return target;
}

namespace {

sqlite3* openConnection(const QString& path, QString* error)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000); // another copy of the program may be writing
    sqlite3_extended_result_codes(db, 1);
    return db;
}

enum class Health { Sound, Damaged, Unusable };

// Whether the file reads as a sound SQLite database: its header, its pages and
// its indexes.
Health checkHealth(sqlite3* db, QString* error)
{
    Statement check(db, "PRAGMA quick_check");
    if (!check.prepared()) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        return isDamage(check.code()) ? Health::Damaged : Health::Unusable;
    }
    QStringList findings;
    while (check.step())
        findings << check.text(0);
    if (check.code() != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        return isDamage(check.code()) ? Health::Damaged : Health::Unusable;
    }
    if (findings != QStringList{QStringLiteral("ok")}) {
        if (error)
            *error = findings.join(QLatin1Char('\n'));
        return Health::Damaged;
    }
    return Health::Sound;
}

} // namespace

std::unique_ptr<ProgressStore> ProgressStore::open(const QString& path, OpenOutcome* outcome)
{
    OpenOutcome local;
    OpenOutcome& out = outcome ? *outcome : local;
    out = {};
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        out.how = Opened::Failed;
        out.error = QStringLiteral("cannot create the folder ") + info.absolutePath();
        return nullptr;
    }
    const bool existed = info.exists() && info.size() > 0;

    for (int attempt = 0; attempt < 2; ++attempt) {
        QString error;
        sqlite3* db = openConnection(path, &error);
        if (!db) {
            out.how = Opened::Failed;
            out.error = error;
            return nullptr;
        }
        std::unique_ptr<ProgressStore> store(new ProgressStore(path, db));
        const Health health = checkHealth(db, &error);
        if (health == Health::Unusable) {
            out.how = Opened::Failed;
            out.error = error;
            return nullptr;
        }
        if (health == Health::Sound && store->prepareSchema(&out)) {
            if (out.how == Opened::Newer)
                return nullptr;
            if (attempt == 0)
                out.how = existed ? Opened::Existing : Opened::Fresh;
            return store;
        }
        if (out.how == Opened::Failed && !store->m_damaged && health == Health::Sound)
            return nullptr; // the file is sound but cannot be written: leave it be
        // Damaged, or not our file: keep it for the learner and start afresh.
        store.reset();
        if (attempt > 0)
            break;
        out.keptAs = keepAside(path);
        if (out.keptAs.isEmpty()) {
            out.how = Opened::Failed;
            out.error = QStringLiteral("the damaged file cannot be moved aside");
            return nullptr;
        }
        out.how = Opened::DamagedKeptAside;
    }
    out.how = Opened::Failed;
    if (out.error.isEmpty())
        out.error = QStringLiteral("a fresh file cannot be started");
    return nullptr;
}

ProgressStore::~ProgressStore()
{
    sqlite3_close(m_db);
}

// WAL, the schema brought up to date, and the shape checked. Sets
// outcome->how to Newer for a file of a later program, to Failed (with
// m_damaged for a file not ours) when the file cannot be used.
bool ProgressStore::prepareSchema(OpenOutcome* outcome)
{
    // Each statement is finished before the next: a statement still open
    // holds a read transaction, which would keep the journal mode as it is.
    int current = 0;
    {
        Statement version(m_db, "PRAGMA user_version");
        if (!version.step()) {
            m_damaged = isDamage(version.code());
            outcome->how = Opened::Failed;
            outcome->error = QString::fromUtf8(sqlite3_errmsg(m_db));
            return false;
        }
        current = int(version.integer(0));
    }
    if (current > kSchemaVersion) {
        outcome->how = Opened::Newer;
        return true;
    }
    if (current == 0) {
        // Version 0 with tables in it is some other program's database.
        Statement tables(m_db, "SELECT count(*) FROM sqlite_master");
        if (!tables.step() || tables.integer(0) > 0) {
            m_damaged = true;
            outcome->how = Opened::Failed;
            outcome->error = QStringLiteral("a database that is not Parlomundo's progress");
            return false;
        }
    }
    // WAL: a commit is one append to the log, and a reader never waits for
    // the writer. FULL: the log reaches the disk at every commit.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL")) {
        outcome->how = Opened::Failed;
        outcome->error = m_error;
        return false;
    }
    for (const Migration& m : kMigrations) {
        if (m.version <= current)
            continue;
        const bool migrated = transaction([&] {
            return exec(m.sql)
                   && exec(QStringLiteral("PRAGMA user_version=%1").arg(m.version).toUtf8().constData());
        });
        if (!migrated) {
            outcome->how = Opened::Failed;
            outcome->error = m_error;
            return false;
        }
    }
    for (const char* probe : kShapeProbes) {
        Statement s(m_db, probe);
        if (!s.prepared()) {
            m_damaged = true;
            outcome->how = Opened::Failed;
            outcome->error = QString::fromUtf8(sqlite3_errmsg(m_db));
            return false;
        }
    }
    return true;
}

} // namespace progress
