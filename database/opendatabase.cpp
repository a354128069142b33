#include "database/opendatabase.h"

#include "app/programfolder.h"
#include "database/connectstring.h"
#include "database/database.h"
#include "database/sealedimage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

#include <map>

namespace {

thread_local QString t_lastError;

// Files open in this run, by canonical path, so that the plain-path form and
// a repeated open share one in-memory copy.
struct OpenFiles {
    QMutex mutex;
    std::map<QString, std::weak_ptr<Database>> byPath;
};

OpenFiles& openFiles()
{
    static OpenFiles f;
    return f;
}

// Window code names files as program folder + "\France.mdb"; the backslash is
// a separator here too.
QString normalisedPath(const QString& path)
{
    QString p = path.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(p);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

std::shared_ptr<Database> liveDatabase(const QString& path)
{
    OpenFiles& f = openFiles();
    QMutexLocker lock(&f.mutex);
    auto it = f.byPath.find(path);
    return it == f.byPath.end() ? nullptr : it->second.lock();
}

void remember(const QString& path, const std::shared_ptr<Database>& db)
{
    OpenFiles& f = openFiles();
    QMutexLocker lock(&f.mutex);
    f.byPath[path] = db;
}

std::shared_ptr<Database> fail(const QString& why)
{
    t_lastError = why;
    return nullptr;
}

std::shared_ptr<Database> openSealed(const QString& path, const QString* password)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray bytes = file.readAll();
    unsigned char* image = nullptr;
    std::int64_t size = 0;
    const sealed::UnsealResult r = password ? sealed::unseal(bytes, *password, &image, &size)
                                            : sealed::unsealWithRememberedKey(bytes, &image, &size);
    switch (r) {
    case sealed::UnsealResult::Ok:
        break;
    case sealed::UnsealResult::NotSealed:
        return fail(QStringLiteral("%1 is not a Parlomundo database file").arg(QDir::toNativeSeparators(path)));
    case sealed::UnsealResult::BadCost:
    case sealed::UnsealResult::WrongPasswordOrDamaged:
        return fail(password ? QStringLiteral("wrong password, or %1 is damaged").arg(QDir::toNativeSeparators(path))
                             : QStringLiteral("%1 has not been opened with its password").arg(QDir::toNativeSeparators(path)));
    case sealed::UnsealResult::OutOfMemory:
        return fail(QStringLiteral("out of memory opening %1").arg(QDir::toNativeSeparators(path)));
    }
    auto db = Database::fromImage(path, image, size);
    if (!db)
        return fail(QStringLiteral("%1 does not hold a database").arg(QDir::toNativeSeparators(path)));
    remember(path, db);
    return db;
}

bool passwordOpensLive(const QString& path, const QString& password)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return sealed::passwordMatchesOpened(file.read(sealed::headerSize()), password);
}

} // namespace

std::shared_ptr<Database> OpenDatabase(const QString& name, const QString& connect)
{
    t_lastError.clear();
    const ConnectString parsed = parseConnectString(connect);
    const QString given = name.isEmpty() ? parsed.database : name;
    if (given.trimmed().isEmpty())
        return fail(QStringLiteral("no database file named"));
    const QString path = normalisedPath(given);

    std::shared_ptr<Database> live = liveDatabase(path);
    if (!parsed.hasPassword) {
        if (live)
            return live;
        // Not held open any more, but opened with its password earlier in
        // this run: the remembered key opens it again.
        return openSealed(path, nullptr);
    }
    // With a password: share the copy already open, after checking that this
    // password is the one that opened it (the key is cached; no new derivation).
    if (live && passwordOpensLive(path, parsed.password))
        return live;
    return openSealed(path, &parsed.password);
}

bool PrepareDatabaseKey(const QString& connect)
{
    const ConnectString parsed = parseConnectString(connect);
    if (!parsed.hasPassword || parsed.database.isEmpty())
        return false;
    QFile file(normalisedPath(parsed.database));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return sealed::prepareKey(file.read(sealed::headerSize()), parsed.password);
}

QString lastOpenDatabaseError()
{
    return t_lastError;
}

QString DatabasePassword()
{
    const QSettings defaults(inProgramFolder(QStringLiteral("Parlomundo.defaults")), QSettings::IniFormat);
    return defaults.value(QStringLiteral("Database/Password")).toString();
}

QString courseConnectString(const QString& fileName)
{
    return QStringLiteral(";DATABASE=") + inProgramFolder(fileName) + QStringLiteral(";PWD=") + DatabasePassword();
}
