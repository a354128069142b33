#pragma once
// The per-user settings store: named text values by application, section and key.
// The file is $XDG_CONFIG_HOME/Parlomundo/Parlomundo.conf (INI), one group per
// section, so an administrator can preseed it.
#include <QString>

namespace SettingsStore {

// A missing key, an unreadable file or a value that is not text reads as "".
QString GetSetting(const QString& application, const QString& section, const QString& key);

// Creates or replaces the value. When this returns the value is on disk (the
// End menu item quits at once and must lose nothing). A file that cannot be
// read is first renamed to <file>.damaged (kept, not overwritten). Returns
// false if the file could not be written; the previous file is then untouched.
bool SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value);

// Where the last SaveSetting in this process set a damaged file aside, so that
// the learner can be told; empty when it set nothing aside.
QString lastSetAside();

// Path of the settings file of an application, for messages and tests.
QString settingsFilePath(const QString& application);

} // namespace SettingsStore
