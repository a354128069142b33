#include "practice/speakingpractice.h"

#include "app/learnermessage.h"
#include "lesson/lessonrules.h"
#include "narrator/agentcharacter.h"
#include "narrator/narratorsettings.h"
#include "practice/frmcompare.h"
#include "practice/practicesettings.h"
#include "practice/practicetexts.h"
#include "practice/recordingstore.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QThreadPool>

namespace practice {
namespace {

// The gap between Genie's phrase and the learner's take when both are played.
constexpr int kGapBetweenMs = 400;
// Genie's phrase and the take are cut to their voices with this much before;
// playing starts this much less a little into it.
constexpr int kLeadMs = 150;
constexpr int kSkippedLeadMs = kLeadMs - 30;

QList<QPointer<SpeakingPractice>>& live()
{
    static QList<QPointer<SpeakingPractice>> list;
    return list;
}

const QElapsedTimer& clock()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}

} // namespace

SpeakingPractice::SpeakingPractice(PracticeLesson& lesson, QObject* parent)
    : QObject(parent)
    , m_lesson(lesson)
    , m_handsFree(*this, *this)
{
    live().append(this);
    m_handsFreeTimer.setSingleShot(true);
    m_handsFreeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_handsFreeTimer, &QTimer::timeout, this, [this] { m_handsFree.wake(); });
    m_handsFree.onEnded = [this](HandsFree::Ending) { handsFreeEnded(); };
    connect(&m_recorder, &VoiceRecorder::started, this, &SpeakingPractice::recordingStarted);
    connect(&m_recorder, &VoiceRecorder::grew, this, [this] {
        if (m_panel)
            m_panel->setLearner(m_recorder.recorded());
    });
    connect(&m_recorder, &VoiceRecorder::finished, this, &SpeakingPractice::recordingFinished);
    m_playheadTimer.setInterval(30);
    connect(&m_playheadTimer, &QTimer::timeout, this, [this] {
        if (!m_panel)
            return;
        const qint64 at = m_player.positionMs() + kSkippedLeadMs;
        const qint64 learnerAt = at - m_genieShownMs - kGapBetweenMs;
        m_panel->setCursors(at < m_genieShownMs ? at : -1, learnerAt >= 0 ? learnerAt : -1);
    });
    connect(&m_player, &ClipPlayer::finished, this, [this] {
        m_playheadTimer.stop();
        if (m_panel) {
            m_panel->setCursors(-1, -1);
            m_panel->setStatus(PracticeText::Listened);
        }
    });
}

SpeakingPractice::~SpeakingPractice()
{
    shutDown();
    live().removeAll(this);
    delete m_panel;
}

SpeakingPractice* SpeakingPractice::current()
{
    live().removeAll(nullptr);
    for (const QPointer<SpeakingPractice>& p : live()) {
        QWidget* window = p->m_lesson.lessonWindow();
        for (QWidget* w = window; w; w = w->parentWidget())
            if (auto* area = qobject_cast<QMdiArea*>(w))
                if (area->activeSubWindow() && area->activeSubWindow()->widget() == window)
                    return p;
    }
    return live().isEmpty() ? nullptr : live().last().data();
}

qint64 SpeakingPractice::now()
{
    return clock().elapsed();
}

AgentCharacter* SpeakingPractice::narrator()
{
    // The lesson loads its narrator after making its controls (and this).
    AgentCharacter* genie = m_lesson.lessonNarrator();
    if (genie != m_heard) {
        if (m_heard)
            m_heard->disconnect(this);
        m_heard = genie;
        if (genie) {
            connect(genie, &AgentCharacter::phraseSaid, this, [this](qint64 lengthMs) { m_handsFree.phraseSaid(lengthMs); });
            connect(genie, &AgentCharacter::quiet, this, [this] {
                if (m_waitingForGenie)
                    beginRecording();
            });
        }
    }
    return genie;
}

bool SpeakingPractice::handleKey(QKeyEvent* event)
{
    const std::optional<PracticeCommand> command = practiceCommandFor(event->key(), event->modifiers());
    if (!command || event->isAutoRepeat())
        return command.has_value();
    m_keyPressedAt = now();
    run(*command);
    return true;
}

void SpeakingPractice::run(PracticeCommand command)
{
    if (m_shutDown)
        return;
    switch (command) {
    case PracticeCommand::RecordAndCompare: recordAndCompare(); break;
    case PracticeCommand::HearAgain: hearAgain(); break;
    case PracticeCommand::SlowReplay: slowReplay(); break;
    case PracticeCommand::HandsFree: toggleHandsFree(); break;
    }
}

frmCompare* SpeakingPractice::showPanel()
{
    if (!m_panel) {
        QWidget* lesson = m_lesson.lessonWindow();
        m_panel = new frmCompare(lesson ? lesson->window() : nullptr, messageLanguage());
        connect(m_panel, &frmCompare::command, this, &SpeakingPractice::run);
        // Beside the lesson, under the narrator's usual place.
        if (lesson) {
            const QRect at(lesson->mapToGlobal(QPoint(0, 0)), lesson->size());
            m_panel->move(at.right() - m_panel->width() / 2, at.bottom() - m_panel->height() - 20);
        }
    }
    m_panel->show();
    m_panel->raise();
    return m_panel;
}

void SpeakingPractice::recordAndCompare()
{
    if (m_recorder.isRecording()) {
        m_recorder.stop(); // the second press
        return;
    }
    if (m_waitingForGenie) {
        m_waitingForGenie = false;
        if (m_panel)
            m_panel->setStatus(PracticeText::Listened);
        return;
    }
    m_handsFree.stop();
    m_player.stop();
    m_recordingPhrase = m_lesson.phraseOnShow();
    if (!m_recordingPhrase)
        return; // at either end of the lesson there is nothing to repeat
    if (!VoiceRecorder::hasInputDevice()) {
        tellLearner(m_lesson.lessonWindow(), practiceText(PracticeText::NoMicrophone, messageLanguage()));
        return;
    }
    // The learner repeats after Genie: while he still speaks, the microphone
    // would hear him instead. Otherwise recording starts first of all.
    AgentCharacter* genie = narrator();
    const bool waitForGenie = genie && genie->isSaying();
    if (!waitForGenie && !beginRecording())
        return;
    m_waitingForGenie = waitForGenie;
    frmCompare* panel = showPanel();
    panel->setLearner({});
    panel->setCursors(-1, -1);
    panel->setStatus(waitForGenie ? PracticeText::WaitingForGenie : PracticeText::Recording);
    // Genie's phrase is made while the learner speaks.
    m_genieClip = geniesTake(*m_recordingPhrase);
    panel->setGenie(m_genieClip);
}

bool SpeakingPractice::beginRecording()
{
    m_waitingForGenie = false;
    if (m_shutDown)
        return false;
    if (m_recorder.start() != VoiceRecorder::Failure::None) {
        if (m_panel)
            m_panel->hide();
        tellLearner(m_lesson.lessonWindow(), practiceText(PracticeText::NoMicrophone, messageLanguage()));
        return false;
    }
    if (m_panel)
        m_panel->setStatus(PracticeText::Recording);
    return true;
}

void SpeakingPractice::recordingFinished(VoiceRecorder::Ending ending)
{
    m_recordingEndedAt = now();
    if (m_shutDown || !m_recordingPhrase)
        return;
    if (ending == VoiceRecorder::Ending::DeviceFailed) {
        if (m_panel)
            m_panel->setStatus(PracticeText::NothingHeard);
        tellLearner(m_lesson.lessonWindow(), practiceText(PracticeText::MicrophoneSilent, messageLanguage()));
        return;
    }
    const SoundClip take = trimmedToVoice(m_recorder.recorded(), kLeadMs);
    if (take.isEmpty()) {
        if (m_panel) {
            m_panel->setLearner({});
            m_panel->setStatus(PracticeText::NothingHeard);
        }
        return;
    }
    // The learner hears both at once. The file is written on a thread of its
    // own: a save waits for the disk, which would starve the sound device.
    playBoth(m_genieClip, take);
    m_lastTake = LastTake{m_recordingPhrase->lesson, m_recordingPhrase->french, m_genieClip, take};
    QPointer<SpeakingPractice> self(this);
    const int lesson = m_recordingPhrase->lesson;
    const QString phrase = m_recordingPhrase->french;
    const QString course = m_recordingPhrase->course;
    ++m_savesUnderWay;
    QThreadPool::globalInstance()->start([self, lesson, phrase, course, take] {
        const RecordingStore store;
        QString why;
        const bool saved = store.save(lesson, phrase, take, &why);
        QMetaObject::invokeMethod(
            qApp,
            [self, saved, lesson, course, folder = store.folder(), why] {
                if (!self)
                    return;
                --self->m_savesUnderWay;
                if (!saved)
                    tellLearner(self->m_lesson.lessonWindow(),
                                practiceText(PracticeText::RecordingNotSaved, messageLanguage()).arg(folder, why));
                emit self->takeKept(lesson, course, saved);
            },
            Qt::QueuedConnection);
    });
}

SoundClip SpeakingPractice::geniesTake(const PhraseOnShow& phrase) const
{
    // Genie's voice is made again as the lesson had it said: the same words,
    // speed, pitch and voice give the same sound.
    const narrator::SpeechText text =
        narrator::parseSpeechTags(speechTag(phrase.speed, phrase.pitch, phrase.spoken, phrase.french));
    const narrator::SynthesizedSpeech speech = narrator::EspeakSynth::synthesize(
        text.spoken, narrator::voiceFor(text, narrator::NarratorSettings::instance().preferences()));
    return trimmedToVoice(SoundClip{speech.samples, speech.sampleRate}, kLeadMs);
}

void SpeakingPractice::playBoth(const SoundClip& genie, const SoundClip& learner)
{
    frmCompare* panel = showPanel();
    panel->setGenie(genie);
    panel->setLearner(learner);
    panel->setStatus(PracticeText::Playing);
    panel->setHearAgainEnabled(true);
    m_genieShownMs = genie.durationMs();
    // The silence before Genie's voice lines the two up on the panel; the
    // learner need not wait through it.
    SoundClip both = oneAfterTheOther(genie, learner, kGapBetweenMs);
    const qint64 skipped = std::min<qint64>(qint64(both.samples.size()), qint64(both.rate) * kSkippedLeadMs / 1000);
    both.samples.erase(both.samples.begin(), both.samples.begin() + skipped);
    m_player.play(both, narrator::NarratorSettings::instance().preferences().volume);
    m_playheadTimer.start();
    emit comparePlaying();
}

void SpeakingPractice::hearAgain()
{
    if (m_recorder.isRecording() || m_waitingForGenie)
        return;
    m_handsFree.stop();
    const std::optional<PhraseOnShow> phrase = m_lesson.phraseOnShow();
    if (!phrase)
        return;
    if (AgentCharacter* genie = narrator())
        genie->stop();
    // The take just made is still here (its file may not be written yet).
    if (m_lastTake && m_lastTake->lesson == phrase->lesson && m_lastTake->french == phrase->french) {
        playBoth(m_lastTake->genie, m_lastTake->take);
        return;
    }
    const RecordingStore store;
    QString why;
    const std::optional<SoundClip> take = store.load(phrase->lesson, phrase->french, &why);
    if (!take) {
        const QString text = why.isEmpty()
                                 ? practiceText(PracticeText::NoRecordingYet, messageLanguage())
                                 : practiceText(PracticeText::RecordingDamaged, messageLanguage())
                                       .arg(store.pathFor(phrase->lesson, phrase->french));
        tellLearner(m_lesson.lessonWindow(), text);
        return;
    }
    playBoth(geniesTake(*phrase), *take);
}

void SpeakingPractice::slowReplay()
{
    m_handsFree.stop();
    const std::optional<PhraseOnShow> phrase = m_lesson.phraseOnShow();
    AgentCharacter* genie = narrator();
    if (!phrase || !genie)
        return;
    // At the slowest speed whatever the slider says; the saved speed stays.
    genie->stop();
    genie->SpeakWordByWord(speechTag(QStringLiteral("50"), phrase->pitch, phrase->spoken, phrase->french));
}

void SpeakingPractice::shutDown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    live().removeAll(this); // the Practice menu no longer finds this lesson
    m_waitingForGenie = false;
    m_handsFree.stop();
    m_recorder.stop();
    m_player.stop();
    m_playheadTimer.stop();
    if (m_panel)
        m_panel->hide();
}

} // namespace practice
