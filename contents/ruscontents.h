#pragma once
// The table of contents of the Russian interface: always the Russian titles,
// kept as code page 1251 text and decoded when the window loads; the window
// caption stays "Contents".
#include "contents/contents.h"

#include <array>

class RusContents : public Contents {
    Q_OBJECT
public:
    RusContents();

    std::array<QString, kLessonCount> StoredTitles; // code page 1251 text, one character a byte

protected:
    void Form_Load() override;
};
