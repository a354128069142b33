#include "help/helpviewer.h"

#include "app/fileproblems.h"
#include "app/learnermessage.h"

#include "help/helpbook.h"
#include "help/helplocation.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

QVariant HelpPageBrowser::loadResource(int, const QUrl& name)
{
    // Only the book's own files: a page cannot pull in local files or the
    // network through a link or a style sheet.
    if (m_book && m_book->owns(name))
        return m_book->fileData(name);
    return {};
}

namespace {
QPointer<HelpViewer> g_viewer;
}

HelpViewer* HelpViewer::instance()
{
    if (!g_viewer)
        g_viewer = new HelpViewer();
    return g_viewer.data();
}

bool HelpViewer::exists()
{
    return !g_viewer.isNull();
}

HelpViewer* HelpViewer::showAt(const QString& location)
{
    HelpViewer* viewer = instance();
    viewer->open(location);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

HelpViewer::HelpViewer() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Parlomundo Help"));
    resize(900, 640);

    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout();
    m_cmdBack = new QPushButton(QStringLiteral("Back"), this);
    m_cmdBack->setObjectName(QStringLiteral("cmdBack"));
    m_cmdForward = new QPushButton(QStringLiteral("Forward"), this);
    m_cmdForward->setObjectName(QStringLiteral("cmdForward"));
    m_cmdBack->setEnabled(false);
    m_cmdForward->setEnabled(false);
    buttons->addWidget(m_cmdBack);
    buttons->addWidget(m_cmdForward);
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* splitter = new QSplitter(this);
    m_tabs = new QTabWidget(splitter);
    m_tabs->setObjectName(QStringLiteral("tabNavigation"));
    m_lstContents = new QListWidget();
    m_lstContents->setObjectName(QStringLiteral("lstContents"));
    m_tabs->addTab(m_lstContents, QStringLiteral("Contents"));

    auto* searchPage = new QWidget();
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    m_txtSearch = new QLineEdit(searchPage);
    m_txtSearch->setObjectName(QStringLiteral("txtSearch"));
    m_txtSearch->setPlaceholderText(QStringLiteral("Words to find"));
    m_lstResults = new QListWidget(searchPage);
    m_lstResults->setObjectName(QStringLiteral("lstResults"));
    searchLayout->addWidget(m_txtSearch);
    searchLayout->addWidget(m_lstResults);
    m_tabs->addTab(searchPage, QStringLiteral("Search"));

    m_txtPage = new HelpPageBrowser(splitter);
    m_txtPage->setObjectName(QStringLiteral("txtPage"));
    m_txtPage->setOpenLinks(false);
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_txtPage);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({220, 680});
    layout->addWidget(splitter, 1);

    connect(m_cmdBack, &QPushButton::clicked, m_txtPage, &QTextBrowser::backward);
    connect(m_cmdForward, &QPushButton::clicked, m_txtPage, &QTextBrowser::forward);
    connect(m_txtPage, &QTextBrowser::backwardAvailable, m_cmdBack, &QWidget::setEnabled);
    connect(m_txtPage, &QTextBrowser::forwardAvailable, m_cmdForward, &QWidget::setEnabled);
    connect(m_txtPage, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
    connect(m_txtPage, &QTextBrowser::sourceChanged, this, &HelpViewer::pageShown);
    auto openItem = [this](QListWidgetItem* item) {
        if (item && m_book)
            followLink(m_book->urlFor(item->data(Qt::UserRole).toString()));
    };
    connect(m_lstContents, &QListWidget::itemActivated, this, openItem);
    connect(m_lstContents, &QListWidget::itemClicked, this, openItem);
    connect(m_lstResults, &QListWidget::itemActivated, this, openItem);
    connect(m_lstResults, &QListWidget::itemClicked, this, openItem);
    connect(m_txtSearch, &QLineEdit::returnPressed, this, &HelpViewer::runSearch);
}

HelpViewer::~HelpViewer() = default;

QString HelpViewer::page() const
{
    return m_book && m_message.isEmpty() ? m_book->pageOf(m_txtPage->source()) : QString();
}

HelpBookFile* HelpViewer::bookAt(const QString& qchFile)
{
    const QString key = QFileInfo(qchFile).absoluteFilePath();
    auto it = m_books.find(key);
    if (it == m_books.end() || !it->second->isOpen()) {
        // A book that could not be opened is tried again next time: it may
        // have been installed since.
        auto book = std::make_unique<HelpBookFile>(key, HelpBookFile::defaultCollectionFolder());
        it = m_books.insert_or_assign(key, std::move(book)).first;
    }
    return it->second.get();
}

void HelpViewer::useBook(HelpBookFile* book, const QString& bookName)
{
    if (book == m_book)
        return;
    m_book = book;
    m_bookName = bookName;
    m_txtPage->setBook(book);
    m_lstContents->clear();
    m_lstResults->clear();
    if (!book)
        return;
    for (const QString& p : book->pages()) {
        auto* item = new QListWidgetItem(book->title(p), m_lstContents);
        item->setData(Qt::UserRole, p);
    }
}

void HelpViewer::open(const QString& location)
{
    const HelpLocation::Target target = HelpLocation::parse(location);
    if (!target.ok()) {
        useBook(nullptr, QString());
        showMessage(target.error);
        return;
    }
    HelpBookFile* book = bookAt(target.qchFile);
    if (!book->isOpen()) {
        useBook(nullptr, target.bookName);
        m_bookName = target.bookName;
        showMessage(fileProblemText(FileProblem::HelpBook, messageLanguage(),
                                    QFileInfo(target.qchFile).fileName()));
        return;
    }
    useBook(book, target.bookName);
    if (!book->hasPage(target.page)) {
        // The program asks only for pages its books have: a book without one is damaged.
        showMessage(fileProblemText(FileProblem::HelpBook, messageLanguage(), QFileInfo(target.qchFile).fileName())
                    + QStringLiteral(" (") + target.page + QLatin1Char(')'));
        return;
    }
    showPage(book->urlFor(target.page));
}

void HelpViewer::showPage(const QUrl& url)
{
    m_message.clear();
    if (m_txtPage->source() == url)
        m_txtPage->reload();
    else
        m_txtPage->setSource(url);
    // The history would lead back into the other book, which this browser no
    // longer reads; cleared after the new page so that it keeps only that one.
    if (m_historyBook != m_book) {
        m_txtPage->clearHistory();
        m_historyBook = m_book;
    }
    pageShown(url);
}

void HelpViewer::showMessage(const QString& text)
{
    m_message = text;
    // Back and forward lead from a page, and there is none on show.
    m_cmdBack->setEnabled(false);
    m_cmdForward->setEnabled(false);
    m_txtPage->setHtml(QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped()));
}

void HelpViewer::followLink(const QUrl& link)
{
    if (!m_book)
        return;
    const QUrl url = m_txtPage->source().resolved(link);
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        m_txtPage->scrollToAnchor(link.fragment());
        return;
    }
    if (!m_book->hasPage(m_book->pageOf(url)))
        return; // outside the book: nothing to show
    showPage(url);
}

void HelpViewer::pageShown(const QUrl& url)
{
    if (!m_book)
        return;
    const QString shown = m_book->pageOf(url);
    for (int i = 0; i < m_lstContents->count(); ++i)
        if (m_lstContents->item(i)->data(Qt::UserRole).toString() == shown)
            m_lstContents->setCurrentRow(i);
    setWindowTitle(QStringLiteral("Parlomundo Help - %1").arg(m_book->title(shown)));
}

void HelpViewer::runSearch()
{
    m_lstResults->clear();
    if (!m_book)
        return;
    const QStringList found = m_book->search(m_txtSearch->text());
    for (const QString& p : found) {
        auto* item = new QListWidgetItem(m_book->title(p), m_lstResults);
        item->setData(Qt::UserRole, p);
    }
    if (found.isEmpty() && !m_txtSearch->text().trimmed().isEmpty())
        new QListWidgetItem(QStringLiteral("No page contains these words."), m_lstResults);
}
