#pragma once
// Text on a background the design chose, in a colour the design left to the
// desktop: on a dark desktop that colour is light, and on the design's white
// it would vanish.
#include <QColor>

class QWidget;

// The desktop's text colour where it reads on `ground` (WCAG contrast 4.5:1
// or more), otherwise black or white, whichever reads better.
QColor textColourOn(const QColor& ground, const QColor& desktopText);

// Fills `w` with the designed `ground` and gives the text inside it, where no
// colour of its own is set, a colour that reads on it.
void setDesignedGround(QWidget* w, const QColor& ground);
