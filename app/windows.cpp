#include "app/windows.h"

#include "app/forms.h"
#include "print/lessonprint.h"

// The pictures of the windows are compiled into this static library, so they
// must be registered before a window asks for them.
static void registerWindowPictures()
{
    Q_INIT_RESOURCE(resources);
}

void initWindowResources()
{
    static const bool done = (registerWindowPictures(), true);
    (void)done;
}

void openLessonWindow(LessonWindow window)
{
    switch (window) {
    case LessonWindow::Lektion1: Forms::load<Lektion1>(); break;
    case LessonWindow::Lektion2: Forms::load<Lektion2>(); break;
    case LessonWindow::Lektion3: Forms::load<Lektion3>(); break;
    case LessonWindow::RusLektion1: Forms::load<RusLektion1>(); break;
    }
}

// Help books come with their own windows; until then the menu items do nothing.
void openHelp(HelpBook) {}

void printCurrentLesson()
{
    printLesson(CrystalReport1());
}
