// The learner's progress through the real windows: the Review window driven
// by its keys and buttons, the Progress window over a year of history checked
// pixel by pixel against the data behind it, the marks in the tables of
// contents, the progress file exported and imported from the Practice menu,
// and a damaged progress file, all with the recording narrator and the
// course the build compiled.
#include "lesson/learner.h"
#include "progress/coursephrases.h"
#include "progress/frmprogress.h"
#include "progress/frmreview.h"
#include "progress/learningpicture.h"
#include "progress/lessonmarks.h"
#include "progress/progresscharts.h"
#include "progress/progressservice.h"
#include "progress/progresstexts.h"

#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSpinBox>

using namespace learner;
using progress::Text;

namespace {

constexpr std::int64_t kDay = 86400;
// A Thursday afternoon, the program's "now" in every case.
const std::int64_t kNow = QDateTime(QDate(2026, 12, 17), QTime(15, 0)).toSecsSinceEpoch();

const QList<int> kLanguages = {110, 120, 130, 140, 150, 160};

// Chooses `file` in the next file dialog and accepts it, as the learner would.
void answerFileDialog(const QString& file)
{
    QTimer::singleShot(0, qApp, [file] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            answerFileDialog(file); // not up yet
            return;
        }
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();
    });
}

progress::ReviewEntry reviewOf(const progress::PhraseKey& key, std::int64_t at, fsrs::State before)
{
    progress::ReviewEntry e;
    e.key = key;
    e.at = at;
    e.day = progress::calendarDay(at);
    e.rating = fsrs::Rating::Good;
    e.before = before;
    return e;
}

fsrs::Card cardDue(std::int64_t due, double stability)
{
    fsrs::Card c;
    c.state = fsrs::State::Review;
    c.stability = stability;
    c.difficulty = 5;
    c.lastReview = due - std::int64_t(stability) * kDay;
    c.due = due;
    return c;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// How many reviews the synthetic year has on a day `back` days before today.
int reviewsBack(int back)
{
    if (back % 7 == 3)
        return 0; // a rest day every week
    return (back * 37) % 61 + 1;
}

} // namespace

class ProgressWindows : public QObject, private Run {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { Run::cleanup(); }

    void repeatedPhrasesAreCountedAsHeard_data();
    void repeatedPhrasesAreCountedAsHeard();
    void reviewBringsBackWhatWasHeard();
    void reviewWorksWithoutTheNarrator();
    void reviewSpeaksEachLanguage_data();
    void reviewSpeaksEachLanguage();
    void newPhrasesADayFromTheWindow();
    void reviewTakesUpWhatWasHeardWhileItWasOpen();
    void progressWindowDrawsAYearOfHistory_data();
    void progressWindowDrawsAYearOfHistory();
    void progressPictureIsSavedWhole();
    void exportAndImportFromThePracticeMenu();
    void contentsMarkEachLessonBesideItsTitle_data();
    void contentsMarkEachLessonBesideItsTitle();
    void damagedProgressFileIsToldAndKeptAside();

private:
    // No progress at all, and the program's clock at kNow.
    void freshProgress();
    QString file() const { return progress::defaultPath(); }
    frmReview* openReview();
    frmProgress* openProgress();
    void writeYearOfHistory();
    std::shared_ptr<const progress::CoursePhrases> m_course;
    QString m_year; // a year of history, closed
    QTemporaryDir m_out;
};

void ProgressWindows::initTestCase()
{
    Run::initTestCase();
    m_course = progress::coursePhrases();
    QVERIFY(m_course);
    QVERIFY(m_course->lesson(5).size() > 10);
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

void ProgressWindows::init()
{
    Run::init();
    freshProgress();
}

void ProgressWindows::freshProgress()
{
    progress::shutDown();
    for (const QString& f : QDir(QFileInfo(file()).absolutePath()).entryList(QDir::Files))
        QFile::remove(QFileInfo(file()).absolutePath() + "/" + f);
    progress::useFile({});
    progress::setClock([] { return kNow; });
}

frmReview* ProgressWindows::openReview()
{
    onscreen::menuItem("mnuReview")->trigger();
    auto* review = Forms::get<frmReview>();
    if (!QTest::qWaitForWindowExposed(review))
        return nullptr;
    return review;
}

frmProgress* ProgressWindows::openProgress()
{
    onscreen::menuItem("mnuProgress")->trigger();
    auto* shown = Forms::get<frmProgress>();
    if (!QTest::qWaitForWindowExposed(shown))
        return nullptr;
    return shown;
}

void ProgressWindows::repeatedPhrasesAreCountedAsHeard_data()
{
    QTest::addColumn<QByteArray>("menuItem");
    QTest::addColumn<int>("lesson");
    QTest::newRow("lesson window") << QByteArray("fifth") << 5;
    QTest::newRow("alphabet window") << QByteArray("first") << 1;
}

// Each time Genie says the phrase counts, Repeat as much as the first time;
// the phrase is kept under its French as the course writes it.
void ProgressWindows::repeatedPhrasesAreCountedAsHeard()
{
    QFETCH(QByteArray, menuItem);
    QFETCH(int, lesson);
    writeSettings("[Settings]\nAgent=OK\nLanguage=120\n");
    startProgram();
    onscreen::menuItem(menuItem.constData())->trigger();
    LessonForm* form = lesson == 1 ? static_cast<LessonForm*>(Forms::get<Lektion1>()) : lesson2();
    QVERIFY(form->isLoaded());
    click(form, "cmdRepeat");
    click(form, "cmdRepeat");
    std::vector<progress::PhraseProgress> phrases;
    progress::readStore([&](const progress::ProgressStore* store) { phrases = store->phrases(); });
    QCOMPARE(phrases.size(), std::size_t(1));
    QCOMPARE(phrases[0].key, m_course->lesson(lesson)[0].key());
    QCOMPARE(phrases[0].heard, 3);
    QCOMPARE(phrases[0].practised, 0);
}

// Phrases heard in a lesson come up for review in the learner's language;
// Space shows the French and Genie says it, a digit grades it and the next
// one comes, Again brings a phrase back in the same sitting, and every grade
// is in the store.
void ProgressWindows::reviewBringsBackWhatWasHeard()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=110\nSpeed=90\n");
    startProgram();
    onscreen::menuItem("fifth")->trigger();
    Lektion2* lesson = lesson2();
    click(lesson, "cmdNext");
    click(lesson, "cmdNext"); // three phrases heard
    const auto& five = m_course->lesson(5);

    frmReview* review = openReview();
    QVERIFY(review);
    QCOMPARE(review->windowTitle(), QStringLiteral("Review"));
    QCOMPARE(child<QLabel>(review, "lblCounts")->text(), QStringLiteral("New: 3   Learning: 0   To review: 0"));
    QCOMPARE(child<QLabel>(review, "lblPrompt")->text(), five[0].translation(110));
    QCOMPARE(child<QLabel>(review, "lblLesson")->text(), QStringLiteral("Lesson 5"));
    QVERIFY(child<QLabel>(review, "lblAnswer")->text().isEmpty());
    QVERIFY(!child<QWidget>(review, "cmdGood")->isVisible());
    QVERIFY(!child<QLabel>(review, "picPhrase")->pixmap().isNull());
    const QString seen = onscreen::seenProblem(review, {"lblCounts", "lblPrompt", "lblHint", "cmdShow", "spnNewPerDay"});
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    QTRY_COMPARE(QApplication::focusWidget(), review); // the keys go to the window as it opens
    takeSpoken();

    QTest::keyClick(review, Qt::Key_Space);
    QCOMPARE(child<QLabel>(review, "lblAnswer")->text(), five[0].french);
    QCOMPARE(takeSpoken(), QStringList{tag("90", five[0].voice, five[0].french)});
    QVERIFY(child<QWidget>(review, "cmdGood")->isVisible());
    QCOMPARE(child<QLabel>(review, "lblWaitAgain")->text(), QStringLiteral("1 min"));
    QCOMPARE(child<QLabel>(review, "lblWaitGood")->text(), QStringLiteral("10 min"));
    QCOMPARE(child<QLabel>(review, "lblWaitEasy")->text(), QStringLiteral("8 d"));
    QTest::keyClick(review, Qt::Key_R); // again, on request
    QCOMPARE(takeSpoken().size(), 1);
    QTest::keyClick(review, Qt::Key_1);

    // The next phrase, and a grade by the button.
    QCOMPARE(child<QLabel>(review, "lblPrompt")->text(), five[1].translation(110));
    QTest::keyClick(review, Qt::Key_3); // not before the answer is shown
    QCOMPARE(child<QLabel>(review, "lblPrompt")->text(), five[1].translation(110));
    click(review, "cmdShow");
    click(review, "cmdEasy");
    QTest::keyClick(review, Qt::Key_Space);
    QTest::keyClick(review, Qt::Key_4);
    // Nothing else is left: the phrase graded Again comes back early.
    QCOMPARE(child<QLabel>(review, "lblPrompt")->text(), five[0].translation(110));
    QCOMPARE(child<QLabel>(review, "lblCounts")->text(), QStringLiteral("New: 0   Learning: 1   To review: 0"));
    QTest::keyClick(review, Qt::Key_Space);
    QTest::keyClick(review, Qt::Key_3);
    QTest::keyClick(review, Qt::Key_Space);
    QTest::keyClick(review, Qt::Key_3);
    QVERIFY(!child<QWidget>(review, "fraCard")->isVisible());
    const QString done = child<QLabel>(review, "lblDone")->text();
    QVERIFY2(done.startsWith(progress::text(Text::AllDone, 110) + "\nNext review: "), qPrintable(done));

    std::vector<progress::PhraseProgress> phrases;
    int reviews = 0;
    progress::readStore([&](const progress::ProgressStore* store) {
        phrases = store->phrases();
        reviews = store->reviewCount();
    });
    QCOMPARE(reviews, 5);
    QCOMPARE(phrases.size(), std::size_t(3));
    for (const auto& p : phrases) {
        QCOMPARE(p.key.lesson, 5);
        QCOMPARE(int(p.card.state), int(fsrs::State::Review));
        QVERIFY(p.card.due >= kNow + kDay);
    }
}

void ProgressWindows::reviewWorksWithoutTheNarrator()
{
    RecordingCharacter::uninstall();
    RecordingCharacter::install({true, true});
    writeSettings("[Settings]\nAgent=OK\nLanguage=140\n");
    startProgram();
    progress::phraseHeard(12, m_course->lesson(12)[3].french);
    frmReview* review = openReview();
    QVERIFY(review);
    QLabel* textOnly = child<QLabel>(review, "lblTextOnly");
    QVERIFY(textOnly->isVisible());
    QCOMPARE(textOnly->text(), progress::text(Text::TextOnly, 140));
    QCOMPARE(child<QLabel>(review, "lblPrompt")->text(), m_course->lesson(12)[3].translation(140));
    QTest::keyClick(review, Qt::Key_Space);
    QCOMPARE(child<QLabel>(review, "lblAnswer")->text(), m_course->lesson(12)[3].french);
    QTest::keyClick(review, Qt::Key_4);
    QVERIFY(child<QLabel>(review, "lblDone")->isVisible());
    int reviews = 0;
    progress::readStore([&](const progress::ProgressStore* store) { reviews = store->reviewCount(); });
    QCOMPARE(reviews, 1);
}

void ProgressWindows::reviewSpeaksEachLanguage_data()
{
    QTest::addColumn<int>("language");
    for (int language : kLanguages)
        QTest::newRow(qPrintable(QString::number(language))) << language;
}

// The window's words and the phrase asked in each interface language.
void ProgressWindows::reviewSpeaksEachLanguage()
{
    QFETCH(int, language);
    writeSettings(QStringLiteral("[Settings]\nAgent=OK\nLanguage=%1\n").arg(language).toUtf8());
    startProgram();
    const progress::CoursePhrase& phrase = m_course->lesson(27)[4];
    progress::phraseHeard(27, phrase.french);
    frmReview* review = openReview();
    QVERIFY(review);
    QCOMPARE(review->windowTitle(), progress::text(Text::ReviewTitle, language));
    QCOMPARE(child<QLabel>(review, "lblPrompt")->text(), phrase.translation(language));
    QCOMPARE(child<QLabel>(review, "lblHint")->text(), progress::text(Text::SayItAloud, language));
    QVERIFY(child<QPushButton>(review, "cmdShow")->text().startsWith(progress::text(Text::ShowAnswer, language)));
    saveShot(review, QStringLiteral("frmReview-%1-asked").arg(language));
    QTest::keyClick(review, Qt::Key_Space);
    for (const char* name : {"cmdAgain", "cmdHard", "cmdGood", "cmdEasy", "cmdHear"}) {
        auto* b = child<QPushButton>(review, name);
        QVERIFY2(b->isVisible() && b->fontMetrics().horizontalAdvance(b->text()) < b->width(), name);
    }
    QCOMPARE(child<QPushButton>(review, "cmdAgain")->text(), progress::text(Text::Again, language) + " (1)");
    saveShot(review, QStringLiteral("frmReview-%1-answer").arg(language));
    QTest::keyClick(review, Qt::Key_2);
    QCOMPARE(child<QLabel>(review, "lblCounts")->text(),
             progress::text(Text::Counts, language).arg(0).arg(1).arg(0));
    saveShot(review, QStringLiteral("frmReview-%1-again").arg(language));
}

void ProgressWindows::newPhrasesADayFromTheWindow()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=110\n");
    startProgram();
    for (int i = 0; i < 4; ++i)
        progress::phraseHeard(9, m_course->lesson(9)[std::size_t(i)].french);
    frmReview* review = openReview();
    QVERIFY(review);
    auto* perDay = child<QSpinBox>(review, "spnNewPerDay");
    QCOMPARE(perDay->value(), progress::kDefaultNewPerDay);
    perDay->setValue(1);
    QCOMPARE(child<QLabel>(review, "lblCounts")->text(), QStringLiteral("New: 1   Learning: 0   To review: 0"));
    QTest::keyClick(review, Qt::Key_Space);
    QTest::keyClick(review, Qt::Key_4);
    const QString tomorrow = progress::localeOf(110).toString(QDate::fromJulianDay(progress::calendarDay(kNow) + 1),
                                                              QLocale::LongFormat);
    QCOMPARE(child<QLabel>(review, "lblDone")->text(), progress::text(Text::AllDone, 110) + "\nNext review: " + tomorrow);
    saveShot(review, "frmReview-110-done");

    // The number is the learner's: the next sitting starts from it.
    review->refresh();
    QCOMPARE(perDay->value(), 1);
    QVERIFY(child<QLabel>(review, "lblDone")->isVisible());
}

// Review open with nothing to ask; the learner goes to a lesson and comes
// back: what was heard there is asked.
void ProgressWindows::reviewTakesUpWhatWasHeardWhileItWasOpen()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=130\n");
    startProgram();
    frmReview* review = openReview();
    QVERIFY(review);
    QCOMPARE(child<QLabel>(review, "lblDone")->text(), progress::text(Text::NothingYet, 130));
    saveShot(review, "frmReview-130-nothing");

    Module1::MainForm->activateWindow();
    QTRY_VERIFY(!review->isActiveWindow());
    onscreen::menuItem("sixth")->trigger();
    review->activateWindow();
    QTRY_VERIFY(review->isActiveWindow());
    QTRY_COMPARE(child<QLabel>(review, "lblPrompt")->text(), m_course->lesson(6)[0].translation(130));
    QVERIFY(child<QWidget>(review, "fraCard")->isVisible());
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
    const QString seen = onscreen::seenProblem(window, {"lblDueToday", "lblDueWeek", "calReviews", "barLessons",
                                                        "cmdSavePicture", "cmdClose"});
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    saveShot(window, QStringLiteral("frmProgress-%1").arg(language));

    // Counted from the data: the phrases due by the end of today, and in the week after.
    std::vector<progress::PhraseProgress> phrases;
    progress::readStore([&](const progress::ProgressStore* store) { phrases = store->phrases(); });
    int today_ = 0, week = 0;
    for (const auto& p : phrases) {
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
