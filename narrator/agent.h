#pragma once
// The narrator as the windows see it: the `Agent1` control on a window, which
// loads the character "Genie" and hands out the character (`Narrator`) that
// plays gestures and speaks. Every call returns at once; the character works
// through its requests in order while the window goes on.
//
// Tests replace the real character with a recording one through
// Agent::setCharacterFactory (see recordingcharacter.h), so window tests need
// neither espeak nor a display.
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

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
};

class Agent : public QObject {
    Q_OBJECT
public:
    explicit Agent(QObject* parent = nullptr);
    ~Agent() override;

    // `file` may be a bare name ("Genie.acs"), which is looked up in the
    // program folder. False when the file is missing or malformed; the
    // character is then not loaded and Characters(name) stays nullptr.
    bool CharactersLoad(const QString& name, const QString& file);
    AgentCharacter* Characters(const QString& name) const; // nullptr if not loaded
    void CharactersUnload(const QString& name);

    // Opens (or closes) the learner's narrator settings.
    void setPropertySheetVisible(bool visible);

    // Makes the characters. The default makes the real animated character
    // (one per character file, shared by every window that loads it, as there
    // is one narrator on screen). Pass an empty function to restore it.
    using CharacterFactory =
        std::function<std::shared_ptr<AgentCharacter>(const QString& name, const QString& path)>;
    static void setCharacterFactory(CharacterFactory factory);
    // Replaces the property sheet (tests); an empty function restores it.
    using PropertySheetHandler = std::function<void(bool visible)>;
    static void setPropertySheetHandler(PropertySheetHandler handler);

    static QString resolveCharacterFile(const QString& file);

signals:
    void Command(const QString& name);
    void AgentPropertyChange();

private:
    std::map<QString, std::shared_ptr<AgentCharacter>> m_characters;
};
