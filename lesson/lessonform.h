#pragma once
// What the lesson windows share: the narrator control and its character, the
// data control with its bound boxes, the picture box, the keyboard, and the
// buttons' look.
#include "app/form.h"
#include "app/navigation.h"
#include "database/data.h"
#include "lesson/lessondesign.h"

#include "narrator/agent.h"
#include "practice/practicelesson.h"

#include <QFont>
#include <QPointer>
#include <memory>
#include <optional>

class Agent;
class AgentCharacter;
class BoundTextBox;
class Database;
class QAbstractButton;
class QLabel;
class QPushButton;

namespace practice {
class SpeakingPractice;
}

class LessonForm : public Form, private practice::PracticeLesson {
    Q_OBJECT
public:
    LessonForm(const QString& name, const lessondesign::LessonDesign& design);

    AgentCharacter* narrator() const { return Narrator; }
    Data* data() const { return Data1; }

    // The cursor buttons, also the learner's keys: Left/Right step, Space or R
    // repeats, End jumps to the last phrase. Back and Last stop the narrator
    // listening first.
    virtual void cmdBack_Click();
    virtual void cmdNext_Click();
    virtual void cmdRepeat_Click() = 0;
    virtual void cmdLast_Click();

    // Speaking practice in this window (recording, slow replay, hands-free),
    // while it is loaded.
    practice::SpeakingPractice* speakingPractice() const { return m_speaking; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Stops the narrator and lets go of the course file and the character.
    void Form_Unload() override;

    // The narrator of Load: load "Genie", French voice, show him where the
    // design puts him, set up the balloon and offer the settings command.
    // False when the character cannot be loaded.
    bool loadNarrator();
    void AddCommands();
    // The balloon set-up, run at load and after every change the learner makes
    // in the narrator's settings.
    void balloonSetup();

    // Shows program folder/Pictures/<name>; keeps the old picture when the
    // file cannot be loaded.
    void showPicture(const QString& name);

    // The phrase on show: its gesture, its picture, then its French spoken at
    // `speed` words a minute and `pitch` (either may be "": the voice's own).
    void playPhrase(const QString& speed, const QString& pitch);
    // Counts the phrase on show as heard once more.
    void noteHeard();
    QString courseFrench() const;

    // What every lesson window puts down first: the white page, the narrator
    // control and the data control; then the picture, the hidden boxes the
    // phrase is played from (the gesture box under its window's name), the
    // translation box and the French box, and the six buttons, all where the
    // design puts them. The French box is filled last, so that its change
    // handler reads the new values of all the others.
    void createLessonControls(QWidget* body, const char* gestureBox);

    // "Start next lesson": the session moves on to the next lesson (kept as
    // the recent one when `keep`), this window closes, and the lesson opens
    // in `window`, or in this window loaded again.
    void openNextLesson(std::optional<LessonWindow> window, bool keep);
    // "End lesson": the speed is forgotten and the lesson kept as the recent
    // one when `keep`; back to the start page.
    void endLesson(bool keep);

    static void colourText(QWidget* box, QRgb colour);
    static QRect designRect(const lessondesign::Rect& rect);
    static QFont designFont(const lessondesign::Font& font);

    QPushButton* makeButton(QWidget* body, const char* name, const QString& caption,
                            const lessondesign::Button& design, const lessondesign::Font& font);
    void paintButton(QAbstractButton* button, QRgb face);
    BoundTextBox* makeBox(QWidget* body, const char* name, const char* field,
                          const lessondesign::Text& design,
                          Data::FillOrder order = Data::FillOrder::WithTheOthers);
    BoundTextBox* makeHiddenBox(QWidget* body, const char* name, const char* field);
    QLabel* makeArea(QWidget* body, const char* name, const lessondesign::Rect& rect);

    // The six buttons' captions in an interface language (UTF-8 texts).
    void setButtonCaptions(const char* back, const char* next, const char* repeat, const char* last,
                           const char* end, const char* nextLesson);

    const lessondesign::LessonDesign& m_design;

    QPushButton* cmdBack = nullptr;
    QPushButton* cmdRepeat = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdLast = nullptr;
    QPushButton* cmdEnd = nullptr;
    QPushButton* cmdNextLesson = nullptr;
    BoundTextBox* txtTexten = nullptr;
    BoundTextBox* txtNative = nullptr;
    BoundTextBox* txtRuVoc = nullptr;
    BoundTextBox* txtPicture = nullptr;
    BoundTextBox* m_gesture = nullptr; // txtAnimat or txtAnim, by window
    Agent* Agent1 = nullptr;        // the narrator control (rebuilt with the controls)
    QPointer<AgentCharacter> Narrator; // the shared character
    Data* Data1 = nullptr;
    QLabel* Picture1 = nullptr;
    std::shared_ptr<Database> CourseDb;

private:
    // What speaking practice asks of the lesson.
    QWidget* lessonWindow() override { return this; }
    AgentCharacter* lessonNarrator() const override { return Narrator; }
    std::optional<practice::PhraseOnShow> phraseOnShow() const override;
    void repeatPhrase() override;
    bool nextPhrase() override;

    practice::SpeakingPractice* m_speaking = nullptr;
    // The speed and pitch the phrase on show was said with.
    QString m_phraseSpeed;
    QString m_phrasePitch;
};
