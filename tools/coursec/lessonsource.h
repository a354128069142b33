#pragma once
// Reading and checking the readable lesson sources (resources/lessons/
// lessonNN.tsv): one UTF-8, tab-separated file per lesson, a fixed header,
// then one line per phrase in teaching order. Lines starting with # are
// comments. resources/lessons/README.md describes the columns for writers.
//
// The header may end in an eleventh column, Note, for the writer's notes on a
// phrase; it never reaches the course files. A note made of parts separated by
// ";" can answer the content checks (contentchecks.h):
//   repeat: why    the French sentence is taught again on purpose
//   picture: why   a stand-in picture (a globe) is the right one here
//   voice: what    what espeak-ng cannot say here (gn comes out as [nj])
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace coursec {

// The fields of a phrase, in the order of the header line.
inline const QStringList& phraseFields()
{
    static const QStringList fields = {"FranceText",  "RussianVoc",  "Animat",      "Picture1",   "EnglishText",
                                       "SvenskaText", "FinnishText", "DeutchText", "SpanishText", "RussianText"};
    return fields;
}
inline const QString& noteField()
{
    static const QString name = QStringLiteral("Note");
    return name;
}
enum Field { FranceText, RussianVoc, Animat, Picture1, EnglishText, SvenskaText, FinnishText, DeutchText,
             SpanishText, RussianText, FieldCount };

constexpr int kLessonCount = 38;

struct Phrase {
    int line = 0;
    std::array<QString, FieldCount> fields;
    QString note; // the Note column, "" when the lesson has none

    // 1-based column in the source line where a field's text starts.
    int columnOf(Field field) const;
};

struct Lesson {
    int number = 0;
    QString file;
    std::vector<Phrase> phrases;
};

struct Diagnostic {
    QString file;
    int line = 0; // 0: about the file as a whole
    QString message;
    bool error = true;
    int column = 0; // 1-based, in characters; 0: about the line as a whole
    QString text() const;
};

struct CheckOptions {
    // Empty translations (and an empty spoken text) are warnings while the
    // course is being written; the finished course makes them errors.
    bool strictTranslations = false;
};

// Whether a Picture1 file name resolves to a picture the build can provide.
using PictureExists = std::function<bool(const QString& fileName)>;

// Reads one lesson file's bytes. Appends diagnostics; the lesson is usable
// only if no error was appended.
Lesson readLesson(const QString& file, const QByteArray& bytes, int number, const PictureExists& pictureExists,
                  const CheckOptions& options, std::vector<Diagnostic>& diagnostics);

// "lesson07.tsv" -> 7; 0 for any other name.
int lessonNumberOfFileName(const QString& fileName);

// Whether a Picture1 value is a plain file name of a PNG picture, so that
// it cannot point outside the Pictures folder.
bool isPlainPictureName(const QString& value);

} // namespace coursec
