#include "app/lessonrouting.h"

#include "app/course.h"
#include "app/module1.h"

LessonWindow routeFromMenu(const SharedValue& interfaceLanguage, int lesson)
{
    const bool russian = interfaceLanguage == Lang::Russian;
    if (lesson == 1)
        return russian ? LessonWindow::RusLektion1 : LessonWindow::Lektion1;
    return russian ? LessonWindow::Lektion3 : LessonWindow::Lektion2;
}

LessonWindow routeStartAction(const SharedValue& interfaceLanguage,
                              const SharedValue& currentLessonText)
{
    if (currentLessonText == 1)
        return LessonWindow::Lektion1;
    return interfaceLanguage == Lang::Russian ? LessonWindow::Lektion3 : LessonWindow::Lektion2;
}

ContentsWindow routeContents(const SharedValue& interfaceLanguage)
{
    return interfaceLanguage == Lang::Russian ? ContentsWindow::RusContents
                                              : ContentsWindow::Contents;
}

int recentLessonNumber(const QString& savedLesson)
{
    bool ok = false;
    const long long n = savedLesson.trimmed().toLongLong(&ok);
    if (!ok || n < 1)
        return 2;
    return n > kLessonCount ? kLessonCount : static_cast<int>(n);
}
