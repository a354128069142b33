#include "progress/frmreview.h"

#include "app/forms.h"
#include "app/learnermessage.h"
#include "app/learnersettings.h"
#include "app/programfolder.h"
#include "database/coursefiles.h"
#include "lesson/lessonrules.h"
#include "narrator/agent.h"
#include "progress/progressservice.h"
#include "progress/progresstexts.h"
#include "progress/reviewgrades.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

using progress::kGrades;

namespace {

// Where Genie stands: beside the window, wholly on its screen.
QPoint besideWindow(const QWidget* window)
{
    QPoint at = window->frameGeometry().topRight() + QPoint(8, 0);
    if (QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        at.setX(std::clamp(at.x(), r.left(), std::max(r.left(), r.right() + 1 - 180)));
        at.setY(std::clamp(at.y(), r.top(), std::max(r.top(), r.bottom() + 1 - 220)));
    }
    return at;
}

} // namespace

frmReview::frmReview() : Form(QStringLiteral("frmReview"), Kind::Separate)
{
    setWindowTitle(QStringLiteral("Review"));
    setFocusPolicy(Qt::StrongFocus);
}

void frmReview::Form_Load()
{
    m_language = messageLanguage();
    using progress::Text;
    setWindowTitle(progress::text(Text::ReviewTitle, m_language));
    lblHint->setText(progress::text(Text::SayItAloud, m_language));
    cmdShow->setText(QStringLiteral("%1 (%2)").arg(progress::text(Text::ShowAnswer, m_language),
                                                    progress::text(Text::SpaceKey, m_language)));
    cmdHear->setText(progress::text(Text::HearAgain, m_language) + QStringLiteral(" (R)"));
    for (std::size_t i = 0; i < kGrades.size(); ++i)
        m_grades[i]->setText(QStringLiteral("%1 (%2)").arg(progress::text(kGrades[i].caption, m_language)).arg(i + 1));
    lblNewPerDay->setText(progress::text(Text::NewPerDay, m_language));
    lblTextOnly->setText(progress::text(Text::TextOnly, m_language));
    cmdClose->setText(progress::text(Text::Close, m_language));
    loadNarrator();
    refresh();
    setFocus();
}

void frmReview::Form_Unload()
{
    m_wake->stop();
    if (Narrator)
        Narrator->stop();
    Narrator = nullptr;
    m_session.reset();
    m_phrase = nullptr;
}

void frmReview::loadNarrator()
{
    const bool loaded = Agent1->CharactersLoad(narrator::kCharacterName, narrator::kCharacterFile);
    Narrator = loaded ? Agent1->Characters(narrator::kCharacterName) : nullptr;
    lblTextOnly->setVisible(!Narrator);
    if (!Narrator)
        return;
    Narrator->setTTSModeID(narrator::kFrenchVoiceMode);
    Narrator->setLanguageID(narrator::kFrenchLanguageId);
}

void frmReview::refresh()
{
    if (!isLoaded())
        return;
    const std::int64_t now = progress::now();
    std::vector<progress::PhraseProgress> phrases;
    int newToday = 0;
    std::optional<int> newPerDay;
    progress::readStore([&](const progress::ProgressStore* store) {
        if (!store)
            return;
        phrases = store->phrases();
        newToday = store->newPhrasesOn(progress::calendarDay(now));
        newPerDay = store->newPerDay();
    });
    m_course = progress::coursePhrases();
    if (!m_course) {
        m_session.reset();
        m_phrase = nullptr;
        showDone();
        lblDone->setText(courseFileProblemText(coursefiles::fileName(coursefiles::File::Course)));
        return;
    }
    const int perDay = newPerDay.value_or(progress::kDefaultNewPerDay);
    m_session = std::make_unique<progress::ReviewSession>(*m_course, phrases, perDay, newToday);
    m_readJustNow = true;
    {
        const QSignalBlocker quiet(spnNewPerDay); // placing the number is not the learner changing it
        spnNewPerDay->setValue(perDay);
    }
    showCurrent();
}

bool frmReview::revealed() const
{
    return !lblAnswer->text().isEmpty();
}

void frmReview::showCurrent()
{
    if (!m_session)
        return;
    const std::int64_t now = progress::now();
    const progress::ReviewCounts counts = m_session->counts(now);
    const QLocale locale = progress::localeOf(m_language);
    lblCounts->setText(progress::text(progress::Text::Counts, m_language)
                           .arg(locale.toString(counts.fresh), locale.toString(counts.learning),
                                locale.toString(counts.due)));
    m_phrase = m_session->current(now);
    if (!m_phrase) {
        showDone();
        return;
    }
    m_wake->stop();
    lblDone->hide();
    fraCard->show();
    lblLesson->show();
    showAnswerControls(false);
    lblLesson->setText(progress::text(progress::Text::LessonNumber, m_language).arg(m_phrase->lesson));
    lblPrompt->setText(m_phrase->translation(m_language));
    lblAnswer->clear();
    QImage picture;
    if (!m_phrase->picture.isEmpty() && picture.load(inProgramFolder(QStringLiteral("Pictures/") + m_phrase->picture))) {
        const qreal dpr = picPhrase->devicePixelRatioF();
        QImage shown = picture.scaled(QSize(kPicture, kPicture) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        shown.setDevicePixelRatio(dpr);
        picPhrase->setPixmap(QPixmap::fromImage(shown));
    } else {
        picPhrase->clear();
    }
}

void frmReview::showAnswerControls(bool shown)
{
    cmdShow->setVisible(!shown);
    cmdHear->setVisible(shown);
    for (std::size_t i = 0; i < kGrades.size(); ++i) {
        m_grades[i]->setVisible(shown);
        m_waits[i]->setVisible(shown);
    }
}

void frmReview::showDone()
{
    fraCard->hide();
    lblLesson->hide();
    lblAnswer->clear();
    m_phrase = nullptr;
    lblDone->show();
    if (!m_session)
        return;
    if (m_session->isEmpty()) {
        lblDone->setText(progress::text(progress::Text::NothingYet, m_language));
        return;
    }
    QString text = progress::text(progress::Text::AllDone, m_language);
    const std::int64_t now = progress::now();
    if (const auto next = m_session->nextDue(now)) {
        text += QLatin1Char('\n')
                + progress::text(progress::Text::NextReview, m_language).arg(progress::whenText(*next, now, m_language));
        // Phrases in their first steps come back within the hour: look again then.
        const std::int64_t wait = *next - progress::kLearnAhead - now;
        if (wait < 3600)
            m_wake->start(int(std::max<std::int64_t>(wait, 1) * 1000));
    }
    lblDone->setText(text);
}

void frmReview::speak()
{
    if (!Narrator || !m_phrase)
        return;
    const QPoint at = besideWindow(this);
    Narrator->Show();
    Narrator->MoveTo(at.x(), at.y());
    const QString speed = usableSpeed(learnersettings::speed());
    if (!Narrator->Speak(speechTag(speed, QStringLiteral("74"), m_phrase->voice, m_phrase->french)))
        lblTextOnly->setVisible(true);
}

void frmReview::cmdShow_Click()
{
    if (!m_phrase || revealed())
        return;
    lblAnswer->setText(m_phrase->french);
    const auto waits = m_session->intervals(progress::now());
    for (std::size_t i = 0; i < kGrades.size(); ++i)
        m_waits[i]->setText(progress::waitText(waits[i], m_language));
    showAnswerControls(true);
    speak();
}

void frmReview::cmdHear_Click()
{
    if (revealed())
        speak();
}

void frmReview::grade(fsrs::Rating rating)
{
    if (!m_phrase || !revealed())
        return;
    fsrs::Card after;
    const progress::ReviewEntry entry = m_session->grade(rating, progress::now(), &after);
    progress::phraseReviewed(entry, after);
    if (Narrator)
        Narrator->stop();
    showCurrent();
}

void frmReview::spnNewPerDay_Change(int count)
{
    progress::setNewPerDay(count);
    if (!m_session)
        return;
    m_session->setNewPerDay(count);
    if (!m_phrase || !revealed())
        showCurrent();
}

void frmReview::cmdClose_Click()
{
    const bool shared = Forms::releaseShared(this);
    Unload();
    if (shared)
        deleteLater();
}

void frmReview::changeEvent(QEvent* event)
{
    // Back from a lesson with nothing left to ask: what was heard there may be
    // due now (the first time it comes forward, it has only just read it).
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (!m_readJustNow && isLoaded() && !m_phrase)
            refresh();
        m_readJustNow = false;
    }
    Form::changeEvent(event);
}

void frmReview::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: cmdShow_Click(); break;
    case Qt::Key_1: grade(fsrs::Rating::Again); break;
    case Qt::Key_2: grade(fsrs::Rating::Hard); break;
    case Qt::Key_3: grade(fsrs::Rating::Good); break;
    case Qt::Key_4: grade(fsrs::Rating::Easy); break;
    case Qt::Key_R: cmdHear_Click(); break;
    case Qt::Key_Escape: cmdClose_Click(); break;
    default: Form::keyPressEvent(event); return;
    }
    event->accept();
}
