#pragma once
// The Progress window: the reviews due today and over the next seven days,
// the calendar of reviews per day over the last year, a bar per lesson for
// the share of its phrases known, and the whole saved as a PNG picture.
#include "app/form.h"

class LessonBarsView;
class QLabel;
class QPushButton;
class ReviewCalendarView;

class frmProgress : public Form {
    Q_OBJECT
public:
    frmProgress();

    // Reads the progress again and redraws.
    void refresh();

    // The calendar, the bars and their titles as one picture.
    QImage picture() const;

protected:
    void createControls(QWidget* body) override;
    void Form_Load() override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void cmdSavePicture_Click();
    void cmdClose_Click();

    int m_language = 110;
    bool m_readJustNow = false;
    QLabel* lblDueToday = nullptr;
    QLabel* lblDueWeek = nullptr;
    QLabel* lblPractised = nullptr;
    QLabel* lblCalendar = nullptr;
    QLabel* lblLessons = nullptr;
    QWidget* fraPicture = nullptr;
    ReviewCalendarView* calReviews = nullptr;
    LessonBarsView* barLessons = nullptr;
    QPushButton* cmdSavePicture = nullptr;
    QPushButton* cmdClose = nullptr;
};
