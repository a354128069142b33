#pragma once
// What the installation checker concludes from what it found, and how it says
// so in the learner's system language (the program's six interface languages,
// English otherwise).
#include <QLocale>
#include <QString>
#include <QStringList>

namespace narrator {

struct InstallFacts {
    QString characterProblem; // empty: the character file loads
    QString voiceProblem;     // empty: the French voice makes sound
    bool audioOutput = false; // a sound device exists
};

enum class CheckMessage {
    Title,
    CharacterOk,
    CharacterMissing,
    VoiceOk,
    VoiceMissing,
    AudioOk,
    AudioMissing,
    Ready,
    NotReady,
    StartButton,
    CloseButton,
    SettingsUnwritable, // %1: the settings file
    SettingsSetAside,   // %1: where the unreadable settings file was kept
};

struct InstallVerdict {
    bool narratorCanRun = false;   // write "Agent" = "OK" and start the program
    QStringList findings;          // one line per check, in the learner's language
    QStringList missingPackages;   // Debian packages that would mend a failure
    QStringList suggestedPackages; // would help, not needed (sound)
    QString summary;
};

// The six interface languages; every other system language gets English.
QString checkLanguageFor(const QLocale& locale); // "en", "sv", "fi", "de", "es", "ru"
QString checkText(CheckMessage message, const QString& language);
InstallVerdict judgeInstallation(const InstallFacts& facts, const QString& language);

} // namespace narrator
