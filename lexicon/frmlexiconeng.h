#pragma once
// The dictionary window: the learner types a word of the interface language,
// the grid lists the entries that begin with it beside their French word, and
// "Speak" has the narrator say the French word. A separate window that does
// not block the lesson window that opened it.
//
// Around the design: beside the box, how many words were found; below an
// empty grid, the words that differ from the pattern only by their accents;
// the box is named by its label, Up/Down (and Page Up/Down) move through the
// grid while typing, Enter speaks the selected row.
#include "app/form.h"

#include <QPointer>

#include <memory>

class Agent;
class AgentCharacter;
class BoundTextBox;
class Data;
class Database;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;
class RecordsetModel;

class frmLexiconEng : public Form {
    Q_OBJECT
public:
    frmLexiconEng();
    ~frmLexiconEng() override;

    // Handlers, named after their controls.
    void txtOrt_Change();
    void txtOr2_Change();
    void txtFrance_Change();
    void Command1_Click();
    void cmdEnd_Click();
    void cmdEnd_MouseMove();
    void Form_Activate();
    void Form_Deactivate();
    void Agent1_AgentPropertyChange();

    int loadCount = 0;

protected:
    void createControls(QWidget* body) override;
    void Form_Load() override;
    void Form_Unload() override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static int interfaceLanguage(); // the learner's, from the settings
    void search(int interfaceLanguage, const QString& text);
    void afterSearch();
    void showCount(const QString& countSelect, const QStringList& parameters);
    void offerAccentVariants(const QString& text);
    void accentVariantChosen(const QString& link);
    void selectedRowChanged();
    QLineEdit* searchBox() const;
    void balloonSettings();
    void applyInterfaceLanguage();
    void moveNarrator(int x, int y);

    QLabel* Label1 = nullptr;
    QLineEdit* txtOrt = nullptr;
    QLineEdit* txtOr2 = nullptr;
    QTableView* DBGrid1 = nullptr;
    BoundTextBox* txtNative = nullptr;
    QPlainTextEdit* txtFran2 = nullptr;
    BoundTextBox* txtFrance = nullptr;
    QLineEdit* txtRecord = nullptr;
    QPushButton* cmdEnd = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* lblCount = nullptr;
    QLabel* lblAccents = nullptr;
    QStringList m_accentVariants;
    // The count and the accent variants of the last search, worked out once
    // its first page has been painted.
    QTimer* m_afterSearch = nullptr;
    QString m_countSelect;
    QStringList m_countParameters;
    QString m_searchedText;
    bool m_foundNothing = false;
    Data* Data1 = nullptr;
    RecordsetModel* m_gridModel = nullptr;
    Agent* Agent1 = nullptr;
    QPointer<AgentCharacter> Narrator;
    // The file held open with its password while the window is loaded.
    std::shared_ptr<Database> m_lexicon;
};
