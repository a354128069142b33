#include "practice/practicetexts.h"

#include "app/module1.h"
#include "catalogue/catalogue.h"

#include <array>

namespace practice {
namespace {

struct Row {
    PracticeText id;
    // In the order of catalogue::Language: English, Swedish, Finnish, German,
    // Russian, Spanish.
    std::array<const char*, 6> text;
};

static_assert(int(catalogue::Language::English) == 0 && int(catalogue::Language::Spanish) == 5);

using T = PracticeText;

const Row kRows[] = {
    {T::NoMicrophone,
     {"No microphone was found, or Parlomundo may not use it. Connect a microphone or allow access to it in "
      "your system's sound settings, then press V again. The lesson goes on.",
      "Ingen mikrofon hittades, eller så får Parlomundo inte använda den. Anslut en mikrofon eller ge åtkomst "
      "till den i systemets ljudinställningar och tryck sedan på V igen. Lektionen fortsätter.",
      "Mikrofonia ei löytynyt, tai Parlomundo ei saa käyttää sitä. Liitä mikrofoni tai salli sen käyttö "
      "järjestelmän ääniasetuksissa ja paina sitten uudelleen V. Oppitunti jatkuu.",
      "Es wurde kein Mikrofon gefunden, oder Parlomundo darf es nicht verwenden. Schließen Sie ein Mikrofon "
      "an oder erlauben Sie den Zugriff in den Toneinstellungen Ihres Systems und drücken Sie dann erneut V. "
      "Die Lektion geht weiter.",
      "Микрофон не найден, или Parlomundo не разрешено им пользоваться. Подключите микрофон или разрешите "
      "доступ к нему в настройках звука системы, затем снова нажмите V. Урок продолжается.",
      "No se ha encontrado ningún micrófono, o Parlomundo no tiene permiso para usarlo. Conecte un micrófono "
      "o permita el acceso en la configuración de sonido del sistema y vuelva a pulsar V. La lección continúa."}},
    {T::MicrophoneSilent,
     {"The microphone sends no sound. Check that it is switched on and not muted, then press V again.",
      "Mikrofonen skickar inget ljud. Kontrollera att den är påslagen och inte tystad, och tryck sedan på V igen.",
      "Mikrofonista ei tule ääntä. Tarkista, että se on päällä eikä mykistetty, ja paina sitten uudelleen V.",
      "Vom Mikrofon kommt kein Ton. Prüfen Sie, ob es eingeschaltet und nicht stummgeschaltet ist, und "
      "drücken Sie dann erneut V.",
      "От микрофона не поступает звук. Проверьте, что он включён и звук на нём не отключён, затем снова "
      "нажмите V.",
      "El micrófono no envía sonido. Compruebe que está encendido y no silenciado y vuelva a pulsar V."}},
    {T::RecordingNotSaved,
     {"Your recording could not be saved in %1 (%2). You can still hear it now, but it will not be kept.",
      "Din inspelning kunde inte sparas i %1 (%2). Du kan lyssna på den nu, men den sparas inte.",
      "Äänitystäsi ei voitu tallentaa kansioon %1 (%2). Voit kuunnella sen nyt, mutta sitä ei säilytetä.",
      "Ihre Aufnahme konnte nicht in %1 gespeichert werden (%2). Sie können sie jetzt noch anhören, aber sie "
      "wird nicht aufbewahrt.",
      "Не удалось сохранить вашу запись в %1 (%2). Её можно прослушать сейчас, но она не сохранится.",
      "No se ha podido guardar su grabación en %1 (%2). Puede escucharla ahora, pero no se conservará."}},
    {T::RecordingDamaged,
     {"The recording %1 cannot be played: the file is damaged. Record the phrase again, or delete the "
      "recording in My recordings.",
      "Inspelningen %1 kan inte spelas upp: filen är skadad. Spela in frasen igen eller ta bort inspelningen "
      "under Mina inspelningar.",
      "Äänitystä %1 ei voi toistaa: tiedosto on vioittunut. Äänitä lause uudelleen tai poista äänitys "
      "kohdassa Omat äänitykset.",
      "Die Aufnahme %1 lässt sich nicht abspielen: Die Datei ist beschädigt. Nehmen Sie den Satz neu auf oder "
      "löschen Sie die Aufnahme unter „Meine Aufnahmen“.",
      "Запись %1 не воспроизводится: файл повреждён. Запишите фразу заново или удалите запись в окне "
      "«Мои записи».",
      "No se puede reproducir la grabación %1: el archivo está dañado. Vuelva a grabar la frase o borre la "
      "grabación en Mis grabaciones."}},
    {T::NoRecordingYet,
     {"You have not recorded this phrase yet. Press V and repeat it after Genie.",
      "Du har inte spelat in den här frasen än. Tryck på V och upprepa den efter Genie.",
      "Et ole vielä äänittänyt tätä lausetta. Paina V ja toista lause Genien jälkeen.",
      "Sie haben diesen Satz noch nicht aufgenommen. Drücken Sie V und sprechen Sie ihn Genie nach.",
      "Вы ещё не записали эту фразу. Нажмите V и повторите её за Джинном.",
      "Todavía no ha grabado esta frase. Pulse V y repítala después de Genie."}},
    {T::OpenALessonFirst,
     {"Open a lesson first: recording, slow replay and the hands-free lesson work on the phrase the lesson "
      "shows.",
      "Öppna en lektion först: inspelning, långsam repris och handsfree-lektionen gäller frasen som lektionen "
      "visar.",
      "Avaa ensin oppitunti: äänitys, hidas toisto ja automaattinen oppitunti käyttävät oppitunnilla näkyvää "
      "lausetta.",
      "Öffnen Sie zuerst eine Lektion: Aufnehmen, langsames Wiederholen und die automatische Lektion "
      "arbeiten mit dem Satz, den die Lektion zeigt.",
      "Сначала откройте урок: запись, медленный повтор и автоматический урок работают с фразой, которую "
      "показывает урок.",
      "Abra primero una lección: la grabación, la repetición lenta y la lección manos libres trabajan con la "
      "frase que muestra la lección."}},
    {T::ExportFailed,
     {"The audio files could not be written in %1 (%2). No file was left half-written. Choose another folder "
      "or make room on the disk, then try again.",
      "Ljudfilerna kunde inte skrivas i %1 (%2). Ingen halvfärdig fil lämnades kvar. Välj en annan mapp eller "
      "frigör utrymme på disken och försök sedan igen.",
      "Äänitiedostoja ei voitu kirjoittaa kansioon %1 (%2). Keskeneräisiä tiedostoja ei jäänyt. Valitse "
      "toinen kansio tai vapauta levytilaa ja yritä sitten uudelleen.",
      "Die Audiodateien konnten nicht in %1 geschrieben werden (%2). Es blieb keine halb geschriebene Datei "
      "zurück. Wählen Sie einen anderen Ordner oder schaffen Sie Platz auf dem Datenträger und versuchen Sie "
      "es dann erneut.",
      "Не удалось записать аудиофайлы в %1 (%2). Недописанных файлов не осталось. Выберите другую папку "
      "или освободите место на диске и попробуйте ещё раз.",
      "No se han podido escribir los archivos de audio en %1 (%2). No ha quedado ningún archivo a medias. "
      "Elija otra carpeta o libere espacio en el disco y vuelva a intentarlo."}},
    {T::ExportNoVoice,
     {"Genie's voice is not available, so the lessons cannot be spoken (%1). Reinstall Parlomundo to "
      "restore it.",
      "Genies röst är inte tillgänglig, så lektionerna kan inte läsas upp (%1). Installera om Parlomundo för "
      "att återställa den.",
      "Genien ääni ei ole käytettävissä, joten oppitunteja ei voi lukea ääneen (%1). Asenna Parlomundo "
      "uudelleen palauttaaksesi sen.",
      "Genies Stimme ist nicht verfügbar, daher können die Lektionen nicht gesprochen werden (%1). "
      "Installieren Sie Parlomundo neu, um sie wiederherzustellen.",
      "Голос Джинна недоступен, поэтому уроки нельзя озвучить (%1). Переустановите Parlomundo, чтобы "
      "восстановить его.",
      "La voz de Genie no está disponible, así que no se pueden leer las lecciones en voz alta (%1). Vuelva "
      "a instalar Parlomundo para restaurarla."}},
    {T::DeleteAllQuestion,
     {"Delete all your recordings? This cannot be undone.",
      "Ta bort alla dina inspelningar? Det går inte att ångra.",
      "Poistetaanko kaikki äänityksesi? Tätä ei voi perua.",
      "Alle Ihre Aufnahmen löschen? Das lässt sich nicht rückgängig machen.",
      "Удалить все ваши записи? Это действие нельзя отменить.",
      "¿Borrar todas sus grabaciones? No se puede deshacer."}},
    {T::DeleteFailed,
     {"Some recordings could not be deleted from %1. Check that the folder may be written to, then try again.",
      "Vissa inspelningar kunde inte tas bort från %1. Kontrollera att du har skrivbehörighet till mappen och "
      "försök sedan igen.",
      "Joitakin äänityksiä ei voitu poistaa kansiosta %1. Tarkista, että kansioon on kirjoitusoikeus, ja "
      "yritä sitten uudelleen.",
      "Einige Aufnahmen konnten nicht aus %1 gelöscht werden. Prüfen Sie, ob Sie in den Ordner schreiben "
      "dürfen, und versuchen Sie es dann erneut.",
      "Некоторые записи не удалось удалить из %1. Проверьте, есть ли права на запись в эту папку, и "
      "попробуйте ещё раз.",
      "No se han podido borrar algunas grabaciones de %1. Compruebe que tiene permiso de escritura en la "
      "carpeta y vuelva a intentarlo."}},

    {T::CompareTitle, {"Genie and you", "Genie och du", "Genie ja sinä", "Genie und Sie", "Джинн и вы", "Genie y usted"}},
    {T::GenieRow, {"Genie", "Genie", "Genie", "Genie", "Джинн", "Genie"}},
    {T::YouRow, {"You", "Du", "Sinä", "Sie", "Вы", "Usted"}},
    {T::WaitingForGenie,
     {"Listen to Genie, then repeat the phrase.", "Lyssna på Genie och upprepa sedan frasen.",
      "Kuuntele Genietä ja toista sitten lause.", "Hören Sie Genie zu und sprechen Sie den Satz dann nach.",
      "Послушайте Джинна, затем повторите фразу.", "Escuche a Genie y luego repita la frase."}},
    {T::Recording,
     {"Recording… Say the phrase now. (V: stop)", "Spelar in … Säg frasen nu. (V: stoppa)",
      "Äänitetään… Sano lause nyt. (V: lopeta)", "Aufnahme läuft … Sprechen Sie jetzt den Satz. (V: beenden)",
      "Идёт запись… Произнесите фразу. (V — стоп)", "Grabando… Diga ahora la frase. (V: detener)"}},
    {T::NothingHeard,
     {"Nothing was heard. Press V to try again.", "Inget hördes. Tryck på V för att försöka igen.",
      "Mitään ei kuulunut. Yritä uudelleen painamalla V.",
      "Es war nichts zu hören. Drücken Sie V für einen neuen Versuch.",
      "Ничего не слышно. Нажмите V, чтобы попробовать ещё раз.", "No se ha oído nada. Pulse V para volver a intentarlo."}},
    {T::Playing,
     {"Genie, then you.", "Först Genie, sedan du.", "Ensin Genie, sitten sinä.", "Erst Genie, dann Sie.",
      "Сначала Джинн, потом вы.", "Primero Genie, luego usted."}},
    {T::Listened,
     {"V: record again. Shift+V: hear both again.", "V: spela in igen. Skift+V: lyssna på båda igen.",
      "V: äänitä uudelleen. Vaihto+V: kuuntele molemmat uudelleen.",
      "V: neu aufnehmen. Umschalt+V: beide noch einmal hören.",
      "V — записать заново. Shift+V — прослушать обе записи ещё раз.",
      "V: grabar de nuevo. Mayús+V: volver a escuchar ambas."}},
    {T::HearAgainButton,
     {"Hear again", "Lyssna igen", "Kuuntele uudelleen", "Noch einmal hören", "Прослушать ещё раз", "Escuchar de nuevo"}},
    {T::RecordButton, {"Record", "Spela in", "Äänitä", "Aufnehmen", "Записать", "Grabar"}},

    {T::HandsFreeBanner,
     {"Hands-free lesson – press any key or click to stop.",
      "Handsfree-lektion – tryck på valfri tangent eller klicka för att stoppa.",
      "Automaattinen oppitunti – lopeta painamalla mitä tahansa näppäintä tai napsauttamalla.",
      "Automatische Lektion – zum Beenden eine beliebige Taste drücken oder klicken.",
      "Автоматический урок — нажмите любую клавишу или щёлкните мышью, чтобы остановить.",
      "Lección manos libres: pulse cualquier tecla o haga clic para detenerla."}},

    {T::RecordingsTitle,
     {"My recordings", "Mina inspelningar", "Omat äänitykset", "Meine Aufnahmen", "Мои записи", "Mis grabaciones"}},
    {T::LessonColumn, {"Lesson", "Lektion", "Oppitunti", "Lektion", "Урок", "Lección"}},
    {T::PhraseColumn, {"Phrase", "Fras", "Lause", "Satz", "Фраза", "Frase"}},
    {T::RecordedColumn, {"Recorded", "Inspelad", "Äänitetty", "Aufgenommen", "Записано", "Grabada"}},
    {T::PlayButton, {"Play", "Spela upp", "Toista", "Abspielen", "Воспроизвести", "Reproducir"}},
    {T::DeleteButton, {"Delete", "Ta bort", "Poista", "Löschen", "Удалить", "Borrar"}},
    {T::DeleteAllButton, {"Delete all", "Ta bort alla", "Poista kaikki", "Alle löschen", "Удалить все", "Borrar todas"}},
    {T::CloseButton, {"Close", "Stäng", "Sulje", "Schließen", "Закрыть", "Cerrar"}},
    {T::NoRecordings,
     {"No recordings yet. In a lesson, press V and repeat the phrase after Genie.",
      "Inga inspelningar än. Tryck på V i en lektion och upprepa frasen efter Genie.",
      "Ei vielä äänityksiä. Paina oppitunnilla V ja toista lause Genien jälkeen.",
      "Noch keine Aufnahmen. Drücken Sie in einer Lektion V und sprechen Sie den Satz Genie nach.",
      "Записей пока нет. Во время урока нажмите V и повторите фразу за Джинном.",
      "Todavía no hay grabaciones. En una lección, pulse V y repita la frase después de Genie."}},
    {T::Damaged, {"(damaged)", "(skadad)", "(vioittunut)", "(beschädigt)", "(повреждена)", "(dañada)"}},

    {T::ExportTitle,
     {"Export lessons as audio", "Exportera lektioner som ljud", "Vie oppitunnit äänitiedostoiksi",
      "Lektionen als Audio exportieren", "Экспорт уроков в аудио", "Exportar lecciones como audio"}},
    {T::ExportExplain,
     {"Each lesson becomes one audio file: every phrase in French, first slowly, then at normal speed, with a "
      "pause to repeat it. A playlist and a text file with the phrases and their translations come with them.",
      "Varje lektion blir en ljudfil: varje fras på franska, först långsamt och sedan i normal takt, med en "
      "paus för att upprepa den. Med följer en spellista och en textfil med fraserna och deras översättningar.",
      "Jokaisesta oppitunnista tulee yksi äänitiedosto: jokainen lause ranskaksi ensin hitaasti ja sitten "
      "normaalinopeudella, ja sen jälkeen tauko toistamista varten. Mukana tulevat soittolista ja "
      "tekstitiedosto, jossa ovat lauseet käännöksineen.",
      "Jede Lektion wird zu einer Audiodatei: jeder Satz auf Französisch, erst langsam, dann in normalem "
      "Tempo, mit einer Pause zum Nachsprechen. Dazu kommen eine Wiedergabeliste und eine Textdatei mit den "
      "Sätzen und ihren Übersetzungen.",
      "Каждый урок станет одним аудиофайлом: каждая фраза по-французски, сначала медленно, потом в обычном "
      "темпе, с паузой для повторения. К ним прилагаются плейлист и текстовый файл с фразами и их переводом.",
      "Cada lección se convierte en un archivo de audio: cada frase en francés, primero despacio y luego a "
      "velocidad normal, con una pausa para repetirla. Se incluyen una lista de reproducción y un archivo de "
      "texto con las frases y sus traducciones."}},
    {T::FromLesson, {"From lesson", "Från lektion", "Oppitunnista", "Von Lektion", "С урока", "Desde la lección"}},
    {T::ToLesson, {"to", "till", "oppituntiin", "bis", "по", "hasta la"}},
    {T::FormatLabel, {"Format", "Format", "Muoto", "Format", "Формат", "Formato"}},
    {T::FormatOpus,
     {"Ogg Opus – small files, a chapter at each phrase", "Ogg Opus – små filer, ett kapitel vid varje fras",
      "Ogg Opus – pienet tiedostot, luku jokaisen lauseen kohdalla",
      "Ogg Opus – kleine Dateien, ein Kapitel bei jedem Satz", "Ogg Opus — небольшие файлы, глава на каждой фразе",
      "Ogg Opus: archivos pequeños, un capítulo en cada frase"}},
    {T::FormatMp3,
     {"MP3 – plays on older players, no chapters", "MP3 – spelas även på äldre spelare, utan kapitel",
      "MP3 – toimii vanhemmissakin soittimissa, ei lukuja", "MP3 – läuft auch auf älteren Geräten, ohne Kapitel",
      "MP3 — играет и на старых плеерах, без глав", "MP3: funciona en reproductores antiguos, sin capítulos"}},
    {T::FolderLabel, {"Folder", "Mapp", "Kansio", "Ordner", "Папка", "Carpeta"}},
    {T::ChooseFolder, {"Choose…", "Välj …", "Valitse…", "Auswählen …", "Выбрать…", "Elegir…"}},
    {T::ChooseFolderTitle,
     {"Folder for the audio files", "Mapp för ljudfilerna", "Äänitiedostojen kansio", "Ordner für die Audiodateien",
      "Папка для аудиофайлов", "Carpeta para los archivos de audio"}},
    {T::ExportButton, {"Export", "Exportera", "Vie", "Exportieren", "Экспортировать", "Exportar"}},
    {T::CancelButton, {"Cancel", "Avbryt", "Peruuta", "Abbrechen", "Отмена", "Cancelar"}},
    {T::ExportWriting,
     {"Writing lesson %1 (%2 of %3)…", "Skriver lektion %1 (%2 av %3) …", "Kirjoitetaan oppituntia %1 (%2/%3)…",
      "Lektion %1 wird geschrieben (%2 von %3) …", "Записывается урок %1 (%2 из %3)…",
      "Escribiendo la lección %1 (%2 de %3)…"}},
    {T::ExportDone,
     {"Done. The audio files, the playlist and the text file are in %1.",
      "Klart. Ljudfilerna, spellistan och textfilen finns i %1.",
      "Valmis. Äänitiedostot, soittolista ja tekstitiedosto ovat kansiossa %1.",
      "Fertig. Die Audiodateien, die Wiedergabeliste und die Textdatei liegen in %1.",
      "Готово. Аудиофайлы, плейлист и текстовый файл находятся в папке %1.",
      "Listo. Los archivos de audio, la lista de reproducción y el archivo de texto están en %1."}},
    {T::ExportCancelled,
     {"Cancelled. Nothing was written.", "Avbrutet. Ingenting skrevs.", "Peruttu. Mitään ei kirjoitettu.",
      "Abgebrochen. Es wurde nichts geschrieben.", "Отменено. Ничего не записано.", "Cancelado. No se ha escrito nada."}},
    {T::CourseTitle,
     {"Parlomundo – French for travellers", "Parlomundo – franska för resenärer", "Parlomundo – ranskaa matkailijoille",
      "Parlomundo – Französisch für Reisende", "Parlomundo — французский для путешественников",
      "Parlomundo: francés para viajeros"}},
    {T::LessonNumber, {"Lesson %1", "Lektion %1", "Oppitunti %1", "Lektion %1", "Урок %1", "Lección %1"}},

    {T::KeysTitle, {"Keyboard", "Tangentbord", "Näppäimistö", "Tastatur", "Клавиатура", "Teclado"}},
    {T::KeysIntro,
     {"Keys in the lesson windows:", "Tangenter i lektionsfönstren:", "Oppituntien näppäimet:",
      "Tasten in den Lektionsfenstern:", "Клавиши в окнах уроков:", "Teclas en las ventanas de las lecciones:"}},
    {T::KeyColumn, {"Key", "Tangent", "Näppäin", "Taste", "Клавиша", "Tecla"}},
    {T::ActionColumn, {"What it does", "Vad den gör", "Toiminto", "Wirkung", "Действие", "Qué hace"}},
    {T::KeyLeft, {"Left arrow", "Vänsterpil", "Vasen nuoli", "Pfeil links", "Стрелка влево", "Flecha izquierda"}},
    {T::KeyRight, {"Right arrow", "Högerpil", "Oikea nuoli", "Pfeil rechts", "Стрелка вправо", "Flecha derecha"}},
    {T::KeySpaceOrR, {"Space or R", "Mellanslag eller R", "Välilyönti tai R", "Leertaste oder R", "Пробел или R", "Espacio o R"}},
    {T::KeyEnd, {"End", "End", "End", "Ende", "End", "Fin"}},
    {T::KeyShiftV, {"Shift+V", "Skift+V", "Vaihto+V", "Umschalt+V", "Shift+V", "Mayús+V"}},
    {T::KeyAny,
     {"Any key or a click", "Valfri tangent eller ett klick", "Mikä tahansa näppäin tai napsautus",
      "Beliebige Taste oder Klick", "Любая клавиша или щелчок", "Cualquier tecla o un clic"}},
    {T::DoesBack,
     {"The previous phrase", "Föregående fras", "Edellinen lause", "Der vorige Satz", "Предыдущая фраза", "La frase anterior"}},
    {T::DoesNext,
     {"The next phrase", "Nästa fras", "Seuraava lause", "Der nächste Satz", "Следующая фраза", "La frase siguiente"}},
    {T::DoesRepeat,
     {"Genie says the phrase again", "Genie säger frasen igen", "Genie sanoo lauseen uudelleen",
      "Genie spricht den Satz noch einmal", "Джинн повторяет фразу", "Genie repite la frase"}},
    {T::DoesLast,
     {"The last phrase of the lesson", "Lektionens sista fras", "Oppitunnin viimeinen lause",
      "Der letzte Satz der Lektion", "Последняя фраза урока", "La última frase de la lección"}},
    {T::DoesRecord,
     {"Record yourself repeating the phrase after Genie; press again to stop (the recording also stops by "
      "itself after 1.5 s of silence). Then you hear Genie and yourself.",
      "Spela in dig själv när du upprepar frasen efter Genie; tryck igen för att stoppa (inspelningen slutar "
      "också av sig själv efter 1,5 s tystnad). Sedan hör du Genie och dig själv.",
      "Äänitä itsesi toistamassa lausetta Genien jälkeen; lopeta painamalla uudelleen (äänitys päättyy myös "
      "itsestään 1,5 sekunnin hiljaisuuden jälkeen). Sen jälkeen kuulet Genien ja itsesi.",
      "Nehmen Sie sich auf, wie Sie den Satz Genie nachsprechen; zum Beenden erneut drücken (nach 1,5 s "
      "Stille endet die Aufnahme auch von selbst). Danach hören Sie Genie und sich selbst.",
      "Запишите себя, повторяя фразу за Джинном; нажмите ещё раз, чтобы остановить (после 1,5 с тишины "
      "запись останавливается и сама). Затем вы услышите Джинна и себя.",
      "Grábese repitiendo la frase después de Genie; pulse de nuevo para detener (la grabación también se "
      "detiene sola tras 1,5 s de silencio). Después oirá a Genie y luego su propia voz."}},
    {T::DoesHearAgain,
     {"Hear Genie and your last recording of the phrase again",
      "Lyssna igen på Genie och din senaste inspelning av frasen",
      "Kuuntele uudelleen Genie ja viimeisin äänityksesi lauseesta",
      "Genie und Ihre letzte Aufnahme des Satzes noch einmal hören",
      "Снова прослушать Джинна и вашу последнюю запись фразы",
      "Volver a escuchar a Genie y su última grabación de la frase"}},
    {T::DoesSlowReplay,
     {"Slow replay: Genie says the phrase slowly and marks each word as he says it",
      "Långsam repris: Genie säger frasen långsamt och markerar varje ord medan han säger det",
      "Hidas toisto: Genie sanoo lauseen hitaasti ja korostaa kunkin sanan sitä sanoessaan",
      "Langsam wiederholen: Genie spricht den Satz langsam und hebt jedes Wort hervor, während er es spricht",
      "Медленный повтор: Джинн медленно произносит фразу и выделяет каждое слово, пока его говорит",
      "Repetición lenta: Genie dice la frase despacio y resalta cada palabra mientras la pronuncia"}},
    {T::DoesHandsFree,
     {"Hands-free lesson: phrase after phrase, with a pause to repeat each one",
      "Handsfree-lektion: fras efter fras, med en paus för att upprepa varje fras",
      "Automaattinen oppitunti: lause kerrallaan, ja jokaisen jälkeen tauko toistamista varten",
      "Automatische Lektion: Satz für Satz, mit einer Pause zum Nachsprechen",
      "Автоматический урок: фраза за фразой, с паузой для повторения каждой",
      "Lección manos libres: frase tras frase, con una pausa para repetir cada una"}},
    {T::DoesStopHandsFree,
     {"Stops the hands-free lesson", "Stoppar handsfree-lektionen", "Lopettaa automaattisen oppitunnin",
      "Beendet die automatische Lektion", "Останавливает автоматический урок", "Detiene la lección manos libres"}},
};

} // namespace

QString practiceText(PracticeText text, int language)
{
    for (const Row& row : kRows)
        if (row.id == text)
            return QString::fromUtf8(row.text[size_t(catalogue::languageOrEnglish(language))]);
    return QString();
}

QLocale practiceLocale(int language)
{
    return catalogue::localeOf(catalogue::languageOrEnglish(language));
}

} // namespace practice
