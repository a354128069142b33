#include "lesson/coursefiles.h"

#include "database/opendatabase.h"

#include <QMutex>
#include <memory>
#include <vector>

namespace {
QMutex g_mutex;
std::vector<std::shared_ptr<Database>> g_held;
} // namespace

void openCourseFilesForTheRun()
{
    std::vector<std::shared_ptr<Database>> opened;
    for (const char* file : {"France.mdb", "LexikonFR.mdb"})
        if (auto db = OpenDatabase(QString(), courseConnectString(QString::fromLatin1(file))))
            opened.push_back(std::move(db));
    QMutexLocker lock(&g_mutex);
    g_held = std::move(opened);
}

void closeCourseFiles()
{
    QMutexLocker lock(&g_mutex);
    g_held.clear();
}
