#include "database/connectstring.h"

#include <QStringList>

ConnectString parseConnectString(const QString& connect)
{
    ConnectString result;
    const QStringList parts = connect.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = part.left(eq).trimmed();
        const QString value = part.mid(eq + 1);
        if (key.compare(QLatin1String("DATABASE"), Qt::CaseInsensitive) == 0) {
            result.database = value.trimmed();
        } else if (key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0) {
            result.password = value;
            result.hasPassword = true;
        }
    }
    return result;
}
