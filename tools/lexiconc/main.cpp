// lexiconc: makes the dictionary file LexikonFR.mdb. It takes the course's own
// vocabulary from the LexikonFR.mdb that the content compiler wrote, adds the
// FreeDict dictionaries (eng, swe, fin, deu -> fra; fra -> spa, rus read in
// reverse), adds the folded search keys and their indexes, and writes the file
// sealed again, in one step. Run again on its own output it takes the course
// rows it kept at the front (their count is in the table LexiconInfo) and rebuilds.
#include "database/database.h"
#include "database/opendatabase.h"
#include "database/recordset.h"
#include "database/sealedwriter.h"
#include "lexicon/freedict.h"
#include "lexicon/lexicontable.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>

#include <cstdio>

using namespace lexicon;

namespace {

struct Source {
    const char* name;
    Column column;
    bool reversed; // French headwords
};

const Source kSources[] = {
    {"eng-fra", English, false}, {"swe-fra", Swedish, false}, {"fin-fra", Suomi, false},
    {"deu-fra", Deutch, false},  {"fra-spa", Spain, true},    {"fra-rus", Russian, true},
};

int fail(const QString& message)
{
    std::fprintf(stderr, "lexiconc: error: %s\n", qPrintable(message));
    return 1;
}

QString rowKey(const LexiconRow& row)
{
    QString key;
    for (const QString& cell : row)
        key += cell + QChar(0x1f);
    return key;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Adds the FreeDict dictionaries to LexikonFR.mdb."));
    parser.addHelpOption();
    const QCommandLineOption lexiconFile("lexicon", "LexikonFR.mdb to read the course rows from and rewrite.", "file");
    const QCommandLineOption defaults("defaults", "Defaults file holding [Database] Password.", "file");
    const QCommandLineOption dictd("dictd", "Folder of the FreeDict dictd files.", "folder", "/usr/share/dictd");
    const QCommandLineOption docs("docs", "Folder of the Debian package documents.", "folder", "/usr/share/doc");
    const QCommandLineOption licences("licenses", "Folder to copy the dictionaries' licences into.", "folder");
    const QCommandLineOption stamp("stamp", "File to touch when done.", "file");
    const QCommandLineOption tsv("tsv", "Also write every row as tab-separated text, to review the cleaning.", "file");
    parser.addOptions({lexiconFile, defaults, dictd, docs, licences, stamp, tsv});
    parser.process(app);
    if (!parser.isSet(lexiconFile) || !parser.isSet(defaults) || !parser.isSet(licences))
        return fail(QStringLiteral("--lexicon, --defaults and --licenses are required"));

    const QString path = parser.value(lexiconFile);
    const QString password =
        QSettings(parser.value(defaults), QSettings::IniFormat).value(QStringLiteral("Database/Password")).toString();
    auto db = OpenDatabase(path, QStringLiteral(";PWD=") + password);
    if (!db)
        return fail(lastOpenDatabaseError());

    QString error;
    int courseRows = 0;
    const bool merged = db->hasTable(QStringLiteral("LexiconInfo"));
    if (merged) {
        if (auto info = db->openRecordset(QStringLiteral("SELECT CourseRows FROM LexiconInfo"), {}, &error)) {
            info->MoveFirst();
            courseRows = info->field(QStringLiteral("CourseRows")).toInt();
        }
    }
    QString select = QStringLiteral("SELECT English, Swedish, Suomi, Deutch, Spain, Russian, France FROM Lang");
    if (merged)
        select += QStringLiteral(" WHERE rowid <= %1").arg(courseRows);
    auto course = db->openRecordset(select + QStringLiteral(" ORDER BY rowid"), {}, &error);
    if (!course)
        return fail(QStringLiteral("%1: %2").arg(path, error));

    LexiconTable table;
    QSet<QString> seen;
    int kept = 0;
    QFile review(parser.value(tsv));
    if (parser.isSet(tsv) && !review.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("cannot write %1").arg(review.fileName()));
    auto add = [&](const LexiconRow& row) {
        bool hasWord = false;
        for (int c = 0; c < France; ++c)
            hasWord = hasWord || !row[std::size_t(c)].isEmpty();
        if (!hasWord || row[France].isEmpty())
            return;
        const QString key = rowKey(row);
        if (seen.contains(key))
            return;
        seen.insert(key);
        table.addRow(row);
        ++kept;
        if (review.isOpen())
            review.write((QStringList(row.begin(), row.end()).join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
    };
    for (course->MoveFirst(); !course->EOF_(); course->MoveNext()) {
        LexiconRow row;
        for (int c = 0; c < ColumnCount; ++c) {
            // The course's phrases stay as taught; only overlong ones go,
            // since no search key may exceed the longest word.
            const QString v = course->field(kColumnNames[c]).trimmed();
            row[std::size_t(c)] = v.size() <= kMaxWordLength ? v : QString();
        }
        add(row);
    }
    courseRows = kept;
    std::printf("lexiconc: %d rows of the course\n", courseRows);

    for (const Source& s : kSources) {
        const QString base = QDir(parser.value(dictd)).filePath(QStringLiteral("freedict-%1").arg(QLatin1String(s.name)));
        std::vector<WordPair> pairs;
        if (!readFreeDict(base + QStringLiteral(".index"), base + QStringLiteral(".dict.dz"), &pairs, &error))
            return fail(error);
        const int before = kept;
        for (const WordPair& p : pairs) {
            LexiconRow row;
            row[s.column] = s.reversed ? p.second : p.first;
            row[France] = s.reversed ? p.first : p.second;
            add(row);
        }
        std::printf("lexiconc: freedict-%s: %d pairs read, %d rows added\n", s.name, int(pairs.size()),
                    kept - before);
    }
    table.setCourseRowCount(courseRows);
    if (!table.finish())
        return fail(table.error());
    db.reset();
    if (!writeSealedDatabase(table.db(), path, password, sealed::KdfCost{}, &error))
        return fail(error);
    std::printf("lexiconc: %s: %d rows\n", qPrintable(path), kept);

    // The dictionaries' terms travel with them.
    const QDir out(parser.value(licences));
    if (!out.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("cannot make %1").arg(out.path()));
    for (const Source& s : kSources) {
        const QString from = QDir(parser.value(docs))
                                 .filePath(QStringLiteral("dict-freedict-%1/copyright").arg(QLatin1String(s.name)));
        const QString to = out.filePath(QStringLiteral("freedict-%1.txt").arg(QLatin1String(s.name)));
        QFile::remove(to);
        if (!QFile::copy(from, to))
            return fail(QStringLiteral("cannot copy %1 to %2").arg(from, to));
    }
    if (parser.isSet(stamp)) {
        QFile f(parser.value(stamp));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail(QStringLiteral("cannot write %1").arg(f.fileName()));
    }
    return 0;
}
