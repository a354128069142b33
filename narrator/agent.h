#pragma once
// The narrator as the windows see it: the `Agent1` control on a window, which
// loads the character "Genie" and hands out the character (`Narrator`) that
// plays gestures and speaks. Every call returns at once; the character works
// through its requests in order while the window goes on.
//
// Tests replace the real character with a recording one through
// Agent::setCharacterFactory (see tests/support/recordingcharacter.h), so window tests need
// neither espeak nor a display.
#include "narrator/agentcharacter.h"

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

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
