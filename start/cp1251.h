#pragma once
// Russian texts of the designs are kept as code page 1251 bytes, one byte per
// character (code 0 to 255). These turn them into Cyrillic and back.
#include <QString>

// Each character's low byte read as code page 1251, at most 500 characters;
// bytes that code page 1251 leaves undefined (0x98) become U+FFFD.
QString DecodeCp1251(const QString& text);

// The inverse: Cyrillic (and the other characters of code page 1251) to one
// character per byte. Characters outside the code page become "?".
QString EncodeCp1251(const QString& text);

// The Unicode character that byte `b` stands for in code page 1251.
char16_t cp1251ToUnicode(unsigned char b);
