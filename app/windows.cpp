#include "app/windows.h"

#include "app/forms.h"
#include "app/module1.h"
#include "app/programfolder.h"
#include "help/helpkey.h"
#include "help/helplocation.h"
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

// The help items point the help location at the book's page for the
// interface language (an unknown language keeps the location) and press F1,
// as the learner would, once the menu has closed.
void openHelp(HelpBook book)
{
    installHelpKey();
    const auto page = HelpLocation::pageFor(
        book == HelpBook::Grammar ? HelpLocation::Book::Grammar : HelpLocation::Book::UserGuide,
        Module1::InterfaceLanguage);
    if (page)
        HelpLocation::set(programFolder() + *page);
    pressHelpKey();
}

void printCurrentLesson()
{
    printLesson(CrystalReport1());
}
