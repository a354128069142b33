#include "lesson/lektion2.h"

#include "app/course.h"
#include "app/fileproblems.h"
#include "app/fittext.h"
#include "app/forms.h"
#include "app/learnermessage.h"
#include "app/learnersettings.h"
#include "app/module1.h"
#include "app/navigation.h"
#include "app/programfolder.h"
#include "app/twips.h"
#include "database/boundtextbox.h"
#include "database/data.h"
#include "database/opendatabase.h"
#include "lesson/lessonrules.h"
#include "narrator/agent.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

const QColor kBackFace(128, 128, 255);
const QColor kRepeatFace(255, 128, 0);
const QColor kNextFace(255, 255, 0);
const QColor kLastFace(0, 255, 0);
const QColor kLastRestored(0, 192, 0);
const QColor kGreen(0, 192, 0);
const QColor kRed(255, 0, 0);

} // namespace

Lektion2::Lektion2() : Lektion2(QStringLiteral("Lektion2"))
{
    setWindowTitle(QStringLiteral("Lektion2"));
}

Lektion2::Lektion2(const QString& name) : LessonForm(name, Kind::Child) {}

void Lektion2::createControls(QWidget* body)
{
    createCommonControls(body, 14, QStringLiteral("Arial"));

    lblChanceButton = makeArea(body, "lblChanceButton", twRect(120, 3720, 6495, 855));
    Label1 = makeArea(body, "Label1", twRect(6360, 720, 1935, 3015));
    lblChanceButton->installEventFilter(this);
    Label1->installEventFilter(this);

    makePictureBox(body, twRect(1080, 120, 3975, 2895));

    // The hidden boxes come first: the French box is refreshed last, so that
    // its change handler reads the new values of all the others.
    txtRuVoc = makeHiddenBox(body, "txtRuVoc", "RussianVoc");
    txtAnim = makeHiddenBox(body, "txtAnim", "Animat");
    txtPicture = makeHiddenBox(body, "txtPicture", "Picture1");
    txtNative = makeBox(body, "txtNative", "", twRect(240, 5760, 6615, 975));
    txtNative->setFont(designFont(Face::Sans, 13.8));
    colourText(txtNative, QColor(128, 0, 0));
    txtTexten = makeBox(body, "txtTexten", "FranceText", twRect(360, 4440, 6495, 1095));
    txtTexten->setFont(designFont(Face::Serif, 18));
    colourText(txtTexten, kRed);
    connect(txtTexten, &BoundTextBox::Change, this, &Lektion2::txtTexten_Change);

    txtInneholl = new BoundTextBox(body);
    txtInneholl->setObjectName(QStringLiteral("txtInneholl"));
    txtInneholl->setGeometry(twRect(1920, 7080, 4815, 615));
    txtInneholl->setFont(designFont(Face::Sans, 12, true));
    txtInneholl->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    colourText(txtInneholl, kGreen);
    connect(txtInneholl, &BoundTextBox::Change, this, &Lektion2::txtInneholl_Change);

    Label2 = new QLabel(body);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twRect(240, 7080, 1575, 495));
    Label2->setFont(designFont(Face::Sans, 12, true));
    colourText(Label2, kGreen);

    txtSpeed = new QLineEdit(body);
    txtSpeed->setObjectName(QStringLiteral("txtSpeed"));
    txtSpeed->setVisible(false);

    Slider1 = new QSlider(Qt::Horizontal, body);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setGeometry(twRect(6720, 120, 1335, 495));
    Slider1->setRange(50, 150);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(5);
    Slider1->setTickInterval(25);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setValue(70);
    Slider1->setToolTip(QStringLiteral("Speed of speech in word per minute."));
    Slider1->setAccessibleName(Slider1->toolTip());
    connect(Slider1, &QSlider::valueChanged, this, &Lektion2::Slider1_Change);

    cmdBack = makeButton(body, "cmdBack", QStringLiteral("&Back"), twRect(360, 3960, 1335, 375), kBackFace, 7.8);
    cmdRepeat = makeButton(body, "cmdRepeat", QStringLiteral("&Repeat"), twRect(1920, 3960, 1335, 375), kRepeatFace, 7.8);
    cmdNext = makeButton(body, "cmdNext", QStringLiteral("&Next"), twRect(3480, 3960, 1215, 375), kNextFace, 7.8);
    cmdLast = makeButton(body, "cmdLast", QStringLiteral("&Last"), twRect(4920, 3960, 1335, 375), kLastFace, 7.8);
    Command1 = makeButton(body, "Command1", QStringLiteral("Dictionary"), twRect(6720, 1080, 1335, 615), Qt::white, 9.6);
    Command1->setToolTip(QStringLiteral("Dictionary with over 50 000 words."));
    Command1->setVisible(false);
    cmdEnd = makeButton(body, "cmdEnd", QStringLiteral("&End lesson"), twRect(6720, 2040, 1335, 615), Qt::white, 7.8);
    cmdNextLesson = makeButton(body, "cmdNextLesson", QStringLiteral("&Start next lesson"), twRect(6720, 2880, 1335, 615), Qt::white, 7.8);

    connect(cmdBack, &QPushButton::clicked, this, &Lektion2::cmdBack_Click);
    connect(cmdRepeat, &QPushButton::clicked, this, &Lektion2::cmdRepeat_Click);
    connect(cmdNext, &QPushButton::clicked, this, &Lektion2::cmdNext_Click);
    connect(cmdLast, &QPushButton::clicked, this, &Lektion2::cmdLast_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &Lektion2::cmdEnd_Click);
    connect(cmdNextLesson, &QPushButton::clicked, this, &Lektion2::cmdNextLesson_Click);
    connect(Command1, &QPushButton::clicked, this, &Lektion2::Command1_Click);
    for (QPushButton* b : {cmdBack, cmdRepeat, cmdNext, cmdLast, cmdEnd, cmdNextLesson, Command1}) {
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }
    adjustDesign(body);
}

void Lektion2::Form_Load()
{
    // Steps up to the databases pass over what fails.
    txtSpeed->setText(learnersettings::speed());
    Module1::SpeechSpeed = usableSpeed(txtSpeed->text());
    if (auto position = sliderPositionForSpeed(txtSpeed->text(), Slider1->maximum())) {
        // Placing the slider is not the learner moving it: the saved speed stays.
        const QSignalBlocker quiet(Slider1);
        Slider1->setValue(*position);
    }
    setFormSize(8300, 7800);
    moveForm(0, 0);
    OpenCourseDatabases();
    Data1->setDatabaseName(inProgramFolder(QStringLiteral("France.mdb")));
    LexiconConnect = inProgramFolder(QStringLiteral("LexikonFR.mdb"));

    // Without the dictionary the lesson still plays; only its button is unavailable.
    LexiconDb = OpenDatabase(LexiconConnect, QString());
    Command1->setVisible(true);
    Command1->setEnabled(LexiconDb != nullptr);

    Module1::CurrentLessonText = Module1::CurrentLesson.formatted0();
    Data1->setRecordSource(QStringLiteral("Lektion") + Module1::CurrentLessonText.text());

    // Without the narrator the lesson plays silently, with the right captions.
    if (loadNarrator()) {
        balloonSetup(14, QStringLiteral("Arial"));
        const QPoint at = narratorScreenPoint(QPoint(500, 500));
        Narrator->MoveTo(at.x(), at.y());
        Narrator->Show();
        AddCommands();
    }

    applyCaptions();
    if (!LexiconDb) // say why the dictionary button does nothing
        Command1->setToolTip(fileProblemText(FileProblem::DictionaryFile, messageLanguage(),
                                             QStringLiteral("LexikonFR.mdb")));
    PhraseCount = 0;

    // The cursor opens once the window is ready: the first phrase plays.
    Data1->Refresh();
    cmdNext->setFocus();
}

void Lektion2::applyCaptions()
{
    const int code = Module1::InterfaceLanguage.toInt();
    const LessonCaptions* texts = lessonCaptions(code);
    if (texts) {
        txtNative->setDataField(QString::fromLatin1(texts->nativeField));
        if (code != Lang::English) {
            setButtonCaptions(texts->back, texts->next, texts->repeat, texts->last, texts->end,
                              texts->nextLesson);
            setFittedCaption(Command1, QString::fromUtf8(texts->dictionary));
            Command1->setToolTip(QString::fromUtf8(texts->dictionaryTip));
            Slider1->setToolTip(QString::fromUtf8(texts->sliderTip));
            Slider1->setAccessibleName(Slider1->toolTip());
        }
    }
    if (Module1::CurrentLessonText == kLessonCount)
        cmdNextLesson->setEnabled(false);
    if (texts)
        Label2->setText(QString::fromUtf8(texts->lessonWord) + Module1::CurrentLessonText.text());
}

void Lektion2::OpenCourseDatabases()
{
    CourseConnect = courseConnectString(QStringLiteral("France.mdb"));
    LexiconConnect = courseConnectString(QStringLiteral("LexikonFR.mdb"));
    CourseDb = OpenDatabase(QString(), CourseConnect);
    LexiconDb = OpenDatabase(QString(), LexiconConnect);
}

void Lektion2::Form_Unload()
{
    if (Narrator)
        Narrator->stop();
    CourseDb.reset();
    LexiconDb.reset();
    releaseNarrator();
}

void Lektion2::playPhrase()
{
    if (Narrator)
        Narrator->Play(txtAnim->text());
    showPicture(txtPicture->text());
    if (Narrator)
        Narrator->Speak(speechTag(Module1::SpeechSpeed, QStringLiteral("74"), txtRuVoc->text(),
                                  txtTexten->text()));
}

void Lektion2::txtTexten_Change()
{
    // At either end of the cursor the boxes are empty and there is nothing to say.
    if (!txtTexten->text().isEmpty())
        playPhrase();
    if (PhraseCount == 0) {
        ContentsText = txtNative->text();
        txtInneholl->setText(ContentsText);
    }
    PhraseCount = PhraseCount.number().value_or(0) + 1;
}

void Lektion2::txtInneholl_Change()
{
    // The contents line is not for typing into.
    if (txtInneholl->text() != ContentsText)
        txtInneholl->setText(ContentsText);
}

void Lektion2::cmdRepeat_Click()
{
    if (!txtTexten->text().isEmpty())
        playPhrase();
}

void Lektion2::cmdEnd_Click()
{
    const bool speedSaved = learnersettings::saveSpeed(QString());
    const bool lessonSaved = learnersettings::saveLesson(Module1::CurrentLessonText.text());
    reportSettingsSave(this, speedSaved && lessonSaved);
    Unload();
    navigation::loadStartPage();
}

void Lektion2::cmdNextLesson_Click()
{
    Module1::CurrentLesson = Module1::CurrentLesson.number().value_or(0) + 1;
    Module1::CurrentLessonText = Module1::CurrentLesson.formatted0();
    reportSettingsSave(this, learnersettings::saveLesson(Module1::CurrentLessonText.text()));
    Unload();
    Load();
}

void Lektion2::Command1_Click()
{
    navigation::showDictionary();
}

void Lektion2::Slider1_Change(int value)
{
    const QString speed = speedClass(value);
    if (speed == Module1::SpeechSpeed && speed == txtSpeed->text())
        return; // same class: nothing new to keep
    txtSpeed->setText(speed);
    Module1::SpeechSpeed = speed;
    reportSettingsSave(this, learnersettings::saveSpeed(speed));
}

void Lektion2::hover(QPushButton* button, int heightTwips)
{
    paintButton(button, kRed);
    button->resize(button->width(), tw(heightTwips));
    refitCaption(button);
}

void Lektion2::restore(QPushButton* button, const QColor& face, int heightTwips)
{
    paintButton(button, face);
    button->resize(button->width(), tw(heightTwips));
    refitCaption(button);
}

bool Lektion2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::Enter)
        return LessonForm::eventFilter(watched, event);
    if (watched == lblChanceButton) {
        restore(cmdBack, kBackFace, m_heights.navigationRest);
        restore(cmdRepeat, kRepeatFace, m_heights.navigationRest);
        restore(cmdNext, kNextFace, m_heights.navigationRest);
        restore(cmdLast, kLastRestored, m_heights.navigationRest);
    } else if (watched == Label1) {
        restore(cmdEnd, Qt::white, m_heights.endRest);
        restore(cmdNextLesson, Qt::white, m_heights.nextLessonRest);
        restore(Command1, Qt::white, m_heights.dictionaryRest);
    } else if (watched == cmdBack || watched == cmdRepeat || watched == cmdNext || watched == cmdLast) {
        hover(static_cast<QPushButton*>(watched), m_heights.navigation);
    } else if (watched == cmdEnd) {
        hover(cmdEnd, m_heights.end);
    } else if (watched == cmdNextLesson) {
        hover(cmdNextLesson, m_heights.nextLesson);
    } else if (watched == Command1) {
        hover(Command1, m_heights.dictionary);
    }
    return LessonForm::eventFilter(watched, event);
}
