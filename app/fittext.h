#pragma once
// Captions of fixed-size controls must never be clipped, in any language:
// long German and Finnish captions wrap onto a second line and, when even that
// is too little, the font gets smaller.
#include <QString>

class QAbstractButton;

// Sets the button's caption, wrapped and shrunk to fit its current size.
// The full text stays the button's accessible name.
void setFittedCaption(QAbstractButton* button, const QString& caption);
// Re-fits the caption the button already has (after it was resized).
void refitCaption(QAbstractButton* button);
