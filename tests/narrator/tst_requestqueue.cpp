/*
 * Drives RequestQueue directly, with no character attached. The test plays the performer: started
 * reports each request as it begins, and the test calls finish with the current id so that the
 * next request starts. Only one request runs at a time, in arrival order. Enqueueing on an idle
 * queue starts the request at once. The tests cover ordering, finishing from inside the started
 * handler, clear with its cleared signal, stale ids after a clear, and trimming waiting phrases.
 */
#include "narrator/requestqueue.h"

#include <QTest>

using narrator::Request;
using narrator::RequestQueue;

namespace {

// Builds a Play request with the point empty and the last field 0; speak below differs only in
// kind.
Request play(const QString& name)
{
    return {Request::Kind::Play, name, {}, 0};
}

Request speak(const QString& text)
{
    return {Request::Kind::Speak, text, {}, 0};
}

} // namespace

class TestRequestQueue : public QObject {
    Q_OBJECT
private slots:
    void runsRequestsOneAtATimeInOrder();
    void instantRequestsDrainWithoutRecursion();
    void clearDropsWaitingAndRunning();
    void lateFinishOfDroppedRequestIsIgnored();
    void aBurstOfPhrasesKeepsTheRunningAndTheNewest();
};

// Trace: Greet starts at once and MoveTo waits. Each pass adds Explain plus a word, then keeps
// only the two newest waiting phrases. Passes three to five drop un, deux and trois, each with the
// Explain just before it.
void TestRequestQueue::aBurstOfPhrasesKeepsTheRunningAndTheNewest()
{
    RequestQueue queue;
    QStringList started;
    connect(&queue, &RequestQueue::started, this, [&](const Request& r) { started << describe(r); });
    queue.enqueue(play(QStringLiteral("Greet")));
    queue.enqueue({Request::Kind::MoveTo, {}, {1, 2}, 0});
    std::vector<quint64> dropped;
    for (const char* word : {"un", "deux", "trois", "quatre", "cinq"}) {
        queue.enqueue(play(QStringLiteral("Explain")));
        queue.enqueue(speak(QString::fromLatin1(word)));
        // dropOldestWaitingPhrases returns the ids it removed, phrase and gesture alike, so the
        // caller can account for them.
        for (quint64 id : queue.dropOldestWaitingPhrases(2))
            dropped.push_back(id);
    }
    // The running Greet and the waiting MoveTo are never dropped, because neither is a waiting
    // phrase.
    QCOMPARE(dropped.size(), size_t(6)); // three phrases, each with its gesture
    // What runs stays; what is not a phrase stays; the two newest phrases follow.
    while (!queue.isIdle())
        queue.finish(queue.current()->id);
    QCOMPARE(started, QStringList({"Play Greet", "MoveTo 1 2", "Play Explain", "Speak quatre", "Play Explain",
                                   "Speak cinq"}));
}

void TestRequestQueue::runsRequestsOneAtATimeInOrder()
{
    RequestQueue queue;
    QStringList started;
    connect(&queue, &RequestQueue::started, this, [&](const Request& r) { started << describe(r); });
    // enqueue returns the request's id; the queue is idle here, so Greet starts during this call.
    const quint64 first = queue.enqueue(play(QStringLiteral("Greet")));
    queue.enqueue(speak(QStringLiteral("Bonjour")));
    queue.enqueue({Request::Kind::MoveTo, {}, {500, 500}, 0});
    QCOMPARE(started, QStringList{"Play Greet"}); // the phrase waits for the gesture
    queue.finish(first);
    QCOMPARE(started, QStringList({"Play Greet", "Speak Bonjour"}));
    // Finishing Speak starts MoveTo at once, so the next line finishes MoveTo.
    queue.finish(queue.current()->id);
    queue.finish(queue.current()->id);
    QCOMPARE(started, QStringList({"Play Greet", "Speak Bonjour", "MoveTo 500 500"}));
    QVERIFY(queue.isIdle());
}

void TestRequestQueue::instantRequestsDrainWithoutRecursion()
{
    RequestQueue queue;
    QStringList started;
    int depth = 0, maxDepth = 0;
    // The handler finishes each request synchronously. A maxDepth of 1 over 1000 requests shows
    // the queue starts the next request after returning, not inside finish, where the depth would
    // climb to 1000.
    connect(&queue, &RequestQueue::started, this, [&](const Request& r) {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        started << describe(r);
        queue.finish(r.id); // Show and Hide are done at once
        --depth;
    });
    for (int i = 0; i < 1000; ++i)
        queue.enqueue({Request::Kind::Show, {}, {}, 0});
    QCOMPARE(started.size(), 1000);
    QCOMPARE(maxDepth, 1);
    QVERIFY(queue.isIdle());
}

void TestRequestQueue::clearDropsWaitingAndRunning()
{
    RequestQueue queue;
    QStringList started;
    int cleared = 0;
    connect(&queue, &RequestQueue::started, this, [&](const Request& r) { started << describe(r); });
    connect(&queue, &RequestQueue::cleared, this, [&] { ++cleared; });
    queue.enqueue(speak(QStringLiteral("un")));
    queue.enqueue(speak(QStringLiteral("deux")));
    // clear drops both the running "un" and the waiting "deux" and emits cleared once; "deux"
    // never starts.
    queue.clear();
    QCOMPARE(cleared, 1);
    QVERIFY(queue.isIdle());
    QCOMPARE(queue.waiting(), size_t(0));
    // After a clear the queue is idle again, so "trois" starts immediately on enqueue.
    queue.enqueue(speak(QStringLiteral("trois")));
    QCOMPARE(started, QStringList({"Speak un", "Speak trois"}));
}

void TestRequestQueue::lateFinishOfDroppedRequestIsIgnored()
{
    RequestQueue queue;
    const quint64 dropped = queue.enqueue(speak(QStringLiteral("un")));
    queue.clear();
    const quint64 running = queue.enqueue(speak(QStringLiteral("deux")));
    queue.enqueue(speak(QStringLiteral("trois")));
    // The id from before the clear is not reused, so finish with it matches nothing: "deux" keeps
    // running and "trois" keeps waiting.
    queue.finish(dropped); // e.g. the old phrase's timer fires after the window left
    QCOMPARE(queue.current()->id, running);
}

QTEST_GUILESS_MAIN(TestRequestQueue)
#include "tst_requestqueue.moc"
