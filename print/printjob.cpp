#include "print/printjob.h"

#include <QRegularExpression>

namespace print {

QString reportFileFor(const SharedValue& language)
{
    static const int codes[] = {110, 120, 130, 140, 150, 160};
    for (int i = 0; i < 6; ++i) {
        if (language == codes[i])
            return QStringLiteral("report%1.rpt").arg(i + 1);
    }
    return {};
}

QString selectionFormula(const QString& lessonText)
{
    return QStringLiteral("{Kursen.Lektion} =") + QLatin1Char('\'') + lessonText + QLatin1Char('\'');
}

std::optional<QString> selectedLesson(const QString& formula)
{
    static const QRegularExpression comparison(QStringLiteral(R"(\A\s*\{Kursen\.Lektion\}\s*=\s*'([^']*)'\s*\z)"));
    const QRegularExpressionMatch m = comparison.match(formula);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1);
}

} // namespace print
