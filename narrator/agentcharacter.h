#pragma once
// A narrator character as the windows drive it: gestures, speech, its menu
// and its balloon. GenieCharacter is the real one; tests use a recording one.
#include <QObject>
#include <QString>

namespace narrator {

// The narrator every window loads, and its file in the program folder.
inline const QString kCharacterName = QStringLiteral("Genie");
inline const QString kCharacterFile = QStringLiteral("Genie.acs");
// The speech mode and language the windows ask for: the French voice.
inline const QString kFrenchVoiceMode = QStringLiteral("{0879A4E0-A92C-11d1-B17B-0020AFED142E}");
inline constexpr int kFrenchLanguageId = 1036;

} // namespace narrator

class AgentCharacter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Each returns false when the request cannot be taken (unknown gesture,
    // character not ready); the windows pass over such failures.
    virtual bool Show() = 0;
    virtual bool Hide() = 0;
    virtual bool MoveTo(int x, int y) = 0; // top-left corner, screen pixels; animated
    virtual bool Play(const QString& gesture) = 0;
    virtual bool Speak(const QString& taggedText) = 0;
    // Says the phrase with the whole of it in the balloon from the start and
    // each word marked while it is said, for a learner following word by
    // word. A character without such a balloon says it as Speak does.
    virtual bool SpeakWordByWord(const QString& taggedText) { return Speak(taggedText); }
    // Whether a phrase is being said or waits its turn.
    virtual bool isSaying() const { return false; }
    virtual bool Listen(bool on) = 0; // accepted; there is no speech input

    // Any mode or language selects the French voice; other values are kept but
    // change nothing (the learner sees no error).
    virtual void setTTSModeID(const QString& modeId) = 0;
    virtual QString TTSModeID() const = 0;
    virtual void setLanguageID(int languageId) = 0;
    virtual int LanguageID() const = 0;

    // The character's right-click menu. Choosing an entry emits commandChosen
    // with its name; the Agent passes it on as Agent::Command.
    virtual void CommandsRemoveAll() = 0;
    virtual bool CommandsAdd(const QString& name, const QString& caption, const QString& voice) = 0;

    // Balloon: style word (see balloonstyle.h) and font.
    virtual quint32 balloonStyle() const = 0;
    virtual void setBalloonStyle(quint32 style) = 0;
    virtual void setBalloonFontSize(int points) = 0;
    virtual void setBalloonFontName(const QString& family) = 0;
    virtual void setBalloonFontCharSet(int charSet) = 0;

    // Drops every waiting request and ends the running one (a window unloads).
    virtual void stop() = 0;

signals:
    void commandChosen(const QString& name);
    // The voice of one phrase has ended, `lengthMs` after it began (heard or,
    // without a sound device, on the silent clock). A phrase that stop()
    // drops sends nothing.
    void phraseSaid(qint64 lengthMs);
    // Nothing is being said and nothing waits to be: the last phrase ended or
    // stop() dropped what there was.
    void quiet();
};
