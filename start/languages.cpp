#include "start/languages.h"

const std::array<StartLanguage, 6>& startLanguages()
{
    static const std::array<StartLanguage, 6> table = {{
        {110, 2, 2, 8,
         "Welcome to France for tourists with Genie. Select your lesson from &File above. ",
         "Activated ", "Begin the recent lesson. ", "English", ":/flags/en.svg", false},
        {120, 1, 1, 9,
         "Välkommen  till Franska för turister med Genie.    Välj lektionen från &Arkiv ovan.",
         "Aktiverad ", "Starta senaste lektion", "Svenska", ":/flags/sv.svg", false},
        {130, 3, 3, 10,
         "Tervetuloa Ranskaa turisteille Genien kera. Valitse oppitunti &Valikosta ylhäällä. ",
         "Aktivoitu ", "Starttaa viimekertainen oppitunti", "Suomeksi", ":/flags/fi.svg", false},
        {140, 4, 4, 11,
         "Begrüssen Sie zu Französisch für Touristen mit Genie. Wählen Sie Ihre Lektion von &Menü oben aus.",
         "Aktiv", "Fangen Sie neue Lektion an.", "Deutsch", ":/flags/de.svg", false},
        {150, 5, 5, 12, "Добро пожаловать в русский для туристов с Женей.", "Активный",
         "Начать с предпоследней лекции", "Русский", ":/flags/ru.svg", true},
        {160, 6, 6, 13,
         "Dé la bienvenida a francés para los turistas con Genie. Seleccione su lección anteriormente del &Menú.",
         "Actif", "Comience la lección reciente", "Español", ":/flags/es.svg", false},
    }};
    return table;
}

const StartLanguage* startLanguage(int code)
{
    for (const auto& l : startLanguages())
        if (l.code == code)
            return &l;
    return nullptr;
}

const StartLanguage* startLanguageOfFlag(int flag)
{
    for (const auto& l : startLanguages())
        if (l.flag == flag)
            return &l;
    return nullptr;
}
