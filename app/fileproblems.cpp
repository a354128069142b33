#include "app/fileproblems.h"

#include "app/module1.h"
#include "catalogue/catalogue.h"

#include <QLocale>

namespace {

const char* textOf(const catalogue::FileProblemTexts& texts, FileProblem problem)
{
    switch (problem) {
    case FileProblem::CourseFile: return texts.courseFile;
    case FileProblem::KeyFile: return texts.keyFile;
    case FileProblem::DictionaryFile: return texts.dictionaryFile;
    case FileProblem::Checker: return texts.checker;
    case FileProblem::Narrator: return texts.narrator;
    case FileProblem::HelpBook: return texts.helpBook;
    case FileProblem::Picture: return texts.picture;
    case FileProblem::ReportFile: return texts.reportFile;
    case FileProblem::SettingsFile: return texts.settingsFile;
    }
    return "";
}

} // namespace

QString fileProblemText(FileProblem problem, int language, const QString& file)
{
    const QString text = QString::fromUtf8(textOf(catalogue::textsOrEnglish(language).fileProblems, problem));
    return text.contains(QLatin1String("%1")) ? text.arg(file) : text;
}

int languageCodeOfSystem(int qlocaleLanguage)
{
    switch (qlocaleLanguage) {
    case QLocale::Swedish: return Lang::Swedish;
    case QLocale::Finnish: return Lang::Finnish;
    case QLocale::German: return Lang::German;
    case QLocale::Russian: return Lang::Russian;
    case QLocale::Spanish: return Lang::Spanish;
    default: return Lang::English;
    }
}

QString courseFileProblemText(const QString& fileName, int language, bool keyFileUsable)
{
    return keyFileUsable ? fileProblemText(FileProblem::CourseFile, language, fileName)
                         : fileProblemText(FileProblem::KeyFile, language);
}

bool isInterfaceLanguage(int code)
{
    return catalogue::languageOfCode(code).has_value();
}
