#include "help/helpbook.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHelpEngineCore>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QString kFolder = QStringLiteral("book"); // the books' virtual folder

QString stampKey(const QString& ns)
{
    return QStringLiteral("parlomundo.stamp.") + ns;
}

QString stampOf(const QFileInfo& info)
{
    return QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char(':')
        + QString::number(info.size());
}

// Entities the pages use for markup characters; letters are written as UTF-8.
QString unescape(QString text)
{
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// Without a text document, so that search runs without a GUI application.
QString plainText(const QByteArray& html)
{
    static const QRegularExpression head(QStringLiteral("<(head|style|script)\\b.*?</\\1>"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = QString::fromUtf8(html);
    text.remove(head);
    text.replace(tag, QStringLiteral(" "));
    return unescape(text);
}

} // namespace

HelpBookFile::HelpBookFile(const QString& qchFile, const QString& collectionFolder)
    : m_qchFile(QFileInfo(qchFile).absoluteFilePath())
{
    const QFileInfo info(m_qchFile);
    if (!info.isFile()) {
        m_error = QStringLiteral("The help book %1 is missing from %2.")
                      .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
        return;
    }
    m_namespace = QHelpEngineCore::namespaceName(m_qchFile);
    if (m_namespace.isEmpty()) {
        m_error = QStringLiteral("The help book %1 cannot be read.").arg(info.fileName());
        return;
    }
    if (!QDir().mkpath(collectionFolder)) {
        m_error = QStringLiteral("The help folder %1 cannot be created.")
                      .arg(QDir::toNativeSeparators(collectionFolder));
        return;
    }
    const QString collection = collectionFolder + QLatin1Char('/') + info.completeBaseName()
        + QStringLiteral(".qhc");
    m_engine = std::make_unique<QHelpEngineCore>(collection);
    m_engine->setReadOnly(false); // Qt opens collections read-only unless told, and then cannot register
    if (!m_engine->setupData()) {
        m_error = QStringLiteral("The help collection %1 cannot be opened: %2")
                      .arg(QDir::toNativeSeparators(collection), m_engine->error());
        return;
    }
    // A rebuilt or moved book replaces the registered one; the collection
    // otherwise keeps serving the old list of files.
    const QString stamp = stampOf(info);
    const bool registered = m_engine->registeredDocumentations().contains(m_namespace);
    if (registered
        && (m_engine->documentationFileName(m_namespace) != m_qchFile
            || m_engine->customValue(stampKey(m_namespace)).toString() != stamp))
        m_engine->unregisterDocumentation(m_namespace);
    if (!m_engine->registeredDocumentations().contains(m_namespace)) {
        if (!m_engine->registerDocumentation(m_qchFile)) {
            m_error = QStringLiteral("The help book %1 cannot be registered: %2")
                          .arg(info.fileName(), m_engine->error());
            return;
        }
        m_engine->setCustomValue(stampKey(m_namespace), stamp);
    }

    for (const QUrl& url : m_engine->files(m_namespace, QString())) {
        const QString name = pageOf(url);
        if (name.isEmpty())
            continue;
        m_files << name;
        if (name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive)
            || name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
            m_pages << name;
    }
}

HelpBookFile::~HelpBookFile() = default;

QString HelpBookFile::defaultCollectionFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
        + QStringLiteral("/help");
}

QUrl HelpBookFile::urlFor(const QString& page) const
{
    QUrl url;
    url.setScheme(QStringLiteral("qthelp"));
    url.setHost(m_namespace);
    url.setPath(QLatin1Char('/') + kFolder + QLatin1Char('/') + page);
    return url;
}

QString HelpBookFile::pageOf(const QUrl& url) const
{
    const QString prefix = QLatin1Char('/') + kFolder + QLatin1Char('/');
    // QUrl keeps host names in lower case.
    if (url.scheme() != QLatin1String("qthelp") || url.host() != m_namespace.toLower())
        return {};
    const QString path = url.path();
    if (!path.startsWith(prefix))
        return {};
    const QString name = path.mid(prefix.size());
    return name.contains(QLatin1Char('/')) ? QString() : name;
}

bool HelpBookFile::owns(const QUrl& url) const
{
    return m_files.contains(pageOf(url));
}

QByteArray HelpBookFile::fileData(const QUrl& url) const
{
    if (!m_engine || !owns(url))
        return {};
    return m_engine->fileData(urlFor(pageOf(url)));
}

QString HelpBookFile::title(const QString& page) const
{
    static const QRegularExpression titleTag(QStringLiteral("<title>([^<]*)</title>"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto match = titleTag.match(QString::fromUtf8(fileData(urlFor(page))));
    const QString title = match.hasMatch() ? match.captured(1).trimmed() : QString();
    return title.isEmpty() ? page : unescape(title);
}

QStringList HelpBookFile::search(const QString& words) const
{
    const QStringList wanted = words.toCaseFolded().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList found;
    if (wanted.isEmpty())
        return found;
    for (const QString& page : m_pages) {
        const QString text = plainText(fileData(urlFor(page))).toCaseFolded();
        if (std::all_of(wanted.begin(), wanted.end(),
                        [&text](const QString& w) { return text.contains(w); }))
            found << page;
    }
    return found;
}
