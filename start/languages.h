#pragma once
// The six interface languages as the start page shows them: which flag, which
// welcome text, which marker and which caption of the recent-lesson command.
#include <QString>
#include <array>

struct StartLanguage {
    int code;             // 110 English … 160 Spanish
    int flag;             // CommandN: the flag button
    int welcomeLabel;     // LabelN beside the flag
    int markerLabel;      // LabelN of the marker column
    const char* welcome;  // "&" marks the access letter
    const char* marker;   // shown on the marker of the active language
    const char* recent;   // caption of the recent-lesson command
    const char* nativeName; // what a screen reader says for the flag
    const char* flagFile;   // the flag picture
    bool russian;         // texts kept as code page 1251 bytes
};

// In the order of the flags' column on the page.
const std::array<StartLanguage, 6>& startLanguages();
// Nullptr for codes outside the six.
const StartLanguage* startLanguage(int code);
const StartLanguage* startLanguageOfFlag(int flag);

// The order in which the language lock visits the languages.
inline constexpr std::array<int, 6> kLockOrder = {120, 110, 130, 140, 150, 160};
