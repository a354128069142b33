#pragma once
// The character's own window: frameless, above other windows, shaped to the
// drawing. Where a compositor draws transparency the edges are smooth; without
// one, the shape mask keeps the desktop visible around the character.
#include <QImage>
#include <QStringList>
#include <QWidget>

namespace narrator {

class CharacterWindow : public QWidget {
    Q_OBJECT
public:
    explicit CharacterWindow(QWidget* parent = nullptr);

    void setFrame(const QImage& frame);
    const QImage& frame() const { return m_frame; }
    // Right-click menu entries: (name, caption).
    void setCommands(const QList<QPair<QString, QString>>& commands) { m_commands = commands; }

signals:
    void commandChosen(const QString& name);
    void dragged(); // the learner moved the character by hand

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_frame;
    QImage m_maskSource; // the frame the current mask was made from
    QList<QPair<QString, QString>> m_commands;
    QPoint m_dragOffset;
    bool m_dragging = false;
};

} // namespace narrator
