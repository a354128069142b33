#include "lesson/lektion1.h"

#include "app/forms.h"
#include "app/module1.h"
#include "app/navigation.h"
#include "database/boundtextbox.h"
#include "database/data.h"
#include "database/coursefiles.h"
#include "database/opendatabase.h"
#include "lesson/lessonrules.h"
#include "narrator/agent.h"

#include <QLabel>
#include <QPushButton>

Lektion1::Lektion1() : Lektion1(QStringLiteral("Lektion1"), lessondesign::kLektion1) {}

Lektion1::Lektion1(const QString& name, const lessondesign::LessonDesign& design)
    : LessonForm(name, design)
{
    setWindowTitle(QStringLiteral("Lektion1 Alphabets"));
}

void Lektion1::createControls(QWidget* body)
{
    createLessonControls(body, "txtAnimat");
    txtAnimat = m_gesture;
    Data1->setRecordSource(QStringLiteral("Lektion1"));
    connect(txtTexten, &BoundTextBox::Change, this, &Lektion1::txtTexten_Change);

    Label1 = new QLabel(body);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(designRect(m_design.title.rect));
    Label1->setFont(designFont(m_design.title.font));
    if (m_design.titleShown)
        Label1->setText(QStringLiteral("Label1"));

    connect(cmdEnd, &QPushButton::clicked, this, &Lektion1::cmdEnd_Click);
    connect(cmdNextLesson, &QPushButton::clicked, this, &Lektion1::cmdNextLesson_Click);
    // Tab goes down the side first, then along the cursor buttons.
    QWidget* order[] = {cmdEnd, cmdNextLesson, cmdBack, cmdRepeat, cmdNext, cmdLast};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Lektion1::Form_Load()
{
    // This window always shows lesson 1, so that is what printing prints
    // while it is open, whatever lesson was opened before it.
    Module1::session.openLesson(1);
    setFormSize(8300, 7800);
    CourseConnect = courseConnectString(coursefiles::fileName(coursefiles::File::Course));
    CourseDb = coursefiles::open(coursefiles::File::Course);
    Data1->setDatabase(CourseDb, coursefiles::path(coursefiles::File::Course));
    moveForm(0, 0);

    // The cursor is not open yet, so there is nothing to say here: the
    // first phrase is spoken when the cursor brings it.
    if (loadNarrator())
        Narrator->Play(QStringLiteral("Greet"));
    applyCaptions();

    Data1->Refresh();
    cmdNext->setFocus();
}

void Lektion1::applyCaptions()
{
    const int code = Module1::InterfaceLanguage.toInt();
    if (const AlphabetCaptions* texts = alphabetCaptions(code)) {
        txtNative->setDataField(QString::fromLatin1(texts->nativeField));
        if (code != Lang::English) {
            setButtonCaptions(texts->back, texts->next, texts->repeat, texts->last, texts->end,
                              texts->nextLesson);
        }
        Label1->setText(QString::fromUtf8(texts->title));
    }
}

void Lektion1::Form_Unload()
{
    LessonForm::Form_Unload();
    // The window releases its own shared instance when it closes.
    if (Forms::releaseShared(this))
        deleteLater();
}

void Lektion1::txtTexten_Change()
{
    if (!txtTexten->text().isEmpty()) // at either end of the cursor there is nothing to say
        playPhrase(QStringLiteral("70"), QStringLiteral("74"));
}

void Lektion1::cmdNext_Click()
{
    if (Narrator)
        Narrator->Listen(false);
    LessonForm::cmdNext_Click();
}

void Lektion1::cmdRepeat_Click()
{
    if (txtTexten->text().isEmpty() || !Narrator)
        return;
    Narrator->Play(QStringLiteral("GestureRight"));
    Narrator->Speak(speechTag(QStringLiteral("50"), QString(), txtRuVoc->text(), txtTexten->text()));
    noteHeard();
}

void Lektion1::cmdEnd_Click()
{
    endLesson(false);
}

void Lektion1::cmdNextLesson_Click()
{
    // The start page opens this window for a Russian learner too; the next
    // lesson then belongs in the Russian lesson window.
    openNextLesson(Module1::InterfaceLanguage == Lang::Russian ? LessonWindow::Lektion3 : LessonWindow::Lektion2,
                   false);
}
