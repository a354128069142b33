#pragma once
// The narrator's sense of time. Its animation, the silent voice and the
// balloon all run on one clock: the steady clock in the program, a clock that
// a test moves by hand elsewhere, so that seconds of narration take no time.
#include <QObject>
#include <QTimer>

#include <vector>

namespace narrator {

class ClockTimer;

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since some fixed moment; never goes back.
    virtual qint64 now() const = 0;

    // The program's clock, which follows real time.
    static Clock& steady();

protected:
    friend class ClockTimer;
    // Calls timer.fire() once the clock reaches `dueAt` (replacing a call
    // asked for before); disarm takes the call back.
    virtual void arm(ClockTimer& timer, qint64 dueAt) = 0;
    virtual void disarm(ClockTimer& timer) = 0;
    static void fire(ClockTimer& timer);
};

// A timer on a Clock, used as a QTimer is.
class ClockTimer : public QObject {
    Q_OBJECT
public:
    explicit ClockTimer(Clock& clock, QObject* parent = nullptr);
    ~ClockTimer() override;

    void setInterval(int ms) { m_intervalMs = ms; }
    void setSingleShot(bool single) { m_singleShot = single; }
    void start();
    void start(int ms);
    void stop();
    bool isActive() const { return m_active; }
    qint64 dueAt() const { return m_dueAt; }

signals:
    void timeout();

private:
    friend class Clock;
    friend class SteadyClock;
    void fire();

    Clock& m_clock;
    QTimer m_realTimer; // what the steady clock arms
    int m_intervalMs = 0;
    bool m_singleShot = false;
    bool m_active = false;
    qint64 m_dueAt = 0;
};

// A clock that moves only when told to: timers due on the way fire in order,
// each at its own moment.
class ManualClock : public Clock {
public:
    qint64 now() const override { return m_now; }
    // Moves `ms` forward.
    void advance(qint64 ms);

protected:
    void arm(ClockTimer& timer, qint64 dueAt) override;
    void disarm(ClockTimer& timer) override;

private:
    qint64 m_now = 0;
    std::vector<ClockTimer*> m_armed;
};

} // namespace narrator
