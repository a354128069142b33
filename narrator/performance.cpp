#include "narrator/performance.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace narrator {

namespace {
constexpr double kMovePixelsPerMs = 0.9;
}

Performance::Performance(const CharacterManifest& manifest, const RequestQueue& queue, Stage& stage)
    : m_manifest(manifest), m_queue(queue), m_stage(stage)
{
}

qint64 Performance::moveDurationMs(QPoint from, QPoint to)
{
    const double distance = std::hypot(to.x() - from.x(), to.y() - from.y());
    return std::clamp<qint64>(qint64(distance / kMovePixelsPerMs), 150, 1200);
}

void Performance::startGesture(quint64 id, const QString& name)
{
    m_gesture = name;
    m_gestureStart = m_stage.now();
    m_gestureRequestId = id;
    const Gesture& g = m_manifest.gestures.at(m_gesture);
    m_gestureLeadInMs = g.keys.size() > 1 ? std::min(kGestureLeadInMs, g.keys[1].timeMs) : 0;
}

void Performance::startMove(quint64 id, QPoint from, QPoint to)
{
    m_moveFrom = from;
    m_moveTo = to;
    m_moveStart = m_stage.now();
    m_moveDuration = moveDurationMs(from, to);
    m_moving = true;
    m_moveRequestId = id;
}

void Performance::setSpeaking(bool speaking)
{
    m_speaking = speaking;
}

void Performance::speechEnded(quint64 id)
{
    if (!m_gesture.isEmpty())
        m_heldSpeakId = id;
    else
        m_stage.finish(id);
}

void Performance::blink()
{
    m_blinkUntil = m_stage.now() + kBlinkMs;
}

void Performance::reset()
{
    m_speaking = false;
    m_gesture.clear();
    m_gestureRequestId = 0;
    m_heldSpeakId = 0;
    m_moving = false;
}

bool Performance::speechWaitsForGesture() const
{
    const Request* next = m_queue.next();
    return next && next->kind == Request::Kind::Speak;
}

Look Performance::look() const
{
    const qint64 now = m_stage.now();
    Look look;
    if (!m_gesture.isEmpty()) {
        const Gesture& g = m_manifest.gestures.at(m_gesture);
        look.pose = poseAt(g, int(now - m_gestureStart));
        if (!look.pose.eyes.isEmpty())
            look.eyes = look.pose.eyes;
        if (!look.pose.mouth.isEmpty())
            look.mouth = look.pose.mouth;
    }
    if (now < m_blinkUntil && (look.eyes == QLatin1String("open") || look.eyes.startsWith(QLatin1String("up"))
                               || look.eyes == QLatin1String("left") || look.eyes == QLatin1String("right")))
        look.eyes = QStringLiteral("closed");
    // While speaking the mouth follows the voice, whatever the gesture shows.
    if (m_speaking)
        look.mouth = m_stage.voiceMouth();
    return look;
}

bool Performance::step()
{
    const qint64 now = m_stage.now();
    bool busy = false;

    if (m_moving) {
        const double f = std::min(1.0, double(now - m_moveStart) / double(m_moveDuration));
        const double eased = f * f * (3 - 2 * f);
        m_stage.place(m_moveFrom + (m_moveTo - m_moveFrom) * eased);
        if (f >= 1.0) {
            m_moving = false;
            m_stage.finish(std::exchange(m_moveRequestId, 0));
        } else {
            busy = true;
        }
    }

    if (!m_gesture.isEmpty()) {
        const int duration = m_manifest.gestures.at(m_gesture).durationMs();
        const qint64 elapsed = now - m_gestureStart;
        if (m_gestureRequestId && elapsed >= m_gestureLeadInMs && elapsed < duration && speechWaitsForGesture())
            m_stage.finish(std::exchange(m_gestureRequestId, 0)); // the phrase starts; the gesture goes on
        if (!m_gesture.isEmpty() && now - m_gestureStart >= duration) {
            m_gesture.clear();
            // Back at rest before whatever comes next starts.
            m_stage.draw(look());
            if (m_gestureRequestId)
                m_stage.finish(std::exchange(m_gestureRequestId, 0));
            else if (m_heldSpeakId)
                m_stage.finish(std::exchange(m_heldSpeakId, 0));
            busy = busy || !m_gesture.isEmpty() || m_moving;
        } else {
            busy = true;
        }
    }

    if (m_speaking || now < m_blinkUntil)
        busy = true;
    m_stage.draw(look());
    return busy || isActive();
}

} // namespace narrator
