#include "print/printmessages.h"

namespace print {
namespace {

struct Texts {
    int language;
    const char* title;
    const char* noReport;
    const char* noDatabase;
    const char* nothing;
    const char* noOutput;
};

// In the order of the interface languages; English first is the fallback.
const Texts kTexts[] = {
    {110, "Print lesson", "The print layout for your language is missing or damaged, so the lesson cannot be printed.",
     "The printable lesson texts (Print.mdb) cannot be opened, so the lesson cannot be printed.",
     "There is no lesson to print. Open a lesson first, then print it.",
     "The printout could not be written."},
    {120, "Skriv ut lektion", "Utskriftsmallen för ditt språk saknas eller är skadad, så lektionen kan inte skrivas ut.",
     "Lektionstexterna för utskrift (Print.mdb) kan inte öppnas, så lektionen kan inte skrivas ut.",
     "Det finns ingen lektion att skriva ut. Öppna först en lektion och skriv sedan ut den.",
     "Utskriften kunde inte skrivas."},
    {130, "Tulosta oppitunti", "Kielesi tulostuspohja puuttuu tai on vioittunut, joten oppituntia ei voi tulostaa.",
     "Oppituntien tulostettavia tekstejä (Print.mdb) ei voi avata, joten oppituntia ei voi tulostaa.",
     "Tulostettavaa oppituntia ei ole. Avaa ensin oppitunti ja tulosta se sitten.",
     "Tulostetta ei voitu kirjoittaa."},
    {140, "Lektion drucken",
     "Die Drucklayout-Datei für Ihre Sprache fehlt oder ist beschädigt; die Lektion kann nicht gedruckt werden.",
     "Die Lektionstexte zum Drucken (Print.mdb) lassen sich nicht öffnen; die Lektion kann nicht gedruckt werden.",
     "Es gibt keine Lektion zum Drucken. Öffnen Sie zuerst eine Lektion und drucken Sie sie dann.",
     "Der Ausdruck konnte nicht geschrieben werden."},
    {150, "Печать урока", "Макет печати для вашего языка отсутствует или повреждён, поэтому урок нельзя напечатать.",
     "Не удаётся открыть тексты уроков для печати (Print.mdb), поэтому урок нельзя напечатать.",
     "Нет урока для печати. Сначала откройте урок, затем напечатайте его.",
     "Не удалось записать распечатку."},
    {160, "Imprimir lección",
     "Falta el diseño de impresión para su idioma o está dañado, así que la lección no se puede imprimir.",
     "No se pueden abrir los textos de las lecciones para imprimir (Print.mdb), así que la lección no se puede imprimir.",
     "No hay ninguna lección para imprimir. Abra primero una lección y luego imprímala.",
     "No se pudo escribir la impresión."},
};

const Texts& textsFor(int language)
{
    for (const Texts& t : kTexts) {
        if (t.language == language)
            return t;
    }
    return kTexts[0];
}

} // namespace

QString printFailureText(PrintFailure failure, int language)
{
    const Texts& t = textsFor(language);
    switch (failure) {
    case PrintFailure::NoReportFile: return QString::fromUtf8(t.noReport);
    case PrintFailure::NoDatabase: return QString::fromUtf8(t.noDatabase);
    case PrintFailure::NothingSelected: return QString::fromUtf8(t.nothing);
    case PrintFailure::NoOutput: return QString::fromUtf8(t.noOutput);
    }
    return {};
}

QString printFailureTitle(int language)
{
    return QString::fromUtf8(textsFor(language).title);
}

} // namespace print
