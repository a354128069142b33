// The Review window's controls: the counts, the card with the prompt, the
// answer and the four grades, the end of the day's review, and the daily
// number of new phrases.
#include "progress/frmreview.h"

#include "narrator/agent.h"
#include "progress/progresstexts.h"
#include "progress/reviewgrades.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

using progress::kGrades;

namespace {

constexpr int kWidth = 640;

QLabel* makeLabel(QWidget* parent, const char* name, double scale = 1.0, bool bold = false)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    if (scale != 1.0 || bold) {
        QFont f = label->font();
        f.setPointSizeF(f.pointSizeF() * scale);
        f.setBold(bold);
        label->setFont(f);
    }
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    // The keys belong to the window: Space shows the answer, 1 to 4 grade.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

void frmReview::createControls(QWidget* body)
{
    auto* layout = new QVBoxLayout(body);

    auto* top = new QHBoxLayout();
    lblCounts = makeLabel(body, "lblCounts");
    lblLesson = makeLabel(body, "lblLesson");
    lblLesson->setWordWrap(false);
    top->addWidget(lblCounts, 1);
    top->addWidget(lblLesson);
    layout->addLayout(top);

    // The phrase being asked; in its place, when nothing is due, what comes next.
    fraCard = new QWidget(body);
    fraCard->setObjectName(QStringLiteral("fraCard"));
    auto* card = new QVBoxLayout(fraCard);
    card->setContentsMargins(0, 0, 0, 0);
    auto* phrase = new QHBoxLayout();
    picPhrase = new QLabel(fraCard);
    picPhrase->setObjectName(QStringLiteral("picPhrase"));
    picPhrase->setFixedSize(kPicture, kPicture);
    picPhrase->setAlignment(Qt::AlignCenter);
    phrase->addWidget(picPhrase, 0, Qt::AlignTop);
    auto* prompt = new QVBoxLayout();
    lblPrompt = makeLabel(fraCard, "lblPrompt", 1.6, true);
    lblPrompt->setMinimumHeight(QFontMetrics(lblPrompt->font()).lineSpacing() * 3);
    lblPrompt->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblPrompt->setTextInteractionFlags(Qt::NoTextInteraction);
    lblHint = makeLabel(fraCard, "lblHint");
    prompt->addWidget(lblPrompt);
    prompt->addWidget(lblHint);
    phrase->addLayout(prompt, 1);
    card->addLayout(phrase);

    lblAnswer = makeLabel(fraCard, "lblAnswer", 1.6, true);
    lblAnswer->setMinimumHeight(QFontMetrics(lblAnswer->font()).lineSpacing() * 3);
    lblAnswer->setAlignment(Qt::AlignCenter);
    // The French in blue: a deep one on a light desktop, a pale one on a dark.
    QPalette answer = lblAnswer->palette();
    const bool dark = answer.color(QPalette::Window).lightness() < 128;
    answer.setColor(QPalette::WindowText, dark ? QColor(0x8c, 0xb8, 0xff) : QColor(0x1f, 0x5f, 0xbf));
    lblAnswer->setPalette(answer);
    card->addWidget(lblAnswer);

    auto* reveal = new QHBoxLayout();
    cmdShow = makeButton(fraCard, "cmdShow");
    cmdShow->setMinimumHeight(36);
    cmdHear = makeButton(fraCard, "cmdHear");
    reveal->addWidget(cmdShow, 1);
    reveal->addWidget(cmdHear);
    card->addLayout(reveal);

    // Again, Hard, Good, Easy, each with the wait it would give above it.
    auto* grades = new QGridLayout();
    for (std::size_t i = 0; i < kGrades.size(); ++i) {
        m_waits[i] = makeLabel(fraCard, kGrades[i].wait);
        m_waits[i]->setAlignment(Qt::AlignCenter);
        m_grades[i] = makeButton(fraCard, kGrades[i].button);
        m_grades[i]->setMinimumHeight(36);
        grades->addWidget(m_waits[i], 0, int(i));
        grades->addWidget(m_grades[i], 1, int(i));
        const auto rating = static_cast<fsrs::Rating>(i + 1);
        connect(m_grades[i], &QPushButton::clicked, this, [this, rating] { grade(rating); });
    }
    card->addLayout(grades);
    // Buttons come and go as the answer is shown; the others stay where they are.
    for (QWidget* w : fraCard->findChildren<QWidget*>()) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    layout->addWidget(fraCard, 1);

    lblDone = makeLabel(body, "lblDone", 1.2);
    lblDone->setAlignment(Qt::AlignCenter);
    lblDone->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    lblDone->hide();
    layout->addWidget(lblDone, 1);

    lblTextOnly = makeLabel(body, "lblTextOnly");
    lblTextOnly->setVisible(false);
    layout->addWidget(lblTextOnly);

    auto* bottom = new QHBoxLayout();
    lblNewPerDay = makeLabel(body, "lblNewPerDay");
    lblNewPerDay->setWordWrap(false);
    spnNewPerDay = new QSpinBox(body);
    spnNewPerDay->setObjectName(QStringLiteral("spnNewPerDay"));
    spnNewPerDay->setRange(0, 200);
    spnNewPerDay->setFocusPolicy(Qt::ClickFocus);
    lblNewPerDay->setBuddy(spnNewPerDay);
    cmdClose = makeButton(body, "cmdClose");
    bottom->addWidget(lblNewPerDay);
    bottom->addWidget(spnNewPerDay);
    bottom->addStretch();
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom);

    Agent1 = new Agent(body);
    Agent1->setObjectName(QStringLiteral("Agent1"));

    m_wake = new QTimer(body);
    m_wake->setObjectName(QStringLiteral("tmrWake"));
    m_wake->setSingleShot(true);
    connect(m_wake, &QTimer::timeout, this, &frmReview::showCurrent);

    connect(cmdShow, &QPushButton::clicked, this, &frmReview::cmdShow_Click);
    connect(cmdHear, &QPushButton::clicked, this, &frmReview::cmdHear_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmReview::cmdClose_Click);
    connect(spnNewPerDay, &QSpinBox::valueChanged, this, &frmReview::spnNewPerDay_Change);
    // Back to the window's keys once the learner has set the number.
    connect(spnNewPerDay, &QSpinBox::editingFinished, this, [this] { setFocus(); });

    body->setFixedWidth(kWidth);
    body->adjustSize();
    body->setFixedSize(body->size());
    setFixedSize(body->size());
}
