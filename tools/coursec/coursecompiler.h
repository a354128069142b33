#pragma once
// The whole content build, callable from tests: read every lesson source in a
// folder, check it, and (only if nothing is wrong) write the sealed files and
// the list of pictures the lessons use.
#include "tools/coursec/contentchecks.h"
#include "tools/coursec/lessonsource.h"

#include <QString>
#include <vector>

namespace coursec {

struct CompileRequest {
    QString lessonsFolder;
    QString outputFolder;
    QString password;
    PictureExists pictureExists;
    CheckOptions check;
    // A lesson file missing from lesson01 … lesson38 is an error only for the
    // finished course.
    bool requireAllLessons = false;
    // Written with the databases: one Picture1 name per line, sorted.
    QString pictureListFile;
    bool cheapKeyForTests = false;
    // The content checks (contentchecks.h): typography, spoken spelling,
    // repeats and stand-in pictures. The build always runs them.
    bool checkContent = false;
    // With checkContent, what the voice makes of each spoken text; without
    // it the voice is not asked.
    PhonemesOf phonemesOf;
};

struct CompileResult {
    bool ok = false;
    std::vector<Diagnostic> diagnostics;
    int lessons = 0;
    int phrases = 0;
};

CompileResult compileCourse(const CompileRequest& request);

} // namespace coursec
