// The program's texts in German: every window's captions and messages for a
// learner who chose this interface language, in one place.
#include "catalogue/catalogue.h"

namespace catalogue {

namespace {

constexpr const char* kField = "DeutchText"; // the lessons' translation column

QString wordCount(const QString& number, int n, bool more)
{
    if (more)
        return QStringLiteral("mehr als %1 Wörter").arg(number);
    return n == 1 ? QStringLiteral("1 Wort") : QStringLiteral("%1 Wörter").arg(number);
}

} // namespace

const LanguageTexts& germanTexts()
{
    static const LanguageTexts texts = [] {
        LanguageTexts t;
        t.language = Language::German;
        t.translationField = kField;
        t.lesson = {kField, "Züruck", "Nächste", "Repetieren", "Letzte", "Ende", "Nächste lektion",
                    "Lexikon", "Wörterbuch mit über 15 000 Wörtern. ",
                    "Geschwindigkeit der Sprache in Wort pro Minute.", "Lektion "};
        t.alphabet = {kField, "Züruck", "Nächste", "Repetieren", "Letzte",
                      "Ende", "Nächste lektion", "Lektion 1"};
        t.start = {"Begrüssen Sie zu Französisch für Touristen mit Genie. Wählen Sie Ihre Lektion von &Menü oben aus.",
                   "Aktiv", "Fangen Sie neue Lektion an.", "Deutsch"};
        t.contents.caption = "Inhaltsverzeichnis";
        t.contents.titles = {
            "Lektion  1. Französiche Aussprache",
            "Lektion  2. Übliche Ausdrücke - wenn Leute sich treffen",
            "Lektion  2. Ziffer-Kardinalzahlen  ",
            "Lektion  4. Ziffer-ordinale Zahlen",
            "Lektion  5. Die Zeit",
            "Lektion  6. Tage der Woche      ",
            "Lektion  7. Die Monate / Die Jahreszeiten",
            "Lektion  8. Pronomen",
            "Lektion  9. Das Wetter     ",
            "Lektion 10. Die Farben ",
            "Lektion 11. Mit dem Zug ",
            "Lektion 12. Mit Flugzeug",
            "Lektion 13. Beim Flughafen ",
            "Lektion 14. Bei der Paß-Kontrolle / Beim Zol",
            "Lektion 15. Im Hotel  ",
            "Lektion 16. Frühstück ",
            "Lektion 17. Automietung  ",
            "Lektion 18. Bei der Garage / Bei der Benzin-Station",
            "Lektion 19. Mit Bus   / Mit U-Bahn",
            "Lektion 20. Mit Taxi",
            "Lektion 21. Leitung Informationen ",
            "Lektion 22. Gewöhnliche Phrasen-, wenn Sie Hilfe brauchen  ",
            "Lektion 23. Bei der Bank / Bei der Post",
            "Lektion 24. Zu telefonieren ",
            "Lektion 25. Internet Café",
            "Lektion 26. Gewöhnliche Phrasen-, wenn Sie zusammen sind ",
            "Lektion 27. Beim Restaurant ",
            "Lektion 28. Essen  ",
            "Lektion 29. Getränke  ",
            "Lektion 30. Einkaufen ",
            "Lektion 31. Beim Arzt ",
            "Lektion 32. Bei der Pharmazie",
            "Lektion 33. Gewöhnliche Phrasen-in Notfall-Situationen ",
            "Lektion 34. Auf dem Strand",
            "Lektion 35. Unterhaltung ",
            "Lektion 36. Exkursionen  ",
            "Lektion 37. Sport",
            "Lektion 38. Ubliche Adjektive",
        };
        t.print = {"Lektion drucken",
                   "Die Drucklayout-Datei für Ihre Sprache fehlt oder ist beschädigt; die Lektion kann nicht gedruckt werden.",
                   "Die Lektionstexte zum Drucken (Print.mdb) lassen sich nicht öffnen; die Lektion kann nicht gedruckt werden.",
                   "Es gibt keine Lektion zum Drucken. Öffnen Sie zuerst eine Lektion und drucken Sie sie dann.",
                   "Der Ausdruck konnte nicht geschrieben werden."};
        t.help = {"/FrenchUserHelp.chm::/Ger intro.htm", "/FrenchHelp.chm::/German.htm"};
        t.fileProblems.courseFile =
            "Die Kursdatei %1 lässt sich nicht öffnen: Sie fehlt oder ist beschädigt, oder Parlomundo.defaults, "
            "das ihren Schlüssel enthält, ist es. Installieren Sie Parlomundo neu, um sie wiederherzustellen.";
        t.fileProblems.keyFile =
            "Die Datei Parlomundo.defaults, die den Schlüssel zu den Kursdateien enthält, fehlt oder ist "
            "beschädigt, daher lassen sich die Lektionen nicht öffnen. Installieren Sie Parlomundo neu, um sie "
            "wiederherzustellen.";
        t.fileProblems.dictionaryFile =
            "Die Wörterbuchdatei %1 lässt sich nicht öffnen: Sie fehlt oder ist beschädigt. Installieren Sie "
            "Parlomundo neu, um das Wörterbuch zu benutzen.";
        t.fileProblems.checker =
            "Parlomundo kann nicht prüfen, ob der Erzähler funktioniert, weil das Prüfprogramm %1 fehlt oder sich "
            "nicht starten lässt. Installieren Sie Parlomundo neu.";
        t.fileProblems.narrator =
            "Die Erzählerdatei %1 fehlt oder ist beschädigt, daher laufen die Lektionen ohne Genie und seine "
            "Stimme. Installieren Sie Parlomundo neu, um sie wiederherzustellen.";
        t.fileProblems.helpBook =
            "Das Hilfebuch %1 fehlt oder ist beschädigt. Installieren Sie Parlomundo neu, um es zu lesen.";
        t.fileProblems.picture =
            "Das Bild %1 fehlt oder ist beschädigt, daher zeigt die Lektion das vorige Bild. Installieren Sie "
            "Parlomundo neu, um die Bilder wiederherzustellen.";
        t.fileProblems.reportFile =
            "Die Druckvorlage %1 fehlt oder ist beschädigt; die Lektion kann nicht gedruckt werden. Installieren "
            "Sie Parlomundo neu, um sie wiederherzustellen.";
        t.fileProblems.settingsFile =
            "Parlomundo konnte Ihre Einstellungen nicht in %1 speichern. Sie können weiterlernen, aber beim "
            "nächsten Start sind sie vergessen. Prüfen Sie, ob der Ordner existiert und ob Sie darin schreiben "
            "dürfen.";
        t.dictionary = {"Deutch", "SELECT Deutch, France FROM Lang  where Deutch Like", "Suchwort:", "Ende", "Aussprechen",
                        "Keine Treffer. Mit anderen Akzenten:", wordCount};
        return t;
    }();
    return texts;
}

} // namespace catalogue
