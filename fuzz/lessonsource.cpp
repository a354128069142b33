// A lesson source file's bytes, as the content compiler reads them. Whatever
// is wrong with the file must come out as diagnostics with sensible line
// numbers, and every phrase that is kept must pass the checks.
#include "fuzzcheck.h"
#include "narrator/gesturenames.h"
#include "tools/coursec/lessonsource.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Both the course being written and the finished course, by the input's
    // length, so that every input replays the same way.
    const bool strict = size % 2 == 0;
    // Any plain name counts as a picture, except those naming a missing one.
    const coursec::PictureExists pictureExists = [](const QString& name) {
        return !name.startsWith(QLatin1String("missing"));
    };
    std::vector<coursec::Diagnostic> diagnostics;
    const QString file = QStringLiteral("lesson07.tsv");
    const coursec::Lesson lesson =
        coursec::readLesson(file, bytes, 7, pictureExists, coursec::CheckOptions{strict}, diagnostics);

    const int lineCount = int(bytes.count('\n')) + 1;
    bool anyError = false;
    for (const coursec::Diagnostic& d : diagnostics) {
        PM_FUZZ_CHECK(d.file == file);
        PM_FUZZ_CHECK(d.line >= 0 && d.line <= lineCount);
        PM_FUZZ_CHECK(!d.message.isEmpty());
        PM_FUZZ_CHECK(!d.text().isEmpty());
        anyError = anyError || d.error;
    }
    // A file with nothing usable in it must say so.
    if (lesson.phrases.empty())
        PM_FUZZ_CHECK(anyError);

    int previousLine = 0;
    for (const coursec::Phrase& p : lesson.phrases) {
        PM_FUZZ_CHECK(p.line > previousLine && p.line <= lineCount);
        previousLine = p.line;
        PM_FUZZ_CHECK(!p.fields[coursec::FranceText].trimmed().isEmpty());
        PM_FUZZ_CHECK(narrator::isKnownGesture(p.fields[coursec::Animat].toStdString()));
        PM_FUZZ_CHECK(coursec::isPlainPictureName(p.fields[coursec::Picture1]));
        PM_FUZZ_CHECK(pictureExists(p.fields[coursec::Picture1]));
        for (const QString& field : p.fields) {
            PM_FUZZ_CHECK(!field.contains(QLatin1Char('\t')));
            PM_FUZZ_CHECK(!field.contains(QLatin1Char('\n')));
            if (strict)
                PM_FUZZ_CHECK(!field.trimmed().isEmpty());
        }
    }
    return 0;
}
