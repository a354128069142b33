#include "app/learnermessage.h"

#include "app/fileproblems.h"
#include "app/learnersettings.h"
#include "app/module1.h"
#include "database/opendatabase.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <cstdio>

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
    if (const int code = Module1::InterfaceLanguage.toInt(); isInterfaceLanguage(code))
        return code;
    // Before the start page has read it, the learner's saved choice still holds.
    const int saved = learnersettings::language().toInt();
    if (isInterfaceLanguage(saved))
        return saved;
    return languageCodeOfSystem(QLocale::system().language());
}

void reportSettingsSave(QWidget* near, bool saved)
{
    static bool told = false;
    if (saved) {
        told = false;
        return;
    }
    if (told)
        return;
    told = true;
    std::fprintf(stderr, "Parlomundo: the settings could not be saved in %s\n", qPrintable(learnersettings::file()));
    tellLearner(near, fileProblemText(FileProblem::SettingsFile, messageLanguage(), learnersettings::file()));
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
    return courseFileProblemText(fileName, messageLanguage(), !DatabasePassword().isEmpty());
}
