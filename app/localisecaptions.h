#pragma once
#include <QString>
#include <optional>

class QWidget;

// The text that replaces a design caption: a caption that reads as a whole
// number names a string of the table for `lcid`; anything else, or a number
// the table lacks, keeps the design caption (nothing is returned).
std::optional<QString> localisedCaption(const QString& designCaption, int lcid);

// Replaces every numeric menu caption of `window` with its string in the table
// of the system language, sets Module1::CodePage from string 3000, and gives
// the window's status bar the font of string 20 where the table has one.
// A statement that fails is skipped; the routine never fails.
void LocaliseCaptions(QWidget* window, int lcid);
void LocaliseCaptions(QWidget* window); // with the system language
