#pragma once
// The real narrator: the animated character on screen, its balloon and its
// voice. One per character file, shared by every window that loads it.
#include "narrator/agentcharacter.h"
#include "narrator/clock.h"
#include "narrator/genierenderer.h"
#include "narrator/performance.h"
#include "narrator/requestqueue.h"
#include "narrator/speechplayer.h"
#include "narrator/speechtags.h"
#include "narrator/speechtimeline.h"

#include <QFont>
#include <QPointer>
#include <map>
#include <memory>

namespace narrator {

class BalloonWindow;
class CharacterWindow;
class SpeechWorker;

class GenieCharacter : public AgentCharacter, private Stage {
    Q_OBJECT
public:
    // The character of this file, loading it if no window holds it yet (on
    // `clock`; one already loaded keeps its own). Null when the file is
    // missing or is not a character.
    static std::shared_ptr<AgentCharacter> load(const QString& path, QString* error = nullptr,
                                                Clock& clock = Clock::steady());

    explicit GenieCharacter(std::unique_ptr<GenieRenderer> renderer, Clock& clock = Clock::steady(),
                            QObject* parent = nullptr);
    ~GenieCharacter() override;

    bool Show() override;
    bool Hide() override;
    bool MoveTo(int x, int y) override;
    bool Play(const QString& gesture) override;
    bool Speak(const QString& taggedText) override;
    bool SpeakWordByWord(const QString& taggedText) override;
    bool isSaying() const override { return !m_phrases.empty(); }
    bool Listen(bool on) override;
    void setTTSModeID(const QString& modeId) override;
    QString TTSModeID() const override { return m_modeId; }
    void setLanguageID(int languageId) override;
    int LanguageID() const override { return m_languageId; }
    void CommandsRemoveAll() override;
    bool CommandsAdd(const QString& name, const QString& caption, const QString& voice) override;
    quint32 balloonStyle() const override { return m_balloonStyle; }
    void setBalloonStyle(quint32 style) override;
    void setBalloonFontSize(int points) override;
    void setBalloonFontName(const QString& family) override;
    void setBalloonFontCharSet(int charSet) override;
    void stop() override;

    // For tools, tests and benchmarks.
    CharacterWindow* characterWindow() const { return m_window; }
    BalloonWindow* balloonWindow() const { return m_balloon; }
    const GenieRenderer& renderer() const { return *m_renderer; }
    bool isBusy() const { return !m_queue.isIdle(); }
    // A phrase asked for is still being made on the speech thread.
    bool isMakingSpeech() const;
    bool isAnimating() const { return m_frameTimer.isActive(); }
    SpeechPlayer& player() { return m_player; }
    int framesDrawn() const { return m_framesDrawn; } // new pictures of the character
    int ticks() const { return m_ticks; }             // animation steps (window moves included)

    static constexpr qreal kScale = 0.9; // about 150 x 190 px on screen
    static constexpr size_t kMaxWaitingPhrases = 2; // besides the one being spoken

signals:
    void requestStarted(const QString& description);
    void requestFinished(const QString& description);
    void idle(); // nothing running, nothing waiting

private:
    bool speak(const QString& taggedText, bool wordByWord);
    void onStarted(const Request& request);
    void finishCurrent();
    void finishRequest(quint64 id); // if that request is still the running one
    void startSpeaking(quint64 id);
    void phraseMade(quint64 id, SynthesizedSpeech speech);
    void tick();
    void ensureAnimating();
    void scheduleBlink();
    QString shownNow() const; // the balloon's words at this moment of the phrase
    void showWordsNow();      // brings the balloon to this moment of the phrase
    void drawFrame(const Look& look);

    // The stage the performance plays on.
    qint64 now() const override { return m_clock.now(); }
    void finish(quint64 requestId) override { finishRequest(requestId); }
    void draw(const Look& look) override { drawFrame(look); }
    void place(QPoint topLeft) override;
    QString voiceMouth() const override;
    VoiceSettings voiceFor(const SpeechText& text) const;

    Clock& m_clock; // everything below keeps time on it
    std::unique_ptr<GenieRenderer> m_renderer;
    RequestQueue m_queue;
    SpeechPlayer m_player;
    SpeechWorker* m_worker = nullptr;
    CharacterWindow* m_window = nullptr; // top-level windows, owned here
    BalloonWindow* m_balloon = nullptr;

    ClockTimer m_frameTimer;
    ClockTimer m_blinkTimer;
    ClockTimer m_balloonHideTimer;
    Look m_drawn;
    bool m_everDrawn = false;
    int m_framesDrawn = 0;
    int m_ticks = 0;

    // What is running now: the timing, and the phrase being said.
    Performance m_performance;
    SpeechTimeline m_timeline;

    // Phrases are made as soon as they are asked for, so that one is ready
    // when its turn comes; a long one starts playing while its end is made.
    struct Phrase {
        SpeechText text;
        std::shared_ptr<SpeechStream> stream = std::make_shared<SpeechStream>();
        bool hasAudio = false; // first samples are in the stream
        bool made = false;     // synthesis finished
        bool wordByWord = false;
        SynthesizedSpeech speech;
    };
    std::map<quint64, Phrase> m_phrases;
    quint64 m_speakingId = 0;
    QString m_speakingShown;
    bool m_speakingWordByWord = false;

    QString m_modeId;
    int m_languageId = 0;
    quint32 m_balloonStyle;
    QFont m_balloonFont;
    int m_balloonCharSet = 0;
    QList<QPair<QString, QString>> m_commands;
};

} // namespace narrator
