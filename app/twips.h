#pragma once
// Window designs are measured in twips (1/1440 inch); the screen's logical DPI
// turns them into pixels, 15 twips a pixel at 96 DPI.
#include <QRect>
#include <cmath>

inline int twipsToPixels(int twips, double logicalDpi)
{
    return static_cast<int>(std::lround(twips * logicalDpi / 1440.0));
}

// The logical DPI of the primary screen (96 when there is none).
double screenDpi();

inline int tw(int twips) { return twipsToPixels(twips, screenDpi()); }
inline QRect twRect(int left, int top, int width, int height)
{
    return QRect(tw(left), tw(top), tw(width), tw(height));
}
