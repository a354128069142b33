#pragma once
// One compiled help book (.qch) as the viewer reads it: its pages, their
// titles and contents, and a plain full-text search. The book is registered
// in a collection file of the learner's own (never in the program folder,
// which may be read-only), and registered afresh when the book was rebuilt.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class QHelpEngineCore;

class HelpBookFile {
public:
    // `collectionFolder` holds the collection files; made if missing.
    HelpBookFile(const QString& qchFile, const QString& collectionFolder);
    ~HelpBookFile();
    HelpBookFile(const HelpBookFile&) = delete;
    HelpBookFile& operator=(const HelpBookFile&) = delete;

    // The learner's cache folder for help collections.
    static QString defaultCollectionFolder();

    bool isOpen() const { return m_error.isEmpty(); }
    // Why the book could not be opened, in words for the learner.
    QString error() const { return m_error; }
    QString qchFile() const { return m_qchFile; }

    // The page file names ("Eng intro.htm") in the book's own order: the
    // build puts the book's first page first and the others by name.
    QStringList pages() const { return m_pages; }
    bool hasPage(const QString& page) const { return m_pages.contains(page); }
    // Whether a URL is one of this book's own files (pages and style sheets).
    bool owns(const QUrl& url) const;
    QUrl urlFor(const QString& page) const;
    QString pageOf(const QUrl& url) const;
    QByteArray fileData(const QUrl& url) const;
    // The text of the page's <title>, or its file name.
    QString title(const QString& page) const;
    // Pages whose text contains every word of `words`, case-insensitively.
    QStringList search(const QString& words) const;

private:
    QString m_qchFile;
    QString m_namespace;
    QString m_error;
    QStringList m_pages;
    QStringList m_files;
    std::unique_ptr<QHelpEngineCore> m_engine;
};
