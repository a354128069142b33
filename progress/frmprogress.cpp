#include "progress/frmprogress.h"

#include "app/forms.h"
#include "app/learnermessage.h"
#include "app/module1.h"
#include "contents/contentstitles.h"
#include "progress/learningpicture.h"
#include "progress/progresscharts.h"
#include "progress/progressservice.h"
#include "progress/progresstexts.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// The lesson's title as the tables of contents give it, for the bars' tips.
QStringList lessonTitles(int language)
{
    QStringList titles;
    for (int n = 1; n <= 38; ++n) {
        const std::optional<QString> title =
            language == Lang::Russian ? std::optional<QString>(russianContentsTitle(n)) : contentsTitle(language, n);
        titles << (title ? title->simplified() : progress::text(progress::Text::LessonNumber, language).arg(n));
    }
    return titles;
}

QFont headingFont(const QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    return f;
}

} // namespace

frmProgress::frmProgress() : Form(QStringLiteral("frmProgress"), Kind::Separate)
{
    setWindowTitle(QStringLiteral("Progress"));
}

void frmProgress::createControls(QWidget* body)
{
    auto* layout = new QVBoxLayout(body);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* dues = new QHBoxLayout();
    lblDueToday = new QLabel(body);
    lblDueToday->setObjectName(QStringLiteral("lblDueToday"));
    lblDueToday->setFont(headingFont(this));
    lblDueWeek = new QLabel(body);
    lblDueWeek->setObjectName(QStringLiteral("lblDueWeek"));
    dues->addWidget(lblDueToday);
    dues->addSpacing(24);
    dues->addWidget(lblDueWeek);
    lblPractised = new QLabel(body);
    lblPractised->setObjectName(QStringLiteral("lblPractised"));
    dues->addSpacing(24);
    dues->addWidget(lblPractised);
    dues->addStretch();
    layout->addLayout(dues);

    // What the picture holds is one widget, so that it is saved as it is shown.
    fraPicture = new QWidget(body);
    fraPicture->setObjectName(QStringLiteral("fraPicture"));
    fraPicture->setAutoFillBackground(true);
    auto* picture = new QVBoxLayout(fraPicture);
    lblCalendar = new QLabel(fraPicture);
    lblCalendar->setObjectName(QStringLiteral("lblCalendar"));
    lblCalendar->setFont(headingFont(this));
    calReviews = new ReviewCalendarView(fraPicture);
    calReviews->setObjectName(QStringLiteral("calReviews"));
    lblLessons = new QLabel(fraPicture);
    lblLessons->setObjectName(QStringLiteral("lblLessons"));
    lblLessons->setFont(headingFont(this));
    barLessons = new LessonBarsView(fraPicture);
    barLessons->setObjectName(QStringLiteral("barLessons"));
    picture->addWidget(lblCalendar);
    picture->addWidget(calReviews);
    picture->addSpacing(12);
    picture->addWidget(lblLessons);
    picture->addWidget(barLessons);
    layout->addWidget(fraPicture);

    auto* buttons = new QHBoxLayout();
    cmdSavePicture = new QPushButton(body);
    cmdSavePicture->setObjectName(QStringLiteral("cmdSavePicture"));
    cmdClose = new QPushButton(body);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);
    buttons->addWidget(cmdSavePicture);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);

    connect(cmdSavePicture, &QPushButton::clicked, this, &frmProgress::cmdSavePicture_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmProgress::cmdClose_Click);
}

void frmProgress::Form_Load()
{
    m_language = messageLanguage();
    setWindowTitle(progress::text(progress::Text::ProgressTitle, m_language));
    lblCalendar->setText(progress::text(progress::Text::CalendarTitle, m_language));
    lblLessons->setText(progress::text(progress::Text::LessonsTitle, m_language));
    cmdSavePicture->setText(progress::text(progress::Text::SavePicture, m_language));
    cmdClose->setText(progress::text(progress::Text::Close, m_language));
    refresh();
}

void frmProgress::refresh()
{
    if (!isLoaded())
        return;
    const std::int64_t now = progress::now();
    const std::int64_t today = progress::calendarDay(now);
    std::vector<progress::PhraseProgress> phrases;
    std::vector<progress::DayCount> perDay;
    progress::readStore([&](const progress::ProgressStore* store) {
        if (!store)
            return;
        phrases = store->phrases();
        perDay = store->reviewsPerDay(today - 7 * progress::ReviewCalendar::kWeeks, today);
    });
    const auto course = progress::coursePhrases();
    const progress::CoursePhrases empty({});
    const progress::CoursePhrases& known = course ? *course : empty;

    const progress::DueCounts due = progress::dueCounts(known, phrases, now);
    const QLocale locale = progress::localeOf(m_language);
    lblDueToday->setText(progress::text(progress::Text::DueToday, m_language).arg(locale.toString(due.today)));
    lblDueWeek->setText(progress::text(progress::Text::DueNextWeek, m_language).arg(locale.toString(due.nextWeek)));
    lblPractised->setText(progress::text(progress::Text::Practised, m_language)
                              .arg(locale.toString(progress::practisedPhrases(known, phrases))));
    calReviews->setCalendar(progress::ReviewCalendar(perDay, today), m_language);
    barLessons->setTallies(progress::lessonTallies(known, phrases), lessonTitles(m_language), m_language);
    if (QWidget* b = body())
        b->adjustSize();
    resize(body() ? body()->size() : size());
    m_readJustNow = true;
}

QImage frmProgress::picture() const
{
    return fraPicture ? fraPicture->grab().toImage() : QImage();
}

void frmProgress::cmdSavePicture_Click()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString suggested =
        folder + QStringLiteral("/parlomundo-progress-%1.png").arg(QDate::currentDate().toString(Qt::ISODate));
    QString file = QFileDialog::getSaveFileName(this, cmdSavePicture->text().remove(QChar(0x2026)), suggested,
                                                progress::text(progress::Text::PictureFilter, m_language));
    if (file.isEmpty())
        return;
    if (!file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        file += QStringLiteral(".png");
    // Encoded first, then written whole under a passing name and renamed.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QSaveFile out(file);
    const bool saved = picture().save(&buffer, "PNG") && out.open(QIODevice::WriteOnly)
                       && out.write(png) == png.size() && out.commit();
    if (!saved)
        tellLearner(this, progress::text(progress::Text::PictureNotSaved, m_language).arg(QDir::toNativeSeparators(file)));
}

void frmProgress::cmdClose_Click()
{
    const bool shared = Forms::releaseShared(this);
    Unload();
    if (shared)
        deleteLater();
}

void frmProgress::changeEvent(QEvent* event)
{
    // Brought forward again after reviews or lessons: as things are now (the
    // first time it comes forward, it has only just read them).
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (!m_readJustNow)
            refresh();
        m_readJustNow = false;
    }
    Form::changeEvent(event);
}

void frmProgress::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        cmdClose_Click();
        return;
    }
    Form::keyPressEvent(event);
}
