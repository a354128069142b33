#include "app/form.h"

#include "app/childhost.h"
#include "app/twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

// The windows' built-in pictures (flags, splash) are compiled into a static
// library, so they must be registered before a window asks for them.
static void registerWindowPictures()
{
    Q_INIT_RESOURCE(resources);
}

QPoint narratorScreenPoint(const QPoint& client, const QSize& size)
{
    QPoint p = client;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (ChildHost* host = childHost()) {
        QWidget* area = host->childArea();
        p = area->mapToGlobal(client);
        if (QScreen* s = area->screen())
            screen = s;
    }
    if (!screen)
        return p;
    const QRect r = screen->availableGeometry();
    p.setX(std::clamp(p.x(), r.left(), std::max(r.left(), r.right() + 1 - size.width())));
    p.setY(std::clamp(p.y(), r.top(), std::max(r.top(), r.bottom() + 1 - size.height())));
    return p;
}

Form::Form(const QString& name, Kind kind) : m_kind(kind)
{
    static const bool pictures = (registerWindowPictures(), true);
    (void)pictures;
    setObjectName(name);
    if (kind == Kind::Separate)
        setAttribute(Qt::WA_QuitOnClose, true);
}

void Form::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_body = new QWidget(this);
    m_body->setObjectName(objectName() + QStringLiteral("_body"));
    createControls(m_body);
    if (m_kind == Kind::Child && childHost())
        childHost()->adoptChild(this);
    Form_Load();
    if (!m_loaded)
        return; // the load handler unloaded the window again
    if (m_kind == Kind::Child) {
        // An unload hid the form itself when it left its frame; a hidden
        // widget stays hidden inside a new frame, which would then be empty.
        show();
        frame()->show(); // a child window shows itself when it loads
    }
    emit loaded();
}

void Form::Show()
{
    Load();
    if (!m_loaded)
        return;
    QWidget* w = frame();
    // Qt takes this away from tool windows when their flags are set; without it
    // closing the main window would end the program with this window open.
    if (m_kind == Kind::Separate)
        w->setAttribute(Qt::WA_QuitOnClose, true);
    w->show();
    w->raise();
    w->activateWindow();
}

void Form::Unload()
{
    if (!m_loaded || m_unloading)
        return;
    m_unloading = true;
    Form_Unload();
    m_loaded = false;
    QWidget* w = frame();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
        sub->hide();
        sub->setWidget(nullptr); // keeps the form; the frame goes
        setParent(nullptr);
        sub->deleteLater();
    }
    hide();
    // Handlers of the old controls may still be on the stack, so they go
    // later; out of the window now, so nothing finds them in the meantime.
    m_body->hide();
    m_body->setParent(nullptr);
    m_body->deleteLater();
    m_body = nullptr;
    m_unloading = false;
    emit unloaded();
}

void Form::setFormSize(int widthTwips, int heightTwips)
{
    QWidget* w = frame();
    QSize border(0, 0);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && !sub->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        QStyleOptionTitleBar option;
        option.initFrom(sub);
        const int title = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub);
        const int edge = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
        border = QSize(2 * edge, title + 2 * edge);
    }
    // The design measures the outer frame; the controls must still fit inside
    // it whatever the frame takes, so the window grows rather than clip them.
    QSize inner = QSize(tw(widthTwips), tw(heightTwips)) - border;
    if (m_body) {
        const QRect used = m_body->childrenRect();
        inner = inner.expandedTo(QSize(used.right() + tw(120), used.bottom() + tw(120)));
    }
    resize(inner);
    if (w != this)
        w->resize(inner + border);
    if (m_body)
        m_body->resize(inner);
}

void Form::moveForm(int leftTwips, int topTwips)
{
    frame()->move(tw(leftTwips), tw(topTwips));
}

QWidget* Form::frame() const
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sub;
    return const_cast<Form*>(this);
}

void Form::closeEvent(QCloseEvent* event)
{
    Unload();
    event->accept();
}
