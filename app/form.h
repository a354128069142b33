#pragma once
// Base of every window but the main window. A window is created once and may
// be loaded and unloaded many times: each load builds its controls afresh in
// their design state and runs the load handler; unloading runs the unload
// handler and throws the controls away, while the window object and its
// members live on until the shared instance is released.
#include <QWidget>

// The narrator's places in the designs are points in the main window's white
// area; this is where such a point lies on the screen, moved in so that a
// character of `size` stays wholly on the screen.
QPoint narratorScreenPoint(const QPoint& client, const QSize& size = QSize(180, 220));

class Form : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Child, Separate };

    Form(const QString& name, Kind kind);

    // Creates the controls and runs the load handler, unless already loaded.
    void Load();
    // Loads if needed, makes the window visible and brings it forward.
    void Show();
    // Runs the unload handler and closes the window.
    void Unload();

    bool isLoaded() const { return m_loaded; }
    Kind kind() const { return m_kind; }
    // Where controls go; valid while loaded.
    QWidget* body() const { return m_body; }

    // Outer size of the window in twips, as the designs give it.
    void setFormSize(int widthTwips, int heightTwips);
    void moveForm(int leftTwips, int topTwips);

signals:
    void loaded();
    void unloaded();

protected:
    virtual void createControls(QWidget* body) = 0;
    virtual void Form_Load() {}
    virtual void Form_Unload() {}

    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* frame() const; // the window on screen: the form or its MDI frame

    Kind m_kind;
    bool m_loaded = false;
    bool m_unloading = false;
    QWidget* m_body = nullptr;
};
