#include "contents/ruscontents.h"

#include "app/course.h"
#include "contents/contentstitles.h"
#include "start/cp1251.h"

#include <QLabel>

RusContents::RusContents() : Contents(QStringLiteral("RusContents")) {}

void RusContents::Form_Load()
{
    QFont cyrillic(QStringLiteral("Liberation Sans"));
    cyrillic.setPixelSize(row(1)->font().pixelSize());
    for (int n = 1; n <= kLessonCount; ++n) {
        StoredTitles[n - 1] = EncodeCp1251(russianContentsTitle(n));
        row(n)->setFont(cyrillic);
        row(n)->setText(DecodeCp1251(StoredTitles[n - 1]));
    }
}
