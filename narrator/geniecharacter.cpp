/*
 * Makes one narrator out of a request queue, a Performance that animates, a speech player and
 * worker, and two top-level windows. The public calls only enqueue Requests; the queue's started
 * signal reaches onStarted, which either completes a request at once or hands it to the
 * performance, and the performance reports back through the Stage methods (finish, draw, place).
 * Frames run on a repeating timer only while the performance says it is busy, while blinking and
 * hiding the balloon use single-shot timers, all on the one clock given at construction. Phrases
 * stay in m_phrases by request id until the player finishes them or the queue is cleared, and load
 * shares one instance per file.
 */
#include "narrator/geniecharacter.h"

#include "narrator/balloonstyle.h"
#include "narrator/balloonwindow.h"
#include "narrator/characterwindow.h"
#include "narrator/narratorsettings.h"
#include "narrator/speechrate.h"
#include "narrator/speechworker.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <utility>

namespace narrator {
namespace {

constexpr int kFrameMs = 16;           // 60 frames a second while anything moves
constexpr int kBalloonLingerMs = 1500; // the balloon stays a moment after the voice

std::map<QString, std::weak_ptr<AgentCharacter>>& loaded()
{
    // Holds weak pointers, so the registry never keeps a character alive; an expired entry is
    // simply replaced by the next load.
    static std::map<QString, std::weak_ptr<AgentCharacter>> characters;
    return characters;
}

} // namespace

std::shared_ptr<AgentCharacter> GenieCharacter::load(const QString& path, QString* error, Clock& clock)
{
    // Keyed by absolute path, so a relative and an absolute spelling of the same file share one
    // character.
    const QString key = QFileInfo(path).absoluteFilePath();
    // operator[] inserts an empty weak pointer for a new key, and lock() then gives null.
    if (auto existing = loaded()[key].lock())
        return existing;
    auto renderer = GenieRenderer::load(path, error);
    if (!renderer)
        return nullptr;
    // The last window to let go of the narrator may do so from inside one of
    // the narrator's own signals (a menu command that closes the window), so
    // the character hides at once and is deleted once that call has returned.
    std::shared_ptr<AgentCharacter> character(new GenieCharacter(std::move(renderer), clock), [](AgentCharacter* c) {
        // stop clears the queue, which halts the player and cancels every stream before the
        // windows hide; deleteLater runs the destructor from the event loop.
        auto* genie = static_cast<GenieCharacter*>(c);
        genie->stop();
        genie->m_window->hide();
        genie->m_balloon->hide();
        genie->deleteLater();
    });
    loaded()[key] = character;
    return character;
}

GenieCharacter::GenieCharacter(std::unique_ptr<GenieRenderer> renderer, Clock& clock, QObject* parent)
    : AgentCharacter(parent)
    , m_clock(clock)
    , m_renderer(std::move(renderer))
    , m_player(clock)
    , m_frameTimer(clock)
    , m_blinkTimer(clock)
    , m_balloonHideTimer(clock)
    , m_performance(m_renderer->manifest(), m_queue, *this)
    , m_balloonStyle(kDefaultBalloonStyle)
    , m_balloonFont(QStringLiteral("Liberation Sans"), 12)
{
    // The worker is parented to this but also deleted explicitly in the destructor; the two
    // windows have no parent and are deleted there as well.
    m_worker = new SpeechWorker(this);
    m_window = new CharacterWindow;
    m_balloon = new BalloonWindow;
    m_frameTimer.setInterval(kFrameMs);
    connect(&m_frameTimer, &ClockTimer::timeout, this, &GenieCharacter::tick);
    m_blinkTimer.setSingleShot(true);
    // Reschedules itself on every timeout, visible or not, so the cycle only ends when Hide stops
    // the timer.
    connect(&m_blinkTimer, &ClockTimer::timeout, this, [this] {
        if (m_window && m_window->isVisible()) {
            m_performance.blink();
            ensureAnimating();
        }
        scheduleBlink();
    });
    m_balloonHideTimer.setSingleShot(true);
    connect(&m_balloonHideTimer, &ClockTimer::timeout, this, [this] {
        if (m_balloon)
            m_balloon->hide();
    });

    connect(&m_queue, &RequestQueue::started, this, &GenieCharacter::onStarted);
    // Cancels every stream so the speech thread stops making phrases nobody will hear, and emits
    // quiet only when something was being said.
    connect(&m_queue, &RequestQueue::cleared, this, [this] {
        m_player.stop();
        m_performance.reset();
        const bool wasSaying = !m_phrases.empty();
        for (auto& [id, phrase] : m_phrases)
            phrase.stream->cancel();
        m_phrases.clear();
        m_speakingId = 0;
        if (m_balloon)
            m_balloon->hide();
        ensureAnimating(); // one more frame back to rest
        if (wasSaying)
            emit quiet();
    });
    connect(&m_player, &SpeechPlayer::finished, this, [this] {
        // Read before the phrase and the speaking id are cleared below, because phraseSaid and
        // speechEnded need them.
        const quint64 spokenId = m_speakingId;
        const qint64 lengthMs = m_timeline.durationMs();
        m_performance.setSpeaking(false);
        m_phrases.erase(m_speakingId);
        m_speakingId = 0;
        if (m_balloon) {
            // A word-by-word balloon gets markWord(-1); any other gets the whole of
            // m_speakingShown.
            if (m_speakingWordByWord)
                m_balloon->markWord(-1);
            else
                m_balloon->setShownText(m_speakingShown);
            if (m_balloonStyle & BalloonFlag::AutoHide)
                m_balloonHideTimer.start(kBalloonLingerMs);
        }
        m_performance.speechEnded(spokenId);
        emit phraseSaid(lengthMs);
        if (m_phrases.empty())
            emit quiet();
    });
    connect(m_window, &CharacterWindow::commandChosen, this, &AgentCharacter::commandChosen);
    connect(m_window, &CharacterWindow::dragged, this, [this] {
        if (m_balloon && m_balloon->isVisible())
            m_balloon->placeBeside(m_window->frameGeometry());
    });

    // m_everDrawn is still false, so this draws the default Look and the window has a picture
    // before it is first shown.
    drawFrame(Look{});
}

GenieCharacter::~GenieCharacter()
{
    // Clearing first emits cleared, whose handler stops the player, cancels the streams and
    // touches m_balloon, so it must run before the windows are deleted.
    m_queue.clear();
    delete m_worker; // waits for the speech thread, so nothing calls back into a half-gone character
    m_worker = nullptr;
    delete m_window;
    delete m_balloon;
}

bool GenieCharacter::isMakingSpeech() const
{
    return std::any_of(m_phrases.begin(), m_phrases.end(), [](const auto& p) { return !p.second.made; });
}

bool GenieCharacter::Show()
{
    // Show, Hide and MoveTo only queue a request, so they always return true.
    m_queue.enqueue({Request::Kind::Show, {}, {}, 0});
    return true;
}

bool GenieCharacter::Hide()
{
    m_queue.enqueue({Request::Kind::Hide, {}, {}, 0});
    return true;
}

bool GenieCharacter::MoveTo(int x, int y)
{
    m_queue.enqueue({Request::Kind::MoveTo, {}, QPoint(x, y), 0});
    return true;
}

bool GenieCharacter::Play(const QString& gesture)
{
    // An unknown gesture is refused without queuing anything.
    if (!m_renderer->hasGesture(gesture))
        return false;
    m_queue.enqueue({Request::Kind::Play, gesture, {}, 0});
    return true;
}

bool GenieCharacter::Listen(bool)
{
    // Does nothing and reports success.
    return true;
}

void GenieCharacter::setTTSModeID(const QString& modeId)
{
    m_modeId = modeId;
}

void GenieCharacter::setLanguageID(int languageId)
{
    m_languageId = languageId;
}

void GenieCharacter::CommandsRemoveAll()
{
    m_commands.clear();
    m_window->setCommands(m_commands);
}

bool GenieCharacter::CommandsAdd(const QString& name, const QString& caption, const QString&)
{
    if (name.isEmpty())
        return false;
    // Empty names and duplicates are refused; the menu is rebuilt after each accepted command.
    for (const auto& c : m_commands)
        if (c.first == name)
            return false;
    m_commands.append({name, caption.isEmpty() ? name : caption});
    m_window->setCommands(m_commands);
    return true;
}

void GenieCharacter::setBalloonStyle(quint32 style)
{
    m_balloonStyle = style;
}

void GenieCharacter::setBalloonFontSize(int points)
{
    // A size outside 1..72, such as 0 or 100, keeps the current size.
    if (points > 0 && points <= 72)
        m_balloonFont.setPointSize(points);
}

void GenieCharacter::setBalloonFontName(const QString& family)
{
    if (!family.isEmpty())
        m_balloonFont.setFamily(family);
}

void GenieCharacter::setBalloonFontCharSet(int charSet)
{
    // Qt text is Unicode and picks a font that has the script, so the character
    // set chooses nothing; it is kept for whoever reads it back.
    m_balloonCharSet = charSet;
}

void GenieCharacter::stop()
{
    m_queue.clear();
}

void GenieCharacter::onStarted(const Request& request)
{
    emit requestStarted(describe(request));
    switch (request.kind) {
    case Request::Kind::Show:
        m_window->show();
        m_window->raise();
        scheduleBlink();
        finishCurrent();
        break;
    case Request::Kind::Hide:
        m_window->hide();
        m_balloon->hide();
        m_blinkTimer.stop();
        finishCurrent();
        break;
    case Request::Kind::MoveTo: {
        const QPoint from = m_window->pos();
        const double distance = std::hypot(request.point.x() - from.x(), request.point.y() - from.y());
        // The points are integers, so a distance under 1 means the same point: (0,0) to (3,4) is 5
        // and is animated, while a hidden window always jumps.
        if (!m_window->isVisible() || distance < 1) {
            m_window->move(request.point);
            finishCurrent();
            break;
        }
        m_performance.startMove(request.id, from, request.point);
        ensureAnimating();
        break;
    }
    case Request::Kind::Play:
        m_performance.startGesture(request.id, request.text);
        ensureAnimating();
        break;
    case Request::Kind::Speak: {
        auto it = m_phrases.find(request.id);
        // A phrase with no audio yet is not started here.
        if (it != m_phrases.end() && (it->second.hasAudio || it->second.made))
            startSpeaking(request.id);
        // else: the speech thread's first samples start it
        break;
    }
    }
}

void GenieCharacter::finishCurrent()
{
    if (m_queue.current())
        finishRequest(m_queue.current()->id);
}

void GenieCharacter::finishRequest(quint64 id)
{
    // A gesture and the phrase after it overlap, so the one that reports may
    // no longer be the one running.
    if (!m_queue.current() || m_queue.current()->id != id)
        return;
    // Copied so that the description and id no longer depend on the queue once finish has run.
    const Request done = *m_queue.current();
    emit requestFinished(describe(done));
    m_queue.finish(done.id);
    if (m_queue.isIdle())
        emit idle();
}

void GenieCharacter::ensureAnimating()
{
    // The guard keeps a running timer from being restarted; the immediate tick draws now instead
    // of one frame interval later.
    if (!m_frameTimer.isActive()) {
        m_frameTimer.start();
        tick();
    }
}

void GenieCharacter::scheduleBlink()
{
    // bounded(4000) gives 0..3999, so the next blink comes 2500 to 6499 ms from now.
    m_blinkTimer.start(2500 + int(QRandomGenerator::global()->bounded(4000)));
}

void GenieCharacter::place(QPoint topLeft)
{
    m_window->move(topLeft);
    if (m_balloon->isVisible())
        m_balloon->placeBeside(m_window->frameGeometry());
}

void GenieCharacter::tick()
{
    ++m_ticks;
    const bool busy = m_performance.step();
    // The balloon's words are brought up to date on every frame while the character speaks.
    if (m_performance.isSpeaking() && m_balloon->isVisible())
        showWordsNow();
    // Nothing moving: no timer at all, so an idle narrator costs nothing.
    if (!busy)
        m_frameTimer.stop();
}

void GenieCharacter::drawFrame(const Look& look)
{
    // An unchanged look is not drawn again, except for the first draw, which m_everDrawn forces.
    if (m_everDrawn && look == m_drawn)
        return;
    m_drawn = look;
    m_everDrawn = true;
    ++m_framesDrawn;
    const qreal dpr = m_window->devicePixelRatioF();
    m_window->setFrame(m_renderer->render(look, kScale, dpr));
}

} // namespace narrator
