#pragma once
// The help viewer: one window of the program's own that shows a page of a
// compiled help book, with the book's contents, back and forward, and a
// search through the book's pages. F1 opens it at the help location.
#include <QPointer>
#include <QTextBrowser>
#include <QWidget>

#include <map>
#include <memory>

class HelpBookFile;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;

// Shows the pages of one book; it never reaches outside that book.
class HelpPageBrowser : public QTextBrowser {
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;
    void setBook(const HelpBookFile* book) { m_book = book; }
    QVariant loadResource(int type, const QUrl& name) override;

private:
    const HelpBookFile* m_book = nullptr;
};

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // The one viewer, created when first needed.
    static HelpViewer* instance();
    static bool exists();
    // Opens the viewer at a help location and brings it forward.
    static HelpViewer* showAt(const QString& location);

    HelpViewer();
    ~HelpViewer() override;

    void open(const QString& location);

    // What is on show: the book and page, or the message that took their place.
    QString bookName() const { return m_bookName; }
    QString page() const;
    QString message() const { return m_message; }

private:
    HelpBookFile* bookAt(const QString& qchFile);
    void useBook(HelpBookFile* book, const QString& bookName);
    void showPage(const QUrl& url);
    void showMessage(const QString& text);
    void followLink(const QUrl& link);
    void pageShown(const QUrl& url);
    void runSearch();

    std::map<QString, std::unique_ptr<HelpBookFile>> m_books;
    HelpBookFile* m_book = nullptr;
    const HelpBookFile* m_historyBook = nullptr; // the book the browser's history is in
    QString m_bookName;
    QString m_message;

    HelpPageBrowser* m_txtPage = nullptr;
    QTabWidget* m_tabs = nullptr;
    QListWidget* m_lstContents = nullptr;
    QLineEdit* m_txtSearch = nullptr;
    QListWidget* m_lstResults = nullptr;
    QPushButton* m_cmdBack = nullptr;
    QPushButton* m_cmdForward = nullptr;
};
