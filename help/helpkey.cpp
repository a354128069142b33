#include "help/helpkey.h"

#include "app/programfolder.h"
#include "help/helplocation.h"
#include "help/helpviewer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace {

class HelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
                HelpViewer::showAt(HelpLocation::current());
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void initHelp()
{
    HelpLocation::set(HelpLocation::initial(programFolder()));
    installHelpKey();
}

void installHelpKey()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    qApp->installEventFilter(new HelpKeyFilter(qApp));
    installed = true;
}

void pressHelpKey()
{
    QWidget* target = QApplication::activeWindow();
    if (!target) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) {
                target = w;
                break;
            }
    }
    if (target) {
        QCoreApplication::postEvent(target,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier));
        return;
    }
    // No window to take the key: open the viewer the way the key would.
    QTimer::singleShot(0, qApp, [] { HelpViewer::showAt(HelpLocation::current()); });
}
