// The learner's progress file: what is written stays written, a killed
// program loses no committed action, and a damaged file is kept aside for a
// fresh one.
#include "storefixture.h"

#include "progress/progressservice.h"

#include <QtTest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <csignal>
#include <sqlite3.h>
#include <unistd.h>

using namespace storefixture;
using progress::Opened;
using progress::OpenOutcome;
using progress::PhraseKey;
using progress::ProgressStore;

namespace {

// One statement's first column, straight from SQLite.
QString query(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    QString out;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// A valid SQLite file made by someone else.
QByteArray foreignDatabase(const QString& folder)
{
    const QString path = folder + QStringLiteral("/foreign.sqlite");
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, "CREATE TABLE notes(x); INSERT INTO notes VALUES('a note');", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return readAll(path);
}

} // namespace

class ProgressStoreTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void actionsStayWrittenAcrossOpenings();
    void damagedFilesAreKeptAsideForAFreshOne_data();
    void damagedFilesAreKeptAsideForAFreshOne();
    void aSecondDamagedFileDoesNotReplaceTheFirst();
    void aLaterVersionsFileIsLeftAlone();
    void killedDuringABurstKeepsEveryCommittedAction();
    void actionsWaitInMemoryWhileTheFileCannotBeWritten();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString file() const { return m_dir->filePath(QStringLiteral("Parlomundo/progress.sqlite")); }
};

void ProgressStoreTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void ProgressStoreTest::actionsStayWrittenAcrossOpenings()
{
    {
        OpenOutcome outcome;
        auto store = ProgressStore::open(file(), &outcome);
        QVERIFY(store);
        QCOMPARE(outcome.how, Opened::Fresh);
        fill(*store);
    }
    OpenOutcome outcome;
    auto store = ProgressStore::open(file(), &outcome);
    QVERIFY(store);
    QCOMPARE(outcome.how, Opened::Existing);
    QCOMPARE(query(file(), "PRAGMA journal_mode"), QStringLiteral("wal"));
    QCOMPARE(query(file(), "PRAGMA user_version").toInt(), ProgressStore::kSchemaVersion);

    const auto bonjour = store->phrase({2, QStringLiteral("Bonjour !")});
    QVERIFY(bonjour);
    QCOMPARE(bonjour->firstSeen, kBase);
    QCOMPARE(bonjour->heard, 2);
    QCOMPARE(bonjour->practised, 1);
    QCOMPARE(int(bonjour->card.state), int(fsrs::State::Review));
    QCOMPARE(bonjour->card.stability, 4.1);
    QCOMPARE(bonjour->card.lastReview, kBase + 90000);
    QCOMPARE(store->phrases().size(), std::size_t(2));
    QCOMPARE(store->reviewCount(), 2);
    QCOMPARE(store->newPhrasesOn(progress::calendarDay(kBase + 100)), 1);
    QCOMPARE(store->newPerDay(), std::optional<int>(12));
    const auto perDay = store->reviewsPerDay(progress::calendarDay(kBase) - 1, progress::calendarDay(kBase) + 5);
    int total = 0;
    for (const auto& d : perDay)
        total += d.reviews;
    QCOMPARE(total, 2);
}

void ProgressStoreTest::damagedFilesAreKeptAsideForAFreshOne_data()
{
    QTest::addColumn<QString>("damage");
    for (const char* kind : {"random bytes", "cut in half", "header overwritten", "a page scrambled",
                             "a text file", "another program's database"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void ProgressStoreTest::damagedFilesAreKeptAsideForAFreshOne()
{
    QFETCH(QString, damage);
    {
        auto store = ProgressStore::open(file(), nullptr);
        QVERIFY(store);
        fill(*store);
        // Enough rows for several pages, so that a page in the middle can be hit.
        for (int i = 0; i < 400; ++i)
            QVERIFY(store->recordHeard({7, QStringLiteral("phrase number %1 of a long lesson").arg(i)}, kBase + i));
    }
    QFile::remove(file() + "-wal");
    QFile::remove(file() + "-shm");
    QByteArray bytes = readAll(file());
    QVERIFY(bytes.size() > 8192);
    QRandomGenerator random(3);
    if (damage == "random bytes") {
        for (char& b : bytes)
            b = char(random.bounded(256));
    } else if (damage == "cut in half") {
        bytes.truncate(bytes.size() / 2);
    } else if (damage == "header overwritten") {
        bytes.replace(0, 16, QByteArray(16, 'x'));
    } else if (damage == "a page scrambled") {
        const qsizetype page = 4096; // the second page: the phrase table's first
        for (qsizetype i = page; i < 2 * page; ++i)
            bytes[i] = char(random.bounded(256));
    } else if (damage == "a text file") {
        bytes = "Notes for the trip to Paris\n";
    } else {
        bytes = foreignDatabase(m_dir->path());
    }
    QVERIFY(writeAll(file(), bytes));

    OpenOutcome outcome;
    auto store = ProgressStore::open(file(), &outcome);
    QVERIFY2(store, qPrintable(outcome.error));
    QCOMPARE(outcome.how, Opened::DamagedKeptAside);
    QCOMPARE(outcome.keptAs, file() + ".damaged");
    QCOMPARE(readAll(outcome.keptAs), bytes); // kept exactly as it was
    QVERIFY(store->phrases().empty());
    QVERIFY(store->recordHeard({2, QStringLiteral("Bonjour !")}, kBase));
    QCOMPARE(store->phrases().size(), std::size_t(1));
    QCOMPARE(store->integrityCheck(), QStringLiteral("ok"));
}

void ProgressStoreTest::aSecondDamagedFileDoesNotReplaceTheFirst()
{
    QDir().mkpath(m_dir->filePath("Parlomundo"));
    QVERIFY(writeAll(file() + ".damaged", "the first"));
    QVERIFY(writeAll(file(), "the second, also not a database"));
    OpenOutcome outcome;
    QVERIFY(ProgressStore::open(file(), &outcome));
    QCOMPARE(outcome.keptAs, file() + ".damaged-2");
    QCOMPARE(readAll(file() + ".damaged"), QByteArray("the first"));
    QCOMPARE(readAll(file() + ".damaged-2"), QByteArray("the second, also not a database"));
}

void ProgressStoreTest::aLaterVersionsFileIsLeftAlone()
{
    {
        auto store = ProgressStore::open(file(), nullptr);
        fill(*store);
    }
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(file()).constData(), &db);
    sqlite3_exec(db, "PRAGMA user_version = 99; PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const QByteArray before = readAll(file());

    OpenOutcome outcome;
    QVERIFY(!ProgressStore::open(file(), &outcome));
    QCOMPARE(outcome.how, Opened::Newer);
    QCOMPARE(readAll(file()), before);
    QVERIFY(!QFileInfo::exists(file() + ".damaged"));
}

// The program killed at random moments of a burst of actions: each time the
// file passes SQLite's check, every action the program saw written is there,
// and no review is half written (its log line without its phrase's state, or
// the other way round).
void ProgressStoreTest::killedDuringABurstKeepsEveryCommittedAction()
{
    for (int acks : {3, 9, 20}) {
        const QString path = m_dir->filePath(QStringLiteral("burst-%1/progress.sqlite").arg(acks));
        QProcess burst;
        burst.setProgram(QStringLiteral(PROGRESS_BURST));
        burst.setArguments({path});
        burst.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        burst.start();
        QVERIFY(burst.waitForStarted());
        int committed = 0;
        int seen = 0;
        QElapsedTimer clock;
        clock.start();
        while (seen < acks && clock.elapsed() < 60000) {
            burst.waitForReadyRead(1000);
            while (burst.canReadLine()) {
                committed = QString::fromLatin1(burst.readLine()).trimmed().toInt();
                ++seen;
            }
        }
        QVERIFY2(seen >= acks, "the burst did not get going");
        ::kill(pid_t(burst.processId()), SIGKILL);
        QVERIFY(burst.waitForFinished());
        while (burst.canReadLine()) // written before the kill, read only now
            committed = QString::fromLatin1(burst.readLine()).trimmed().toInt();

        OpenOutcome outcome;
        auto store = ProgressStore::open(path, &outcome);
        QVERIFY(store);
        QCOMPARE(outcome.how, Opened::Existing);
        QCOMPARE(store->integrityCheck(), QStringLiteral("ok"));
        QHash<QString, std::int64_t> lastReviewOf;
        int heard = 0;
        for (const auto& p : store->phrases()) {
            if (p.key.french.startsWith("phrase ")) {
                const int k = p.key.french.mid(7).toInt();
                if (k <= committed)
                    ++heard;
            } else {
                lastReviewOf.insert(QString::number(p.key.lesson) + p.key.french, p.card.lastReview);
            }
        }
        QCOMPARE(heard, (committed + 1) / 2);
        // Every committed review is in the log, and each phrase's state is its last review's.
        const QJsonObject exported = QJsonDocument::fromJson(store->exportJson(kBase)).object();
        QHash<QString, std::int64_t> lastLogged;
        int reviewsCommitted = 0;
        for (const QJsonValue& v : exported.value("reviews").toArray()) {
            const QJsonObject r = v.toObject();
            const std::int64_t at = QDateTime::fromString(r.value("at").toString(), Qt::ISODate).toSecsSinceEpoch();
            if (at - kBase <= committed)
                ++reviewsCommitted;
            const QString key = QString::number(r.value("lesson").toInt()) + r.value("french").toString();
            lastLogged[key] = std::max(lastLogged.value(key), at);
        }
        QCOMPARE(reviewsCommitted, committed / 2);
        QCOMPARE(lastReviewOf, lastLogged);
    }
}

// A folder that cannot be made: actions wait in memory, the learner is told,
// and they are all written once the file can be.
void ProgressStoreTest::actionsWaitInMemoryWhileTheFileCannotBeWritten()
{
    const QString blocker = m_dir->filePath(QStringLiteral("blocked"));
    QVERIFY(writeAll(blocker, "a file where the folder should be"));
    const QString path = blocker + QStringLiteral("/progress.sqlite");
    QList<progress::Problem> told;
    progress::setProblemHandler([&told](const progress::Problem& p) { told << p; });
    progress::useFile(path);

    progress::phraseHeard(3, QStringLiteral("Un, deux, trois."));
    progress::phraseHeard(3, QStringLiteral("Quatre, cinq, six."));
    progress::flush();
    QTRY_COMPARE(told.size(), 1);
    QCOMPARE(told[0].kind, progress::Problem::Kind::Unwritable);
    QCOMPARE(told[0].path, path);

    QVERIFY(QFile::remove(blocker));
    progress::phraseHeard(3, QStringLiteral("Sept, huit, neuf."));
    int phrases = -1;
    progress::readStore([&phrases](const ProgressStore* store) {
        phrases = store ? int(store->phrases().size()) : -1;
    });
    QCOMPARE(phrases, 3);
    progress::shutDown();
    QCOMPARE(told.size(), 1); // told once
    progress::setProblemHandler({});
    progress::useFile({});
}

QTEST_GUILESS_MAIN(ProgressStoreTest)
#include "tst_progressstore.moc"
