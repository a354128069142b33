// The speaking-practice windows of their own, through their controls, in the
// six languages: My recordings, Export lessons as audio and Keyboard.
#include "practicefixture.h"

#include <QComboBox>
#include <QProgressBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>

using namespace learner;
using namespace practice;
using namespace practicefixture;

class PracticeTools : public QObject, private PracticeRun {
    Q_OBJECT
private slots:
    void initTestCase() { Run::initTestCase(); }
    void init() { startCase(); }
    void cleanup() { endCase(); }

    void myRecordings_data() { languages(); }
    void myRecordings();
    void exportFromTheWindow_data() { languages(); }
    void exportFromTheWindow();
    void exportThatCannotWriteIsTold();
    void keyboardWindow_data() { languages(); }
    void keyboardWindow();
};

void PracticeTools::myRecordings()
{
    QFETCH(int, language);
    const RecordingStore store;
    QVERIFY(store.save(5, QString::fromUtf8("Quelle heure est-il ?"), {tone(500), 44100}));
    QVERIFY(store.save(3, QStringLiteral("Bonjour"), {tone(500), 44100}));
    QVERIFY(store.save(3, QStringLiteral("Merci"), {tone(500), 44100}));
    QFile damaged(store.pathFor(3, "Merci"));
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.close();
    writeSettings("[Settings]\nAgent=OK\nLanguage=" + QByteArray::number(language) + "\n");
    startProgram();
    auto* window = openWindow<frmRecordings>("mnuRecordings");
    QCOMPARE(window->windowTitle(), practiceText(PracticeText::RecordingsTitle, language));
    QTreeWidget* list = window->list();
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(list->topLevelItem(0)->text(1), QString("Bonjour"));
    // A damaged take has lost its title: its file's name stands in.
    QCOMPARE(list->topLevelItem(1)->text(1), QFileInfo(store.pathFor(3, "Merci")).completeBaseName() + " "
                                                 + practiceText(PracticeText::Damaged, language));
    QCOMPARE(list->topLevelItem(2)->text(0), QString("5"));
    QCOMPARE(onscreen::seenProblem(window, {"lstRecordings", "cmdPlay", "cmdDelete", "cmdDeleteAll", "cmdClose"}), QString());
    saveShot(window, QStringLiteral("recordings-%1").arg(language));

    // A damaged one cannot be played, only deleted.
    list->setCurrentItem(list->topLevelItem(1));
    QVERIFY(!window->findChild<QPushButton*>("cmdPlay")->isEnabled());
    click(window, "cmdDelete");
    QCOMPARE(list->topLevelItemCount(), 2);
    QVERIFY(!QFileInfo::exists(store.pathFor(3, "Merci")));
    list->setCurrentItem(list->topLevelItem(0));
    click(window, "cmdPlay");
    QVERIFY(window->player().isPlaying());

    window->deleteAll(false);
    QVERIFY(store.list().empty());
    QVERIFY(window->findChild<QLabel*>("lblEmpty")->isVisible());
    QCOMPARE(window->findChild<QLabel*>("lblEmpty")->text(), practiceText(PracticeText::NoRecordings, language));
    QVERIFY(!window->findChild<QPushButton*>("cmdDeleteAll")->isEnabled());
}

void PracticeTools::exportFromTheWindow()
{
    QFETCH(int, language);
    writeSettings("[Settings]\nAgent=OK\nLanguage=" + QByteArray::number(language) + "\n");
    startProgram();
    auto* window = openWindow<frmExportAudio>("mnuExportAudio");
    QCOMPARE(window->windowTitle(), practiceText(PracticeText::ExportTitle, language));
    QCOMPARE(onscreen::seenProblem(window, {"lblExplain", "spnFrom", "spnTo", "cboFormat", "txtFolder", "cmdExport"}),
             QString());
    saveShot(window, QStringLiteral("export-%1").arg(language));
    QTemporaryDir dir;
    // The range cannot turn inside out: From follows To down, To follows From up.
    window->findChild<QSpinBox*>("spnTo")->setValue(3);
    QCOMPARE(window->findChild<QSpinBox*>("spnFrom")->value(), 1);
    window->findChild<QSpinBox*>("spnFrom")->setValue(4);
    QCOMPARE(window->findChild<QSpinBox*>("spnTo")->value(), 4);
    window->findChild<QLineEdit*>("txtFolder")->setText(dir.path());
    auto* progress = window->findChild<QProgressBar*>("prgExport");
    int seenBeforeTheEnd = -1;
    QObject::connect(progress, &QProgressBar::valueChanged, window, [&](int v) {
        if (window->isExporting() && v > 0 && seenBeforeTheEnd < 0)
            seenBeforeTheEnd = v;
    });
    click(window, "cmdExport");
    QVERIFY(window->isExporting());
    QVERIFY(!window->findChild<QPushButton*>("cmdExport")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!window->isExporting(), 120000);
    // The bar moved while the export ran, the window still answering.
    QVERIFY(seenBeforeTheEnd > 0);
    QCOMPARE(progress->value(), progress->maximum());
    QCOMPARE(window->findChild<QLabel*>("lblStatus")->text(),
             practiceText(PracticeText::ExportDone, language).arg(QDir::toNativeSeparators(dir.path())));
    const QStringList written = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(written.size(), 3);
    QVERIFY(written[0].startsWith("04 ") && written[0].endsWith(".opus"));
    QCOMPARE(written.mid(1), (QStringList{"Parlomundo 04.m3u8", "Parlomundo 04.txt"}));
    // The lesson's title and the text file are in the learner's language.
    QFile text(QDir(dir.path()).filePath("Parlomundo 04.txt"));
    QVERIFY(text.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(text.readAll()).contains(practiceText(PracticeText::LessonNumber, language).arg(4)));
    QCOMPARE(practicesettings::exportFolder(), dir.path());

    // Cancelled: the folder is as it was, the window says so.
    QTemporaryDir other;
    window->findChild<QSpinBox*>("spnFrom")->setValue(1);
    window->findChild<QSpinBox*>("spnTo")->setValue(38);
    window->findChild<QLineEdit*>("txtFolder")->setText(other.path());
    click(window, "cmdExport");
    QTRY_VERIFY(window->findChild<QProgressBar*>("prgExport")->value() > 0);
    click(window, "cmdCancel");
    QTRY_VERIFY_WITH_TIMEOUT(!window->isExporting(), 10000);
    QCOMPARE(window->findChild<QLabel*>("lblStatus")->text(), practiceText(PracticeText::ExportCancelled, language));
    QVERIFY(QDir(other.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

void PracticeTools::exportThatCannotWriteIsTold()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=130\n");
    startProgram();
    auto* window = openWindow<frmExportAudio>("mnuExportAudio");
    QTemporaryDir dir;
    QFile file(dir.filePath("file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString folder = dir.filePath("file/Parlomundo");
    window->findChild<QSpinBox*>("spnFrom")->setValue(3);
    window->findChild<QSpinBox*>("spnTo")->setValue(3);
    window->findChild<QLineEdit*>("txtFolder")->setText(folder);
    click(window, "cmdExport");
    QTRY_VERIFY_WITH_TIMEOUT(!window->isExporting(), 10000);
    QVERIFY(onscreen::visibleMessages().startsWith(
        practiceText(PracticeText::ExportFailed, 130).arg(QDir::toNativeSeparators(folder)).section(" (", 0, 0)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"file"});
}

void PracticeTools::keyboardWindow()
{
    QFETCH(int, language);
    writeSettings("[Settings]\nAgent=OK\nLanguage=" + QByteArray::number(language) + "\n");
    startProgram();
    auto* window = openWindow<frmPracticeKeys>("mnuKeyboard");
    QCOMPARE(window->windowTitle(), practiceText(PracticeText::KeysTitle, language));
    QCOMPARE(onscreen::seenProblem(window, {"tblKeys", "cmdClose"}), QString());
    saveShot(window, QStringLiteral("keyboard-%1").arg(language));
    // Every key of the lesson windows, the lessons' own first, each with what it does.
    QTableWidget* table = window->table();
    QStringList keys;
    for (int row = 0; row < table->rowCount(); ++row) {
        keys << table->item(row, 0)->text();
        QVERIFY(!table->item(row, 1)->text().isEmpty());
    }
    QCOMPARE(keys.mid(4, 1), QStringList{"V"});
    QCOMPARE(keys.mid(6, 2), (QStringList{"S", "H"}));
    QCOMPARE(keys.size(), 9);
    QCOMPARE(table->item(4, 1)->text(), practiceText(PracticeText::DoesRecord, language));
}

int main(int argc, char** argv)
{
    return runWithoutSoundServer<PracticeTools>(argc, argv);
}

#include "tst_practicetools.moc"
