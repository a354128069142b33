#pragma once
// Speaking practice in one lesson window: recording the learner after Genie
// and comparing the two, slow replay word by word, and the hands-free lesson.
// The lesson window makes one when it loads and passes it the keys it does
// not use itself; the Practice menu reaches the current one.
#include "narrator/agentcharacter.h"
#include "practice/clipplayer.h"
#include "practice/frmcompare.h"
#include "practice/handsfree.h"
#include "practice/practicekeys.h"
#include "practice/practicelesson.h"
#include "practice/voicerecorder.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QKeyEvent;
class QLabel;

namespace practice {


class SpeakingPractice : public QObject, private HandsFreeLesson, private HandsFreeClock {
    Q_OBJECT
public:
    SpeakingPractice(PracticeLesson& lesson, QObject* parent);
    ~SpeakingPractice() override;

    // The lesson window in front (or the one loaded last); null with no lesson open.
    static SpeakingPractice* current();

    // A key the lesson window did not use; true when it was one of these.
    bool handleKey(QKeyEvent* event);
    void run(PracticeCommand command);

    void recordAndCompare();
    void hearAgain();
    void slowReplay();
    void toggleHandsFree();

    // Everything stops: the window unloads.
    void shutDown();

    bool isRecording() const { return m_recorder.isRecording(); }
    bool isWaitingForGenie() const { return m_waitingForGenie; }
    bool isHandsFree() const { return m_handsFree.isRunning(); }
    bool isSavingATake() const { return m_savesUnderWay > 0; }
    frmCompare* comparePanel() const { return m_panel; }
    VoiceRecorder& recorder() { return m_recorder; }
    ClipPlayer& player() { return m_player; }

    // For the benchmark: when the key was pressed and when the recording
    // ended, on one clock.
    qint64 keyPressedAt() const { return m_keyPressedAt; }
    qint64 recordingEndedAt() const { return m_recordingEndedAt; }
    static qint64 now();

signals:
    void recordingStarted();
    void comparePlaying(); // Genie and the take have started playing
    // A take of the lesson's phrase was recorded; `kept` says whether its
    // file could be written.
    // A take was recorded of the phrase; `course` is its French as the course
    // file has it, `kept` whether the take reached the disk.
    void takeKept(int lesson, const QString& course, bool kept);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // HandsFreeLesson
    void sayThisPhrase() override;
    bool sayNextPhrase() override;
    qint64 phraseLengthMs() override;
    bool narratorReports() override;
    // HandsFreeClock
    void wakeAfter(qint64 ms) override;
    void cancelWake() override;

    AgentCharacter* narrator();
    frmCompare* showPanel();
    bool beginRecording();
    void recordingFinished(VoiceRecorder::Ending ending);
    SoundClip geniesTake(const PhraseOnShow& phrase) const;
    void playBoth(const SoundClip& genie, const SoundClip& learner);
    void handsFreeEnded();
    void showBanner(bool on);

    PracticeLesson& m_lesson;
    VoiceRecorder m_recorder;
    ClipPlayer m_player;
    HandsFree m_handsFree;
    QTimer m_handsFreeTimer;
    QPointer<frmCompare> m_panel;
    QPointer<QLabel> m_banner;
    QPointer<AgentCharacter> m_heard; // the narrator whose reports come here
    std::optional<PhraseOnShow> m_recordingPhrase;
    SoundClip m_genieClip; // of the phrase being recorded, made while the learner speaks
    struct LastTake {
        int lesson;
        QString french;
        SoundClip genie;
        SoundClip take;
    };
    std::optional<LastTake> m_lastTake;
    QTimer m_playheadTimer;
    qint64 m_genieShownMs = 0; // where the take begins in what is played
    bool m_waitingForGenie = false;
    int m_savesUnderWay = 0;
    bool m_shutDown = false;
    qint64 m_keyPressedAt = -1;
    qint64 m_recordingEndedAt = -1;
};

} // namespace practice
