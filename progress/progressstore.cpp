#include "progress/progressstore.h"

#include "progress/progressjson.h"
#include "progress/sqlstatement.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace progress {
namespace {

constexpr const char* kNewPerDayKey = "newPerDay";

void readCard(const Statement& s, int first, fsrs::Card& card)
{
    card.state = static_cast<fsrs::State>(std::clamp<std::int64_t>(s.integer(first), 0, 3));
    card.step = int(s.integer(first + 1));
    card.stability = s.real(first + 2);
    card.difficulty = s.real(first + 3);
    card.due = s.integer(first + 4);
    card.lastReview = s.integer(first + 5);
}

constexpr const char* kPhraseColumns =
    "lesson, french, first_seen, heard, practised, state, step, stability, difficulty, due, last_review";

PhraseProgress readPhrase(const Statement& s)
{
    PhraseProgress p;
    p.key.lesson = int(s.integer(0));
    p.key.french = s.text(1);
    p.firstSeen = s.integer(2);
    p.heard = int(s.integer(3));
    p.practised = int(s.integer(4));
    readCard(s, 5, p.card);
    return p;
}

} // namespace

std::int64_t calendarDay(std::int64_t secondsSinceEpoch)
{
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).date().toJulianDay();
}

std::int64_t startOfDay(std::int64_t day)
{
    return QDate::fromJulianDay(day).startOfDay().toSecsSinceEpoch();
}

bool ProgressStore::fail(int code)
{
    m_damaged = isDamage(code);
    m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    return false;
}

bool ProgressStore::exec(const char* sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        m_damaged = isDamage(rc);
        m_error = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool ProgressStore::transaction(const std::function<bool()>& body)
{
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    if (body() && exec("COMMIT"))
        return true;
    const QString why = m_error;
    const bool damaged = m_damaged;
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_error = why;
    m_damaged = damaged;
    return false;
}

bool ProgressStore::recordHeard(const PhraseKey& key, std::int64_t at)
{
    Statement s(m_db, "INSERT INTO phrase(lesson, french, first_seen, heard) VALUES(?1, ?2, ?3, 1)"
                      " ON CONFLICT(lesson, french) DO UPDATE SET heard = heard + 1");
    s.bind(1, key.lesson).bind(2, key.french).bind(3, at);
    return s.run() || fail(s.code());
}

bool ProgressStore::recordPractised(const PhraseKey& key, std::int64_t at)
{
    Statement s(m_db, "INSERT INTO phrase(lesson, french, first_seen, practised) VALUES(?1, ?2, ?3, 1)"
                      " ON CONFLICT(lesson, french) DO UPDATE SET practised = practised + 1");
    s.bind(1, key.lesson).bind(2, key.french).bind(3, at);
    return s.run() || fail(s.code());
}

bool ProgressStore::recordReview(const ReviewEntry& review, const fsrs::Card& after)
{
    return transaction([&] {
        Statement log(m_db, "INSERT INTO review(lesson, french, at, day, rating, state_before)"
                            " VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
        log.bind(1, review.key.lesson).bind(2, review.key.french).bind(3, review.at).bind(4, review.day);
        log.bind(5, static_cast<int>(review.rating)).bind(6, static_cast<int>(review.before));
        if (!log.run())
            return fail(log.code());
        Statement card(m_db, "INSERT INTO phrase(lesson, french, first_seen, state, step, stability, difficulty,"
                             " due, last_review) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"
                             " ON CONFLICT(lesson, french) DO UPDATE SET state = ?4, step = ?5,"
                             " stability = ?6, difficulty = ?7, due = ?8, last_review = ?9");
        card.bind(1, review.key.lesson).bind(2, review.key.french).bind(3, review.at);
        card.bind(4, static_cast<int>(after.state)).bind(5, after.step).bind(6, after.stability);
        card.bind(7, after.difficulty).bind(8, after.due).bind(9, after.lastReview);
        return card.run() || fail(card.code());
    });
}

bool ProgressStore::setNewPerDay(int count)
{
    Statement s(m_db, "INSERT OR REPLACE INTO setting(key, value) VALUES(?1, ?2)");
    s.bind(1, QString::fromLatin1(kNewPerDayKey)).bind(2, count);
    return s.run() || fail(s.code());
}

std::vector<PhraseProgress> ProgressStore::phrases() const
{
    std::vector<PhraseProgress> out;
    Statement s(m_db, (QByteArray("SELECT ") + kPhraseColumns + " FROM phrase ORDER BY lesson").constData());
    while (s.step())
        out.push_back(readPhrase(s));
    if (s.code() != SQLITE_OK)
        const_cast<ProgressStore*>(this)->fail(s.code());
    return out;
}

std::optional<PhraseProgress> ProgressStore::phrase(const PhraseKey& key) const
{
    Statement s(m_db, (QByteArray("SELECT ") + kPhraseColumns + " FROM phrase WHERE lesson = ?1 AND french = ?2")
                          .constData());
    s.bind(1, key.lesson).bind(2, key.french);
    if (!s.step())
        return std::nullopt;
    return readPhrase(s);
}

std::vector<DayCount> ProgressStore::reviewsPerDay(std::int64_t firstDay, std::int64_t lastDay) const
{
    std::vector<DayCount> out;
    Statement s(m_db, "SELECT day, count(*) FROM review WHERE day BETWEEN ?1 AND ?2 GROUP BY day ORDER BY day");
    s.bind(1, firstDay).bind(2, lastDay);
    while (s.step())
        out.push_back({s.integer(0), int(s.integer(1))});
    return out;
}

int ProgressStore::newPhrasesOn(std::int64_t day) const
{
    Statement s(m_db, "SELECT count(*) FROM review WHERE day = ?1 AND state_before = 0");
    s.bind(1, day);
    return s.step() ? int(s.integer(0)) : 0;
}

int ProgressStore::reviewCount() const
{
    Statement s(m_db, "SELECT count(*) FROM review");
    return s.step() ? int(s.integer(0)) : 0;
}

std::optional<int> ProgressStore::newPerDay() const
{
    Statement s(m_db, "SELECT value FROM setting WHERE key = ?1");
    s.bind(1, QString::fromLatin1(kNewPerDayKey));
    if (!s.step())
        return std::nullopt;
    return int(s.integer(0));
}

QString ProgressStore::integrityCheck() const
{
    Statement s(m_db, "PRAGMA integrity_check");
    QStringList findings;
    while (s.step())
        findings << s.text(0);
    if (s.code() != SQLITE_OK)
        findings << QString::fromUtf8(sqlite3_errmsg(m_db));
    return findings.join(QLatin1Char('\n'));
}

QByteArray ProgressStore::exportJson(std::int64_t now) const
{
    // One read transaction: the phrases and the reviews as of one moment.
    if (!const_cast<ProgressStore*>(this)->exec("BEGIN"))
        return {};
    ProgressSnapshot snapshot;
    snapshot.phrases = phrases();
    Statement s(m_db, "SELECT lesson, french, at, day, rating, state_before FROM review ORDER BY at, id");
    while (s.step()) {
        ReviewEntry r;
        r.key = {int(s.integer(0)), s.text(1)};
        r.at = s.integer(2);
        r.day = s.integer(3);
        r.rating = static_cast<fsrs::Rating>(std::clamp<std::int64_t>(s.integer(4), 1, 4));
        r.before = static_cast<fsrs::State>(std::clamp<std::int64_t>(s.integer(5), 0, 3));
        snapshot.reviews.push_back(std::move(r));
    }
    const bool read = s.code() == SQLITE_OK;
    if (!read)
        const_cast<ProgressStore*>(this)->fail(s.code());
    snapshot.newPerDay = newPerDay();
    sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    return read ? toJson(snapshot, now) : QByteArray();
}

ImportOutcome ProgressStore::importJson(const QByteArray& json)
{
    ImportOutcome out;
    auto snapshot = fromJson(json, &out.error);
    if (!snapshot) {
        out.unreadable = true;
        return out;
    }
    out.phrases = int(snapshot->phrases.size());
    out.ok = transaction([&] {
        for (const PhraseProgress& p : snapshot->phrases) {
            Statement s(m_db, "INSERT INTO phrase(lesson, french, first_seen, heard, practised, state, step,"
                              " stability, difficulty, due, last_review)"
                              " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)"
                              " ON CONFLICT(lesson, french) DO UPDATE SET"
                              " first_seen = min(first_seen, ?3), heard = max(heard, ?4),"
                              " practised = max(practised, ?5)");
            s.bind(1, p.key.lesson).bind(2, p.key.french).bind(3, p.firstSeen).bind(4, p.heard);
            s.bind(5, p.practised).bind(6, static_cast<int>(p.card.state)).bind(7, p.card.step);
            s.bind(8, p.card.stability).bind(9, p.card.difficulty).bind(10, p.card.due);
            s.bind(11, p.card.lastReview);
            if (!s.run())
                return fail(s.code());
            if (p.card.state == fsrs::State::New)
                continue;
            // The review state of whichever was reviewed last.
            Statement card(m_db, "UPDATE phrase SET state = ?3, step = ?4, stability = ?5, difficulty = ?6,"
                                 " due = ?7, last_review = ?8 WHERE lesson = ?1 AND french = ?2"
                                 " AND (state = 0 OR last_review < ?8)");
            card.bind(1, p.key.lesson).bind(2, p.key.french).bind(3, static_cast<int>(p.card.state));
            card.bind(4, p.card.step).bind(5, p.card.stability).bind(6, p.card.difficulty);
            card.bind(7, p.card.due).bind(8, p.card.lastReview);
            if (!card.run())
                return fail(card.code());
        }
        for (const ReviewEntry& r : snapshot->reviews) {
            Statement s(m_db, "INSERT INTO review(lesson, french, at, day, rating, state_before)"
                              " SELECT ?1, ?2, ?3, ?4, ?5, ?6 WHERE NOT EXISTS(SELECT 1 FROM review"
                              " WHERE lesson = ?1 AND french = ?2 AND at = ?3)");
            s.bind(1, r.key.lesson).bind(2, r.key.french).bind(3, r.at).bind(4, r.day);
            s.bind(5, static_cast<int>(r.rating)).bind(6, static_cast<int>(r.before));
            if (!s.run())
                return fail(s.code());
            out.reviews += sqlite3_changes(m_db);
        }
        if (snapshot->newPerDay && !newPerDay())
            return setNewPerDay(*snapshot->newPerDay);
        return true;
    });
    if (!out.ok) {
        out.reviews = 0;
        out.error = m_error;
    }
    return out;
}

} // namespace progress
