// The program's texts in Finnish: every window's captions and messages for a
// learner who chose this interface language, in one place.
#include "catalogue/catalogue.h"

namespace catalogue {

namespace {

constexpr const char* kField = "FinnishText"; // the lessons' translation column

// The partitive after a number above one, and after "yli".
QString wordCount(const QString& number, int n, bool more)
{
    if (more)
        return QStringLiteral("yli %1 sanaa").arg(number);
    return n == 1 ? QStringLiteral("1 sana") : QStringLiteral("%1 sanaa").arg(number);
}

} // namespace

const LanguageTexts& finnishTexts()
{
    static const LanguageTexts texts = [] {
        LanguageTexts t;
        t.language = Language::Finnish;
        t.translationField = kField;
        t.lesson = {kField, "Takaisin", "Seuraava", "Toisto", "Viimeinen", "Lopeta oppitunti", "Aloita seuraava oppitunti",
                    "Sanakirja", "Sanakirjasssa yli 15 000 sanaa ",
                    "Puhenopeus, sanaa minuutissa", "Oppitunti "};
        t.alphabet = {kField, "Takaisin", "Seuraava", "Toisto", "Viimeinen",
                      "Lopeta oppitunti", "Seuraava oppitunti", "Oppitunti 1"};
        t.start = {"Tervetuloa Ranskaa turisteille Genien kera. Valitse oppitunti &Valikosta ylhäällä. ",
                   "Aktivoitu ", "Starttaa viimekertainen oppitunti", "Suomeksi"};
        t.contents.caption = "Sisällysluettelo";
        t.contents.titles = {
            "Oppitunti  1. Ranskan lausunta",
            "Oppitunti  2. Tavallisia sanontoja - tavattaessa ihmisiä",
            "Oppitunti  3. Numerot - perusluvut",
            "Oppitunti  4. Numerot - järjestysluvut",
            "Oppitunti  5.Aika",
            "Oppitunti  6. Viikon påivät",
            "Oppitunti  7. Kuukaudet / Vuodenajat",
            "Oppitunti  8. Pronomiinit",
            "Oppitunti  9. Sää",
            "Oppitunti 10. Värit",
            "Oppitunti 11. Junalla",
            "Oppitunti 12. Lentokoneella",
            "Oppitunti 13. Lentokentällä",
            "Oppitunti 14. Passitarkastuksessa / Tullissa ",
            "Oppitunti 15. Hotellissa",
            "Oppitunti 16. Aamiainen",
            "Oppitunti 17. Vuokrata auto",
            "Oppitunti 18. Autokorjaamossa / Huotoasemalla",
            "Oppitunti 19. Linja-autolla / Metrolla",
            "Oppitunti 20. Taksilla ",
            "Oppitunti 21. Tieneuvo",
            "Oppitunti 22. Tavallisia sanontoja - kun tarvitaan apua",
            "Oppitunti 23. Pankissa / Postissa",
            "Oppitunti 24. Soittaa puhelimella",
            "Oppitunti 25. Internet kahvilassa",
            "Oppitunti 26. Yleisiä lauseita - seurustellessa",
            "Oppitunti 27. Ravintolassa",
            "Oppitunti 28. Ruoka",
            "Oppitunti 29. Juomia",
            "Oppitunti 30. Ostoksilla",
            "Oppitunti 31. Lääkärillä",
            "Oppitunti 32. Apteekissa",
            "Oppitunti 33. Tavallisia sanontoja - hätätilanteissa",
            "Oppitunti 34. Uimarannalla",
            "Oppitunti 35. Huvit ",
            "Oppitunti 36. Huviretkiä",
            "Oppitunti 37. Urheilu ",
            "Oppitunti 38. Tavallisia adjektiiveja",
        };
        t.print = {"Tulosta oppitunti",
                   "Kielesi tulostuspohja puuttuu tai on vioittunut, joten oppituntia ei voi tulostaa.",
                   "Oppituntien tulostettavia tekstejä (Print.mdb) ei voi avata, joten oppituntia ei voi tulostaa.",
                   "Tulostettavaa oppituntia ei ole. Avaa ensin oppitunti ja tulosta se sitten.",
                   "Tulostetta ei voitu kirjoittaa."};
        t.help = {"/FrenchUserHelp.chm::/Fin intro.htm", "/FrenchHelp.chm::/Suomi.htm"};
        t.fileProblems.courseFile =
            "Kurssitiedostoa %1 ei voi avata: se puuttuu tai on vioittunut, tai sen avaimen sisältävä "
            "Parlomundo.defaults on. Asenna Parlomundo uudelleen palauttaaksesi ne.";
        t.fileProblems.keyFile =
            "Kurssitiedostojen avaimen sisältävä tiedosto Parlomundo.defaults puuttuu tai on vioittunut, joten "
            "oppitunteja ei voi avata. Asenna Parlomundo uudelleen palauttaaksesi sen.";
        t.fileProblems.dictionaryFile =
            "Sanakirjatiedostoa %1 ei voi avata: se puuttuu tai on vioittunut. Asenna Parlomundo uudelleen "
            "käyttääksesi sanakirjaa.";
        t.fileProblems.checker =
            "Parlomundo ei voi tarkistaa, toimiiko kertoja, koska tarkistusohjelma %1 puuttuu tai sitä ei voi "
            "käynnistää. Asenna Parlomundo uudelleen.";
        t.fileProblems.narrator =
            "Kertojan tiedosto %1 puuttuu tai on vioittunut, joten oppitunnit etenevät ilman Genietä ja hänen "
            "ääntään. Asenna Parlomundo uudelleen palauttaaksesi sen.";
        t.fileProblems.helpBook =
            "Ohjekirja %1 puuttuu tai on vioittunut. Asenna Parlomundo uudelleen lukeaksesi sen.";
        t.fileProblems.picture =
            "Kuva %1 puuttuu tai on vioittunut, joten oppitunti näyttää edellisen kuvan. Asenna Parlomundo "
            "uudelleen palauttaaksesi kuvat.";
        t.fileProblems.reportFile =
            "Tulostuspohja %1 puuttuu tai on vioittunut, joten oppituntia ei voi tulostaa. Asenna Parlomundo "
            "uudelleen palauttaaksesi sen.";
        t.fileProblems.settingsFile =
            "Parlomundo ei voinut tallentaa asetuksiasi tiedostoon %1. Voit jatkaa opiskelua, mutta ohjelma ei "
            "muista niitä seuraavalla kerralla. Tarkista, että kansio on olemassa ja että sinulla on oikeus "
            "kirjoittaa siihen.";
        t.dictionary = {"Suomi", "SELECT Suomi, France FROM Lang  where Suomi Like", "Etsi:", "Lopetus", "Lausu",
                        "Ei osumia. Eri tarkkeilla:", wordCount};
        return t;
    }();
    return texts;
}

} // namespace catalogue
