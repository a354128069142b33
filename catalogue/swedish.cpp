// The program's texts in Swedish: every window's captions and messages for a
// learner who chose this interface language, in one place.
#include "catalogue/catalogue.h"

namespace catalogue {

namespace {

constexpr const char* kField = "SvenskaText"; // the lessons' translation column

// "ord" is its own plural.
QString wordCount(const QString& number, int, bool more)
{
    return (more ? QStringLiteral("fler än %1 ord") : QStringLiteral("%1 ord")).arg(number);
}

} // namespace

const LanguageTexts& swedishTexts()
{
    static const LanguageTexts texts = [] {
        LanguageTexts t;
        t.language = Language::Swedish;
        t.translationField = kField;
        t.lesson = {kField, "Tillbaka", "Nästa", "Upprepa", "Sista", "Sluta lektionen", "Starta nästa lektion",
                    "Ordbok", "Ordbok med över 15 000 ord ",
                    "Talhastighet, ord per minut", "Lektion "};
        t.alphabet = {kField, "Tillbaka", "Nästa", "Upprepa", "Sista",
                      "Sluta lektionen", "Nästa lektion", "Lektion 1"};
        t.start = {"Välkommen  till Franska för turister med Genie.    Välj lektionen från &Arkiv ovan.",
                   "Aktiverad ", "Starta senaste lektion", "Svenska"};
        t.contents.caption = "Innehållsförtecning";
        t.contents.titles = {
            "Lektion  1. Fransk uttal",
            "Lektion  2. Vanliga uttryck - när man träffar någon",
            "Lektion  3. Räkneord - Grundtalen",
            "Lektion  4. Räkneorden - Ordningstalen",
            "Lektion  5. Tiden",
            "Lektion  6. Veckans dagar",
            "Lektion  7. Månaderna / Årstiderna",
            "Lektion  8. Pronomen",
            "Lektion  9. Vädret",
            "Lektion 10. Färgerna",
            "Lektion 11. Med Tåg",
            "Lektion 12. Med flyg",
            "Lektion 13. På Flygplatsen",
            "Lektion 14. I Passkontrollen / I Tullen ",
            "Lektion 15. På Hotellet",
            "Lektion 16. Frukost",
            "Lektion 17. Hyra bil",
            "Lektion 18. På bilverkstaden / På bensinstationen",
            "Lektion 19. Med buss / Med tunnelbana",
            "Lektion 20. Med taxi ",
            "Lektion 21. Väginformation",
            "Lektion 22. Allmänna fraser - när man behöver hjälp",
            "Lektion 23. På banken / På posten",
            "Lektion 24. Att telefonera",
            "Lektion 25. På internet café",
            "Lektion 26. Allmänna fraser - när man umgås",
            "Lektion 27. På restaurangen",
            "Lektion 28. Mat",
            "Lektion 29. Drycker",
            "Lektion 30. Inköp & Shopping",
            "Lektion 31. Hos doktorn",
            "Lektion 32. På apotektet",
            "Lektion 33. Allmänna fraser - i nödsituationer",
            "Lektion 34. På stranden",
            "Lektion 35.  Nöjen",
            "Lektion 36. Utflykter",
            "Lektion 37. Sport",
            "Lektion 38. Vanliga adjektiv",
        };
        t.print = {"Skriv ut lektion",
                   "Utskriftsmallen för ditt språk saknas eller är skadad, så lektionen kan inte skrivas ut.",
                   "Lektionstexterna för utskrift (Print.mdb) kan inte öppnas, så lektionen kan inte skrivas ut.",
                   "Det finns ingen lektion att skriva ut. Öppna först en lektion och skriv sedan ut den.",
                   "Utskriften kunde inte skrivas."};
        t.help = {"/FrenchUserHelp.chm::/Swe Intro.htm", "/FrenchHelp.chm::/Svenska.htm"};
        t.fileProblems.courseFile =
            "Kursfilen %1 kan inte öppnas: den saknas eller är skadad, eller så är Parlomundo.defaults det, som "
            "innehåller dess nyckel. Installera om Parlomundo för att återställa dem.";
        t.fileProblems.keyFile =
            "Filen Parlomundo.defaults, som innehåller nyckeln till kursfilerna, saknas eller är skadad, så "
            "lektionerna kan inte öppnas. Installera om Parlomundo för att återställa den.";
        t.fileProblems.dictionaryFile =
            "Ordboksfilen %1 kan inte öppnas: den saknas eller är skadad. Installera om Parlomundo för att "
            "använda ordboken.";
        t.fileProblems.checker =
            "Parlomundo kan inte kontrollera att berättaren fungerar, eftersom kontrollprogrammet %1 saknas eller "
            "inte kan startas. Installera om Parlomundo.";
        t.fileProblems.narrator =
            "Berättarfilen %1 saknas eller är skadad, så lektionerna spelas utan Genie och hans röst. Installera "
            "om Parlomundo för att återställa den.";
        t.fileProblems.helpBook =
            "Hjälpboken %1 saknas eller är skadad. Installera om Parlomundo för att kunna läsa den.";
        t.fileProblems.picture =
            "Bilden %1 saknas eller är skadad, så lektionen visar den förra bilden. Installera om Parlomundo för "
            "att återställa bilderna.";
        t.fileProblems.reportFile =
            "Utskriftsmallen %1 saknas eller är skadad, så lektionen kan inte skrivas ut. Installera om "
            "Parlomundo för att återställa den.";
        t.fileProblems.settingsFile =
            "Parlomundo kunde inte spara dina inställningar i %1. Du kan fortsätta lära dig, men nästa gång minns "
            "programmet dem inte. Kontrollera att mappen finns och att du får skriva i den.";
        t.dictionary = {"Swedish", "SELECT Swedish, France FROM Lang  where Swedish Like", "Sök:", "Avsluta", "Uttala",
                        "Inga träffar. Med andra accenter:", wordCount};
        return t;
    }();
    return texts;
}

} // namespace catalogue
