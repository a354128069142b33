#include "narrator/requestqueue.h"

#include <algorithm>

namespace narrator {

QString describe(const Request& request)
{
    switch (request.kind) {
    case Request::Kind::Show: return QStringLiteral("Show");
    case Request::Kind::Hide: return QStringLiteral("Hide");
    case Request::Kind::MoveTo:
        return QStringLiteral("MoveTo %1 %2").arg(request.point.x()).arg(request.point.y());
    case Request::Kind::Play: return QStringLiteral("Play ") + request.text;
    case Request::Kind::Speak: return QStringLiteral("Speak ") + request.text;
    }
    return {};
}

quint64 RequestQueue::enqueue(Request request)
{
    request.id = m_nextId++;
    m_waiting.push_back(request);
    pump();
    return request.id;
}

void RequestQueue::finish(quint64 id)
{
    if (!m_current || m_current->id != id)
        return;
    m_current.reset();
    pump();
}

void RequestQueue::clear()
{
    const bool wasRunning = m_current.has_value();
    m_waiting.clear();
    m_current.reset();
    if (wasRunning)
        emit cleared();
}

std::vector<quint64> RequestQueue::dropOldestWaitingPhrases(size_t keep)
{
    std::vector<quint64> dropped;
    auto isSpeak = [](const Request& r) { return r.kind == Request::Kind::Speak; };
    while (size_t(std::count_if(m_waiting.begin(), m_waiting.end(), isSpeak)) > keep) {
        auto speak = std::find_if(m_waiting.begin(), m_waiting.end(), isSpeak);
        if (speak != m_waiting.begin() && std::prev(speak)->kind == Request::Kind::Play) {
            dropped.push_back(std::prev(speak)->id);
            speak = m_waiting.erase(std::prev(speak));
        }
        dropped.push_back(speak->id);
        m_waiting.erase(speak);
    }
    return dropped;
}

void RequestQueue::pump()
{
    // A performer that finishes inside started() would otherwise recurse once
    // per queued request; the loop below takes over instead.
    if (m_pumping)
        return;
    m_pumping = true;
    while (!m_current && !m_waiting.empty()) {
        m_current = m_waiting.front();
        m_waiting.pop_front();
        const Request running = *m_current;
        emit started(running);
    }
    m_pumping = false;
}

} // namespace narrator
