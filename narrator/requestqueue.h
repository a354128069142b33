#pragma once
// The narrator's requests, performed one after another while the windows go on.
//
// A window asks for a gesture and then a phrase and returns at once; the
// character does them in that order. The performer (the character) is told
// when a request starts and reports when it is done; a request that can be
// done at once may report so from inside the start notification.
#include <QObject>
#include <QPoint>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

namespace narrator {

struct Request {
    enum class Kind { Show, Hide, MoveTo, Play, Speak };
    Kind kind = Kind::Show;
    QString text;  // gesture name or tagged phrase
    QPoint point;  // MoveTo target
    quint64 id = 0;
};

QString describe(const Request& request); // "Play Greet", "MoveTo 500 500", ...

class RequestQueue : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Returns the request's id; starts it at once when nothing is running.
    quint64 enqueue(Request request);
    // The performer finished the running request (id guards against a late
    // report for a request that clear() already dropped).
    void finish(quint64 id);
    // Drops the running request and everything waiting.
    void clear();
    // Keeps at most `keep` phrases waiting: the oldest waiting Speak goes,
    // with the gesture queued just before it. The running request is never
    // cut. Returns the ids dropped.
    std::vector<quint64> dropOldestWaitingPhrases(size_t keep);

    bool isIdle() const { return !m_current.has_value(); }
    const std::optional<Request>& current() const { return m_current; }
    size_t waiting() const { return m_waiting.size(); }
    // The request that starts next, or null.
    const Request* next() const { return m_waiting.empty() ? nullptr : &m_waiting.front(); }

signals:
    void started(const narrator::Request& request);
    void cleared(); // the running request, if any, must stop now

private:
    void pump();

    std::deque<Request> m_waiting;
    std::optional<Request> m_current;
    quint64 m_nextId = 1;
    bool m_pumping = false;
};

} // namespace narrator
