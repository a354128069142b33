#pragma once
// The character's timing, without a window: when each request is done, where
// a move has got to, and how the character looks at each moment. The
// character on screen is its stage (time, drawing, placing, the voice's
// mouth); tests are a stage with a clock of their own.
#include "narrator/charactermanifest.h"
#include "narrator/requestqueue.h"

#include <QPoint>
#include <QString>

namespace narrator {

class Stage {
public:
    virtual qint64 now() const = 0;             // milliseconds, never falling
    virtual void finish(quint64 requestId) = 0; // the request is done
    virtual void draw(const Look& look) = 0;
    virtual void place(QPoint topLeft) = 0;     // a move under way
    virtual QString voiceMouth() const = 0;     // the mouth the voice has now, while speaking

protected:
    ~Stage() = default;
};

class Performance {
public:
    Performance(const CharacterManifest& manifest, const RequestQueue& queue, Stage& stage);

    void startGesture(quint64 id, const QString& name);
    void startMove(quint64 id, QPoint from, QPoint to);
    void setSpeaking(bool speaking);
    // The voice of request `id` has ended: the request is done now, or with
    // the gesture it was said with, so that what comes next never cuts the
    // gesture short.
    void speechEnded(quint64 id);
    void blink();
    // Everything stops at once (the queue was cleared).
    void reset();

    // Advances to the stage's time: draws, places, finishes what is due.
    // Returns whether more frames are needed (something moves or speaks).
    bool step();
    Look look() const;

    bool isActive() const { return m_speaking || m_moving || !m_gesture.isEmpty(); }
    bool isSpeaking() const { return m_speaking; }

    static qint64 moveDurationMs(QPoint from, QPoint to);
    static constexpr int kBlinkMs = 140;
    // A phrase that follows a gesture starts this soon after it (or at the
    // gesture's first key, if that comes sooner) and is spoken while the
    // gesture goes on: waiting for the whole gesture (1.3-2.2 s) kept the
    // learner waiting for the voice after every click.
    static constexpr int kGestureLeadInMs = 120;

private:
    bool speechWaitsForGesture() const;

    const CharacterManifest& m_manifest;
    const RequestQueue& m_queue;
    Stage& m_stage;

    QString m_gesture;
    qint64 m_gestureStart = 0;
    int m_gestureLeadInMs = 0;
    quint64 m_gestureRequestId = 0; // the Play request, until it lets the phrase after it start
    quint64 m_heldSpeakId = 0;      // a phrase said, waiting for its gesture to end
    quint64 m_moveRequestId = 0;
    QPoint m_moveFrom, m_moveTo;
    qint64 m_moveStart = 0, m_moveDuration = 0;
    bool m_moving = false;
    bool m_speaking = false;
    qint64 m_blinkUntil = -1;
};

} // namespace narrator
