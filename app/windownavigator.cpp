// The one place that knows every window: carries out what app/navigation.h
// lets the windows ask of one another.
#include "app/navigation.h"

#include "app/forms.h"
#include "app/frmsplash.h"
#include "app/module1.h"
#include "app/programfolder.h"
#include "contents/contents.h"
#include "contents/ruscontents.h"
#include "help/frmabout.h"
#include "help/helpkey.h"
#include "help/helplocation.h"
#include "lesson/lektion1.h"
#include "lesson/lektion2.h"
#include "lesson/lektion3.h"
#include "lesson/ruslektion1.h"
#include "lexicon/frmlexiconeng.h"
#include "print/lessonprint.h"
#include "start/start.h"

namespace navigation {

void openLessonWindow(LessonWindow window)
{
    switch (window) {
    case LessonWindow::Lektion1: Forms::load<Lektion1>(); break;
    case LessonWindow::Lektion2: Forms::load<Lektion2>(); break;
    case LessonWindow::Lektion3: Forms::load<Lektion3>(); break;
    case LessonWindow::RusLektion1: Forms::load<RusLektion1>(); break;
    }
}

void showContents(ContentsWindow window)
{
    if (window == ContentsWindow::Contents)
        Forms::get<Contents>()->Show();
    else
        Forms::get<RusContents>()->Show();
}

void showDictionary()
{
    Forms::get<frmLexiconEng>()->Show();
}

void showAbout()
{
    Forms::get<frmAbout>()->Show();
}

void loadStartPage()
{
    Forms::load<Start>();
}

void showStartPage()
{
    Forms::get<Start>()->Show();
}

void lockLanguageChoice(const SharedValue& language)
{
    Forms::load<Start>()->lockLanguageChoice(language);
}

void showActiveLanguage(int language)
{
    Forms::load<Start>()->showActiveMarker(language);
}

void pressStart()
{
    Forms::load<Start>()->pressStart();
}

void closeSplash()
{
    if (Forms::exists<frmSplash>())
        Forms::get<frmSplash>()->Unload();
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

} // namespace navigation
