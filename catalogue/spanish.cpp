// The program's texts in Spanish: every window's captions and messages for a
// learner who chose this interface language, in one place.
#include "catalogue/catalogue.h"

namespace catalogue {

namespace {

constexpr const char* kField = "SpanishText"; // the lessons' translation column

QString wordCount(const QString& number, int n, bool more)
{
    if (more)
        return QStringLiteral("más de %1 palabras").arg(number);
    return n == 1 ? QStringLiteral("1 palabra") : QStringLiteral("%1 palabras").arg(number);
}

} // namespace

const LanguageTexts& spanishTexts()
{
    static const LanguageTexts texts = [] {
        LanguageTexts t;
        t.language = Language::Spanish;
        t.translationField = kField;
        t.lesson = {kField, "Atrás", "Siguiente", "Repetición", "Último", "Terminar lección", "Próximo lección",
                    "Diccionario", "Diccionario con más de 10 000 palabras.",
                    "La velocidad del habla en la palabra por minuto. ", "Lección "};
        t.alphabet = {kField, "Atrás", "Siguiente", "Repetición", "Último",
                      "Concluir la lección", "Próximo lección", "Lección 1"};
        t.start = {"Dé la bienvenida a francés para los turistas con Genie. Seleccione su lección anteriormente del &Menú.",
                   "Actif", "Comience la lección reciente", "Español"};
        t.contents.caption = "Indice";
        t.contents.titles = {
            "Lección  1. Pronunciación francesa ",
            "Lección  2. Expresiones comúnes -cuando las reuniones",
            "Lección  3. Número - los números cardinales    ",
            "Lección  4.  Número - los números del ordinal",
            "Lección  5. El Tiempo",
            "Lección  6.  Días de la semana    ",
            "Lección  7. Los Meses / Las Estaciones  ",
            "Lección  8. Pronombres  ",
            "Lección  9. El Tiempo   ",
            "Lección 10. Los Colores   ",
            "Lección 11. Con Tren ",
            "Lección 12. Con avión",
            "Lección 13. En el Aeropuerto ",
            "Lección 14. Al Mando del Pasaporte / A las Costumbres",
            "Lección 15. En el Hotel ",
            "Lección 16. El desayuno  ",
            "Lección 17. Alquile un automóvil  ",
            "Lección 18. En el garaje / En la estación de gasolina  ",
            "Lección 19. Con Autobús  / Con metro ",
            "Lección 20. Con Taxi ",
            "Lección 21. Dirija Información",
            "Lección 22. Frases comúnes - cuando usted necesita ayuda  ",
            "Lección 23. En el banco / Al oficinia de correos",
            "Lección 24. Para telefonear  ",
            "Lección 25. Internet Café",
            "Lección 26. Frases comúnes - cuando usted es juntos  ",
            "Lección 27. En el restaurante ",
            "Lección 28. Comida ",
            "Lección 29. Bebidas",
            "Lección 30. Yendo de compras  ",
            "Lección 31. Al doctor ",
            "Lección 32. En la farmacia",
            "Lección 33. Frases comúnes - en situaciones de la emergencia ",
            "Lección 34. En la playa ",
            "Lección 35. Función ",
            "Lección 36. Excursiones ",
            "Lección 37. Deportes ",
            "Lección 38. Adjetivos comúnes",
        };
        t.print = {"Imprimir lección",
                   "Falta el diseño de impresión para su idioma o está dañado, así que la lección no se puede imprimir.",
                   "No se pueden abrir los textos de las lecciones para imprimir (Print.mdb), así que la lección no se puede imprimir.",
                   "No hay ninguna lección para imprimir. Abra primero una lección y luego imprímala.",
                   "No se pudo escribir la impresión."};
        t.help = {"/FrenchUserHelp.chm::/Spain intro.htm", "/FrenchHelp.chm::/Spain.htm"};
        t.fileProblems.courseFile =
            "No se puede abrir el archivo del curso %1: falta o está dañado, o lo está Parlomundo.defaults, que "
            "guarda su clave. Vuelva a instalar Parlomundo para restaurarlos.";
        t.fileProblems.keyFile =
            "El archivo Parlomundo.defaults, que guarda la clave de los archivos del curso, falta o está dañado, "
            "así que no se pueden abrir las lecciones. Vuelva a instalar Parlomundo para restaurarlo.";
        t.fileProblems.dictionaryFile =
            "No se puede abrir el archivo del diccionario %1: falta o está dañado. Vuelva a instalar Parlomundo "
            "para usar el diccionario.";
        t.fileProblems.checker =
            "Parlomundo no puede comprobar que el narrador funciona, porque falta el programa de comprobación %1 "
            "o no se puede iniciar. Vuelva a instalar Parlomundo.";
        t.fileProblems.narrator =
            "El archivo del narrador %1 falta o está dañado, así que las lecciones se reproducen sin Genie ni su "
            "voz. Vuelva a instalar Parlomundo para restaurarlo.";
        t.fileProblems.helpBook =
            "El libro de ayuda %1 falta o está dañado. Vuelva a instalar Parlomundo para leerlo.";
        t.fileProblems.picture =
            "La imagen %1 falta o está dañada, así que la lección muestra la imagen anterior. Vuelva a instalar "
            "Parlomundo para restaurar las imágenes.";
        t.fileProblems.reportFile =
            "La plantilla de impresión %1 falta o está dañada, así que la lección no se puede imprimir. Vuelva a "
            "instalar Parlomundo para restaurarla.";
        t.fileProblems.settingsFile =
            "Parlomundo no pudo guardar su configuración en %1. Puede seguir aprendiendo, pero la próxima vez no "
            "se recordará. Compruebe que la carpeta existe y que puede escribir en ella.";
        t.dictionary = {"Spain", "SELECT Spain, France FROM Lang  where Spain Like", "Entrada: ", "Acabar", "Pronunciar",
                        "Sin resultados. Con otros acentos:", wordCount};
        return t;
    }();
    return texts;
}

} // namespace catalogue
