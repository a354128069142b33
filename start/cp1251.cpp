#include "start/cp1251.h"

#include <array>

namespace {

// 0x80 to 0xBF; 0xC0 to 0xFF are А to я in order.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

constexpr int kMaxChars = 500;

} // namespace

char16_t cp1251ToUnicode(unsigned char b)
{
    if (b < 0x80)
        return b;
    if (b >= 0xC0)
        return static_cast<char16_t>(0x0410 + (b - 0xC0));
    return kHigh[b - 0x80];
}

QString DecodeCp1251(const QString& text)
{
    QString out;
    const qsizetype n = std::min<qsizetype>(text.size(), kMaxChars);
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        out.append(QChar(cp1251ToUnicode(static_cast<unsigned char>(text.at(i).unicode() & 0xFF))));
    return out;
}

QString EncodeCp1251(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        int byte = -1;
        if (u < 0x80)
            byte = u;
        else if (u >= 0x0410 && u <= 0x044F)
            byte = 0xC0 + (u - 0x0410);
        else
            for (int b = 0x80; b < 0xC0; ++b)
                if (kHigh[b - 0x80] == u && u != 0xFFFD)
                    byte = b;
        out.append(QChar(byte < 0 ? u'?' : static_cast<char16_t>(byte)));
    }
    return out;
}
