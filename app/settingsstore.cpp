#include "app/settingsstore.h"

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
    if (s.status() != QSettings::NoError)
        return {};
    s.beginGroup(section);
    return joinedText(s.value(key));
}

bool SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value)
{
    QSettings s = openStore(application);
    if (s.status() == QSettings::FormatError)
        return false; // never overwrite a file we could not read: it may still hold the learner's values
    s.beginGroup(section);
    s.setValue(key, value);
    s.endGroup();
    s.sync(); // QSettings writes through QSaveFile: a crash leaves the old file or the new one
    return s.status() == QSettings::NoError;
}

QString settingsFilePath(const QString& application)
{
    return openStore(application).fileName();
}

} // namespace SettingsStore
