#include "lexicon/lexiconcaptions.h"

namespace lexicon {

WindowCaptions captionsFor(int interfaceLanguage)
{
    switch (interfaceLanguage) {
    case 120:
        return {QStringLiteral("Sök:"), QStringLiteral("Avsluta"), QStringLiteral("Uttala"), false};
    case 130:
        return {QStringLiteral("Etsi:"), QStringLiteral("Lopetus"), QStringLiteral("Lausu"), false};
    case 140:
        return {QStringLiteral("Suchwort:"), QStringLiteral("Ende"), QStringLiteral("Aussprechen"), false};
    case 150:
        return {QStringLiteral("Искать:"), QStringLiteral("Кониц"), QStringLiteral("Гаварить"), true};
    case 160:
        return {QStringLiteral("Entrada: "), QStringLiteral("Acabar"), QStringLiteral("Pronunciar"), false};
    default:
        return {QStringLiteral("Search:"), QStringLiteral("End"), QStringLiteral("Speak"), false};
    }
}

QString speakTag(const QString& french)
{
    return QStringLiteral("\\spd=70\\") + QStringLiteral("\\pit=74\\") + QStringLiteral("\\map=") + QLatin1Char('"')
           + french + QLatin1Char('\\');
}

} // namespace lexicon
