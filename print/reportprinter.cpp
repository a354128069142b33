#include "print/reportprinter.h"

#include "app/fileproblems.h"
#include "database/database.h"
#include "database/opendatabase.h"
#include "print/lessonrecords.h"
#include "print/printjob.h"
#include "print/reportdocument.h"
#include "print/reportlayout.h"

#include <QApplication>
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

void setUpPage(QPrinter& printer, const QString& title)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter);
    printer.setDocName(title);
}

// The layout's lengths (fonts, borders, padding, spacing) are in points: the
// document is laid out for a 72-dpi device, one page at a time, and painted
// scaled to the printer's resolution. Through QTextDocument::print the borders
// and padding counted as printer dots and vanished from the page.
void printDocument(QTextDocument& doc, QPrinter* printer)
{
    QImage pointRuler(1, 1, QImage::Format_RGB32);
    const int dotsPerMeterAt72Dpi = qRound(72 / 0.0254);
    pointRuler.setDotsPerMeterX(dotsPerMeterAt72Dpi);
    pointRuler.setDotsPerMeterY(dotsPerMeterAt72Dpi);
    doc.documentLayout()->setPaintDevice(&pointRuler);
    const QSizeF page = printer->pageLayout().paintRect(QPageLayout::Point).size();
    doc.setPageSize(page);

    QPainter painter(printer);
    if (painter.isActive()) {
        const qreal scale = printer->resolution() / 72.0;
        painter.scale(scale, scale);
        for (int i = 0; i < doc.pageCount(); ++i) {
            if (i > 0)
                printer->newPage();
            const QRectF shown(0, i * page.height(), page.width(), page.height());
            painter.save();
            painter.translate(0, -shown.top());
            doc.drawContents(&painter, shown);
            painter.restore();
        }
        painter.end();
    }
    doc.documentLayout()->setPaintDevice(nullptr);
}

// QPrinter writes straight into its file; going through a side file means a
// failed or interrupted print never leaves half a PDF under the real name.
bool writePdf(QTextDocument& doc, const QString& path, const QString& title)
{
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(part);
        setUpPage(printer, title);
        printDocument(doc, &printer);
    }
    if (QFile(part).size() <= 0) {
        QFile::remove(part);
        return false;
    }
    QFile::remove(path);
    return QFile::rename(part, path);
}

void showPreview(QTextDocument& doc, const QString& title)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPage(printer, title);
    QPrintPreviewDialog preview(&printer, QApplication::activeWindow());
    preview.setObjectName(QStringLiteral("printPreview"));
    preview.setWindowTitle(title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&doc](QPrinter* target) { printDocument(doc, target); });
    preview.exec();
}

} // namespace

bool ReportPrinter::fail(print::PrintFailure failure, const QString& why)
{
    m_lastError = why;
    const QString title = print::printFailureTitle(MessageLanguage);
    QString text = print::printFailureText(failure, MessageLanguage);
    if (failure == print::PrintFailure::NoDatabase)
        text = courseFileProblemText(QStringLiteral("Print.mdb"), MessageLanguage, !DatabasePassword().isEmpty());
    else if (failure == print::PrintFailure::NoReportFile)
        text = fileProblemText(FileProblem::ReportFile, MessageLanguage, QFileInfo(ReportFileName).fileName());
    if (m_failureSink)
        m_failureSink(failure, title, text);
    else
        QMessageBox::warning(QApplication::activeWindow(), title, text);
    return false;
}

bool ReportPrinter::PrintReport()
{
    m_lastError.clear();
    QString error;
    const std::optional<print::ReportLayout> layout = print::readReportLayout(ReportFileName, &error);
    if (!layout)
        return fail(print::PrintFailure::NoReportFile, error);

    const std::shared_ptr<Database> db = OpenDatabase(DataFiles, Connect);
    if (!db)
        return fail(print::PrintFailure::NoDatabase, lastOpenDatabaseError());

    const std::vector<print::PrintedPhrase> phrases =
        print::selectPhrases(*db, SelectionFormula, layout->translationField, &error);
    if (phrases.empty())
        return fail(print::PrintFailure::NothingSelected,
                    error.isEmpty() ? QStringLiteral("the selection matches no record") : error);

    const QString lesson = print::selectedLesson(SelectionFormula).value_or(QString());
    const std::unique_ptr<QTextDocument> doc = print::layOutReport(*layout, lesson, phrases);
    const QString title = layout->title.contains(QLatin1String("%1")) ? layout->title.arg(lesson) : layout->title;
    if (m_pdfOutput.isEmpty()) {
        showPreview(*doc, title);
        return true;
    }
    if (!writePdf(*doc, m_pdfOutput, title))
        return fail(print::PrintFailure::NoOutput, QStringLiteral("cannot write %1").arg(m_pdfOutput));
    return true;
}
