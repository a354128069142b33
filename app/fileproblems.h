#pragma once
// What the learner is told when a file the program needs cannot be used, in
// the interface language (the system's language before one is chosen, English
// for any other). Each text names the file and says what mends it.
#include <QString>

enum class FileProblem {
    CourseFile,     // a sealed course file would not open (%1: its name)
    KeyFile,        // Parlomundo.defaults, which holds the course files' key
    DictionaryFile, // LexikonFR.mdb would not open (%1: its name)
    Checker,        // the narrator checker is missing or would not start (%1: its path)
    Narrator,       // the character file would not load (%1: its name)
    HelpBook,       // a help book would not open (%1: its file name)
    Picture,        // a lesson picture would not load (%1: its name)
    ReportFile,     // a print layout is missing or damaged (%1: its name)
    SettingsFile,   // the learner's settings could not be saved (%1: the file's path)
};

// `language` is an interface-language code (110 … 160); `file` fills in %1.
QString fileProblemText(FileProblem problem, int language, const QString& file = QString());

// What to say when the sealed course file `fileName` would not open. Without a
// usable key every course file fails alike, so the key file is then named.
QString courseFileProblemText(const QString& fileName, int language, bool keyFileUsable);

// Whether `code` is one of the six interface languages.
bool isInterfaceLanguage(int code);

// The interface-language code of a system language (QLocale::Language), 110
// for one the program has no texts in.
int languageCodeOfSystem(int qlocaleLanguage);
