#include "lesson/ruslektion1.h"

#include "app/course.h"
#include "app/fittext.h"
#include "app/forms.h"
#include "app/module1.h"
#include "app/navigation.h"
#include "app/twips.h"
#include "database/boundtextbox.h"
#include "database/data.h"
#include "start/cp1251.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The captions are kept as code page 1251 text; a system whose code page is
// 1251 decodes them, and elsewhere the same decoding stands in for the
// Cyrillic fonts that mapped those bytes to letters.
QString russian(const QString& cyrillic)
{
    return DecodeCp1251(EncodeCp1251(cyrillic));
}

} // namespace

RusLektion1::RusLektion1() : Lektion1(QStringLiteral("RusLektion1")) {}

void RusLektion1::adjustDesign()
{
    cmdEnd->setGeometry(twRect(6600, 1080, 1335, 855));
    cmdNextLesson->setGeometry(twRect(6600, 2280, 1335, 855));
    for (QPushButton* b : {cmdEnd, cmdNextLesson, cmdBack, cmdRepeat, cmdNext, cmdLast}) {
        b->setFont(designFont(Face::Sans, 9.6, false));
        b->setProperty("pm_points", 9.6);
        refitCaption(b);
    }
    txtNative->setGeometry(twRect(480, 5760, 5055, 735));
    txtNative->setFont(designFont(Face::Sans, 15.6, true));
    Label1->setFont(designFont(Face::Sans, 9.6, false));
    Label1->clear();
}

void RusLektion1::placeNarrator()
{
    const QPoint at = narratorScreenPoint(QPoint(450, 500));
    Narrator->MoveTo(at.x(), at.y());
    Narrator->Show();
}

void RusLektion1::applyCaptions()
{
    txtNative->setDataField(QStringLiteral("RussianText"));
    setFittedCaption(cmdBack, russian(QStringLiteral("Назад")));
    setFittedCaption(cmdNext, russian(QStringLiteral("Следующий")));
    setFittedCaption(cmdRepeat, russian(QStringLiteral("Повторить")));
    setFittedCaption(cmdLast, russian(QStringLiteral("Последний")));
    setFittedCaption(cmdEnd, russian(QStringLiteral("Закончить урок")));
    setFittedCaption(cmdNextLesson, russian(QStringLiteral("Начинать следующий урок")));
    if (Module1::CurrentLessonText == kLessonCount)
        cmdNextLesson->setEnabled(false);
}

void RusLektion1::cmdNext_Click()
{
    LessonForm::cmdNext_Click(); // this window's Next leaves the narrator listening
}

void RusLektion1::cmdNextLesson_Click()
{
    Module1::CurrentLesson = Module1::CurrentLesson.toInt() + 1;
    Module1::CurrentLessonText = Module1::CurrentLesson.formatted0();
    Unload();
    navigation::openLessonWindow(LessonWindow::Lektion3);
}

