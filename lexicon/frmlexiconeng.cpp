/*
 * Builds the dictionary window's controls at their design positions and wires them. Typing in
 * either search box reruns search, and moving the grid's selection moves Data1's current record.
 * Enter, a grid activation or Speak sends the selected row's French to the narrator. Form_Load
 * relies on the controls from createControls, since it loads the narrator into Agent1 and binds
 * Data1 to its table. Narrator is a guarded pointer that stays null when the character cannot be
 * loaded and is cleared on End and on unload, and every narrator call checks it first.
 */
#include "lexicon/frmlexiconeng.h"

#include "app/designedground.h"

#include "app/module1.h"
#include "app/programfolder.h"
#include "app/twips.h"
#include "database/boundtextbox.h"
#include "database/data.h"
#include "database/database.h"
#include "database/opendatabase.h"
#include "database/recordset.h"
#include "database/recordsetmodel.h"
#include "lexicon/lexiconcaptions.h"
#include "narrator/agent.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

// The design's fonts, with the metric-compatible family that Debian has.
QFont designFont(const QString& family, double points, bool bold)
{
    QFont f;
    f.setFamilies({family, QStringLiteral("Liberation Sans")});
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFont arialBold12()
{
    return designFont(QStringLiteral("Arial"), 12, true);
}

} // namespace

int frmLexiconEng::interfaceLanguage()
{
    return Module1::InterfaceLanguage.toInt();
}

frmLexiconEng::frmLexiconEng() : Form(QStringLiteral("frmLexiconEng"), Kind::Separate)
{
    setWindowTitle(QStringLiteral("Parlomundo Français"));
    // The same size the body is given in createControls.
    setFormSize(8232, 5712);
}

frmLexiconEng::~frmLexiconEng() = default;

void frmLexiconEng::createControls(QWidget* body)
{
    setDesignedGround(body, Qt::white);
    body->resize(tw(8232), tw(5712)); // the client area of the design

    Label1 = new QLabel(QStringLiteral("Search:"), body);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twRect(240, 720, 1935, 375));
    Label1->setFont(designFont(QStringLiteral("MS Sans Serif"), 13.8, true));

    txtOrt = new QLineEdit(body);
    txtOrt->setObjectName(QStringLiteral("txtOrt"));
    txtOrt->setGeometry(twRect(240, 1200, 5175, 375));
    txtOrt->setFont(arialBold12());
    // Every change reruns the search, including text set by accentVariantChosen.
    connect(txtOrt, &QLineEdit::textChanged, this, &frmLexiconEng::txtOrt_Change);

    txtOr2 = new QLineEdit(body);
    txtOr2->setObjectName(QStringLiteral("txtOr2"));
    // Sits over txtOrt's place and starts hidden; applyInterfaceLanguage shows it instead of
    // txtOrt for Russian.
    txtOr2->setGeometry(twRect(240, 1080, 5175, 375));
    txtOr2->setFont(designFont(QStringLiteral("Arial"), 12, true));
    txtOr2->setVisible(false);
    connect(txtOr2, &QLineEdit::textChanged, this, &frmLexiconEng::txtOr2_Change);

    Data1 = new Data(body);
    Data1->setObjectName(QStringLiteral("Data1"));

    DBGrid1 = new QTableView(body);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(twRect(360, 1800, 5175, 1695));
    DBGrid1->setFont(arialBold12());
    DBGrid1->horizontalHeader()->setFont(designFont(QStringLiteral("MS Sans Serif"), 7.8, false));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->horizontalHeader()->setDefaultSectionSize(tw(2400));
    DBGrid1->verticalHeader()->setDefaultSectionSize(tw(300));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setVisible(false);
    // The grid shows Data1's records through this model, and its viewport's paint events are
    // watched in eventFilter to time afterSearch.
    m_gridModel = new RecordsetModel(Data1, DBGrid1);
    DBGrid1->setModel(m_gridModel);
    DBGrid1->viewport()->installEventFilter(this);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Moves Data1's current record to the selected row, so the boxes bound to Data1
                // show it; the check skips the move when that record is already current.
                if (current.isValid() && m_gridModel->currentRow() != current.row())
                    m_gridModel->makeCurrent(current.row());
            });

    // Result boxes are read-only and stay hidden until search shows them.
    auto resultBox = [body](const char* name, const QRect& geometry) {
        auto* box = new BoundTextBox(body);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(geometry);
        box->setFont(arialBold12());
        box->setReadOnly(true);
        box->setVisible(false);
        return box;
    };
    txtNative = resultBox("txtNative", twRect(360, 3840, 3255, 1245));
    txtFran2 = resultBox("txtFran2", twRect(4320, 3840, 3735, 1335)); // not bound
    // Stays hidden, since search shows only txtNative and txtFran2. It carries the bound France
    // column, which txtFrance_Change copies into txtFran2.
    txtFrance = resultBox("txtFrance", twRect(5760, 2520, 2295, 495));
    txtFrance->setDataField(QStringLiteral("France"));
    connect(txtFrance, &BoundTextBox::Change, this, &frmLexiconEng::txtFrance_Change);
    // txtNative gets its data field later, in applyInterfaceLanguage, from the interface language.
    Data1->bind(txtNative);
    Data1->bind(txtFrance);

    // Hidden; search writes displayStatement into it.
    txtRecord = new QLineEdit(body);
    txtRecord->setObjectName(QStringLiteral("txtRecord"));
    txtRecord->setGeometry(twRect(1080, 240, 4815, 375));
    txtRecord->setVisible(false);

    cmdEnd = new QPushButton(QStringLiteral("End"), body);
    cmdEnd->setObjectName(QStringLiteral("cmdEnd"));
    cmdEnd->setGeometry(twRect(1320, 5280, 1935, 375));
    cmdEnd->setFont(designFont(QStringLiteral("MS Sans Serif"), 12, true));
    // Mouse tracking makes MouseMove arrive without a pressed button, and the event filter turns
    // it into cmdEnd_MouseMove.
    cmdEnd->setMouseTracking(true);
    cmdEnd->installEventFilter(this);
    connect(cmdEnd, &QPushButton::clicked, this, &frmLexiconEng::cmdEnd_Click);

    Command1 = new QPushButton(QStringLiteral("Speak"), body);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twRect(5040, 5280, 1935, 375));
    Command1->setFont(designFont(QStringLiteral("MS Sans Serif"), 12, true));
    connect(Command1, &QPushButton::clicked, this, &frmLexiconEng::Command1_Click);

    // Added to the design: the count beside the box, the accent variants
    // between the grid and the result boxes.
    lblCount = new QLabel(body);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblCount->setGeometry(twRect(5535, 1230, 2520, 345));
    lblCount->setFont(designFont(QStringLiteral("MS Sans Serif"), 9.6, false));
    lblAccents = new QLabel(body);
    lblAccents->setObjectName(QStringLiteral("lblAccents"));
    lblAccents->setGeometry(twRect(360, 3510, 7695, 315));
    lblAccents->setFont(designFont(QStringLiteral("MS Sans Serif"), 9.6, false));
    lblAccents->setTextFormat(Qt::RichText);
    lblAccents->setTextInteractionFlags(Qt::TextBrowserInteraction);
    lblAccents->setVisible(false);
    // Link colours for the active and inactive groups are passed through textColourOn against the
    // white ground.
    QPalette links = lblAccents->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        links.setColor(group, QPalette::Link, textColourOn(Qt::white, links.color(group, QPalette::Link)));
    lblAccents->setPalette(links);
    connect(lblAccents, &QLabel::linkActivated, this, &frmLexiconEng::accentVariantChosen);
    // Single-shot: search starts it with the latest delay, and the first grid paint while it is
    // pending restarts it at zero.
    m_afterSearch = new QTimer(this);
    m_afterSearch->setSingleShot(true);
    connect(m_afterSearch, &QTimer::timeout, this, &frmLexiconEng::afterSearch);

    // Both boxes get the key filter, and Enter in either speaks the selected row.
    for (QLineEdit* box : {txtOrt, txtOr2}) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::returnPressed, this, &frmLexiconEng::Command1_Click);
    }
    connect(DBGrid1, &QTableView::activated, this, &frmLexiconEng::Command1_Click);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmLexiconEng::selectedRowChanged);
    // The label names txtOrt until applyInterfaceLanguage moves it to txtOr2 for Russian.
    Label1->setBuddy(txtOrt);

    setTabOrder(txtOrt, txtOr2);
    Agent1 = new Agent(body);
    Agent1->setObjectName(QStringLiteral("Agent1"));
    connect(Agent1, &Agent::AgentPropertyChange, this, &frmLexiconEng::Agent1_AgentPropertyChange);
}

void frmLexiconEng::Form_Load()
{
    ++loadCount;
    moveForm(0, 0);
    // When the character fails to load, Narrator stays null and every later narrator call is
    // skipped.
    if (Agent1->CharactersLoad(narrator::kCharacterName, narrator::kCharacterFile))
        Narrator = Agent1->Characters(narrator::kCharacterName);
    if (Narrator) {
        Narrator->setTTSModeID(narrator::kFrenchVoiceMode);
        Narrator->setLanguageID(narrator::kFrenchLanguageId);
    }
    // Runs after Narrator is set, since it does nothing while Narrator is null.
    moveNarrator(530, 300);
    balloonSettings();

    // The lesson window that opens this one usually holds the file open; the
    // window opens it with its password as well, so that it also works when
    // it is opened first (and keeps working if the lesson window closes).
    m_lexicon = OpenDatabase(QString(), courseConnectString(QStringLiteral("LexikonFR.mdb")));
    // Data1 opens the same file by path, while m_lexicon is the separate handle that showCount and
    // offerAccentVariants use.
    Data1->setDatabaseName(programFolder() + QStringLiteral("\\LexikonFR.mdb"));
    Data1->setRecordSource(QStringLiteral("Lang"));
    // Opens the whole Lang table before any search, while the grid is still hidden.
    Data1->Refresh();
    // Runs after Refresh and picks txtNative's column and the captions.
    applyInterfaceLanguage();
    txtOrt->setFocus();
}

void frmLexiconEng::Form_Unload()
{
    // Clearing both stops narrator calls, and showCount and offerAccentVariants then find no
    // lexicon; afterSearch also checks isLoaded.
    Narrator = nullptr;
    m_lexicon.reset();
}

void frmLexiconEng::applyInterfaceLanguage()
{
    const int language = interfaceLanguage();
    const lexicon::WindowCaptions captions = lexicon::captionsFor(language);
    // The native column follows the interface language, or English for an unknown code.
    txtNative->setDataField(lexicon::kColumnNames[lexicon::columnForLanguage(language)]);
    Label1->setText(captions.label);
    cmdEnd->setText(captions.end);
    Command1->setText(captions.speak);
    // Russian swaps in txtOr2 and the Cyrillic font, keeping Liberation Sans as the fallback.
    if (captions.russian) {
        txtOrt->setVisible(false);
        txtOr2->setVisible(true);
        Label1->setBuddy(txtOr2);
        for (QWidget* w :
             std::initializer_list<QWidget*>{txtNative, Label1, cmdEnd, Command1, DBGrid1, lblCount, lblAccents}) {
            QFont f = w->font();
            f.setFamilies({lexicon::kCyrillicFont, QStringLiteral("Liberation Sans")});
            w->setFont(f);
        }
    }
}

QLineEdit* frmLexiconEng::searchBox() const
{
    return interfaceLanguage() == Lang::Russian ? txtOr2 : txtOrt;
}

void frmLexiconEng::selectedRowChanged()
{
    // What a screen reader says of the box while Up/Down move the selection.
    const QModelIndexList selected = DBGrid1->selectionModel()->selectedRows();
    // The selected row's first column, an en dash, then its second column; empty when nothing is
    // selected.
    const QString words = selected.isEmpty()
                              ? QString()
                              : selected.first().data().toString() + QStringLiteral(" – ")
                                    + selected.first().siblingAtColumn(1).data().toString();
    // Both boxes are set, since either may be the visible one.
    txtOrt->setAccessibleDescription(words);
    txtOr2->setAccessibleDescription(words);
}

void frmLexiconEng::txtOrt_Change()
{
    const int language = interfaceLanguage();
    // For Russian the text is read from txtOr2, whichever box changed.
    if (language == Lang::Russian)
        search(Lang::Russian, txtOr2->text());
    else
        search(language, txtOrt->text());
}

void frmLexiconEng::txtOr2_Change()
{
    search(Lang::Russian, txtOr2->text());
}

void frmLexiconEng::txtFrance_Change()
{
    // Keeps the visible French box in step with the hidden bound one.
    txtFran2->setPlainText(txtFrance->text());
}

void frmLexiconEng::Command1_Click()
{
    if (!Narrator)
        return;
    // The selected row's French, which the result box shows too.
    const QModelIndexList selected = DBGrid1->selectionModel()->selectedRows(1);
    const QString french = selected.isEmpty() ? QString() : selected.first().data().toString();
    Narrator->Play(QStringLiteral("DoMagic1"));
    Narrator->Speak(lexicon::speakTag(french));
}

void frmLexiconEng::cmdEnd_Click()
{
    // Moves the narrator before clearing Narrator, since moveNarrator does nothing once it is
    // null.
    moveNarrator(450, 450);
    Narrator = nullptr;
    Unload();
}

void frmLexiconEng::cmdEnd_MouseMove()
{
    moveNarrator(450, 450);
}

void frmLexiconEng::Form_Activate()
{
    moveNarrator(530, 300);
}

void frmLexiconEng::Form_Deactivate()
{
    moveNarrator(450, 450);
}

void frmLexiconEng::Agent1_AgentPropertyChange()
{
    balloonSettings();
}

void frmLexiconEng::balloonSettings()
{
    if (!Narrator)
        return;
    // Each call ORs its field into the current style, leaving the other bits as they were.
    Narrator->setBalloonStyle(Narrator->balloonStyle() | (4u << 24)); // lines per balloon
    Narrator->setBalloonStyle(Narrator->balloonStyle() | (16u << 16)); // characters per line
    Narrator->setBalloonFontSize(14);
    Narrator->setBalloonFontCharSet(0);
}

void frmLexiconEng::moveNarrator(int x, int y)
{
    if (Narrator) {
        // The design point goes through narratorScreenPoint before the narrator is moved.
        const QPoint at = narratorScreenPoint(QPoint(x, y));
        Narrator->MoveTo(at.x(), at.y());
    }
}

void frmLexiconEng::changeEvent(QEvent* event)
{
    Form::changeEvent(event);
    // Activation changes before load or after unload are ignored.
    if (event->type() == QEvent::ActivationChange && isLoaded()) {
        if (isActiveWindow())
            Form_Activate();
        else
            Form_Deactivate();
    }
}

bool frmLexiconEng::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmdEnd && event->type() == QEvent::MouseMove)
        cmdEnd_MouseMove();
    // This applies only while a search's timer is pending. The restart at zero runs afterSearch
    // right after this paint, and once the timer has fired, later paints do not restart it.
    if (DBGrid1 && watched == DBGrid1->viewport() && event->type() == QEvent::Paint && m_afterSearch->isActive())
        m_afterSearch->start(0); // once this paint is done
    // Up, Down, Page Up and Page Down typed in a search box go to the visible grid and are
    // consumed there. While the grid is hidden, the box handles them itself.
    if ((watched == txtOrt || watched == txtOr2) && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (DBGrid1->isVisible()) {
                QCoreApplication::sendEvent(DBGrid1, event);
                return true;
            }
            break;
        default:
            break;
        }
    }
    // Every other event goes on to Form's own filter.
    return Form::eventFilter(watched, event);
}
