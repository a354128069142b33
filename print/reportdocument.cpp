#include "print/reportdocument.h"

#include <QTextCursor>
#include <QTextTable>

namespace print {
namespace {

void insertCell(QTextTable* table, int row, int column, const QString& text, const QTextCharFormat& format)
{
    QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
    cell.insertText(text, format);
}

} // namespace

std::unique_ptr<QTextDocument> layOutReport(const ReportLayout& layout, const QString& lesson,
                                            const std::vector<PrintedPhrase>& phrases)
{
    auto doc = std::make_unique<QTextDocument>();
    QFont body = doc->defaultFont();
    if (!layout.fontFamily.isEmpty())
        body.setFamilies({layout.fontFamily});
    body.setPointSize(layout.bodyPoints);
    doc->setDefaultFont(body);

    QTextCursor cursor(doc.get());
    QTextCharFormat titleFormat;
    titleFormat.setFontPointSize(layout.titlePoints);
    titleFormat.setFontWeight(QFont::Bold);
    // A title without %1 is printed as it is rather than with a stray number.
    const QString title = layout.title.contains(QLatin1String("%1")) ? layout.title.arg(lesson) : layout.title;
    cursor.insertText(title, titleFormat);

    QTextTableFormat tableFormat;
    tableFormat.setBorderCollapse(true);
    tableFormat.setBorder(1);
    tableFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tableFormat.setBorderBrush(QColor(0x99, 0x99, 0x99));
    tableFormat.setCellPadding(4);
    tableFormat.setCellSpacing(0);
    tableFormat.setTopMargin(layout.titlePoints / 2.0);
    tableFormat.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    tableFormat.setColumnWidthConstraints(
        {QTextLength(QTextLength::PercentageLength, 50), QTextLength(QTextLength::PercentageLength, 50)});
    // The headings come again on every page of a long lesson.
    tableFormat.setHeaderRowCount(1);

    cursor.movePosition(QTextCursor::End);
    QTextTable* table = cursor.insertTable(int(phrases.size()) + 1, 2, tableFormat);
    QTextCharFormat headerFormat;
    headerFormat.setFontWeight(QFont::Bold);
    for (int c = 0; c < 2; ++c) {
        QTextTableCellFormat cellFormat;
        cellFormat.setBackground(QColor(0xe8, 0xee, 0xf6));
        table->cellAt(0, c).setFormat(cellFormat);
    }
    insertCell(table, 0, 0, layout.frenchHeader, headerFormat);
    insertCell(table, 0, 1, layout.translationHeader, headerFormat);
    const QTextCharFormat plain;
    for (int i = 0; i < int(phrases.size()); ++i) {
        insertCell(table, i + 1, 0, phrases[std::size_t(i)].french, plain);
        insertCell(table, i + 1, 1, phrases[std::size_t(i)].translation, plain);
    }
    return doc;
}

} // namespace print
