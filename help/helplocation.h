#pragma once
// The help-file setting: which book and page the key F1 opens. A location is
// written as the program folder, "/", the book's file name, "::/" and the
// page, e.g. ".../FrenchHelp.chm::/Suomi.htm". The book names keep the ".chm"
// of the old compiled help; the books themselves are Qt Help files (".qch")
// beside the program.
#include <QString>

#include <optional>

class SharedValue;

namespace HelpLocation {

enum class Book { UserGuide, Grammar };

// Program folder + "/FrenchUserHelp.chm::/User.htm": the location at start.
QString initial(const QString& programFolder);

// The application-wide setting. Empty until initialise() or set() is called.
QString current();
void set(const QString& location);

// The part after the program folder for a book and an interface-language
// code ("/FrenchHelp.chm::/Suomi.htm"), or nothing for a code that has no
// page, so the caller leaves the location as it was.
std::optional<QString> pageFor(Book book, const SharedValue& interfaceLanguage);

// A location taken apart. The page is a plain file name of the book (no
// folders, no "..") and the book one of ours; anything else is refused with
// the reason, so the viewer can say what is wrong instead of opening a file
// that the location merely names.
struct Target {
    QString qchFile;  // folder + "/" + book + ".qch"
    QString bookName; // "FrenchUserHelp" or "FrenchHelp"
    QString page;     // "Eng intro.htm"
    QString error;    // empty when the location is sound
    bool ok() const { return error.isEmpty(); }
};
Target parse(const QString& location);

} // namespace HelpLocation
