#include "lesson/lektion1.h"

#include "app/fittext.h"
#include "app/forms.h"
#include "app/module1.h"
#include "app/programfolder.h"
#include "app/twips.h"
#include "app/navigation.h"
#include "database/boundtextbox.h"
#include "database/data.h"
#include "database/opendatabase.h"
#include "lesson/lessonrules.h"
#include "narrator/agent.h"

#include <QLabel>
#include <QPushButton>

Lektion1::Lektion1() : Lektion1(QStringLiteral("Lektion1")) {}

Lektion1::Lektion1(const QString& name) : LessonForm(name, Kind::Child)
{
    setWindowTitle(QStringLiteral("Lektion1 Alphabets"));
}

void Lektion1::createControls(QWidget* body)
{
    createCommonControls(body, 16, QString());
    Data1->setRecordSource(QStringLiteral("Lektion1"));

    makePictureBox(body, twRect(720, 240, 3015, 2655));

    txtRuVoc = makeHiddenBox(body, "txtRuVoc", "RussianVoc");
    txtAnimat = makeHiddenBox(body, "txtAnimat", "Animat");
    txtPicture = makeHiddenBox(body, "txtPicture", "Picture1");
    txtNative = makeBox(body, "txtNative", "", twRect(480, 5760, 4215, 735));
    txtNative->setFont(designFont(Face::Sans, 13.8));
    colourText(txtNative, QColor(128, 0, 0));
    txtTexten = makeBox(body, "txtTexten", "FranceText", twRect(360, 4440, 5175, 1005));
    txtTexten->setFont(designFont(Face::Serif, 20.4));
    colourText(txtTexten, QColor(255, 0, 0));
    connect(txtTexten, &BoundTextBox::Change, this, &Lektion1::txtTexten_Change);

    Label1 = new QLabel(QStringLiteral("Label1"), body);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twRect(360, 6720, 2895, 495));
    Label1->setFont(designFont(Face::Sans, 12, true));

    cmdEnd = makeButton(body, "cmdEnd", QStringLiteral("&End lesson"), twRect(6600, 1680, 1335, 495), Qt::white, 7.8);
    cmdNextLesson = makeButton(body, "cmdNextLesson", QStringLiteral("&Start next lesson"), twRect(6600, 2520, 1335, 615), Qt::white, 7.8);
    cmdBack = makeButton(body, "cmdBack", QStringLiteral("&Back"), twRect(360, 3120, 1215, 375), QColor(0, 0, 192), 7.8);
    cmdRepeat = makeButton(body, "cmdRepeat", QStringLiteral("&Repeat"), twRect(1920, 3120, 1335, 375), QColor(255, 128, 0), 7.8);
    cmdNext = makeButton(body, "cmdNext", QStringLiteral("&Next"), twRect(3480, 3120, 1215, 375), QColor(192, 192, 0), 7.8);
    cmdLast = makeButton(body, "cmdLast", QStringLiteral("&Last"), twRect(5040, 3120, 1335, 375), QColor(0, 192, 0), 7.8);
    // White text on the dark blue face, so that the caption stays readable.
    cmdBack->setStyleSheet(cmdBack->styleSheet().replace(QStringLiteral("color: black"), QStringLiteral("color: white")));
    for (QPushButton* b : {cmdEnd, cmdNextLesson, cmdBack, cmdRepeat, cmdNext, cmdLast})
        b->unsetCursor(); // plain buttons here

    connect(cmdBack, &QPushButton::clicked, this, &Lektion1::cmdBack_Click);
    connect(cmdRepeat, &QPushButton::clicked, this, &Lektion1::cmdRepeat_Click);
    connect(cmdNext, &QPushButton::clicked, this, &Lektion1::cmdNext_Click);
    connect(cmdLast, &QPushButton::clicked, this, &Lektion1::cmdLast_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &Lektion1::cmdEnd_Click);
    connect(cmdNextLesson, &QPushButton::clicked, this, &Lektion1::cmdNextLesson_Click);
    adjustDesign();
}

void Lektion1::Form_Load()
{
    // This window always shows lesson 1, so that is what printing prints
    // while it is open, whatever lesson was opened before it.
    Module1::CurrentLessonText = QStringLiteral("1");
    setFormSize(8300, 7800);
    CourseConnect = courseConnectString(QStringLiteral("France.mdb"));
    CourseDb = OpenDatabase(QString(), CourseConnect);
    Data1->setDatabaseName(inProgramFolder(QStringLiteral("France.mdb")));
    moveForm(0, 0);

    if (loadNarrator()) {
        Narrator->CommandsRemoveAll();
        balloonSetup(16, QString());
        placeNarrator();
        AddCommands();
        Narrator->Play(QStringLiteral("Greet"));
        // The cursor is not open yet, so there is nothing to say here: the
        // first phrase is spoken when the cursor brings it.
    }
    applyCaptions();

    Data1->Refresh();
    cmdNext->setFocus();
}

void Lektion1::placeNarrator()
{
    Narrator->Show();
    const QPoint at = narratorScreenPoint(QPoint(450, 500));
    Narrator->MoveTo(at.x(), at.y());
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
    if (Narrator)
        Narrator->stop();
    CourseDb.reset();
    releaseNarrator();
    // The window releases its own shared instance when it closes.
    if (Forms::releaseShared(this))
        deleteLater();
}

void Lektion1::txtTexten_Change()
{
    if (txtTexten->text().isEmpty())
        return; // at either end of the cursor there is nothing to say
    if (Narrator)
        Narrator->Play(txtAnimat->text());
    showPicture(txtPicture->text());
    if (Narrator)
        Narrator->Speak(speechTag(QStringLiteral("70"), QStringLiteral("74"), txtRuVoc->text(),
                                  txtTexten->text()));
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
}

void Lektion1::cmdEnd_Click()
{
    Unload();
    navigation::loadStartPage();
}

void Lektion1::cmdNextLesson_Click()
{
    Module1::CurrentLesson = Module1::CurrentLesson.number().value_or(0) + 1;
    Module1::CurrentLessonText = Module1::CurrentLesson.formatted0();
    Unload();
    // The start page opens this window for a Russian learner too; the next
    // lesson then belongs in the Russian lesson window.
    if (Module1::InterfaceLanguage == Lang::Russian)
        navigation::openLessonWindow(LessonWindow::Lektion3);
    else
        navigation::openLessonWindow(LessonWindow::Lektion2);
}
