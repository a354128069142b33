#include "contents/contentstitles.h"

#include <array>

namespace {

// Lesson N's title in English, Swedish, Finnish, German and Spanish.
constexpr std::array<std::array<const char*, 5>, kLessonCount> kTitles = {{
    {{"Lesson  1. French pronunciation", "Lektion  1. Fransk uttal", "Oppitunti  1. Ranskan lausunta", "Lektion  1. Französiche Aussprache", "Lección  1. Pronunciación francesa "}},
    {{"Lesson  2. Common expressions-when people meet", "Lektion  2. Vanliga uttryck - när man träffar någon", "Oppitunti  2. Tavallisia sanontoja - tavattaessa ihmisiä", "Lektion  2. Übliche Ausdrücke - wenn Leute sich treffen", "Lección  2. Expresiones comúnes -cuando las reuniones"}},
    {{"Lesson  3. Numeral - cardinal numbers", "Lektion  3. Räkneord - Grundtalen", "Oppitunti  3. Numerot - perusluvut", "Lektion  2. Ziffer-Kardinalzahlen  ", "Lección  3. Número - los números cardinales    "}},
    {{"Lesson  4. Numeral -  ordinal numbers", "Lektion  4. Räkneorden - Ordningstalen", "Oppitunti  4. Numerot - järjestysluvut", "Lektion  4. Ziffer-ordinale Zahlen", "Lección  4.  Número - los números del ordinal"}},
    {{"Lesson  5. The time", "Lektion  5. Tiden", "Oppitunti  5.Aika", "Lektion  5. Die Zeit", "Lección  5. El Tiempo"}},
    {{"Lesson  6. Days of the week", "Lektion  6. Veckans dagar", "Oppitunti  6. Viikon påivät", "Lektion  6. Tage der Woche      ", "Lección  6.  Días de la semana    "}},
    {{"Lesson  7. The Months / The Seasons", "Lektion  7. Månaderna / Årstiderna", "Oppitunti  7. Kuukaudet / Vuodenajat", "Lektion  7. Die Monate / Die Jahreszeiten", "Lección  7. Los Meses / Las Estaciones  "}},
    {{"Lesson  8. Pronouns ", "Lektion  8. Pronomen", "Oppitunti  8. Pronomiinit", "Lektion  8. Pronomen", "Lección  8. Pronombres  "}},
    {{"Lesson  9. The Weather", "Lektion  9. Vädret", "Oppitunti  9. Sää", "Lektion  9. Das Wetter     ", "Lección  9. El Tiempo   "}},
    {{"Lesson 10. The Colors", "Lektion 10. Färgerna", "Oppitunti 10. Värit", "Lektion 10. Die Farben ", "Lección 10. Los Colores   "}},
    {{"Lesson 11. By Train", "Lektion 11. Med Tåg", "Oppitunti 11. Junalla", "Lektion 11. Mit dem Zug ", "Lección 11. Con Tren "}},
    {{"Lesson 12. By Air", "Lektion 12. Med flyg", "Oppitunti 12. Lentokoneella", "Lektion 12. Mit Flugzeug", "Lección 12. Con avión"}},
    {{"Lesson 13. At the Airport", "Lektion 13. På Flygplatsen", "Oppitunti 13. Lentokentällä", "Lektion 13. Beim Flughafen ", "Lección 13. En el Aeropuerto "}},
    {{"Lesson 14. At the Passport Control / At the Customs ", "Lektion 14. I Passkontrollen / I Tullen ", "Oppitunti 14. Passitarkastuksessa / Tullissa ", "Lektion 14. Bei der Paß-Kontrolle / Beim Zol", "Lección 14. Al Mando del Pasaporte / A las Costumbres"}},
    {{"Lesson 15. At the Hotel", "Lektion 15. På Hotellet", "Oppitunti 15. Hotellissa", "Lektion 15. Im Hotel  ", "Lección 15. En el Hotel "}},
    {{"Lesson 16. Breakfast", "Lektion 16. Frukost", "Oppitunti 16. Aamiainen", "Lektion 16. Frühstück ", "Lección 16. El desayuno  "}},
    {{"Lesson 17. Rent a car", "Lektion 17. Hyra bil", "Oppitunti 17. Vuokrata auto", "Lektion 17. Automietung  ", "Lección 17. Alquile un automóvil  "}},
    {{"Lesson 18. At the garage / At the gasoline station", "Lektion 18. På bilverkstaden / På bensinstationen", "Oppitunti 18. Autokorjaamossa / Huotoasemalla", "Lektion 18. Bei der Garage / Bei der Benzin-Station", "Lección 18. En el garaje / En la estación de gasolina  "}},
    {{"Lesson 19. With Bus / With subway", "Lektion 19. Med buss / Med tunnelbana", "Oppitunti 19. Linja-autolla / Metrolla", "Lektion 19. Mit Bus   / Mit U-Bahn", "Lección 19. Con Autobús  / Con metro "}},
    {{"Lesson 20. With Taxi", "Lektion 20. Med taxi ", "Oppitunti 20. Taksilla ", "Lektion 20. Mit Taxi", "Lección 20. Con Taxi "}},
    {{"Lesson 21. Route Information", "Lektion 21. Väginformation", "Oppitunti 21. Tieneuvo", "Lektion 21. Leitung Informationen ", "Lección 21. Dirija Información"}},
    {{"Lesson 22. Common phrases - when one need help", "Lektion 22. Allmänna fraser - när man behöver hjälp", "Oppitunti 22. Tavallisia sanontoja - kun tarvitaan apua", "Lektion 22. Gewöhnliche Phrasen-, wenn Sie Hilfe brauchen  ", "Lección 22. Frases comúnes - cuando usted necesita ayuda  "}},
    {{"Lesson 23. At the bank / At the Post Office", "Lektion 23. På banken / På posten", "Oppitunti 23. Pankissa / Postissa", "Lektion 23. Bei der Bank / Bei der Post", "Lección 23. En el banco / Al oficinia de correos"}},
    {{"Lesson 24. To telephone", "Lektion 24. Att telefonera", "Oppitunti 24. Soittaa puhelimella", "Lektion 24. Zu telefonieren ", "Lección 24. Para telefonear  "}},
    {{"Lesson 25. At the Internet Café", "Lektion 25. På internet café", "Oppitunti 25. Internet kahvilassa", "Lektion 25. Internet Café", "Lección 25. Internet Café"}},
    {{"Lesson 26. Common phrases - when you are together", "Lektion 26. Allmänna fraser - när man umgås", "Oppitunti 26. Yleisiä lauseita - seurustellessa", "Lektion 26. Gewöhnliche Phrasen-, wenn Sie zusammen sind ", "Lección 26. Frases comúnes - cuando usted es juntos  "}},
    {{"Lesson 27. At the restaurant", "Lektion 27. På restaurangen", "Oppitunti 27. Ravintolassa", "Lektion 27. Beim Restaurant ", "Lección 27. En el restaurante "}},
    {{"Lesson 28. Food", "Lektion 28. Mat", "Oppitunti 28. Ruoka", "Lektion 28. Essen  ", "Lección 28. Comida "}},
    {{"Lesson 29. Beverages", "Lektion 29. Drycker", "Oppitunti 29. Juomia", "Lektion 29. Getränke  ", "Lección 29. Bebidas"}},
    {{"Lesson 30. Shopping", "Lektion 30. Inköp & Shopping", "Oppitunti 30. Ostoksilla", "Lektion 30. Einkaufen ", "Lección 30. Yendo de compras  "}},
    {{"Lesson 31. At the doctor's", "Lektion 31. Hos doktorn", "Oppitunti 31. Lääkärillä", "Lektion 31. Beim Arzt ", "Lección 31. Al doctor "}},
    {{"Lesson 32. At the pharmacy", "Lektion 32. På apotektet", "Oppitunti 32. Apteekissa", "Lektion 32. Bei der Pharmazie", "Lección 32. En la farmacia"}},
    {{"Lesson 33. Common phrases - in emergency situations", "Lektion 33. Allmänna fraser - i nödsituationer", "Oppitunti 33. Tavallisia sanontoja - hätätilanteissa", "Lektion 33. Gewöhnliche Phrasen-in Notfall-Situationen ", "Lección 33. Frases comúnes - en situaciones de la emergencia "}},
    {{"Lesson 34. On the beach", "Lektion 34. På stranden", "Oppitunti 34. Uimarannalla", "Lektion 34. Auf dem Strand", "Lección 34. En la playa "}},
    {{"Lesson 35. Entertainment", "Lektion 35.  Nöjen", "Oppitunti 35. Huvit ", "Lektion 35. Unterhaltung ", "Lección 35. Función "}},
    {{"Lesson 36. Excursions", "Lektion 36. Utflykter", "Oppitunti 36. Huviretkiä", "Lektion 36. Exkursionen  ", "Lección 36. Excursiones "}},
    {{"Lesson 37. Sports", "Lektion 37. Sport", "Oppitunti 37. Urheilu ", "Lektion 37. Sport", "Lección 37. Deportes "}},
    {{"Lesson 38. Common adjectives", "Lektion 38. Vanliga adjektiv", "Oppitunti 38. Tavallisia adjektiiveja", "Lektion 38. Ubliche Adjektive", "Lección 38. Adjetivos comúnes"}},
}};

// The Russian table's titles, as the learner reads them.
constexpr std::array<const char*, kLessonCount> kRussianTitles = {
    "Урок  1. францусзкое произношение",
    "Урок  2. Общеупотребительньые фразы - при встрече  ",
    "Урок  3. Числительньые - количественные ",
    "Урок  4. Числительные - Порядковые",
    "Урок  5. Время",
    "Урок  6. Дни недели",
    "Урок  7. Месяцы / Времена года ",
    "Урок  8. Личные местоимения",
    "Урок  9. Погода",
    "Урок 10. Цвета",
    "Урок 11. На поезде",
    "Урок 12. Самолетом",
    "Урок 13. В аэропорту",
    "Урок 14. Паспортный контроль / Таможня",
    "Урок 15. В гостинице  ",
    "Урок 16. Завтрак",
    "Урок 17. Автомобиль напрокат",
    "Урок 18. На станции автосервиса /  На бензоколонке",
    "Урок 19. На автобусе. / В метро",
    "Урок 20. На такси",
    "Урок 21. Информация о местонахождении",
    "Урок 22. Общеупотребительные фразы - когда Вам нужна помощь",
    "Урок 23. В банке / На почте",
    "Урок 24. Телефонная связь",
    "Урок 25. В интернетном кафе",
    "Урок 26. Общеупотребительные фразы -общение",
    "Урок 27. В ресторане",
    "Урок 28. Еда",
    "Урок 29. Напитки",
    "Урок 30. Покупки",
    "Урок 31. У врача",
    "Урок 32. В аптеке",
    "Урок 33. Общеупотребительные фразы - В случае острой необходимости.",
    "Урок 34. На пляже",
    "Урок 35. Развлечения",
    "Урок 36. Экскурсии",
    "Урок 37. Спорт",
    "Урок 38. Общеупотребительные  прилагательные",
};

int column(int code)
{
    switch (code) {
    case 110: return 0;
    case 120: return 1;
    case 130: return 2;
    case 140: return 3;
    case 160: return 4;
    default: return -1;
    }
}

} // namespace

std::optional<QString> contentsCaption(int code)
{
    switch (code) {
    case 110: return QStringLiteral("Table of contents");
    case 120: return QStringLiteral("Innehållsförtecning");
    case 130: return QStringLiteral("Sisällysluettelo");
    case 140: return QStringLiteral("Inhaltsverzeichnis");
    case 160: return QStringLiteral("Indice");
    default: return std::nullopt;
    }
}

std::optional<QString> contentsTitle(int code, int lesson)
{
    const int col = column(code);
    if (col < 0 || lesson < 1 || lesson > kLessonCount)
        return std::nullopt;
    return QString::fromUtf8(kTitles[lesson - 1][col]);
}

QString contentsDesignCaption(int lesson)
{
    return lesson % 2 == 0 ? QStringLiteral("Label%1").arg(lesson) : QString();
}

QString russianContentsTitle(int lesson)
{
    if (lesson < 1 || lesson > kLessonCount)
        return {};
    return QString::fromUtf8(kRussianTitles[lesson - 1]);
}
