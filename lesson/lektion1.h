#pragma once
// Lesson 1, pronunciation and the alphabet, in every interface language: a
// fixed speed, no slider, no dictionary and no contents line.
#include "lesson/lessonform.h"

class Lektion1 : public LessonForm {
    Q_OBJECT
public:
    Lektion1();

    void cmdNext_Click() override;
    void cmdRepeat_Click() override;
    void cmdEnd_Click();
    virtual void cmdNextLesson_Click();

    QString CourseConnect;

protected:
    explicit Lektion1(const QString& name); // for the Russian-interface twin

    // What the Russian-interface twin changes.
    virtual void adjustDesign() {}
    virtual void applyCaptions();
    virtual void placeNarrator();

    void createControls(QWidget* body) override;
    void Form_Load() override;
    void Form_Unload() override;

    void txtTexten_Change();

    // Controls, under their design names.

    BoundTextBox* txtTexten = nullptr;
    BoundTextBox* txtNative = nullptr;
    BoundTextBox* txtRuVoc = nullptr;
    BoundTextBox* txtAnimat = nullptr;
    BoundTextBox* txtPicture = nullptr;
    QLabel* Label1 = nullptr;
};
