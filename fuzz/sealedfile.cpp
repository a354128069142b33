// A course file's bytes, opened the way the program opens it (by path, with
// the password, then by the plain path). A forged or damaged file must give a
// clear error; the clear header must never ask for more than costCeiling()
// before the tag check can reject it.
//
// Only headers at the cheapest cost go through the full open: the derivation
// at a dearer cost is libsodium's work, bounded by the ceiling checked here,
// and would only slow the run down.
#include "database/database.h"
#include "database/opendatabase.h"
#include "database/sealedimage.h"
#include "fuzzcheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

// The password the build-time seed is sealed with (fuzz/CMakeLists.txt).
const QString kPassword = QStringLiteral(PM_FUZZ_SEED_PASSWORD);

// The file each input is written to, removed when the run ends. In memory
// where there is a tmpfs: on ext4, rewriting a file flushes it to disk and
// the run would mostly measure the disk.
struct ScratchFile {
    const QString path = (QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QDir(QStringLiteral("/dev/shm"))
                                                                              : QDir::temp())
                             .filePath(QStringLiteral("parlomundo-fuzz-%1.mdb").arg(QCoreApplication::applicationPid()));
    ~ScratchFile() { QFile::remove(path); }
};

QString scratchPath()
{
    static const ScratchFile file;
    return file.path;
}

bool sameCost(sealed::KdfCost a, sealed::KdfCost b)
{
    return a.opsLimit == b.opsLimit && a.memLimitKiB == b.memLimitKiB;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const sealed::HeaderInfo header = sealed::readHeader(bytes);
    const sealed::KdfCost ceiling = sealed::costCeiling();
    // The ceiling itself must stay an amount an open can afford.
    PM_FUZZ_CHECK(ceiling.opsLimit <= 10 && ceiling.memLimitKiB <= 1024 * 1024);
    if (header.status == sealed::UnsealResult::Ok) {
        PM_FUZZ_CHECK(header.cost.opsLimit <= ceiling.opsLimit);
        PM_FUZZ_CHECK(header.cost.memLimitKiB <= ceiling.memLimitKiB);
        if (!sameCost(header.cost, sealed::cheapestCost()))
            return 0;
    } else {
        PM_FUZZ_CHECK(header.status == sealed::UnsealResult::NotSealed
                      || header.status == sealed::UnsealResult::BadCost);
    }

    const QString path = scratchPath();
    {
        QFile out(path);
        PM_FUZZ_CHECK(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        PM_FUZZ_CHECK(out.write(bytes) == bytes.size());
    }
    const QString connect = QStringLiteral(";DATABASE=") + path + QStringLiteral(";PWD=") + kPassword;
    PrepareDatabaseKey(connect);
    {
        const std::shared_ptr<Database> db = OpenDatabase(QString(), connect);
        if (db) {
            PM_FUZZ_CHECK(header.status == sealed::UnsealResult::Ok);
            db->hasTable(QStringLiteral("Lang"));
            // While it is open, the plain path and the password share it; a
            // wrong password does not.
            PM_FUZZ_CHECK(OpenDatabase(path, QString()) == db);
            PM_FUZZ_CHECK(OpenDatabase(QString(), connect) == db);
            PM_FUZZ_CHECK(OpenDatabase(path, QStringLiteral(";PWD=wrong")) == nullptr);
        } else {
            PM_FUZZ_CHECK(!lastOpenDatabaseError().isEmpty());
            PM_FUZZ_CHECK(!lastOpenDatabaseError().contains(kPassword));
        }
    }
    // Closed again: the plain path opens it only with the key remembered from
    // a successful open of this very file.
    if (!OpenDatabase(path, QString()))
        PM_FUZZ_CHECK(!lastOpenDatabaseError().isEmpty());
    return 0;
}
