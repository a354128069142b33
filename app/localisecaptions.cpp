#include "app/localisecaptions.h"

#include "app/module1.h"
#include "resources/stringtable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QWidget>

std::optional<QString> localisedCaption(const QString& designCaption, int lcid)
{
    bool ok = false;
    const int id = designCaption.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return StringTable::LoadResString(lcid, id);
}

namespace {

void localiseMenu(const QList<QAction*>& actions, int lcid)
{
    for (QAction* a : actions) {
        if (auto text = localisedCaption(a->text(), lcid))
            a->setText(*text);
        if (QMenu* sub = a->menu()) {
            sub->setTitle(a->text());
            localiseMenu(sub->actions(), lcid);
        }
    }
}

} // namespace

void LocaliseCaptions(QWidget* window, int lcid)
{
    if (!window)
        return;
    if (auto codePage = StringTable::LoadResString(lcid, 3000))
        Module1::CodePage = *codePage;

    // A window tagged with a string number takes that string as its caption.
    if (auto caption = localisedCaption(window->property("tag").toString(), lcid))
        window->setWindowTitle(*caption);

    // The only control of the main window with a font of its own is the status
    // bar; string 21 (the size) exists in no table, so the size never changes.
    if (auto fontName = StringTable::LoadResString(lcid, 20)) {
        for (QStatusBar* bar : window->findChildren<QStatusBar*>()) {
            QFont f = bar->font();
            f.setFamily(*fontName);
            bar->setFont(f);
        }
    }

    if (auto* main = window->findChild<QMenuBar*>())
        localiseMenu(main->actions(), lcid);
}

void LocaliseCaptions(QWidget* window)
{
    LocaliseCaptions(window, StringTable::systemLcid());
}
