// The dictionary window's search: the grid filled as the learner types, then,
// once it has painted, how many words were found and, when none, the words
// that other accents would find.
#include "lexicon/frmlexiconeng.h"

#include "database/boundtextbox.h"
#include "database/data.h"
#include "database/database.h"
#include "database/recordset.h"
#include "database/recordsetmodel.h"
#include "lexicon/lexiconcaptions.h"
#include "lexicon/searchplan.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>

namespace {

// Counting the matches stops here, and the count then says "more than".
constexpr int kCountLimit = 100000;
constexpr int kCountBudgetMs = 8;
// Words offered when the pattern finds nothing but would with other accents.
constexpr int kMostAccentVariants = 6;
// The count and the variants follow the grid's paint; this late at the
// latest (a grid that is not painted, a window that is covered).
constexpr int kAfterSearchLatestMs = 100;

} // namespace

void frmLexiconEng::search(int language, const QString& text)
{
    const lexicon::SearchPlan plan = lexicon::planSearch(lexicon::columnForLanguage(language), text);
    txtRecord->setText(lexicon::displayStatement(language, text));
    Data1->setRecordSource(plan.select, plan.parameters);
    Data1->Refresh();
    DBGrid1->setVisible(true);
    txtNative->setVisible(true);
    txtFran2->setVisible(true);
    if (m_gridModel->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_gridModel->index(0, 0));
    txtFran2->setPlainText(txtFrance->text());
    selectedRowChanged();
    // The count and the variants wait until the grid has painted its first
    // page; another keystroke before then replaces them.
    lblAccents->setVisible(false);
    m_countSelect = plan.countSelect;
    m_countParameters = plan.parameters;
    m_searchedText = text;
    m_foundNothing = m_gridModel->rowCount() == 0 && plan.kind != lexicon::SearchPlan::Kind::NoMatch;
    m_afterSearch->start(kAfterSearchLatestMs);
}

void frmLexiconEng::afterSearch()
{
    if (!isLoaded())
        return;
    showCount(m_countSelect, m_countParameters);
    offerAccentVariants(m_foundNothing ? m_searchedText : QString());
}

void frmLexiconEng::showCount(const QString& countSelect, const QStringList& parameters)
{
    if (!m_lexicon) {
        lblCount->clear();
        return;
    }
    const Database::RowCount count = m_lexicon->countRows(countSelect, parameters, kCountLimit, kCountBudgetMs);
    // The grid may already hold more than the count reached in its time.
    const int rows = std::max(count.rows, m_gridModel->rowCount());
    lblCount->setText(count.rows < 0 ? QString()
                                     : lexicon::countCaption(interfaceLanguage(), rows, count.complete));
}

void frmLexiconEng::offerAccentVariants(const QString& text)
{
    m_accentVariants.clear();
    if (m_lexicon && !text.isEmpty()) {
        const lexicon::SearchPlan plan = lexicon::planAccentVariants(lexicon::columnForLanguage(interfaceLanguage()), text);
        // Only where an index narrows them: a pattern with neither a
        // beginning nor a run has just read the whole index once.
        auto rs = plan.kind == lexicon::SearchPlan::Kind::Scan ? nullptr
                                                                : m_lexicon->openRecordset(plan.select, plan.parameters);
        if (rs) {
            for (int row = 0; m_accentVariants.size() < kMostAccentVariants && row < kMostAccentVariants * 8; ++row) {
                rs->setAbsolutePosition(row);
                if (rs->AbsolutePosition() < 0)
                    break;
                const QString word = rs->value(row, 0);
                if (!m_accentVariants.contains(word))
                    m_accentVariants << word;
            }
        }
    }
    if (m_accentVariants.isEmpty()) {
        lblAccents->clear();
        lblAccents->setVisible(false);
        return;
    }
    QStringList links;
    for (int i = 0; i < m_accentVariants.size(); ++i)
        links << QStringLiteral("<a href=\"%1\">%2</a>").arg(i).arg(m_accentVariants[i].toHtmlEscaped());
    lblAccents->setText(lexicon::accentVariantsCaption(interfaceLanguage()).toHtmlEscaped() + QLatin1Char(' ')
                        + links.join(QStringLiteral(", ")));
    lblAccents->setVisible(true);
}

void frmLexiconEng::accentVariantChosen(const QString& link)
{
    bool ok = false;
    const int i = link.toInt(&ok);
    if (ok && i >= 0 && i < m_accentVariants.size())
        searchBox()->setText(lexicon::typedForWord(m_accentVariants[i]));
}
