#pragma once
// The printed lesson as a text document: the title, then one table row per
// phrase with the French beside its translation. Widget-free, so tests and
// the PDF output lay out exactly what the preview shows.
#include "print/lessonrecords.h"
#include "print/reportlayout.h"

#include <QTextDocument>

#include <memory>
#include <vector>

namespace print {

std::unique_ptr<QTextDocument> layOutReport(const ReportLayout& layout, const QString& lesson,
                                            const std::vector<PrintedPhrase>& phrases);

} // namespace print
