#include "progress/progresstexts.h"

#include "app/module1.h"
#include "catalogue/catalogue.h"

#include <QDateTime>

#include <cmath>

namespace progress {
namespace {

struct Row {
    Text which;
    const char* en;
    const char* sv;
    const char* fi;
    const char* de;
    const char* es;
    const char* ru;
};

const Row kRows[] = {
    {Text::ReviewTitle, "Review", "Repetition", "Kertaus", "Wiederholung", "Repaso", "Повторение"},
    {Text::SayItAloud, "Say it aloud in French, then show the answer.",
     "Säg det högt på franska och visa sedan svaret.", "Sano se ääneen ranskaksi ja näytä sitten vastaus.",
     "Sagen Sie es laut auf Französisch und zeigen Sie dann die Antwort.",
     "Dígalo en voz alta en francés y luego muestre la respuesta.",
     "Скажите это вслух по-французски, затем откройте ответ."},
    {Text::ShowAnswer, "Show answer", "Visa svaret", "Näytä vastaus", "Antwort zeigen", "Mostrar la respuesta",
     "Показать ответ"},
    {Text::SpaceKey, "Space", "Mellanslag", "Välilyönti", "Leertaste", "Espacio", "Пробел"},
    {Text::HearAgain, "Hear again", "Lyssna igen", "Kuuntele uudelleen", "Noch einmal hören", "Escuchar otra vez",
     "Прослушать ещё раз"},
    {Text::Again, "Again", "Igen", "Uudelleen", "Nochmal", "Otra vez", "Снова"},
    {Text::Hard, "Hard", "Svårt", "Vaikea", "Schwer", "Difícil", "Трудно"},
    {Text::Good, "Good", "Bra", "Hyvä", "Gut", "Bien", "Хорошо"},
    {Text::Easy, "Easy", "Lätt", "Helppo", "Einfach", "Fácil", "Легко"},
    {Text::Counts, "New: %1   Learning: %2   To review: %3", "Nya: %1   Inlärning: %2   Att repetera: %3",
     "Uusia: %1   Opeteltavia: %2   Kerrattavia: %3", "Neu: %1   Im Lernen: %2   Fällig: %3",
     "Nuevas: %1   Aprendiendo: %2   Por repasar: %3", "Новые: %1   Изучаемые: %2   К повторению: %3"},
    {Text::LessonNumber, "Lesson %1", "Lektion %1", "Oppitunti %1", "Lektion %1", "Lección %1", "Урок %1"},
    {Text::NewPerDay, "New phrases a day:", "Nya fraser per dag:", "Uusia lauseita päivässä:", "Neue Sätze pro Tag:",
     "Frases nuevas al día:", "Новых фраз в день:"},
    {Text::AllDone, "Well done! There is nothing more to review now.",
     "Bra jobbat! Det finns inget mer att repetera just nu.", "Hienoa! Kerrattavaa ei ole nyt enempää.",
     "Gut gemacht! Im Moment gibt es nichts mehr zu wiederholen.", "¡Muy bien! Por ahora no queda nada por repasar.",
     "Отлично! Сейчас больше нечего повторять."},
    {Text::NextReview, "Next review: %1", "Nästa repetition: %1", "Seuraava kertaus: %1",
     "Nächste Wiederholung: %1", "Próximo repaso: %1", "Следующее повторение: %1"},
    {Text::NothingYet, "The phrases you hear in the lessons come here for review. Open a lesson to begin.",
     "Fraserna du hör i lektionerna kommer hit för repetition. Öppna en lektion för att börja.",
     "Oppitunneilla kuulemasi lauseet tulevat tänne kerrattaviksi. Aloita avaamalla oppitunti.",
     "Die Sätze, die Sie in den Lektionen hören, kommen hierher zur Wiederholung. Öffnen Sie eine Lektion, "
     "um zu beginnen.",
     "Las frases que oiga en las lecciones vienen aquí para repasarlas. Abra una lección para empezar.",
     "Фразы, которые вы слышите на уроках, попадают сюда для повторения. Откройте урок, чтобы начать."},
    {Text::TextOnly, "Genie cannot speak now: the answer is shown as text only.",
     "Genie kan inte tala just nu: svaret visas bara som text.",
     "Genie ei voi nyt puhua: vastaus näytetään vain tekstinä.",
     "Genie kann gerade nicht sprechen: Die Antwort wird nur als Text gezeigt.",
     "Genie no puede hablar ahora: la respuesta se muestra solo como texto.",
     "Джинн сейчас не может говорить: ответ показан только текстом."},
    {Text::Close, "Close", "Stäng", "Sulje", "Schließen", "Cerrar", "Закрыть"},
    {Text::ProgressTitle, "Progress", "Framsteg", "Edistyminen", "Lernfortschritt", "Progreso", "Успехи"},
    {Text::DueToday, "To review today: %1", "Att repetera i dag: %1", "Kerrattavia tänään: %1", "Heute fällig: %1",
     "Por repasar hoy: %1", "К повторению сегодня: %1"},
    {Text::DueNextWeek, "In the next 7 days: %1", "De kommande 7 dagarna: %1", "Seuraavien 7 päivän aikana: %1",
     "In den nächsten 7 Tagen: %1", "En los próximos 7 días: %1", "В ближайшие 7 дней: %1"},
    {Text::Practised, "Practised with a recording: %1", "Övade med inspelning: %1",
     "Harjoiteltu äänittäen: %1", "Mit Aufnahme geübt: %1", "Practicadas con grabación: %1",
     "Отработано с записью: %1"},
    {Text::CalendarTitle, "Phrases reviewed per day over the last year",
     "Repeterade fraser per dag under det senaste året", "Kerratut lauseet päivittäin viimeisen vuoden ajalta",
     "Wiederholte Sätze pro Tag im letzten Jahr", "Frases repasadas por día durante el último año",
     "Повторено фраз по дням за последний год"},
    {Text::Less, "Less", "Mindre", "Vähemmän", "Weniger", "Menos", "Меньше"},
    {Text::More, "More", "Mer", "Enemmän", "Mehr", "Más", "Больше"},
    {Text::DayTip, "%1 — reviewed: %2", "%1 — repeterade: %2", "%1 — kerrattu: %2", "%1 — wiederholt: %2",
     "%1 — repasadas: %2", "%1 — повторено: %2"},
    {Text::LessonsTitle, "Share of each lesson's phrases known", "Andel inlärda fraser i varje lektion",
     "Osattujen lauseiden osuus oppitunneittain", "Anteil der gelernten Sätze je Lektion",
     "Proporción de frases aprendidas por lección", "Доля выученных фраз в каждом уроке"},
    {Text::LessonTip, "%1 — known: %2 of %3", "%1 — inlärda: %2 av %3", "%1 — osattu: %2/%3",
     "%1 — gelernt: %2 von %3", "%1 — aprendidas: %2 de %3", "%1 — выучено: %2 из %3"},
    {Text::SavePicture, "Save as picture…", "Spara som bild…", "Tallenna kuvana…", "Als Bild speichern…",
     "Guardar como imagen…", "Сохранить как картинку…"},
    {Text::PictureFilter, "PNG picture (*.png)", "PNG-bild (*.png)", "PNG-kuva (*.png)", "PNG-Bild (*.png)",
     "Imagen PNG (*.png)", "Картинка PNG (*.png)"},
    {Text::PictureNotSaved,
     "The picture could not be saved in %1. Nothing was written there; choose another folder and try again.",
     "Bilden kunde inte sparas i %1. Ingenting skrevs där; välj en annan mapp och försök igen.",
     "Kuvaa ei voitu tallentaa tiedostoon %1. Sinne ei kirjoitettu mitään; valitse toinen kansio ja yritä "
     "uudelleen.",
     "Das Bild konnte nicht in %1 gespeichert werden. Es wurde nichts geschrieben; wählen Sie einen anderen "
     "Ordner und versuchen Sie es erneut.",
     "No se pudo guardar la imagen en %1. No se escribió nada; elija otra carpeta e inténtelo de nuevo.",
     "Не удалось сохранить картинку в файле %1. Ничего не записано; выберите другую папку и попробуйте ещё раз."},
    {Text::ProgressFilter, "Parlomundo progress (*.json)", "Framsteg i Parlomundo (*.json)",
     "Parlomundon edistyminen (*.json)", "Lernfortschritt in Parlomundo (*.json)", "Progreso de Parlomundo (*.json)",
     "Успехи в Parlomundo (*.json)"},
    {Text::Exported, "Your progress has been saved in %1.", "Dina framsteg har sparats i %1.",
     "Edistymisesi on tallennettu tiedostoon %1.", "Ihr Lernfortschritt wurde in %1 gespeichert.",
     "Su progreso se ha guardado en %1.", "Ваши успехи сохранены в файле %1."},
    {Text::NotExported,
     "Your progress could not be saved in %1. Nothing was written there; choose another folder and try again.",
     "Dina framsteg kunde inte sparas i %1. Ingenting skrevs där; välj en annan mapp och försök igen.",
     "Edistymistäsi ei voitu tallentaa tiedostoon %1. Sinne ei kirjoitettu mitään; valitse toinen kansio ja "
     "yritä uudelleen.",
     "Ihr Lernfortschritt konnte nicht in %1 gespeichert werden. Es wurde nichts geschrieben; wählen Sie einen "
     "anderen Ordner und versuchen Sie es erneut.",
     "No se pudo guardar su progreso en %1. No se escribió nada; elija otra carpeta e inténtelo de nuevo.",
     "Не удалось сохранить ваши успехи в файле %1. Ничего не записано; выберите другую папку и попробуйте ещё "
     "раз."},
    {Text::Imported, "The progress in %1 has been added to yours (phrases: %2, reviews added: %3).",
     "Framstegen i %1 har lagts till dina (fraser: %2, tillagda repetitioner: %3).",
     "Tiedoston %1 edistyminen on lisätty omaasi (lauseita: %2, lisättyjä kertauksia: %3).",
     "Der Lernfortschritt aus %1 wurde zu Ihrem hinzugefügt (Sätze: %2, hinzugefügte Wiederholungen: %3).",
     "El progreso de %1 se ha añadido al suyo (frases: %2, repasos añadidos: %3).",
     "Успехи из файла %1 добавлены к вашим (фраз: %2, добавлено повторений: %3)."},
    {Text::NotImported, "%1 is not a Parlomundo progress file, or it is damaged. Nothing has been changed.",
     "%1 är ingen framstegsfil från Parlomundo, eller så är den skadad. Ingenting har ändrats.",
     "%1 ei ole Parlomundon edistymistiedosto, tai se on vioittunut. Mitään ei ole muutettu.",
     "%1 ist keine Fortschrittsdatei von Parlomundo oder sie ist beschädigt. Es wurde nichts geändert.",
     "%1 no es un archivo de progreso de Parlomundo o está dañado. No se ha cambiado nada.",
     "%1 — не файл успехов Parlomundo, или он повреждён. Ничего не изменено."},
    {Text::MarkOpened, "Opened", "Öppnad", "Avattu", "Geöffnet", "Abierta", "Открыт"},
    {Text::MarkAllHeard, "Every phrase heard", "Alla fraser hörda", "Kaikki lauseet kuultu", "Alle Sätze gehört",
     "Todas las frases oídas", "Все фразы прослушаны"},
    {Text::MarkKnown, "Known", "Inlärd", "Osattu", "Gelernt", "Aprendida", "Выучен"},
    {Text::FileDamaged,
     "Your progress file %1 was damaged. It has been kept aside as %2, and a new, empty one has been started. "
     "The lessons and review go on as before.",
     "Din framstegsfil %1 var skadad. Den har sparats undan som %2, och en ny, tom fil har påbörjats. "
     "Lektionerna och repetitionen fungerar som vanligt.",
     "Edistymistiedostosi %1 oli vioittunut. Se on siirretty talteen nimellä %2, ja uusi, tyhjä tiedosto on "
     "aloitettu. Oppitunnit ja kertaus toimivat kuten ennenkin.",
     "Ihre Fortschrittsdatei %1 war beschädigt. Sie wurde als %2 beiseitegelegt, und eine neue, leere Datei "
     "wurde angelegt. Lektionen und Wiederholung funktionieren wie bisher.",
     "Su archivo de progreso %1 estaba dañado. Se ha guardado aparte como %2 y se ha empezado uno nuevo, vacío. "
     "Las lecciones y el repaso siguen funcionando como antes.",
     "Файл ваших успехов %1 был повреждён. Он сохранён отдельно под именем %2, и начат новый, пустой файл. "
     "Уроки и повторение работают как прежде."},
    {Text::FileUnwritable,
     "Parlomundo cannot save your progress in %1. You can go on learning: what you do now is kept while the "
     "program runs and saved as soon as the file can be written. Check that the folder exists and that you may "
     "write in it.",
     "Parlomundo kan inte spara dina framsteg i %1. Du kan fortsätta lära dig: det du gör nu behålls medan "
     "programmet körs och sparas så snart filen kan skrivas. Kontrollera att mappen finns och att du får skriva "
     "i den.",
     "Parlomundo ei voi tallentaa edistymistäsi tiedostoon %1. Voit jatkaa opiskelua: tekemäsi säilyy ohjelman "
     "ollessa käynnissä ja tallentuu heti, kun tiedostoon voi kirjoittaa. Tarkista, että kansio on olemassa ja "
     "että sinulla on oikeus kirjoittaa siihen.",
     "Parlomundo kann Ihren Lernfortschritt nicht in %1 speichern. Sie können weiterlernen: Was Sie jetzt tun, "
     "bleibt erhalten, solange das Programm läuft, und wird gespeichert, sobald die Datei wieder beschreibbar "
     "ist. Prüfen Sie, ob der Ordner existiert und ob Sie darin schreiben dürfen.",
     "Parlomundo no puede guardar su progreso en %1. Puede seguir aprendiendo: lo que haga ahora se conserva "
     "mientras el programa esté abierto y se guardará en cuanto se pueda escribir en el archivo. Compruebe que "
     "la carpeta existe y que puede escribir en ella.",
     "Parlomundo не может сохранить ваши успехи в файле %1. Можно продолжать занятия: всё, что вы делаете, "
     "сохраняется, пока программа работает, и будет записано, как только файл станет доступен для записи. "
     "Проверьте, что папка существует и у вас есть право записи в неё."},
    {Text::FileNewer,
     "Your progress file %1 was written by a newer version of Parlomundo. It is left as it is, and this version "
     "does not record progress. Install the newer version to go on with it.",
     "Din framstegsfil %1 har skrivits av en nyare version av Parlomundo. Den lämnas orörd, och den här "
     "versionen sparar inga framsteg. Installera den nyare versionen för att fortsätta med den.",
     "Edistymistiedostosi %1 on tallennettu Parlomundon uudemmalla versiolla. Sitä ei muuteta, eikä tämä "
     "versio tallenna edistymistä. Asenna uudempi versio jatkaaksesi sillä.",
     "Ihre Fortschrittsdatei %1 stammt von einer neueren Version von Parlomundo. Sie bleibt unverändert, und "
     "diese Version speichert keinen Fortschritt. Installieren Sie die neuere Version, um damit weiterzumachen.",
     "Su archivo de progreso %1 lo escribió una versión más reciente de Parlomundo. Se deja tal como está y "
     "esta versión no guarda el progreso. Instale la versión más reciente para seguir con él.",
     "Файл ваших успехов %1 записан более новой версией Parlomundo. Он оставлен без изменений, и эта версия не "
     "сохраняет успехи. Установите более новую версию, чтобы продолжить с ним."},
};

const char* pick(const Row& row, int language)
{
    switch (language) {
    case Lang::Swedish: return row.sv;
    case Lang::Finnish: return row.fi;
    case Lang::German: return row.de;
    case Lang::Spanish: return row.es;
    case Lang::Russian: return row.ru;
    default: return row.en;
    }
}

struct Units {
    int language;
    const char* minutes;
    const char* hours;
    const char* days;
    const char* months;
};

constexpr Units kUnits[] = {
    {Lang::English, "%1 min", "%1 h", "%1 d", "%1 mo"},
    {Lang::Swedish, "%1 min", "%1 tim", "%1 d", "%1 mån"},
    {Lang::Finnish, "%1 min", "%1 t", "%1 pv", "%1 kk"},
    {Lang::German, "%1 Min.", "%1 Std.", "%1 Tg.", "%1 Mon."},
    {Lang::Spanish, "%1 min", "%1 h", "%1 d", "%1 mes."},
    {Lang::Russian, "%1 мин", "%1 ч", "%1 дн.", "%1 мес."},
};

} // namespace

QString text(Text which, int language)
{
    for (const Row& row : kRows)
        if (row.which == which)
            return QString::fromUtf8(pick(row, language));
    return {};
}

QString waitText(std::int64_t seconds, int language)
{
    const Units* units = &kUnits[0];
    for (const Units& u : kUnits)
        if (u.language == language)
            units = &u;
    const QLocale locale = localeOf(language);
    constexpr std::int64_t hour = 3600, day = 86400;
    if (seconds < hour)
        return QString::fromUtf8(units->minutes).arg(std::max<std::int64_t>(1, (seconds + 30) / 60));
    if (seconds < day)
        return QString::fromUtf8(units->hours).arg((seconds + hour / 2) / hour);
    const std::int64_t days = (seconds + day / 2) / day;
    if (days < 30)
        return QString::fromUtf8(units->days).arg(days);
    const double months = std::round(double(days) / 30.4 * 10.0) / 10.0;
    return QString::fromUtf8(units->months).arg(locale.toString(months, 'g', 4));
}

QString whenText(std::int64_t when, std::int64_t now, int language)
{
    const QLocale locale = localeOf(language);
    const QDateTime at = QDateTime::fromSecsSinceEpoch(when);
    if (at.time() == QTime(0, 0))
        return locale.toString(at.date(), QLocale::LongFormat);
    if (at.date() == QDateTime::fromSecsSinceEpoch(now).date())
        return locale.toString(at.time(), QLocale::ShortFormat);
    return locale.toString(at, QLocale::ShortFormat);
}

QLocale localeOf(int language)
{
    return catalogue::localeOf(catalogue::languageOrEnglish(language));
}

} // namespace progress
