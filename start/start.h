#pragma once
// The welcome page inside the main window: the narrator check, the choice of
// interface language, the recent-lesson command and the start action.
#include "app/form.h"
#include "app/sharedvalue.h"

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class Start : public Form {
    Q_OBJECT
public:
    Start();

    // Starts the narrator installation checker; tests replace it.
    static void setInstallCheckLauncher(std::function<bool(const QString& path)> launcher);

    // Handlers, named after their controls.
    void Start_CommandN_Click(int n);
    void Start_LabelN_Click(int n);
    void Start_CommandN_MouseMove(int n);
    void Start_LabelN_MouseMove(int n);
    void Start_Label7_MouseMove();
    void Start_cmdRecent_Click();
    void Start_lblRecent_Click();
    void Start_cmdStart_Click();

    // What the main window's menu does to this page.
    void showActiveMarker(int code);
    void lockLanguageChoice(const SharedValue& interfaceLanguage);

    // Other windows start a lesson by pressing the hidden start button.
    void pressStart();

    QPushButton* command(int n) const { return m_command[n - 1]; }
    QLabel* label(int n) const { return m_label[n - 1]; }

protected:
    void createControls(QWidget* body) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseLanguage(int code);
    void setMarkers(int activeCode, const QString& text);
    void setHighlighted(int flag, bool on);

    std::array<QPushButton*, 6> m_command{};
    std::array<QLabel*, 13> m_label{}; // Label1 … Label13
    QPushButton* m_cmdRecent = nullptr;
    QLabel* m_lblRecent = nullptr;
    QPushButton* m_cmdStart = nullptr;
    QLineEdit* m_txtAgents = nullptr;
    QLineEdit* m_txtLang = nullptr;
    QLineEdit* m_txtLesson = nullptr;
};
