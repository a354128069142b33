#include "lesson/lessonform.h"

#include "app/designedground.h"

#include "app/fileproblems.h"
#include "app/fittext.h"
#include "app/learnermessage.h"
#include "app/programfolder.h"
#include "database/boundtextbox.h"
#include "database/data.h"
#include "database/recordset.h"
#include "narrator/agent.h"
#include "narrator/balloonstyle.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QImage>
#include <QPixmap>
#include <QPushButton>

namespace {
const QString kCharacter = QStringLiteral("Genie");
const QString kFrenchVoice = QStringLiteral("{0879A4E0-A92C-11d1-B17B-0020AFED142E}");

QCursor buttonPointer()
{
    static const QCursor cursor(QIcon(QStringLiteral(":/app/pointer.svg")).pixmap(32, 32), 11, 1);
    return cursor;
}
} // namespace

void LessonForm::keyPressEvent(QKeyEvent* event)
{
    // Keys reach the window when no control used them (a button takes Space,
    // the slider its arrows).
    switch (event->key()) {
    case Qt::Key_Left: cmdBack_Click(); break;
    case Qt::Key_Right: cmdNext_Click(); break;
    case Qt::Key_Space:
    case Qt::Key_R: cmdRepeat_Click(); break;
    case Qt::Key_End: cmdLast_Click(); break;
    default: Form::keyPressEvent(event); return;
    }
    event->accept();
}

void LessonForm::cmdBack_Click()
{
    if (Narrator)
        Narrator->Listen(false);
    if (Recordset* rs = Data1->recordset(); rs && !rs->BOF())
        rs->MovePrevious();
}

void LessonForm::cmdNext_Click()
{
    if (Recordset* rs = Data1->recordset(); rs && !rs->EOF_())
        rs->MoveNext();
}

void LessonForm::cmdLast_Click()
{
    if (Narrator)
        Narrator->Listen(false);
    if (Recordset* rs = Data1->recordset(); rs && !rs->EOF_())
        rs->MoveLast();
}

void LessonForm::setButtonCaptions(const char* back, const char* next, const char* repeat,
                                   const char* last, const char* end, const char* nextLesson)
{
    setFittedCaption(cmdBack, QString::fromUtf8(back));
    setFittedCaption(cmdNext, QString::fromUtf8(next));
    setFittedCaption(cmdRepeat, QString::fromUtf8(repeat));
    setFittedCaption(cmdLast, QString::fromUtf8(last));
    setFittedCaption(cmdEnd, QString::fromUtf8(end));
    setFittedCaption(cmdNextLesson, QString::fromUtf8(nextLesson));
}

bool LessonForm::loadNarrator()
{
    if (!Agent1->CharactersLoad(kCharacter, QStringLiteral("Genie.acs"))) {
        // The lesson still plays, silently; the learner should know why.
        tellLearner(this, fileProblemText(FileProblem::Narrator, messageLanguage(), QStringLiteral("Genie.acs")));
        return false;
    }
    Narrator = Agent1->Characters(kCharacter);
    if (!Narrator)
        return false;
    Narrator->setTTSModeID(kFrenchVoice);
    Narrator->setLanguageID(1036);
    return true;
}

void LessonForm::AddCommands()
{
    Narrator = Agent1->Characters(kCharacter);
    if (!Narrator)
        return;
    Narrator->CommandsRemoveAll();
    Narrator->CommandsAdd(QStringLiteral("Agent Settings"), QStringLiteral("Agent Settings"),
                          QStringLiteral("Agent Settings"));
}

void LessonForm::balloonSetup(int fontSize, const QString& fontName)
{
    if (!Narrator)
        return;
    Narrator->setBalloonStyle(Narrator->balloonStyle() | narrator::kLessonBalloonLinesBits);
    Narrator->setBalloonStyle(Narrator->balloonStyle() | narrator::kLessonBalloonCharsBits);
    Narrator->setBalloonFontSize(fontSize);
    Narrator->setBalloonFontCharSet(0);
    if (!fontName.isEmpty())
        Narrator->setBalloonFontName(fontName);
}

void LessonForm::releaseNarrator()
{
    Narrator = nullptr;
}

void LessonForm::showPicture(const QString& name)
{
    if (name.isEmpty() || !Picture1)
        return;
    // Read as an image: a pixmap loaded from a file stays in Qt's pixmap
    // cache, ten megabytes of pictures seen once and never again.
    QImage picture;
    if (!picture.load(inProgramFolder(QStringLiteral("Pictures/") + name))) {
        // The old picture stays. The picture box says why while the phrase
        // is on show; a box says so once a run, not at every phrase.
        const QString why = fileProblemText(FileProblem::Picture, messageLanguage(), name);
        Picture1->setToolTip(why);
        Picture1->setAccessibleDescription(why);
        static bool told = false;
        if (!told) {
            told = true;
            tellLearner(this, why);
        }
        return;
    }
    Picture1->setToolTip(QString());
    Picture1->setAccessibleDescription(QString());
    // Scaled for the screen's pixels, not its points: on a high-density
    // screen the picture keeps its detail instead of being enlarged.
    const qreal dpr = Picture1->devicePixelRatioF();
    QImage shown = picture.scaled((Picture1->size() - QSize(8, 8)) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    shown.setDevicePixelRatio(dpr);
    Picture1->setPixmap(QPixmap::fromImage(shown));
}

void LessonForm::createCommonControls(QWidget* body, int balloonFontSize,
                                      const QString& balloonFontName)
{
    setDesignedGround(body, Qt::white);

    Agent1 = new Agent(body);
    Agent1->setObjectName(QStringLiteral("Agent1"));
    connect(Agent1, &Agent::Command, this, [this](const QString& name) {
        Narrator = Agent1->Characters(kCharacter);
        if (name == QLatin1String("Agent Settings"))
            Agent1->setPropertySheetVisible(true);
    });
    connect(Agent1, &Agent::AgentPropertyChange, this, [this, balloonFontSize, balloonFontName] {
        balloonSetup(balloonFontSize, balloonFontName);
    });

    Data1 = new Data(body);
    Data1->setObjectName(QStringLiteral("Data1"));
    // A lesson that cannot be read would otherwise be a blank, silent window.
    connect(Data1, &Data::Error, this, [this] {
        tellLearner(this, courseFileProblemText(QFileInfo(Data1->databaseName()).fileName()));
    });
}

void LessonForm::colourText(QWidget* box, const QColor& colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Base, Qt::white);
    box->setPalette(p);
}

QFont LessonForm::designFont(Face face, double points, bool bold)
{
    QFont f(face == Face::Serif ? QStringLiteral("Liberation Serif") : QStringLiteral("Liberation Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void LessonForm::paintButton(QAbstractButton* button, const QColor& face)
{
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black;"
                                         " border: 1px solid #404040; border-radius: 2px; }"
                                         "QPushButton:pressed { border: 2px inset #404040; }"
                                         "QPushButton:disabled { color: #808080; }")
                              .arg(face.name()));
}

QPushButton* LessonForm::makeButton(QWidget* body, const char* name, const QString& caption,
                                      const QRect& geometry, const QColor& face, double points)
{
    auto* b = new QPushButton(body);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setFont(designFont(Face::Sans, points, true));
    b->setCursor(buttonPointer());
    paintButton(b, face);
    setFittedCaption(b, caption);
    return b;
}

BoundTextBox* LessonForm::makeBox(QWidget* body, const char* name, const char* field,
                                    const QRect& geometry)
{
    auto* box = new BoundTextBox(body);
    box->setObjectName(QString::fromLatin1(name));
    box->setDataField(QString::fromLatin1(field));
    box->setGeometry(geometry);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus); // the keys belong to the buttons and the window
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The French box's change handler plays the phrase and reads the gesture,
    // picture and voice boxes, so it is filled after them.
    const bool playsThePhrase = qstrcmp(name, "txtTexten") == 0;
    Data1->bind(box, playsThePhrase ? Data::FillOrder::Last : Data::FillOrder::WithTheOthers);
    return box;
}

BoundTextBox* LessonForm::makeHiddenBox(QWidget* body, const char* name, const char* field)
{
    BoundTextBox* box = makeBox(body, name, field, QRect());
    box->setVisible(false);
    return box;
}

QLabel* LessonForm::makePictureBox(QWidget* body, const QRect& geometry)
{
    Picture1 = new QLabel(body);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(geometry);
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setAccessibleName(tr("Picture of the phrase"));
    Picture1->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
    return Picture1;
}

QLabel* LessonForm::makeArea(QWidget* body, const char* name, const QRect& geometry)
{
    auto* area = new QLabel(body);
    area->setObjectName(QString::fromLatin1(name));
    area->setGeometry(geometry);
    area->setMouseTracking(true);
    area->lower();
    return area;
}
