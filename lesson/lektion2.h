#pragma once
// The lesson window for lessons 2 to 38 in English, Swedish, Finnish, German and
// Spanish: one phrase at a time, spoken by the narrator, with its translation,
// a picture and the lesson's contents line.
#include "lesson/lessonform.h"

#include <QString>

class QLineEdit;
class QSlider;

class Lektion2 : public LessonForm {
    Q_OBJECT
public:
    Lektion2();

    void cmdRepeat_Click() override;
    virtual void cmdEnd_Click();
    virtual void cmdNextLesson_Click();
    void Command1_Click();

    // Members that live on while the window is unloaded and loaded again.
    SharedValue PhraseCount;
    QString ContentsText;
    QString CourseConnect;
    QString LexiconConnect;
    std::shared_ptr<Database> LexiconDb;

protected:
    explicit Lektion2(const QString& name); // for the Russian-interface twin

    // What the Russian-interface twin changes: its design, its captions and
    // the heights its buttons take under the mouse (twips).
    virtual void adjustDesign(QWidget*) {}
    virtual void applyCaptions();
    struct HoverHeights {
        int navigation = 450, end = 550, nextLesson = 700, dictionary = 700;
        int navigationRest = 380, endRest = 495, nextLessonRest = 615, dictionaryRest = 615;
    } m_heights;

    void createControls(QWidget* body) override;
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void OpenCourseDatabases();
    void txtTexten_Change();
    void txtInneholl_Change();
    void Slider1_Change(int value);
    void playPhrase(); // gesture, picture, speech
    void hover(QPushButton* button, int heightTwips);
    void restore(QPushButton* button, const QColor& face, int heightTwips);

    // Controls, under their design names.

    BoundTextBox* txtTexten = nullptr;
    BoundTextBox* txtNative = nullptr;
    BoundTextBox* txtRuVoc = nullptr;
    BoundTextBox* txtAnim = nullptr;
    BoundTextBox* txtPicture = nullptr;
    BoundTextBox* txtInneholl = nullptr;
    QLineEdit* txtSpeed = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblChanceButton = nullptr;
    QSlider* Slider1 = nullptr;
    QPushButton* Command1 = nullptr;
};
