#include "app/settingsstore.h"

#include <QFile>
#include <QSet>
#include <QSettings>
#include <QStringList>

namespace SettingsStore {
namespace {

// Organisation and application are the same name, which puts the file at
// <config>/Parlomundo/Parlomundo.conf. On Linux the native format is the INI
// text format with the .conf extension.
QSettings openStore(const QString& application)
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, application, application);
}

// QSettings reads a file lazily, reports a damaged one only after a read, and
// only to the object that parsed it (later objects share the parsed cache), so
// the verdict is remembered per file.
QSet<QString>& knownDamaged()
{
    static QSet<QString> files;
    return files;
}

bool damaged(QSettings& s)
{
    (void)s.allKeys();
    if (s.status() == QSettings::FormatError)
        knownDamaged().insert(s.fileName());
    return knownDamaged().contains(s.fileName());
}

QString& setAside()
{
    static QString path;
    return path;
}

QString joinedText(const QVariant& v)
{
    // An unquoted comma in an INI value makes QSettings return a list; the
    // program stores only plain texts, so give the text back as it was written.
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    if (v.canConvert<QString>())
        return v.toString();
    return {};
}

} // namespace

QString GetSetting(const QString& application, const QString& section, const QString& key)
{
    QSettings s = openStore(application);
    if (damaged(s))
        return {};
    s.beginGroup(section);
    return joinedText(s.value(key));
}

bool SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value)
{
    if (QSettings existing = openStore(application); damaged(existing)) {
        // A file we cannot read is set aside, never overwritten: whatever it
        // still holds stays on disk, and the program can remember again.
        const QString file = settingsFilePath(application);
        QString aside = file + QStringLiteral(".damaged");
        for (int n = 2; QFile::exists(aside); ++n)
            aside = file + QStringLiteral(".damaged-%1").arg(n);
        if (!QFile::rename(file, aside))
            return false;
        knownDamaged().remove(file);
        setAside() = aside;
    }
    QSettings s = openStore(application);
    s.beginGroup(section);
    s.setValue(key, value);
    s.endGroup();
    s.sync(); // QSettings writes through QSaveFile: a crash leaves the old file or the new one
    return s.status() == QSettings::NoError;
}

QString lastSetAside()
{
    return setAside();
}

QString settingsFilePath(const QString& application)
{
    return openStore(application).fileName();
}

} // namespace SettingsStore
