#pragma once
// What the progress windows' tests share: a fresh run with no progress and
// the program's clock at a fixed "now", the course the build compiled, the
// Review and Progress windows opened from the Practice menu, and helpers for
// file dialogs and synthetic reviews.
#include "lesson/learner.h"
#include "progress/coursephrases.h"
#include "progress/frmprogress.h"
#include "progress/frmreview.h"
#include "progress/progressservice.h"
#include "progress/progressstore.h"
#include "progress/progresstexts.h"
#include "storefixture.h"

#include <QFileDialog>

namespace progressfixture {

inline constexpr std::int64_t kDay = 86400;
// A Thursday afternoon, the program's "now" in every case.
inline const std::int64_t kNow = QDateTime(QDate(2026, 12, 17), QTime(15, 0)).toSecsSinceEpoch();

inline const QList<int> kLanguages = {110, 120, 130, 140, 150, 160};

// Chooses `file` in the next file dialog and accepts it, as the learner would.
inline void answerFileDialog(const QString& file)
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

// A review graded Good.
inline progress::ReviewEntry reviewOf(const progress::PhraseKey& key, std::int64_t at, fsrs::State before)
{
    return storefixture::reviewOf(key, at, fsrs::Rating::Good, before);
}

inline fsrs::Card cardDue(std::int64_t due, double stability)
{
    fsrs::Card c;
    c.state = fsrs::State::Review;
    c.stability = stability;
    c.difficulty = 5;
    c.lastReview = due - std::int64_t(stability) * kDay;
    c.due = due;
    return c;
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A fresh program run for each case, with no progress yet.
class ProgressRun : protected learner::Run {
protected:
    void startCases()
    {
        Run::initTestCase();
        m_course = progress::coursePhrases();
        QVERIFY(m_course);
        QVERIFY(m_course->lesson(5).size() > 10);
    }
    void startCase()
    {
        Run::init();
        freshProgress();
    }
    void endCase() { Run::cleanup(); }

    // No progress at all, and the program's clock at kNow.
    void freshProgress()
    {
        progress::shutDown();
        for (const QString& f : QDir(QFileInfo(file()).absolutePath()).entryList(QDir::Files))
            QFile::remove(QFileInfo(file()).absolutePath() + "/" + f);
        progress::useFile({});
        progress::setClock([] { return kNow; });
    }
    static QString file() { return progress::defaultPath(); }

    static frmReview* openReview()
    {
        onscreen::menuItem("mnuReview")->trigger();
        auto* review = Forms::get<frmReview>();
        if (!QTest::qWaitForWindowExposed(review))
            return nullptr;
        return review;
    }

    static frmProgress* openProgress()
    {
        onscreen::menuItem("mnuProgress")->trigger();
        auto* shown = Forms::get<frmProgress>();
        if (!QTest::qWaitForWindowExposed(shown))
            return nullptr;
        return shown;
    }

    std::shared_ptr<const progress::CoursePhrases> m_course;
    QTemporaryDir m_out;
};

} // namespace progressfixture
