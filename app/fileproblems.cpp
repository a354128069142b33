#include "app/fileproblems.h"

#include "app/module1.h"

#include <QLocale>
#include <algorithm>
#include <array>

namespace {

struct Texts {
    FileProblem problem;
    std::array<const char*, 6> text; // 110, 120, 130, 140, 150, 160
};

constexpr std::array<int, 6> kCodes = {Lang::English, Lang::Swedish, Lang::Finnish,
                                       Lang::German,  Lang::Russian, Lang::Spanish};

const Texts kTexts[] = {
    {FileProblem::CourseFile,
     {"The course file %1 cannot be opened: it is missing or damaged, or so is Parlomundo.defaults, "
      "which holds its key. Reinstall Parlomundo to restore them.",
      "Kursfilen %1 kan inte öppnas: den saknas eller är skadad, eller så är Parlomundo.defaults det, "
      "som innehåller dess nyckel. Installera om Parlomundo för att återställa dem.",
      "Kurssitiedostoa %1 ei voi avata: se puuttuu tai on vioittunut, tai sen avaimen sisältävä "
      "Parlomundo.defaults on. Asenna Parlomundo uudelleen palauttaaksesi ne.",
      "Die Kursdatei %1 lässt sich nicht öffnen: Sie fehlt oder ist beschädigt, oder Parlomundo.defaults, "
      "das ihren Schlüssel enthält, ist es. Installieren Sie Parlomundo neu, um sie wiederherzustellen.",
      "Не удаётся открыть файл курса %1: он отсутствует или повреждён, либо повреждён файл "
      "Parlomundo.defaults, в котором хранится его ключ. Переустановите Parlomundo, чтобы восстановить их.",
      "No se puede abrir el archivo del curso %1: falta o está dañado, o lo está Parlomundo.defaults, "
      "que guarda su clave. Vuelva a instalar Parlomundo para restaurarlos."}},
    {FileProblem::KeyFile,
     {"The file Parlomundo.defaults, which holds the key to the course files, is missing or damaged, "
      "so the lessons cannot be opened. Reinstall Parlomundo to restore it.",
      "Filen Parlomundo.defaults, som innehåller nyckeln till kursfilerna, saknas eller är skadad, "
      "så lektionerna kan inte öppnas. Installera om Parlomundo för att återställa den.",
      "Kurssitiedostojen avaimen sisältävä tiedosto Parlomundo.defaults puuttuu tai on vioittunut, "
      "joten oppitunteja ei voi avata. Asenna Parlomundo uudelleen palauttaaksesi sen.",
      "Die Datei Parlomundo.defaults, die den Schlüssel zu den Kursdateien enthält, fehlt oder ist "
      "beschädigt, daher lassen sich die Lektionen nicht öffnen. Installieren Sie Parlomundo neu, um "
      "sie wiederherzustellen.",
      "Файл Parlomundo.defaults, в котором хранится ключ к файлам курса, отсутствует или повреждён, "
      "поэтому уроки нельзя открыть. Переустановите Parlomundo, чтобы восстановить его.",
      "El archivo Parlomundo.defaults, que guarda la clave de los archivos del curso, falta o está "
      "dañado, así que no se pueden abrir las lecciones. Vuelva a instalar Parlomundo para restaurarlo."}},
    {FileProblem::DictionaryFile,
     {"The dictionary file %1 cannot be opened: it is missing or damaged. Reinstall Parlomundo to use "
      "the dictionary.",
      "Ordboksfilen %1 kan inte öppnas: den saknas eller är skadad. Installera om Parlomundo för att "
      "använda ordboken.",
      "Sanakirjatiedostoa %1 ei voi avata: se puuttuu tai on vioittunut. Asenna Parlomundo uudelleen "
      "käyttääksesi sanakirjaa.",
      "Die Wörterbuchdatei %1 lässt sich nicht öffnen: Sie fehlt oder ist beschädigt. Installieren Sie "
      "Parlomundo neu, um das Wörterbuch zu benutzen.",
      "Не удаётся открыть файл словаря %1: он отсутствует или повреждён. Переустановите Parlomundo, "
      "чтобы пользоваться словарём.",
      "No se puede abrir el archivo del diccionario %1: falta o está dañado. Vuelva a instalar "
      "Parlomundo para usar el diccionario."}},
    {FileProblem::Checker,
     {"Parlomundo cannot check that its narrator works, because the checker %1 is missing or cannot "
      "be started. Reinstall Parlomundo.",
      "Parlomundo kan inte kontrollera att berättaren fungerar, eftersom kontrollprogrammet %1 saknas "
      "eller inte kan startas. Installera om Parlomundo.",
      "Parlomundo ei voi tarkistaa, toimiiko kertoja, koska tarkistusohjelma %1 puuttuu tai sitä ei "
      "voi käynnistää. Asenna Parlomundo uudelleen.",
      "Parlomundo kann nicht prüfen, ob der Erzähler funktioniert, weil das Prüfprogramm %1 fehlt oder "
      "sich nicht starten lässt. Installieren Sie Parlomundo neu.",
      "Parlomundo не может проверить, работает ли рассказчик: программа проверки %1 отсутствует или "
      "не запускается. Переустановите Parlomundo.",
      "Parlomundo no puede comprobar que el narrador funciona, porque falta el programa de "
      "comprobación %1 o no se puede iniciar. Vuelva a instalar Parlomundo."}},
    {FileProblem::Narrator,
     {"The narrator file %1 is missing or damaged, so the lessons play without Genie and his voice. "
      "Reinstall Parlomundo to restore it.",
      "Berättarfilen %1 saknas eller är skadad, så lektionerna spelas utan Genie och hans röst. "
      "Installera om Parlomundo för att återställa den.",
      "Kertojan tiedosto %1 puuttuu tai on vioittunut, joten oppitunnit etenevät ilman Genietä ja "
      "hänen ääntään. Asenna Parlomundo uudelleen palauttaaksesi sen.",
      "Die Erzählerdatei %1 fehlt oder ist beschädigt, daher laufen die Lektionen ohne Genie und seine "
      "Stimme. Installieren Sie Parlomundo neu, um sie wiederherzustellen.",
      "Файл рассказчика %1 отсутствует или повреждён, поэтому уроки идут без Джинна и его голоса. "
      "Переустановите Parlomundo, чтобы восстановить его.",
      "El archivo del narrador %1 falta o está dañado, así que las lecciones se reproducen sin Genie "
      "ni su voz. Vuelva a instalar Parlomundo para restaurarlo."}},
    {FileProblem::HelpBook,
     {"The help book %1 is missing or damaged. Reinstall Parlomundo to read it.",
      "Hjälpboken %1 saknas eller är skadad. Installera om Parlomundo för att kunna läsa den.",
      "Ohjekirja %1 puuttuu tai on vioittunut. Asenna Parlomundo uudelleen lukeaksesi sen.",
      "Das Hilfebuch %1 fehlt oder ist beschädigt. Installieren Sie Parlomundo neu, um es zu lesen.",
      "Справочник %1 отсутствует или повреждён. Переустановите Parlomundo, чтобы его читать.",
      "El libro de ayuda %1 falta o está dañado. Vuelva a instalar Parlomundo para leerlo."}},
    {FileProblem::Picture,
     {"The picture %1 is missing or damaged, so the lesson shows the previous picture. Reinstall "
      "Parlomundo to restore the pictures.",
      "Bilden %1 saknas eller är skadad, så lektionen visar den förra bilden. Installera om Parlomundo "
      "för att återställa bilderna.",
      "Kuva %1 puuttuu tai on vioittunut, joten oppitunti näyttää edellisen kuvan. Asenna Parlomundo "
      "uudelleen palauttaaksesi kuvat.",
      "Das Bild %1 fehlt oder ist beschädigt, daher zeigt die Lektion das vorige Bild. Installieren Sie "
      "Parlomundo neu, um die Bilder wiederherzustellen.",
      "Картинка %1 отсутствует или повреждена, поэтому в уроке показана предыдущая. Переустановите "
      "Parlomundo, чтобы восстановить картинки.",
      "La imagen %1 falta o está dañada, así que la lección muestra la imagen anterior. Vuelva a "
      "instalar Parlomundo para restaurar las imágenes."}},
    {FileProblem::ReportFile,
     {"The print layout %1 is missing or damaged, so the lesson cannot be printed. Reinstall Parlomundo "
      "to restore it.",
      "Utskriftsmallen %1 saknas eller är skadad, så lektionen kan inte skrivas ut. Installera om "
      "Parlomundo för att återställa den.",
      "Tulostuspohja %1 puuttuu tai on vioittunut, joten oppituntia ei voi tulostaa. Asenna Parlomundo "
      "uudelleen palauttaaksesi sen.",
      "Die Druckvorlage %1 fehlt oder ist beschädigt; die Lektion kann nicht gedruckt werden. "
      "Installieren Sie Parlomundo neu, um sie wiederherzustellen.",
      "Макет печати %1 отсутствует или повреждён, поэтому урок нельзя напечатать. Переустановите "
      "Parlomundo, чтобы восстановить его.",
      "La plantilla de impresión %1 falta o está dañada, así que la lección no se puede imprimir. "
      "Vuelva a instalar Parlomundo para restaurarla."}},
    {FileProblem::SettingsFile,
     {"Parlomundo could not save your settings in %1. You can go on learning, but the next start will "
      "not remember them. Check that the folder exists and that you may write in it.",
      "Parlomundo kunde inte spara dina inställningar i %1. Du kan fortsätta lära dig, men nästa gång "
      "minns programmet dem inte. Kontrollera att mappen finns och att du får skriva i den.",
      "Parlomundo ei voinut tallentaa asetuksiasi tiedostoon %1. Voit jatkaa opiskelua, mutta ohjelma "
      "ei muista niitä seuraavalla kerralla. Tarkista, että kansio on olemassa ja että sinulla on "
      "oikeus kirjoittaa siihen.",
      "Parlomundo konnte Ihre Einstellungen nicht in %1 speichern. Sie können weiterlernen, aber beim "
      "nächsten Start sind sie vergessen. Prüfen Sie, ob der Ordner existiert und ob Sie darin "
      "schreiben dürfen.",
      "Не удалось сохранить ваши настройки в файле %1. Можно продолжать занятия, но при следующем "
      "запуске Parlomundo их не вспомнит. Проверьте, что папка существует и у вас есть право записи в неё.",
      "Parlomundo no pudo guardar su configuración en %1. Puede seguir aprendiendo, pero la próxima vez "
      "no se recordará. Compruebe que la carpeta existe y que puede escribir en ella."}},
};

} // namespace

QString fileProblemText(FileProblem problem, int language, const QString& file)
{
    const auto found = std::find(kCodes.begin(), kCodes.end(), language);
    const std::size_t column = found == kCodes.end() ? 0 : std::size_t(found - kCodes.begin());
    for (const Texts& t : kTexts)
        if (t.problem == problem) {
            QString text = QString::fromUtf8(t.text[column]);
            return text.contains(QLatin1String("%1")) ? text.arg(file) : text;
        }
    return {};
}

int languageCodeOfSystem(int qlocaleLanguage)
{
    switch (qlocaleLanguage) {
    case QLocale::Swedish: return Lang::Swedish;
    case QLocale::Finnish: return Lang::Finnish;
    case QLocale::German: return Lang::German;
    case QLocale::Russian: return Lang::Russian;
    case QLocale::Spanish: return Lang::Spanish;
    default: return Lang::English;
    }
}

QString courseFileProblemText(const QString& fileName, int language, bool keyFileUsable)
{
    return keyFileUsable ? fileProblemText(FileProblem::CourseFile, language, fileName)
                         : fileProblemText(FileProblem::KeyFile, language);
}

bool isInterfaceLanguage(int code)
{
    return std::find(kCodes.begin(), kCodes.end(), code) != kCodes.end();
}
