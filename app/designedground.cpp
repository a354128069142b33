#include "app/designedground.h"

#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

QColor textColourOn(const QColor& ground, const QColor& desktopText)
{
    if (contrast(ground, desktopText) >= 4.5)
        return desktopText;
    const QColor black(Qt::black), white(Qt::white);
    return contrast(ground, black) >= contrast(ground, white) ? black : white;
}

void setDesignedGround(QWidget* w, const QColor& ground)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ground);
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        p.setColor(group, QPalette::WindowText, textColourOn(ground, p.color(group, QPalette::WindowText)));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}
