#include "app/fittext.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QStringList>

namespace {

const char* kCaption = "pm_caption";
const char* kPoints = "pm_points";

QStringList wrapWords(const QString& text, const QFontMetrics& fm, int width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && fm.horizontalAdvance(candidate) > width) {
            lines << line;
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace

void setFittedCaption(QAbstractButton* button, const QString& caption)
{
    button->setProperty(kCaption, caption);
    if (!button->property(kPoints).isValid())
        button->setProperty(kPoints, button->font().pointSizeF());
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')).trimmed());
    refitCaption(button);
}

void refitCaption(QAbstractButton* button)
{
    const QString caption = button->property(kCaption).toString();
    const int width = button->width() - 8;
    const int height = button->height() - 4;
    QFont font = button->font();
    for (double points = button->property(kPoints).toDouble(); points >= 5.0; points -= 0.5) {
        font.setPointSizeF(points);
        const QFontMetrics fm(font);
        const QStringList lines = wrapWords(caption, fm, width);
        bool fits = lines.size() * fm.lineSpacing() <= height;
        for (const QString& l : lines)
            fits = fits && fm.horizontalAdvance(QString(l).remove(QLatin1Char('&'))) <= width;
        if (fits || points <= 5.0) {
            button->setFont(font);
            button->setText(lines.join(QLatin1Char('\n')));
            return;
        }
    }
}
