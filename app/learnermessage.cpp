#include "app/learnermessage.h"

#include "app/fileproblems.h"
#include "app/module1.h"
#include "app/programfolder.h"
#include "app/settingsstore.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>

namespace {

QMessageBox* makeBox(QWidget* near, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Parlomundo"), text, QMessageBox::Ok,
                                near ? near->window() : nullptr);
    box->setObjectName(QStringLiteral("learnerMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

} // namespace

int messageLanguage()
{
    auto known = [](int code) {
        for (int k : {Lang::English, Lang::Swedish, Lang::Finnish, Lang::German, Lang::Russian, Lang::Spanish})
            if (code == k)
                return true;
        return false;
    };
    if (const int code = Module1::InterfaceLanguage.toInt(); known(code))
        return code;
    // Before the start page has read it, the learner's saved choice still holds.
    const int saved = SettingsStore::GetSetting(Module1::kApplication, Module1::kSection, QStringLiteral("Language")).toInt();
    if (known(saved))
        return saved;
    return languageCodeOfSystem(QLocale::system().language());
}

void tellLearner(QWidget* near, const QString& text)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* shown = qobject_cast<QMessageBox*>(w);
        if (shown && shown->objectName() == QLatin1String("learnerMessage") && shown->isVisible()
            && shown->text() == text) {
            shown->raise();
            return;
        }
    }
    QMessageBox* box = makeBox(near, text);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void tellLearnerAndWait(const QString& text)
{
    QMessageBox* box = makeBox(nullptr, text);
    box->exec();
}

QString courseFileProblemText(const QString& fileName)
{
    if (keyFileUnusable(inProgramFolder(QStringLiteral("Parlomundo.defaults"))))
        return fileProblemText(FileProblem::KeyFile, messageLanguage());
    return fileProblemText(FileProblem::CourseFile, messageLanguage(), fileName);
}
