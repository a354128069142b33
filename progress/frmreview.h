#pragma once
// The Review window: the phrases that are due, one at a time. It shows the
// phrase in the interface language; the learner says the French aloud, then
// shows the answer, which Genie speaks, and grades it Again, Hard, Good or
// Easy (keys 1 to 4). Without the narrator the answer is shown as text only.
#include "app/form.h"
#include "progress/reviewsession.h"

#include <QPointer>

#include <array>
#include <memory>

class Agent;
class AgentCharacter;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

class frmReview : public Form {
    Q_OBJECT
public:
    frmReview();

    // Reads the progress again and starts a new sitting.
    void refresh();

protected:
    void createControls(QWidget* body) override;
    void Form_Load() override;
    void Form_Unload() override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static constexpr int kPicture = 96; // the phrase's picture, square
    void cmdShow_Click();
    void cmdHear_Click();
    void grade(fsrs::Rating rating);
    void spnNewPerDay_Change(int count);
    void cmdClose_Click();

    void loadNarrator();
    void showCurrent();
    void showDone();
    void showAnswerControls(bool shown);
    void speak();
    bool revealed() const;

    int m_language = 110;
    std::shared_ptr<const progress::CoursePhrases> m_course;
    std::unique_ptr<progress::ReviewSession> m_session;
    const progress::CoursePhrase* m_phrase = nullptr;
    bool m_readJustNow = false;
    QTimer* m_wake = nullptr;

    Agent* Agent1 = nullptr;
    QPointer<AgentCharacter> Narrator;

    QWidget* fraCard = nullptr;
    QLabel* lblCounts = nullptr;
    QLabel* lblLesson = nullptr;
    QLabel* picPhrase = nullptr;
    QLabel* lblPrompt = nullptr;
    QLabel* lblHint = nullptr;
    QLabel* lblAnswer = nullptr;
    QLabel* lblDone = nullptr;
    QLabel* lblTextOnly = nullptr;
    QPushButton* cmdShow = nullptr;
    QPushButton* cmdHear = nullptr;
    std::array<QPushButton*, 4> m_grades{}; // cmdAgain, cmdHard, cmdGood, cmdEasy
    std::array<QLabel*, 4> m_waits{};        // lblWaitAgain … lblWaitEasy: what each grade would give
    QLabel* lblNewPerDay = nullptr;
    QSpinBox* spnNewPerDay = nullptr;
    QPushButton* cmdClose = nullptr;
};
