// The progress file exported as JSON and read back: the same progress,
// added to what another computer holds, or, from a file that is not a
// progress export, nothing changed at all.
#include "storefixture.h"

#include "progress/progressjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace storefixture;

class ProgressJsonTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void exportReadsBackTheSame();
    void importAddsToWhatIsThere();
    void badImportChangesNothing_data();
    void badImportChangesNothing();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString file() const { return m_dir->filePath(QStringLiteral("Parlomundo/progress.sqlite")); }
};

void ProgressJsonTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void ProgressJsonTest::exportReadsBackTheSame()
{
    auto from = ProgressStore::open(file(), nullptr);
    fill(*from);
    const QByteArray json = from->exportJson(kBase + 100000);
    QVERIFY(!json.isEmpty());

    auto into = ProgressStore::open(m_dir->filePath("other/progress.sqlite"), nullptr);
    const progress::ImportOutcome outcome = into->importJson(json);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QCOMPARE(outcome.phrases, 2);
    QCOMPARE(outcome.reviews, 2);
    QCOMPARE(into->exportJson(kBase + 100000), json);
}

// Importing on a computer with progress of its own: nothing of either is lost.
void ProgressJsonTest::importAddsToWhatIsThere()
{
    const PhraseKey bonjour{2, QStringLiteral("Bonjour !")};
    const PhraseKey merci{2, QStringLiteral("Merci.")};
    auto laptop = ProgressStore::open(file(), nullptr);
    laptop->recordHeard(bonjour, kBase);
    laptop->recordReview(reviewOf(bonjour, kBase + 10, fsrs::Rating::Good, fsrs::State::New), cardAt(kBase + 10, 2));
    laptop->recordReview(reviewOf(merci, kBase + 500, fsrs::Rating::Easy, fsrs::State::Review), cardAt(kBase + 500, 30));
    const QByteArray fromLaptop = laptop->exportJson(kBase + 600);

    auto desktop = ProgressStore::open(m_dir->filePath("desktop/progress.sqlite"), nullptr);
    for (int i = 0; i < 3; ++i)
        desktop->recordHeard(bonjour, kBase - 100 + i);
    desktop->recordReview(reviewOf(bonjour, kBase + 200, fsrs::Rating::Hard, fsrs::State::Review), cardAt(kBase + 200, 7));
    desktop->recordReview(reviewOf(merci, kBase + 300, fsrs::Rating::Again, fsrs::State::New), cardAt(kBase + 300, 1));

    const progress::ImportOutcome outcome = desktop->importJson(fromLaptop);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QCOMPARE(outcome.reviews, 2);
    const auto b = desktop->phrase(bonjour);
    QCOMPARE(b->heard, 3);                 // the larger count
    QCOMPARE(b->firstSeen, kBase - 100);   // the earlier first sight
    QCOMPARE(b->card.stability, 7.0);      // reviewed last here
    QCOMPARE(desktop->phrase(merci)->card.stability, 30.0); // reviewed last on the laptop
    QCOMPARE(desktop->reviewCount(), 4);
    QCOMPARE(desktop->importJson(fromLaptop).reviews, 0); // twice is once
    QCOMPARE(desktop->reviewCount(), 4);
}

void ProgressJsonTest::badImportChangesNothing_data()
{
    QTest::addColumn<QByteArray>("json");
    QTemporaryDir seed;
    auto good = ProgressStore::open(seed.filePath("seed.sqlite"), nullptr);
    fill(*good);
    const QByteArray valid = good->exportJson(kBase);
    auto spoilt = [&valid](const char* from, const char* to) {
        QByteArray bytes = valid;
        return bytes.replace(from, to);
    };
    QTest::newRow("not JSON") << QByteArray("this is not JSON");
    QTest::newRow("cut short") << valid.left(valid.size() / 2);
    QTest::newRow("another format") << spoilt("parlomundo-progress", "flashcards");
    QTest::newRow("a later version") << spoilt("\"version\": 1", "\"version\": 2");
    QTest::newRow("a lesson past 38") << spoilt("\"lesson\": 5", "\"lesson\": 39");
    QTest::newRow("a grade of 5") << spoilt("\"rating\": 3", "\"rating\": 5");
    QTest::newRow("difficulty past 10") << spoilt("\"difficulty\": 5.5", "\"difficulty\": 11");
    QTest::newRow("an empty phrase") << spoilt("\"french\": \"Bonjour !\"", "\"french\": \"\"");
    QTest::newRow("a time that is none") << spoilt("\"firstSeen\": \"2023", "\"firstSeen\": \"yesterday 2023");
    QTest::newRow("a count as text") << spoilt("\"heard\": 2", "\"heard\": \"2\"");
}

void ProgressJsonTest::badImportChangesNothing()
{
    QFETCH(QByteArray, json);
    auto store = ProgressStore::open(file(), nullptr);
    fill(*store);
    const QByteArray before = store->exportJson(kBase);
    const progress::ImportOutcome outcome = store->importJson(json);
    QVERIFY(!outcome.ok);
    QVERIFY(outcome.unreadable);
    QVERIFY(!outcome.error.isEmpty());
    QCOMPARE(store->exportJson(kBase), before);
}

QTEST_GUILESS_MAIN(ProgressJsonTest)
#include "tst_progressjson.moc"
