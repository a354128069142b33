#include "app/learnersettings.h"

#include "app/module1.h"
#include "app/settingsstore.h"

namespace learnersettings {
namespace {

QString read(const char* key)
{
    return SettingsStore::GetSetting(Module1::kApplication, Module1::kSection, QString::fromLatin1(key));
}

bool write(const char* key, const QString& value)
{
    return SettingsStore::SaveSetting(Module1::kApplication, Module1::kSection, QString::fromLatin1(key), value);
}

} // namespace

QString agent() { return read("Agent"); }
QString language() { return read("Language"); }
QString lesson() { return read("Lesson"); }
QString speed() { return read("Speed"); }

bool saveLanguage(int code) { return write("Language", QString::number(code)); }
bool saveLesson(const QString& lessonText) { return write("Lesson", lessonText); }
bool saveSpeed(const QString& wordsPerMinute) { return write("Speed", wordsPerMinute); }

QString file()
{
    return SettingsStore::settingsFilePath(Module1::kApplication);
}

} // namespace learnersettings
