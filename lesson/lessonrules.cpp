#include "lesson/lessonrules.h"

#include <array>

namespace {

struct CodedCaptions {
    int code;
    LessonCaptions texts;
};

const std::array<CodedCaptions, 5> kLessonCaptions = {{
    {110, {"EnglishText", "Back", "Next", "Repeat", "Last", "End lesson", "Start next lesson",
           "Dictionary", "Dictionary with over 50 000 words.", "Speed of speech in word per minute.",
           "Lesson "}},
    {120, {"SvenskaText", "Tillbaka", "Nästa", "Upprepa", "Sista", "Sluta lektionen",
           "Starta nästa lektion", "Ordbok", "Ordbok med över 15 000 ord ",
           "Talhastighet, ord per minut", "Lektion "}},
    {130, {"FinnishText", "Takaisin", "Seuraava", "Toisto", "Viimeinen", "Lopeta oppitunti",
           "Aloita seuraava oppitunti", "Sanakirja", "Sanakirjasssa yli 15 000 sanaa ",
           "Puhenopeus, sanaa minuutissa", "Oppitunti "}},
    {140, {"DeutchText", "Züruck", "Nächste", "Repetieren", "Letzte", "Ende", "Nächste lektion",
           "Lexikon", "Wörterbuch mit über 15 000 Wörtern. ",
           "Geschwindigkeit der Sprache in Wort pro Minute.", "Lektion "}},
    {160, {"SpanishText", "Atrás", "Siguiente", "Repetición", "Último", "Terminar lección",
           "Próximo lección", "Diccionario", "Diccionario con más de 10 000 palabras.",
           "La velocidad del habla en la palabra por minuto. ", "Lección "}},
}};

struct CodedAlphabet {
    int code;
    AlphabetCaptions texts;
};

const std::array<CodedAlphabet, 6> kAlphabetCaptions = {{
    {110, {"EnglishText", "Back", "Next", "Repeat", "Last", "End lesson", "Start next lesson",
           "Lesson 1"}},
    {120, {"SvenskaText", "Tillbaka", "Nästa", "Upprepa", "Sista", "Sluta lektionen",
           "Nästa lektion", "Lektion 1"}},
    {130, {"FinnishText", "Takaisin", "Seuraava", "Toisto", "Viimeinen", "Lopeta oppitunti",
           "Seuraava oppitunti", "Oppitunti 1"}},
    {140, {"DeutchText", "Züruck", "Nächste", "Repetieren", "Letzte", "Ende", "Nächste lektion",
           "Lektion 1"}},
    {150, {"RussianText", "Назад", "Следыющий", "Повторить", "Последний", "Закончить урок",
           "Начинать следующий урок", "урок 1"}},
    {160, {"SpanishText", "Atrás", "Siguiente", "Repetición", "Último", "Concluir la lección",
           "Próximo lección", "Lección 1"}},
}};

} // namespace

const LessonCaptions* lessonCaptions(int code)
{
    for (const auto& c : kLessonCaptions)
        if (c.code == code)
            return &c.texts;
    return nullptr;
}

const AlphabetCaptions* alphabetCaptions(int code)
{
    for (const auto& c : kAlphabetCaptions)
        if (c.code == code)
            return &c.texts;
    return nullptr;
}

QString speechTag(const QString& speed, const QString& pitch, const QString& spoken,
                  const QString& shown)
{
    const QChar q(u'"');
    QString tag = QStringLiteral("\\spd=") + speed + QLatin1Char('\\');
    if (!pitch.isEmpty())
        tag += QStringLiteral("\\pit=") + pitch + QLatin1Char('\\');
    // A quote in the text is doubled, so that it stays text and does not end
    // the part early.
    const QString twice(2, q);
    tag += QStringLiteral("\\map=") + q + QString(spoken).replace(q, twice) + q + QLatin1Char('=') + q
           + QString(shown).replace(q, twice) + q + QLatin1Char('\\');
    return tag;
}

QString speedClass(int v)
{
    if (v < 70)
        return QStringLiteral("50");
    if (v < 90)
        return QStringLiteral("90");
    if (v < 110)
        return QStringLiteral("110");
    if (v < 140)
        return QStringLiteral("140");
    if (v < 180)
        return QStringLiteral("180");
    if (v < 200)
        return QString();
    return QStringLiteral("200");
}

std::optional<int> sliderPositionForSpeed(const QString& savedSpeed, int maximum)
{
    // Whole numbers only: a hand-edited "nan" or "1e9" must not reach the slider.
    bool ok = false;
    const int v = savedSpeed.trimmed().toInt(&ok);
    if (!ok || v < 50 || v > maximum)
        return std::nullopt;
    return v;
}

QString usableSpeed(const QString& savedSpeed)
{
    // The speed goes into the speech tag as it is, so anything but a plain
    // number in the narrator's range (a backslash would start a tag of its
    // own) leaves the narrator at its own speed.
    const QString t = savedSpeed.trimmed();
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return QString();
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok && v >= 50 && v <= 200 ? t : QString();
}
