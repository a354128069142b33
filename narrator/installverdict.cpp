#include "narrator/installverdict.h"

#include <array>

namespace narrator {
namespace {

struct Texts {
    CheckMessage id;
    std::array<const char*, 6> text; // en, sv, fi, de, es, ru
};

const std::array<const char*, 6> kLanguages = {"en", "sv", "fi", "de", "es", "ru"};

// The package names are not translated: they are what the learner types.
const Texts kTexts[] = {
    {CheckMessage::Title,
     {"Parlomundo: narrator check", "Parlomundo: kontroll av berättaren", "Parlomundo: kertojan tarkistus",
      "Parlomundo: Prüfung des Erzählers", "Parlomundo: comprobación del narrador",
      "Parlomundo: проверка рассказчика"}},
    {CheckMessage::CharacterOk,
     {"The narrator character loads.", "Berättarfiguren laddas.", "Kertojahahmo latautuu.",
      "Die Erzählerfigur wird geladen.", "El personaje narrador se carga.", "Персонаж-рассказчик загружается."}},
    {CheckMessage::CharacterMissing,
     {"The narrator character file Genie.acs is missing or damaged. Reinstall Parlomundo.",
      "Berättarfilen Genie.acs saknas eller är skadad. Installera om Parlomundo.",
      "Kertojan tiedosto Genie.acs puuttuu tai on vioittunut. Asenna Parlomundo uudelleen.",
      "Die Erzählerdatei Genie.acs fehlt oder ist beschädigt. Installieren Sie Parlomundo neu.",
      "Falta el archivo del narrador Genie.acs o está dañado. Vuelva a instalar Parlomundo.",
      "Файл рассказчика Genie.acs отсутствует или повреждён. Переустановите Parlomundo."}},
    {CheckMessage::VoiceOk,
     {"The French voice speaks.", "Den franska rösten talar.", "Ranskalainen ääni puhuu.",
      "Die französische Stimme spricht.", "La voz francesa habla.", "Французский голос работает."}},
    {CheckMessage::VoiceMissing,
     {"The French voice does not work. Install the package espeak-ng-data.",
      "Den franska rösten fungerar inte. Installera paketet espeak-ng-data.",
      "Ranskalainen ääni ei toimi. Asenna paketti espeak-ng-data.",
      "Die französische Stimme funktioniert nicht. Installieren Sie das Paket espeak-ng-data.",
      "La voz francesa no funciona. Instale el paquete espeak-ng-data.",
      "Французский голос не работает. Установите пакет espeak-ng-data."}},
    {CheckMessage::AudioOk,
     {"A sound output is available.", "Ljudutgång finns.", "Äänilähtö on käytettävissä.",
      "Eine Tonausgabe ist vorhanden.", "Hay una salida de sonido.", "Звуковой выход доступен."}},
    {CheckMessage::AudioMissing,
     {"No sound output was found: the narrator will speak silently. To hear it, install pulseaudio or pipewire-pulse.",
      "Ingen ljudutgång hittades: berättaren talar tyst. Installera pulseaudio eller pipewire-pulse för att höra den.",
      "Äänilähtöä ei löytynyt: kertoja puhuu äänettömästi. Asenna pulseaudio tai pipewire-pulse kuullaksesi sen.",
      "Keine Tonausgabe gefunden: Der Erzähler spricht lautlos. Installieren Sie pulseaudio oder pipewire-pulse, um ihn zu hören.",
      "No se encontró salida de sonido: el narrador hablará en silencio. Para oírlo, instale pulseaudio o pipewire-pulse.",
      "Звуковой выход не найден: рассказчик будет говорить беззвучно. Чтобы слышать его, установите pulseaudio или pipewire-pulse."}},
    {CheckMessage::Ready,
     {"The narrator is ready.", "Berättaren är klar.", "Kertoja on valmis.", "Der Erzähler ist bereit.",
      "El narrador está listo.", "Рассказчик готов."}},
    {CheckMessage::NotReady,
     {"The narrator cannot run yet. Install what is missing, then start Parlomundo again.",
      "Berättaren kan inte köras än. Installera det som saknas och starta sedan Parlomundo igen.",
      "Kertoja ei vielä toimi. Asenna puuttuvat osat ja käynnistä Parlomundo uudelleen.",
      "Der Erzähler kann noch nicht laufen. Installieren Sie das Fehlende und starten Sie Parlomundo erneut.",
      "El narrador aún no puede funcionar. Instale lo que falta y vuelva a iniciar Parlomundo.",
      "Рассказчик пока не может работать. Установите недостающее и снова запустите Parlomundo."}},
    {CheckMessage::StartButton,
     {"Start Parlomundo", "Starta Parlomundo", "Käynnistä Parlomundo", "Parlomundo starten", "Iniciar Parlomundo",
      "Запустить Parlomundo"}},
    {CheckMessage::CloseButton, {"Close", "Stäng", "Sulje", "Schließen", "Cerrar", "Закрыть"}},
    {CheckMessage::SettingsSetAside,
     {"Your settings file could not be read, so Parlomundo starts with new settings. The old file is kept as %1.",
      "Din inställningsfil gick inte att läsa, så Parlomundo börjar med nya inställningar. Den gamla filen finns "
      "kvar som %1.",
      "Asetustiedostoasi ei voitu lukea, joten Parlomundo aloittaa uusin asetuksin. Vanha tiedosto on tallessa "
      "nimellä %1.",
      "Ihre Einstellungsdatei ließ sich nicht lesen, daher beginnt Parlomundo mit neuen Einstellungen. Die alte "
      "Datei ist als %1 aufbewahrt.",
      "No se pudo leer su archivo de configuración, así que Parlomundo empieza con una configuración nueva. El "
      "archivo antiguo se guarda como %1.",
      "Не удалось прочитать ваш файл настроек, поэтому Parlomundo начинает с новыми настройками. Старый файл "
      "сохранён как %1."}},
    {CheckMessage::SettingsUnwritable,
     {"The settings file %1 cannot be read or written, so the result of the check cannot be kept. Make the "
      "file readable and writable for your user (or remove it), then start Parlomundo again.",
      "Inställningsfilen %1 kan inte läsas eller skrivas, så resultatet av kontrollen kan inte sparas. Gör "
      "filen läs- och skrivbar för din användare (eller ta bort den) och starta sedan Parlomundo igen.",
      "Asetustiedostoa %1 ei voi lukea tai kirjoittaa, joten tarkistuksen tulosta ei voi tallentaa. Anna "
      "käyttäjällesi luku- ja kirjoitusoikeus tiedostoon (tai poista se) ja käynnistä Parlomundo uudelleen.",
      "Die Einstellungsdatei %1 lässt sich nicht lesen oder schreiben, daher kann das Ergebnis der Prüfung "
      "nicht gespeichert werden. Machen Sie die Datei für Ihren Benutzer les- und schreibbar (oder löschen "
      "Sie sie) und starten Sie Parlomundo erneut.",
      "No se puede leer ni escribir el archivo de configuración %1, así que el resultado de la comprobación "
      "no se puede guardar. Permita a su usuario leer y escribir el archivo (o bórrelo) y vuelva a iniciar "
      "Parlomundo.",
      "Файл настроек %1 нельзя прочитать или записать, поэтому результат проверки не сохранить. Разрешите "
      "своему пользователю чтение и запись этого файла (или удалите его) и снова запустите Parlomundo."}},
};

} // namespace

QString checkLanguageFor(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Swedish: return QStringLiteral("sv");
    case QLocale::Finnish: return QStringLiteral("fi");
    case QLocale::German: return QStringLiteral("de");
    case QLocale::Spanish: return QStringLiteral("es");
    case QLocale::Russian: return QStringLiteral("ru");
    default: return QStringLiteral("en");
    }
}

QString checkText(CheckMessage message, const QString& language)
{
    size_t column = 0;
    for (size_t i = 0; i < kLanguages.size(); ++i)
        if (language == QLatin1String(kLanguages[i]))
            column = i;
    for (const Texts& t : kTexts)
        if (t.id == message)
            return QString::fromUtf8(t.text[column]);
    return {};
}

InstallVerdict judgeInstallation(const InstallFacts& facts, const QString& language)
{
    InstallVerdict v;
    const bool characterOk = facts.characterProblem.isEmpty();
    const bool voiceOk = facts.voiceProblem.isEmpty();
    v.findings << checkText(characterOk ? CheckMessage::CharacterOk : CheckMessage::CharacterMissing, language);
    v.findings << checkText(voiceOk ? CheckMessage::VoiceOk : CheckMessage::VoiceMissing, language);
    v.findings << checkText(facts.audioOutput ? CheckMessage::AudioOk : CheckMessage::AudioMissing, language);
    if (!characterOk)
        v.missingPackages << QStringLiteral("parlomundo");
    if (!voiceOk)
        v.missingPackages << QStringLiteral("espeak-ng-data");
    if (!facts.audioOutput)
        v.suggestedPackages << QStringLiteral("pulseaudio");
    // No sound is not a reason to keep the learner out: the lessons show every
    // phrase and run with the same timing, silently.
    v.narratorCanRun = characterOk && voiceOk;
    v.summary = checkText(v.narratorCanRun ? CheckMessage::Ready : CheckMessage::NotReady, language);
    return v;
}

} // namespace narrator
