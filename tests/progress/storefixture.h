#pragma once
// What the progress file's tests share: a store filled with a little of
// everything, and the files' bytes.
#include "progress/progressstore.h"

#include <QFile>
#include <QtTest>

namespace storefixture {

using progress::PhraseKey;
using progress::ProgressStore;

inline constexpr std::int64_t kBase = 1'700'000'000;

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline progress::ReviewEntry reviewOf(const PhraseKey& key, std::int64_t at, fsrs::Rating rating, fsrs::State before)
{
    progress::ReviewEntry e;
    e.key = key;
    e.at = at;
    e.day = progress::calendarDay(at);
    e.rating = rating;
    e.before = before;
    return e;
}

inline fsrs::Card cardAt(std::int64_t lastReview, double stability)
{
    fsrs::Card c;
    c.state = fsrs::State::Review;
    c.stability = stability;
    c.difficulty = 5.5;
    c.lastReview = lastReview;
    c.due = lastReview + 3 * 86400;
    return c;
}

// A store with a little of everything: heard, practised, reviewed.
inline void fill(ProgressStore& store)
{
    const PhraseKey bonjour{2, QStringLiteral("Bonjour !")};
    const PhraseKey heure{5, QStringLiteral("Quelle heure est-il ?")};
    QVERIFY(store.recordHeard(bonjour, kBase));
    QVERIFY(store.recordHeard(bonjour, kBase + 5));
    QVERIFY(store.recordPractised(bonjour, kBase + 9));
    QVERIFY(store.recordHeard(heure, kBase + 20));
    QVERIFY(store.recordReview(reviewOf(bonjour, kBase + 100, fsrs::Rating::Good, fsrs::State::New),
                               cardAt(kBase + 100, 2.3)));
    QVERIFY(store.recordReview(reviewOf(bonjour, kBase + 90000, fsrs::Rating::Hard, fsrs::State::Learning),
                               cardAt(kBase + 90000, 4.1)));
    QVERIFY(store.setNewPerDay(12));
}

} // namespace storefixture
