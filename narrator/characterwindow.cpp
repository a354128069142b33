#include "narrator/characterwindow.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>
#include <xcb/xcb.h>

namespace narrator {
namespace {

// Whether something on this display draws transparent windows over what lies
// behind them. On X11 a compositing manager owns the selection _NET_WM_CM_S<n>;
// other window systems (Wayland) always composite.
bool compositorRunning()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return true;
    xcb_connection_t* c = x11->connection();
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(0);
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, quint16(name.size()), name.constData()), nullptr);
    if (!atom)
        return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
    const bool running = owner && owner->owner != XCB_NONE;
    free(owner);
    free(atom);
    return running;
}

// The pixels at least `threshold` opaque, as runs along each row.
QRegion silhouette(const QImage& alpha, uchar threshold)
{
    QRegion region;
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar* row = alpha.constScanLine(y);
        int x = 0;
        while (x < alpha.width()) {
            while (x < alpha.width() && row[x] < threshold)
                ++x;
            const int start = x;
            while (x < alpha.width() && row[x] >= threshold)
                ++x;
            if (x > start)
                region += QRect(start, y, x - start, 1);
        }
    }
    return region;
}

} // namespace

CharacterWindow::CharacterWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint)
{
    setObjectName(QStringLiteral("Genie"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_NoSystemBackground);
    setWindowTitle(QStringLiteral("Genie"));
}

void CharacterWindow::setFrame(const QImage& frame)
{
    const bool resized = frame.size() != m_frame.size();
    m_frame = frame;
    if (resized)
        setFixedSize(frame.deviceIndependentSize().toSize());
    // The window's shape follows the drawing's silhouette; only frames that
    // change the silhouette pay for a new shape.
    // (The offscreen platform used by tests and tools has no window shapes.)
    static const bool shaped = QGuiApplication::platformName() != QLatin1String("offscreen");
    if (!shaped) {
        update();
        return;
    }
    QImage alpha = frame.convertToFormat(QImage::Format_Alpha8);
    if (alpha.deviceIndependentSize().toSize() != alpha.size())
        alpha = alpha.scaled(alpha.deviceIndependentSize().toSize());
    if (alpha != m_maskSource) {
        m_maskSource = alpha;
        // With a compositor the mask only keeps clicks on the clear parts for
        // the windows below, and soft edges and the shadow blend in. Without
        // one, a half-clear pixel would show black, so only the mostly opaque
        // ones are kept (the shadow goes).
        static const bool composited = compositorRunning();
        setMask(silhouette(alpha, composited ? 1 : 128));
    }
    update();
}

void CharacterWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QPoint(0, 0), m_frame);
}

void CharacterWindow::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_commands.isEmpty())
        return;
    QMenu menu(this);
    for (const auto& [name, caption] : m_commands) {
        QAction* action = menu.addAction(caption);
        action->setData(name);
    }
    if (QAction* chosen = menu.exec(event->globalPos()))
        emit commandChosen(chosen->data().toString());
}

void CharacterWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
}

void CharacterWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        emit dragged();
    }
}

void CharacterWindow::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

} // namespace narrator
