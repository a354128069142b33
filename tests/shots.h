#pragma once
// Screenshots of windows for a person to look at: written only when
// PARLOMUNDO_SHOTS names a folder.
#include <QDir>
#include <QWidget>

inline void saveShot(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("PARLOMUNDO_SHOTS");
    if (dir.isEmpty() || !w)
        return;
    QDir().mkpath(dir);
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
