// The hands-free lesson as speaking practice runs it: started and stopped by
// the learner, a note under the lesson window while it runs, any key or
// click stopping it, and the lesson and narrator it steps through.
#include "practice/speakingpractice.h"

#include "app/learnermessage.h"
#include "lesson/lessonrules.h"
#include "narrator/agentcharacter.h"
#include "narrator/narratorsettings.h"
#include "practice/practicesettings.h"
#include "practice/practicetexts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace practice {

void SpeakingPractice::toggleHandsFree()
{
    if (m_handsFree.isRunning()) {
        m_handsFree.stop();
        return;
    }
    if (m_recorder.isRecording() || m_waitingForGenie)
        return;
    m_player.stop();
    m_handsFree.setPauseFactor(practicesettings::repeatPause());
    // A phrase still being said would end inside the first pause.
    if (AgentCharacter* genie = narrator())
        genie->stop();
    qApp->installEventFilter(this);
    showBanner(true);
    m_handsFree.start();
}

void SpeakingPractice::handsFreeEnded()
{
    qApp->removeEventFilter(this);
    showBanner(false);
}

void SpeakingPractice::showBanner(bool on)
{
    if (!on) {
        delete m_banner;
        return;
    }
    QWidget* window = m_lesson.lessonWindow();
    if (!window || m_banner)
        return;
    // A note of its own just under the lesson window while the lesson plays
    // by itself (above it when the screen ends there), so that nothing of
    // the lesson is covered; gone when it stops.
    m_banner = new QLabel(practiceText(PracticeText::HandsFreeBanner, messageLanguage()), window,
                          Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    m_banner->setObjectName(QStringLiteral("lblHandsFree"));
    m_banner->setAttribute(Qt::WA_ShowWithoutActivating);
    m_banner->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_banner->setAlignment(Qt::AlignCenter);
    m_banner->setStyleSheet(QStringLiteral("QLabel { background: #17675c; color: white; padding: 4px; }"));
    m_banner->resize(std::max(window->width(), m_banner->sizeHint().width()), m_banner->sizeHint().height());
    const QPoint below = window->mapToGlobal(QPoint(0, window->height() + 2));
    const QScreen* screen = window->screen();
    const bool room = !screen || below.y() + m_banner->height() <= screen->availableGeometry().bottom();
    m_banner->move(room ? below : window->mapToGlobal(QPoint(0, -m_banner->height() - 2)));
    m_banner->show();
}

bool SpeakingPractice::eventFilter(QObject* watched, QEvent* event)
{
    if (m_handsFree.isRunning()) {
        if (event->type() == QEvent::KeyPress) {
            // Any key stops it, and does nothing else; a key held down since
            // it started does not.
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
                m_handsFree.stop();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            m_handsFree.stop(); // and the click goes where it was meant
            return false;
        }
    }
    return QObject::eventFilter(watched, event);
}

void SpeakingPractice::sayThisPhrase()
{
    m_lesson.repeatPhrase();
}

bool SpeakingPractice::sayNextPhrase()
{
    return m_lesson.nextPhrase();
}

qint64 SpeakingPractice::phraseLengthMs()
{
    const std::optional<PhraseOnShow> phrase = m_lesson.phraseOnShow();
    if (!phrase)
        return 0;
    const narrator::SpeechText text =
        narrator::parseSpeechTags(speechTag(phrase->speed, phrase->pitch, phrase->spoken, phrase->french));
    return narrator::EspeakSynth::synthesize(
               text.spoken, narrator::voiceFor(text, narrator::NarratorSettings::instance().preferences()))
        .durationMs();
}

bool SpeakingPractice::narratorReports()
{
    return narrator() != nullptr;
}

void SpeakingPractice::wakeAfter(qint64 ms)
{
    m_handsFreeTimer.start(int(std::clamp<qint64>(ms, 0, 600000)));
}

void SpeakingPractice::cancelWake()
{
    m_handsFreeTimer.stop();
}

} // namespace practice
