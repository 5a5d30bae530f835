#pragma once
// The results report as a PDF file: the same pages as the preview and the printer, with its
// text as text and the title in the document's metadata.
#include <QString>

#include "report/column_report.h"

namespace dorvek {

struct ReportPdfResult {
    bool written = false;  // false for an empty table: there is nothing to print
    int pages = 0;
    QString error;  // why the file could not be written; the old file, if any, is kept
};

// Writes through a temporary file in the same folder that replaces `file` only when complete.
ReportPdfResult WriteReportPdf(const ReportContent& content, const QString& file);

}  // namespace dorvek
