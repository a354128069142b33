#include "narrator/agent.h"

#include "app/programfolder.h"
#include "narrator/geniecharacter.h"
#include "narrator/narratorsettings.h"
#include "narrator/propertysheet.h"

#include <QDir>
#include <QFileInfo>

namespace {

Agent::CharacterFactory& factory()
{
    static Agent::CharacterFactory f;
    return f;
}

Agent::PropertySheetHandler& propertySheetHandler()
{
    static Agent::PropertySheetHandler h;
    return h;
}

} // namespace

Agent::Agent(QObject* parent)
    : QObject(parent)
{
    // The learner's settings are global; every window re-applies its own
    // balloon set-up after a change, so each control announces it.
    connect(&narrator::NarratorSettings::instance(), &narrator::NarratorSettings::changed, this,
            &Agent::AgentPropertyChange);
}

Agent::~Agent() = default;

QString Agent::resolveCharacterFile(const QString& file)
{
    if (file.isEmpty())
        return {};
    if (QDir::isAbsolutePath(file))
        return QDir::cleanPath(file);
    return QDir::cleanPath(inProgramFolder(file));
}

bool Agent::CharactersLoad(const QString& name, const QString& file)
{
    if (name.isEmpty())
        return false;
    const QString path = resolveCharacterFile(file);
    std::shared_ptr<AgentCharacter> character =
        factory() ? factory()(name, path) : narrator::GenieCharacter::load(path);
    if (!character)
        return false;
    CharactersUnload(name);
    connect(character.get(), &AgentCharacter::commandChosen, this, &Agent::Command);
    m_characters[name.toLower()] = std::move(character);
    return true;
}

AgentCharacter* Agent::Characters(const QString& name) const
{
    auto it = m_characters.find(name.toLower());
    return it == m_characters.end() ? nullptr : it->second.get();
}

void Agent::CharactersUnload(const QString& name)
{
    auto it = m_characters.find(name.toLower());
    if (it == m_characters.end())
        return;
    disconnect(it->second.get(), nullptr, this, nullptr);
    m_characters.erase(it);
}

void Agent::setPropertySheetVisible(bool visible)
{
    if (propertySheetHandler())
        propertySheetHandler()(visible);
    else
        narrator::PropertySheet::setSheetVisible(visible);
}

void Agent::setCharacterFactory(CharacterFactory f)
{
    factory() = std::move(f);
}

void Agent::setPropertySheetHandler(PropertySheetHandler handler)
{
    propertySheetHandler() = std::move(handler);
}
