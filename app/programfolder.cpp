#include "app/programfolder.h"

#include <QCoreApplication>
#include <QDir>

QString programFolder()
{
    const QString fromEnv = qEnvironmentVariable("PARLOMUNDO_PROGRAM_DIR");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString inProgramFolder(const QString& name)
{
    return programFolder() + QLatin1Char('/') + name;
}
