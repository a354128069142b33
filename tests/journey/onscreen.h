#pragma once
// What the learner tests share: whether a window is there to see, what a
// modal box said, and ending a run with nothing left on screen.
#include "app/form.h"
#include "app/forms.h"
#include "app/frmmain.h"
#include "app/module1.h"
#include "help/helpviewer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QtTest>
#include <QMdiArea>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QSet>
#include <QTimer>
#include <functional>

namespace onscreen {

// The learner's settings file, written whole before a run.
inline void writeSettings(const QByteArray& contents)
{
    const QString file = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Parlomundo/Parlomundo.conf";
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contents);
}

// An item of the main window's menu, by its name; a name the menu lacks
// stops the test run with that name rather than a null pointer.
inline QAction* menuItem(const char* name)
{
    auto* a = Module1::MainForm->findChild<QAction*>(QString::fromLatin1(name));
    if (!a)
        qFatal("no menu item %s", name);
    return a;
}

// The program as `Main` starts it, minus the splash: the main window loaded,
// its start page reading the settings file, and on screen.
inline void startProgram()
{
    Module1::MainForm = new frmMain();
    Module1::MainForm->Load();
    Module1::MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(Module1::MainForm));
}

// Distinct colours in a grab of the widget, every `step` pixels: a window
// drawn as one flat colour, or with its controls missing, has very few.
inline int colours(QWidget* w, int step = 3)
{
    const QImage shot = w->grab().toImage();
    QSet<QRgb> seen;
    for (int y = 0; y < shot.height(); y += step)
        for (int x = 0; x < shot.width(); x += step)
            seen.insert(shot.pixel(x, y));
    return int(seen.size());
}

// What keeps a learner from seeing the window: not on screen, a named control
// missing, hidden or without a place inside it, or the window drawn blank.
// Empty when all is there.
inline QString seenProblem(QWidget* window, const QStringList& controls)
{
    if (!window || !window->isVisible())
        return QStringLiteral("window not visible");
    QWidget* top = window;
    while (top->parentWidget() && !top->isWindow() && !qobject_cast<QMdiArea*>(top->parentWidget()))
        top = top->parentWidget();
    const QRect inside = top->rect();
    for (const QString& name : controls) {
        auto* c = window->findChild<QWidget*>(name);
        if (!c)
            return name + QStringLiteral(" missing");
        if (!c->isVisible())
            return name + QStringLiteral(" not visible");
        const QRect r(c->mapTo(top, QPoint(0, 0)), c->size());
        if (r.isEmpty() || !inside.intersects(r))
            return name + QStringLiteral(" has no place in the window");
    }
    if (const int n = colours(top); n < 8)
        return QStringLiteral("window drawn blank (%1 colours)").arg(n);
    return {};
}

// Does `act`, which opens a modal window; returns what that window showed
// ("preview: <title>" or the message's text) and closes it.
inline QString modalShownBy(const std::function<void()>& act)
{
    QString seen;
    QTimer::singleShot(0, qApp, [&seen] {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
            seen = QStringLiteral("preview: ") + preview->windowTitle();
            preview->reject();
        } else if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen = box->text();
            box->accept();
        }
    });
    act();
    QCoreApplication::processEvents();
    return seen;
}

// The texts of the message boxes on screen, one a line.
inline QString visibleMessages()
{
    QStringList texts;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            texts << box->text();
    return texts.join(QLatin1Char('\n'));
}

// Ends a run: messages, help, the main window and every shared window gone.
inline void closeEverything()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w))
            w->close();
    if (HelpViewer::exists())
        HelpViewer::instance()->close();
    delete Module1::MainForm;
    Module1::MainForm = nullptr;
    Forms::releaseAll();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Form*>(w))
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace onscreen
