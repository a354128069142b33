// The learner's progress that shows, through the real windows: the Progress
// window over a year of history checked pixel by pixel against the data
// behind it, the marks in the tables of contents, the progress file exported
// and imported from the Practice menu, and a damaged progress file, all with
// the recording narrator and the course the build compiled.
#include "progressfixture.h"
#include "progress/learningpicture.h"
#include "progress/lessonmarks.h"
#include "progress/progresscharts.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace learner;
using namespace progressfixture;
using progress::Text;

namespace {

// How many reviews the synthetic year has on a day `back` days before today.
int reviewsBack(int back)
{
    if (back % 7 == 3)
        return 0; // a rest day every week
    return (back * 37) % 61 + 1;
}

} // namespace

class ProgressWindows : public QObject, private ProgressRun {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { startCase(); }
    void cleanup() { endCase(); }

    void progressWindowDrawsAYearOfHistory_data();
    void progressWindowDrawsAYearOfHistory();
    void progressPictureIsSavedWhole();
    void exportAndImportFromThePracticeMenu();
    void contentsMarkEachLessonBesideItsTitle_data();
    void contentsMarkEachLessonBesideItsTitle();
    void damagedProgressFileIsToldAndKeptAside();

private:
    void writeYearOfHistory();
    QString m_year; // a year of history, closed
};

void ProgressWindows::initTestCase()
{
    startCases();
    writeYearOfHistory();
}

// A year of reviews, written once and copied for each case that reads it.
void ProgressWindows::writeYearOfHistory()
{
    m_year = m_out.filePath("year.sqlite");
    const std::int64_t today = progress::calendarDay(kNow);
    {
        auto store = progress::ProgressStore::open(m_year, nullptr);
        QVERIFY(store);
        // Lesson n has n % 4 quarters of its phrases known; the phrases fall
        // due over the twelve days from today. Their reviews are older than
        // the calendar.
        int offset = 0;
        for (int n = 1; n <= 38; ++n) {
            const auto& phrases = m_course->lesson(n);
            const std::size_t known = phrases.size() * std::size_t(n % 4) / 4;
            for (std::size_t i = 0; i < phrases.size(); ++i) {
                const progress::PhraseKey key = phrases[i].key();
                QVERIFY(store->recordHeard(key, kNow - 300 * kDay));
                const std::int64_t due = progress::startOfDay(today + offset % 12) + 3600;
                const fsrs::Card card = cardDue(due, i < known ? 40.0 : 5.0);
                QVERIFY(store->recordReview(reviewOf(key, kNow - 400 * kDay, fsrs::State::Review), card));
                ++offset;
            }
        }
        // Seven phrases of lesson 3 said into the microphone, one of them
        // twice, and a phrase the course no longer has.
        for (std::size_t i = 0; i < 7; ++i)
            QVERIFY(store->recordPractised(m_course->lesson(3)[i].key(), kNow - 200 * kDay));
        QVERIFY(store->recordPractised(m_course->lesson(3)[0].key(), kNow - 100 * kDay));
        QVERIFY(store->recordPractised({3, QStringLiteral("Une phrase d'autrefois")}, kNow - 100 * kDay));
        // The history itself: a year and a week of days, each with its count.
        const progress::PhraseKey key = m_course->lesson(2)[1].key();
        const fsrs::Card card = store->phrase(key)->card;
        for (int back = 0; back < 371; ++back) {
            const int count = reviewsBack(back);
            for (int r = 0; r < count; ++r)
                QVERIFY(store->recordReview(reviewOf(key, progress::startOfDay(today - back) + 60 * r + 30,
                                                     fsrs::State::Review),
                                            card));
        }
    }
}

void ProgressWindows::progressWindowDrawsAYearOfHistory_data()
{
    QTest::addColumn<int>("language");
    for (int language : kLanguages)
        QTest::newRow(qPrintable(QString::number(language))) << language;
}

// A year of reviews: every square of the calendar has the colour of its
// day's count, every bar the height of its lesson's share of phrases known,
// and the numbers due are those of the phrases behind them.
void ProgressWindows::progressWindowDrawsAYearOfHistory()
{
    QFETCH(int, language);
    const std::int64_t today = progress::calendarDay(kNow);
    progress::shutDown();
    QDir().mkpath(QFileInfo(file()).absolutePath());
    QVERIFY(QFile::copy(m_year, file()));
    progress::useFile({});

    writeSettings(QStringLiteral("[Settings]\nAgent=OK\nLanguage=%1\n").arg(language).toUtf8());
    startProgram();
    frmProgress* window = openProgress();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), progress::text(Text::ProgressTitle, language));
    const QString seen = onscreen::seenProblem(window, {"lblDueToday", "lblDueWeek", "lblPractised", "calReviews",
                                                        "barLessons", "cmdSavePicture", "cmdClose"});
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    saveShot(window, QStringLiteral("frmProgress-%1").arg(language));

    // Counted from the data: the phrases due by the end of today, and in the week after.
    std::vector<progress::PhraseProgress> phrases;
    progress::readStore([&](const progress::ProgressStore* store) { phrases = store->phrases(); });
    int today_ = 0, week = 0;
    for (const auto& p : phrases) {
        if (p.card.state == fsrs::State::New)
            continue; // never reviewed: new, not due
        const std::int64_t day = progress::calendarDay(p.card.due);
        if (day <= today)
            ++today_;
        else if (day <= today + 7)
            ++week;
    }
    const QLocale locale = progress::localeOf(language);
    QCOMPARE(child<QLabel>(window, "lblDueToday")->text(),
             progress::text(Text::DueToday, language).arg(locale.toString(today_)));
    QCOMPARE(child<QLabel>(window, "lblDueWeek")->text(),
             progress::text(Text::DueNextWeek, language).arg(locale.toString(week)));
    QCOMPARE(child<QLabel>(window, "lblPractised")->text(),
             progress::text(Text::Practised, language).arg(locale.toString(7)));

    auto* calendar = child<ReviewCalendarView>(window, "calReviews");
    const QImage drawn = calendar->grab().toImage();
    const qreal dpr = drawn.devicePixelRatio();
    const std::int64_t first = calendar->calendar()->firstDay();
    QVERIFY(today - first >= 364);
    int busiest = 0;
    for (std::int64_t day = first; day <= today; ++day)
        busiest = std::max(busiest, reviewsBack(int(today - day)));
    int daysSeen = 0;
    for (std::int64_t day = first; day <= today; ++day) {
        // Four shades of green by quarters of the busiest day; no reviews, none.
        const int count = reviewsBack(int(today - day));
        const double share = double(count) / busiest;
        const int level = count == 0 ? 0 : share <= 0.25 ? 1 : share <= 0.5 ? 2 : share <= 0.75 ? 3 : 4;
        const QPoint at = calendar->cellRect(day).center() * dpr;
        QVERIFY2(drawn.pixelColor(at) == calendar->levelColour(level),
                 qPrintable(QStringLiteral("day %1 (%2 reviews)").arg(QDate::fromJulianDay(day).toString(Qt::ISODate)).arg(count)));
        ++daysSeen;
    }
    QCOMPARE(daysSeen, int(today - first + 1));

    auto* bars = child<LessonBarsView>(window, "barLessons");
    const QImage plotted = bars->grab().toImage();
    for (int n = 1; n <= 38; ++n) {
        const int phrasesIn = int(m_course->lesson(n).size());
        const int known = phrasesIn * (n % 4) / 4;
        const QRect track = bars->trackRect(n);
        const int height = int(std::lround(double(track.height()) * known / phrasesIn));
        const QString where = QStringLiteral("lesson %1: %2 of %3").arg(n).arg(known).arg(phrasesIn);
        QVERIFY2(std::abs(bars->barRect(n).height() - height) <= 1, qPrintable(where));
        // On screen: the bar's colour up to its top, the empty track above it.
        const int x = track.center().x();
        if (known > 0)
            QVERIFY2(plotted.pixelColor(QPoint(x, track.bottom() - height + 2) * dpr) == bars->barColour(), qPrintable(where));
        if (known < phrasesIn)
            QVERIFY2(plotted.pixelColor(QPoint(x, track.bottom() - height - 2) * dpr) == bars->trackColour(), qPrintable(where));
    }
}

void ProgressWindows::progressPictureIsSavedWhole()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=120\n");
    startProgram();
    frmProgress* window = openProgress();
    QVERIFY(window);
    QTemporaryDir out;
    const QString png = out.filePath("framsteg.png");
    answerFileDialog(png);
    click(window, "cmdSavePicture");
    QImage saved(png);
    QVERIFY(!saved.isNull());
    QCOMPARE(saved, window->picture().convertToFormat(saved.format()));

    // A folder that cannot be made (a file has its name): told, and nothing left behind.
    const QString blocker = out.filePath("not-a-folder");
    QFile block(blocker);
    QVERIFY(block.open(QIODevice::WriteOnly));
    block.close();
    const QString nowhere = blocker + "/framsteg.png";
    answerFileDialog(nowhere);
    click(window, "cmdSavePicture");
    QTRY_VERIFY2(onscreen::visibleMessages().contains(
                     progress::text(Text::PictureNotSaved, 120).arg(QDir::toNativeSeparators(nowhere))),
                 qPrintable(onscreen::visibleMessages()));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
             (QStringList{"framsteg.png", "not-a-folder"}));
}

void ProgressWindows::exportAndImportFromThePracticeMenu()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=160\n");
    startProgram();
    const auto& phrases = m_course->lesson(20);
    for (std::size_t i = 0; i < 5; ++i)
        progress::phraseHeard(20, phrases[i].french);
    progress::phraseReviewed(reviewOf(phrases[0].key(), kNow - 3600, fsrs::State::New), cardDue(kNow + kDay, 1));

    const QString exported = m_out.filePath("progreso.json");
    answerFileDialog(exported);
    onscreen::menuItem("mnuProgressExport")->trigger();
    QTRY_VERIFY(onscreen::visibleMessages().contains(progress::text(Text::Exported, 160).arg(exported)));
    const QJsonObject json = QJsonDocument::fromJson(readFile(exported)).object();
    QCOMPARE(json.value("phrases").toArray().size(), 5);
    QCOMPARE(json.value("reviews").toArray().size(), 1);
    onscreen::closeEverything();

    // Another computer: nothing yet, then the file.
    freshProgress();
    startProgram();
    answerFileDialog(exported);
    onscreen::menuItem("mnuProgressImport")->trigger();
    QTRY_VERIFY(onscreen::visibleMessages().contains(
        progress::text(Text::Imported, 160).arg(exported).arg(5).arg(1)));
    int heard = 0;
    progress::readStore([&](const progress::ProgressStore* store) { heard = int(store->phrases().size()); });
    QCOMPARE(heard, 5);

    // Not a progress file: told, and nothing changed.
    const QString notes = m_out.filePath("notas.json");
    QFile f(notes);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("{\"notes\": [\"pain\", \"fromage\"]}");
    f.close();
    answerFileDialog(notes);
    onscreen::menuItem("mnuProgressImport")->trigger();
    QTRY_VERIFY(onscreen::visibleMessages().contains(progress::text(Text::NotImported, 160).arg(notes)));
    progress::readStore([&](const progress::ProgressStore* store) { heard = int(store->phrases().size()); });
    QCOMPARE(heard, 5);
}

void ProgressWindows::contentsMarkEachLessonBesideItsTitle_data()
{
    QTest::addColumn<int>("language");
    for (int language : kLanguages)
        QTest::newRow(qPrintable(QString::number(language))) << language;
}

// Lesson 2 opened, lesson 3 heard through, lesson 4 known, the rest not yet:
// each row shows its mark beside its title, never over it.
void ProgressWindows::contentsMarkEachLessonBesideItsTitle()
{
    QFETCH(int, language);
    progress::phraseHeard(2, m_course->lesson(2)[0].french);
    for (const auto& p : m_course->lesson(3))
        progress::phraseHeard(3, p.french);
    for (const auto& p : m_course->lesson(4)) {
        progress::phraseHeard(4, p.french);
        progress::phraseReviewed(reviewOf(p.key(), kNow - 30 * kDay, fsrs::State::Review), cardDue(kNow + 30 * kDay, 30));
    }
    writeSettings(QStringLiteral("[Settings]\nAgent=OK\nLanguage=%1\n").arg(language).toUtf8());
    startProgram();
    onscreen::menuItem("content")->trigger();
    Contents* contents = language == Lang::Russian ? static_cast<Contents*>(Forms::get<RusContents>())
                                                   : Forms::get<Contents>();
    QVERIFY(QTest::qWaitForWindowExposed(contents));
    saveShot(contents, QStringLiteral("Contents-marks-%1").arg(language));

    const QImage shot = contents->grab().toImage();
    for (int n = 1; n <= 38; ++n) {
        auto* mark = child<LessonMarkView>(contents, qPrintable(QStringLiteral("progressMark%1").arg(n)));
        const auto expected = n == 2   ? LessonMarkView::Kind::Opened
                              : n == 3 ? LessonMarkView::Kind::AllHeard
                              : n == 4 ? LessonMarkView::Kind::Known
                                       : LessonMarkView::Kind::None;
        QCOMPARE(int(mark->kind()), int(expected));
        QCOMPARE(mark->isVisible(), expected != LessonMarkView::Kind::None);
        const QString tip = n == 2 ? progress::text(Text::MarkOpened, language)
                            : n == 3 ? progress::text(Text::MarkAllHeard, language)
                            : n == 4 ? progress::text(Text::MarkKnown, language)
                                     : QString();
        QCOMPARE(mark->toolTip(), tip);
        // Beside the title: right of where its text ends, inside its row.
        QLabel* row = contents->row(n);
        const int textEnd = row->x() + row->contentsRect().left()
                            + QFontMetrics(row->font()).horizontalAdvance(row->text());
        QVERIFY2(mark->x() > textEnd + 2, qPrintable(QStringLiteral("lesson %1: %2").arg(n).arg(row->text())));
        QVERIFY(row->geometry().contains(mark->geometry()));
        if (mark->isVisible()) {
            // Drawn: the mark's ink is on screen where the mark is.
            const QImage area = shot.copy(QRect(mark->mapTo(contents, QPoint(0, 0)), mark->size()));
            bool inked = false;
            for (int y = 0; y < area.height() && !inked; ++y)
                for (int x = 0; x < area.width() && !inked; ++x)
                    inked = area.pixelColor(x, y).green() < 0x80 && area.pixelColor(x, y).red() < 0x60;
            QVERIFY2(inked, qPrintable(QString::number(n)));
        }
    }
}

// The program starts on a damaged progress file: the learner is told in
// their language where it was kept, and the lesson's phrases go to a new one.
void ProgressWindows::damagedProgressFileIsToldAndKeptAside()
{
    progress::shutDown();
    QDir().mkpath(QFileInfo(file()).absolutePath());
    QFile damaged(file());
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(20000, '\x5a'));
    damaged.close();
    progress::useFile({});

    writeSettings("[Settings]\nAgent=OK\nLanguage=130\n");
    startProgram();
    onscreen::menuItem("third")->trigger();
    const QString told = progress::text(Text::FileDamaged, 130).arg(file(), file() + ".damaged");
    QTRY_VERIFY2(onscreen::visibleMessages().contains(told), qPrintable(onscreen::visibleMessages()));
    QCOMPARE(readFile(file() + ".damaged"), QByteArray(20000, '\x5a'));
    int heard = 0;
    progress::readStore([&](const progress::ProgressStore* store) { heard = store ? int(store->phrases().size()) : -1; });
    QCOMPARE(heard, 1);
}

QTEST_MAIN(ProgressWindows)
#include "tst_progresswindows.moc"
