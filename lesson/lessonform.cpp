#include "lesson/lessonform.h"

#include "app/designedground.h"

#include "app/fileproblems.h"
#include "app/fittext.h"
#include "app/learnersettings.h"
#include "app/module1.h"
#include "app/twips.h"
#include "app/learnermessage.h"
#include "app/programfolder.h"
#include "database/boundtextbox.h"
#include "database/data.h"
#include "database/recordset.h"
#include "lesson/lessonrules.h"
#include "narrator/agent.h"
#include "narrator/balloonstyle.h"
#include "practice/speakingpractice.h"
#include "progress/progressservice.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QImage>
#include <QPixmap>
#include <QPushButton>

namespace {

QCursor buttonPointer()
{
    static const QCursor cursor(QIcon(QStringLiteral(":/app/pointer.svg")).pixmap(32, 32), 11, 1);
    return cursor;
}
} // namespace

LessonForm::LessonForm(const QString& name, const lessondesign::LessonDesign& design)
    : Form(name, Kind::Child), m_design(design)
{
}

void LessonForm::keyPressEvent(QKeyEvent* event)
{
    // Keys reach the window when no control used them (a button takes Space,
    // the slider its arrows).
    if (m_speaking && m_speaking->handleKey(event)) {
        event->accept();
        return;
    }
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
    if (!Agent1->CharactersLoad(narrator::kCharacterName, narrator::kCharacterFile)) {
        // The lesson still plays, silently; the learner should know why.
        tellLearner(this, fileProblemText(FileProblem::Narrator, messageLanguage(), narrator::kCharacterFile));
        return false;
    }
    Narrator = Agent1->Characters(narrator::kCharacterName);
    if (!Narrator)
        return false;
    Narrator->setTTSModeID(narrator::kFrenchVoiceMode);
    Narrator->setLanguageID(narrator::kFrenchLanguageId);
    balloonSetup();
    const QPoint at = narratorScreenPoint(QPoint(m_design.narratorX, m_design.narratorY));
    if (m_design.narratorShownFirst)
        Narrator->Show();
    Narrator->MoveTo(at.x(), at.y());
    if (!m_design.narratorShownFirst)
        Narrator->Show();
    AddCommands();
    return true;
}

void LessonForm::Form_Unload()
{
    if (m_speaking)
        m_speaking->shutDown();
    m_speaking = nullptr; // goes with the controls
    if (Narrator)
        Narrator->stop();
    CourseDb.reset();
    Narrator = nullptr;
}

void LessonForm::playPhrase(const QString& speed, const QString& pitch)
{
    m_phraseSpeed = speed;
    m_phrasePitch = pitch;
    if (Narrator)
        Narrator->Play(m_gesture->text());
    showPicture(txtPicture->text());
    if (Narrator)
        Narrator->Speak(speechTag(speed, pitch, txtRuVoc->text(), txtTexten->text()));
    noteHeard();
}

QString LessonForm::courseFrench() const
{
    // As the course has it: the box shows its no-break spaces as plain ones.
    Recordset* rs = Data1 ? Data1->recordset() : nullptr;
    return rs ? rs->field(QStringLiteral("FranceText")) : QString();
}

void LessonForm::noteHeard()
{
    const QString french = courseFrench();
    if (!french.isEmpty())
        progress::phraseHeard(Module1::CurrentLesson.toInt(), french);
}

std::optional<practice::PhraseOnShow> LessonForm::phraseOnShow() const
{
    if (!txtTexten || txtTexten->text().isEmpty())
        return std::nullopt;
    return practice::PhraseOnShow{Module1::CurrentLesson.toInt(), txtTexten->text(), txtRuVoc->text(), m_phraseSpeed,
                                  m_phrasePitch.isEmpty() ? QStringLiteral("74") : m_phrasePitch, courseFrench()};
}

void LessonForm::repeatPhrase()
{
    Recordset* rs = Data1 ? Data1->recordset() : nullptr;
    if (!txtTexten->text().isEmpty())
        cmdRepeat_Click();
    else if (rs && rs->EOF_())
        rs->MoveFirst();
    else
        cmdNext_Click();
}

bool LessonForm::nextPhrase()
{
    Recordset* rs = Data1 ? Data1->recordset() : nullptr;
    if (!rs || rs->AbsolutePosition() < 0 || rs->AbsolutePosition() + 1 >= rs->RecordCount())
        return false;
    cmdNext_Click();
    return true;
}

void LessonForm::openNextLesson(std::optional<LessonWindow> window, bool keep)
{
    Module1::session.openNextLesson();
    if (keep)
        reportSettingsSave(this, learnersettings::saveLesson(Module1::CurrentLessonText.text()));
    Unload();
    if (window)
        navigation::openLessonWindow(*window);
    else
        Load();
}

void LessonForm::endLesson(bool keep)
{
    if (keep) {
        const bool speedSaved = learnersettings::saveSpeed(QString());
        const bool lessonSaved = learnersettings::saveLesson(Module1::CurrentLessonText.text());
        reportSettingsSave(this, speedSaved && lessonSaved);
    }
    Unload();
    navigation::loadStartPage();
}

void LessonForm::AddCommands()
{
    Narrator = Agent1->Characters(narrator::kCharacterName);
    if (!Narrator)
        return;
    Narrator->CommandsRemoveAll();
    Narrator->CommandsAdd(QStringLiteral("Agent Settings"), QStringLiteral("Agent Settings"),
                          QStringLiteral("Agent Settings"));
}

void LessonForm::balloonSetup()
{
    if (!Narrator)
        return;
    Narrator->setBalloonStyle(Narrator->balloonStyle() | narrator::kLessonBalloonLinesBits);
    Narrator->setBalloonStyle(Narrator->balloonStyle() | narrator::kLessonBalloonCharsBits);
    Narrator->setBalloonFontSize(m_design.balloonFontSize);
    Narrator->setBalloonFontCharSet(0);
    if (*m_design.balloonFont)
        Narrator->setBalloonFontName(QString::fromLatin1(m_design.balloonFont));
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

void LessonForm::createLessonControls(QWidget* body, const char* gestureBox)
{
    setDesignedGround(body, Qt::white);

    Agent1 = new Agent(body);
    Agent1->setObjectName(QStringLiteral("Agent1"));
    connect(Agent1, &Agent::Command, this, [this](const QString& name) {
        Narrator = Agent1->Characters(narrator::kCharacterName);
        if (name == QLatin1String("Agent Settings"))
            Agent1->setPropertySheetVisible(true);
    });
    connect(Agent1, &Agent::AgentPropertyChange, this, &LessonForm::balloonSetup);

    Data1 = new Data(body);
    Data1->setObjectName(QStringLiteral("Data1"));
    // Speaking practice: keys of its own beside the lesson's, and the
    // Practice menu's commands.
    m_speaking = new practice::SpeakingPractice(*this, body);
    // A take recorded counts as the phrase practised, kept on disk or not:
    // the learner said it either way.
    connect(m_speaking, &practice::SpeakingPractice::takeKept, this,
            [](int lesson, const QString& course) { progress::phrasePractised(lesson, course); });
    // A lesson that cannot be read would otherwise be a blank, silent window.
    connect(Data1, &Data::Error, this, [this] {
        tellLearner(this, courseFileProblemText(QFileInfo(Data1->databaseName()).fileName()));
    });

    Picture1 = new QLabel(body);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(designRect(m_design.picture));
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setAccessibleName(tr("Picture of the phrase"));
    Picture1->setStyleSheet(QStringLiteral("QLabel { background: white; }"));

    txtRuVoc = makeHiddenBox(body, "txtRuVoc", "RussianVoc");
    m_gesture = makeHiddenBox(body, gestureBox, "Animat");
    txtPicture = makeHiddenBox(body, "txtPicture", "Picture1");
    txtNative = makeBox(body, "txtNative", "", m_design.native);
    // Its change handler plays the phrase from the gesture, picture and voice
    // boxes, so it is filled after them.
    txtTexten = makeBox(body, "txtTexten", "FranceText", m_design.french, Data::FillOrder::Last);

    const lessondesign::Font& font = m_design.buttonFont;
    cmdBack = makeButton(body, "cmdBack", QStringLiteral("&Back"), m_design.back, font);
    cmdRepeat = makeButton(body, "cmdRepeat", QStringLiteral("&Repeat"), m_design.repeat, font);
    cmdNext = makeButton(body, "cmdNext", QStringLiteral("&Next"), m_design.next, font);
    cmdLast = makeButton(body, "cmdLast", QStringLiteral("&Last"), m_design.last, font);
    cmdEnd = makeButton(body, "cmdEnd", QStringLiteral("&End lesson"), m_design.end, font);
    cmdNextLesson = makeButton(body, "cmdNextLesson", QStringLiteral("&Start next lesson"), m_design.nextLesson, font);
    if (m_design.plainButtons) {
        // White text on the dark blue face, so that the caption stays readable.
        cmdBack->setStyleSheet(cmdBack->styleSheet().replace(QStringLiteral("color: black"), QStringLiteral("color: white")));
        for (QPushButton* b : {cmdEnd, cmdNextLesson, cmdBack, cmdRepeat, cmdNext, cmdLast})
            b->unsetCursor();
    }
    connect(cmdBack, &QPushButton::clicked, this, &LessonForm::cmdBack_Click);
    connect(cmdRepeat, &QPushButton::clicked, this, &LessonForm::cmdRepeat_Click);
    connect(cmdNext, &QPushButton::clicked, this, &LessonForm::cmdNext_Click);
    connect(cmdLast, &QPushButton::clicked, this, &LessonForm::cmdLast_Click);
}

void LessonForm::colourText(QWidget* box, QRgb colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Base, Qt::white);
    box->setPalette(p);
}

QRect LessonForm::designRect(const lessondesign::Rect& rect)
{
    return twRect(rect.left, rect.top, rect.width, rect.height);
}

QFont LessonForm::designFont(const lessondesign::Font& font)
{
    QFont f(font.serif ? QStringLiteral("Liberation Serif") : QStringLiteral("Liberation Sans"));
    f.setPointSizeF(font.points);
    f.setBold(font.bold);
    return f;
}

void LessonForm::paintButton(QAbstractButton* button, QRgb face)
{
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black;"
                                         " border: 1px solid #404040; border-radius: 2px; }"
                                         "QPushButton:pressed { border: 2px inset #404040; }"
                                         "QPushButton:disabled { color: #808080; }")
                              .arg(QColor(face).name()));
}

QPushButton* LessonForm::makeButton(QWidget* body, const char* name, const QString& caption,
                                    const lessondesign::Button& design, const lessondesign::Font& font)
{
    auto* b = new QPushButton(body);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(designRect(design.rect));
    b->setFont(designFont(font));
    b->setCursor(buttonPointer());
    paintButton(b, design.face);
    setFittedCaption(b, caption);
    return b;
}

BoundTextBox* LessonForm::makeBox(QWidget* body, const char* name, const char* field,
                                  const lessondesign::Text& design, Data::FillOrder order)
{
    auto* box = new BoundTextBox(body);
    box->setObjectName(QString::fromLatin1(name));
    box->setDataField(QString::fromLatin1(field));
    box->setGeometry(designRect(design.rect));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus); // the keys belong to the buttons and the window
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (!design.rect.isEmpty()) {
        box->setFont(designFont(design.font));
        colourText(box, design.colour);
    }
    Data1->bind(box, order);
    return box;
}

BoundTextBox* LessonForm::makeHiddenBox(QWidget* body, const char* name, const char* field)
{
    BoundTextBox* box = makeBox(body, name, field, {});
    box->setVisible(false);
    return box;
}

QLabel* LessonForm::makeArea(QWidget* body, const char* name, const lessondesign::Rect& rect)
{
    auto* area = new QLabel(body);
    area->setObjectName(QString::fromLatin1(name));
    area->setGeometry(designRect(rect));
    area->setMouseTracking(true);
    area->lower();
    return area;
}
