#pragma once
// What speaking practice needs of a lesson window: the phrase on show, the
// narrator, and the lesson's own Repeat and Next. The lesson windows provide
// it; practice never reaches into their controls.
#include <QString>
#include <optional>

class AgentCharacter;
class QWidget;

namespace practice {

struct PhraseOnShow {
    int lesson = 0;
    QString french; // as shown
    QString spoken; // as the voice is given it
    QString speed;  // the speech tag's speed the lesson says it at ("" = the narrator's own)
    QString pitch;
    QString course; // the French as the course file has it, its no-break spaces kept
};

class PracticeLesson {
public:
    virtual QWidget* lessonWindow() = 0;
    virtual AgentCharacter* lessonNarrator() const = 0; // null when the narrator did not load
    virtual std::optional<PhraseOnShow> phraseOnShow() const = 0;
    // The lesson's Repeat (its first phrase when none is on show).
    virtual void repeatPhrase() = 0;
    // The lesson's Next; false, without moving, on the lesson's last phrase.
    virtual bool nextPhrase() = 0;

protected:
    ~PracticeLesson() = default;
};

} // namespace practice
