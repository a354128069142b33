#include "lesson/lektion3.h"

#include "app/course.h"
#include "app/fittext.h"
#include "app/module1.h"
#include "app/twips.h"
#include "database/boundtextbox.h"
#include "start/cp1251.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

Lektion3::Lektion3() : Lektion2(QStringLiteral("Lektion3"))
{
    setWindowTitle(QString());
    m_heights = {450, 915, 955, 715, 380, 815, 855, 855};
}

void Lektion3::adjustDesign(QWidget*)
{
    txtTexten->setGeometry(twRect(240, 4560, 6735, 1095));
    txtNative->setGeometry(twRect(360, 5880, 6735, 975));
    txtNative->setFont(designFont(Face::Sans, 14.4, false));
    txtInneholl->setGeometry(twRect(2160, 7080, 4695, 615));
    txtInneholl->setFont(designFont(Face::Sans, 12, true));
    colourText(txtInneholl, QColor(0, 192, 192));
    Label2->setGeometry(twRect(480, 7080, 1575, 615));
    Label2->setFont(designFont(Face::Sans, 12, true));
    colourText(Label2, QColor(0, 192, 192));
    Picture1->setGeometry(twRect(120, 120, 4455, 3135));
    cmdBack->setGeometry(twRect(360, 3960, 1335, 375));
    cmdRepeat->setGeometry(twRect(2040, 3960, 1335, 375));
    cmdNext->setGeometry(twRect(3720, 3960, 1335, 375));
    cmdLast->setGeometry(twRect(5520, 3960, 1335, 375));
    paintButton(cmdLast, QColor(0, 192, 0));
    Slider1->setGeometry(twRect(6480, 120, 1335, 495));
    Slider1->setRange(50, 200);
    Command1->setGeometry(twRect(6240, 720, 1575, 615));
    cmdEnd->setGeometry(twRect(6240, 1560, 1575, 855));
    cmdNextLesson->setGeometry(twRect(6240, 2640, 1575, 855));
    lblChanceButton->setGeometry(twRect(120, 3720, 7095, 855));
    Label1->setGeometry(twRect(5880, 720, 2175, 2895));
    for (QPushButton* b : {cmdBack, cmdRepeat, cmdNext, cmdLast, cmdEnd, cmdNextLesson, Command1}) {
        b->setFont(designFont(Face::Sans, 9.6, true));
        b->setProperty("pm_points", 9.6);
        refitCaption(b);
    }
}

void Lektion3::ConvertRussianText()
{
    CaptionIndex += 1;
    ConvertedText.clear();
    if (CaptionIndex < 0 || CaptionIndex >= int(CaptionTexts.size()))
        return;
    ConvertedText = DecodeCp1251(CaptionTexts[CaptionIndex]);
}

QString Lektion3::captionFromSlot(int slot, const QString& cyrillic)
{
    CaptionTexts[slot] = EncodeCp1251(cyrillic);
    if (Module1::CodePage == QLatin1String("1251")) {
        CaptionIndex = slot - 1;
        ConvertRussianText();
        return ConvertedText;
    }
    return DecodeCp1251(CaptionTexts[slot]);
}

void Lektion3::applyCaptions()
{
    txtNative->setDataField(QStringLiteral("RussianText"));
    CaptionIndex = 1;
    setFittedCaption(cmdBack, captionFromSlot(2, QStringLiteral("Назад")));
    setFittedCaption(cmdNext, captionFromSlot(3, QStringLiteral("Следующий")));
    setFittedCaption(cmdRepeat, captionFromSlot(4, QStringLiteral("Повторить")));
    setFittedCaption(cmdLast, captionFromSlot(5, QStringLiteral("Последний")));
    setFittedCaption(cmdEnd, captionFromSlot(6, QStringLiteral("Закончить урок")));
    setFittedCaption(cmdNextLesson, captionFromSlot(7, QStringLiteral("Начинать следующий урок")));
    setFittedCaption(Command1, captionFromSlot(8, QStringLiteral("Словарь")));
    Command1->setToolTip(captionFromSlot(9, QStringLiteral("Цловарь с более чем 15 000 слов. ")));
    if (Module1::CurrentLessonText == kLessonCount)
        cmdNextLesson->setEnabled(false);
    Label2->setText(captionFromSlot(10, QStringLiteral("урок ")) + Module1::CurrentLessonText.text());
    // The two systems have their own wording of the slider's tooltip.
    Slider1->setToolTip(Module1::CodePage == QLatin1String("1251")
                            ? captionFromSlot(11, QStringLiteral("Скорость речи в слове в минуту."))
                            : captionFromSlot(11, QStringLiteral("Скорпсть речи б слове вминуту.")));
    Slider1->setAccessibleName(Slider1->toolTip());
}

void Lektion3::cmdEnd_Click()
{
    CaptionIndex = 0;
    Lektion2::cmdEnd_Click();
}

void Lektion3::cmdNextLesson_Click()
{
    CaptionIndex = 0;
    Lektion2::cmdNextLesson_Click();
}
