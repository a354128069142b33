#include "narrator/clock.h"

#include <QElapsedTimer>

#include <algorithm>
#include <climits>

namespace narrator {

class SteadyClock : public Clock {
public:
    SteadyClock() { m_elapsed.start(); }
    qint64 now() const override { return m_elapsed.elapsed(); }

protected:
    void arm(ClockTimer& timer, qint64 dueAt) override
    {
        timer.m_realTimer.start(int(std::clamp<qint64>(dueAt - now(), 0, INT_MAX)));
    }
    void disarm(ClockTimer& timer) override { timer.m_realTimer.stop(); }

private:
    QElapsedTimer m_elapsed;
};

Clock& Clock::steady()
{
    static SteadyClock clock;
    return clock;
}

void Clock::fire(ClockTimer& timer)
{
    timer.fire();
}

ClockTimer::ClockTimer(Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
{
    m_realTimer.setSingleShot(true);
    m_realTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_realTimer, &QTimer::timeout, this, &ClockTimer::fire);
}

ClockTimer::~ClockTimer()
{
    stop();
}

void ClockTimer::start()
{
    m_active = true;
    m_dueAt = m_clock.now() + std::max(0, m_intervalMs);
    m_clock.arm(*this, m_dueAt);
}

void ClockTimer::start(int ms)
{
    m_intervalMs = ms;
    start();
}

void ClockTimer::stop()
{
    if (!m_active)
        return;
    m_active = false;
    m_clock.disarm(*this);
}

void ClockTimer::fire()
{
    if (!m_active)
        return;
    if (m_singleShot) {
        m_active = false;
    } else {
        // The next one is due an interval after this one was, so that a late
        // tick does not push every later one back.
        m_dueAt = std::max(m_dueAt + std::max(1, m_intervalMs), m_clock.now());
        m_clock.arm(*this, m_dueAt);
    }
    emit timeout();
}

void ManualClock::advance(qint64 ms)
{
    const qint64 until = m_now + std::max<qint64>(0, ms);
    for (;;) {
        // The earliest timer due by then; among equals, the one armed first.
        auto next = std::min_element(m_armed.begin(), m_armed.end(),
                                     [](const ClockTimer* a, const ClockTimer* b) { return a->dueAt() < b->dueAt(); });
        if (next == m_armed.end() || (*next)->dueAt() > until)
            break;
        ClockTimer* timer = *next;
        m_now = std::max(m_now, timer->dueAt());
        m_armed.erase(next);
        fire(*timer); // may arm timers again, or stop others
    }
    m_now = until;
}

void ManualClock::arm(ClockTimer& timer, qint64 dueAt)
{
    Q_UNUSED(dueAt); // the timer keeps it
    std::erase(m_armed, &timer);
    m_armed.push_back(&timer);
}

void ManualClock::disarm(ClockTimer& timer)
{
    std::erase(m_armed, &timer);
}

} // namespace narrator
