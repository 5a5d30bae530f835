#include "report/report_pdf.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace dorvek {

ReportPdfResult WriteReportPdf(const ReportContent& content, const QString& file) {
    ReportPdfResult result;
    if (content.rows.empty()) return result;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        result.error = out.errorString();
        return result;
    }
    ColumnReport report(content);
    {
        QPdfWriter writer(&out);
        writer.setTitle(content.title.isEmpty() ? kReportHeading : content.title);
        writer.setCreator(QStringLiteral("Dorvek"));
        if (!report.Print(writer)) {
            out.cancelWriting();
            result.error = QStringLiteral("PDF sayfaları çizilemedi");
            return result;
        }
    }
    if (!out.commit()) {
        result.error = out.errorString();
        return result;
    }
    result.written = true;
    result.pages = report.PageCount();
    return result;
}

}  // namespace dorvek
