#pragma once
// What the lesson windows share: the narrator control and its character, the
// data control with its bound boxes, the picture box, the keyboard, and the
// buttons' look.
#include "app/form.h"

#include "app/sharedvalue.h"

#include "narrator/agent.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <memory>

class Agent;
class AgentCharacter;
class BoundTextBox;
class Data;
class Database;
class QAbstractButton;
class QLabel;
class QPushButton;

class LessonForm : public Form {
    Q_OBJECT
public:
    using Form::Form;

    AgentCharacter* narrator() const { return Narrator; }
    Data* data() const { return Data1; }

    // The cursor buttons, also the learner's keys: Left/Right step, Space or R
    // repeats, End jumps to the last phrase. Back and Last stop the narrator
    // listening first.
    virtual void cmdBack_Click();
    virtual void cmdNext_Click();
    virtual void cmdRepeat_Click() = 0;
    virtual void cmdLast_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

    // The narrator of Load: load "Genie", French voice, stand at (x, y), show,
    // offer the settings command. False when the character cannot be loaded.
    bool loadNarrator();
    void AddCommands();
    // The balloon set-up, run at load and after every change the learner makes
    // in the narrator's settings.
    void balloonSetup(int fontSize, const QString& fontName);
    void releaseNarrator();

    // Shows program folder/Pictures/<name>; keeps the old picture when the
    // file cannot be loaded.
    void showPicture(const QString& name);

    // The white page, the narrator control (its balloon set up again after
    // each change the learner makes) and the data control: what every lesson
    // window puts down first.
    void createCommonControls(QWidget* body, int balloonFontSize, const QString& balloonFontName);
    static void colourText(QWidget* box, const QColor& colour);

    // The designs' fonts, by their metric-compatible stand-ins: Arial and MS
    // Sans Serif are Liberation Sans, Times New Roman is Liberation Serif.
    enum class Face { Sans, Serif };
    static QFont designFont(Face face, double points, bool bold = false);

    QPushButton* makeButton(QWidget* body, const char* name, const QString& caption,
                            const QRect& geometry, const QColor& face, double points);
    void paintButton(QAbstractButton* button, const QColor& face);
    BoundTextBox* makeBox(QWidget* body, const char* name, const char* field, const QRect& geometry);
    BoundTextBox* makeHiddenBox(QWidget* body, const char* name, const char* field);
    QLabel* makePictureBox(QWidget* body, const QRect& geometry);
    QLabel* makeArea(QWidget* body, const char* name, const QRect& geometry);

    // The six buttons' captions in an interface language (UTF-8 texts).
    void setButtonCaptions(const char* back, const char* next, const char* repeat, const char* last,
                           const char* end, const char* nextLesson);

    QPushButton* cmdBack = nullptr;
    QPushButton* cmdRepeat = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdLast = nullptr;
    QPushButton* cmdEnd = nullptr;
    QPushButton* cmdNextLesson = nullptr;
    Agent* Agent1 = nullptr;        // the narrator control (rebuilt with the controls)
    QPointer<AgentCharacter> Narrator; // the shared character
    Data* Data1 = nullptr;
    QLabel* Picture1 = nullptr;
    std::shared_ptr<Database> CourseDb;
};
