#include "narrator/characterwindow.h"

#include <QBitmap>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace narrator {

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
    // The mask follows the silhouette (every pixel that is not fully clear), so
    // soft edges stay soft under a compositor and nothing of the square shows
    // without one. Only frames that change the silhouette pay for a new mask.
    // (The offscreen platform used by tests and tools has no window shapes.)
    static const bool shaped = QGuiApplication::platformName() != QLatin1String("offscreen");
    if (!shaped) {
        update();
        return;
    }
    const QImage alpha = frame.convertToFormat(QImage::Format_Alpha8);
    if (alpha != m_maskSource) {
        m_maskSource = alpha;
        QImage scaled = alpha.deviceIndependentSize().toSize() == alpha.size()
                            ? alpha
                            : alpha.scaled(alpha.deviceIndependentSize().toSize());
        setMask(QBitmap::fromImage(scaled.createAlphaMask(Qt::MonoOnly | Qt::ThresholdDither)));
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
