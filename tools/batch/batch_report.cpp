// The results report of dorvek-batch --pdf: the same pages as the report window's.
#include "batch.h"
#include "report/report_pdf.h"

namespace dorvek::batch {

// Returns one text for both outcomes: with failed false it is the line to print (the page count,
// or that a project without columns got no report); with failed true it is the error, led by the
// PDF file name.
QString WriteReport(const Arguments& arguments, const QString& folder, const QString& shownFolder,
                    bool& failed) {
    failed = false;
    ReportContent content;
    content.title = ReportTitle(shownFolder, arguments.mode == TripleMode::kMulti);
    // A StoreError while reading the content, the diagrams or the steps stops before any PDF is
    // written.
    try {
        ReadReportContent(folder, content);
        if (arguments.pdfDiagrams)
            ReadReportDiagrams(folder, arguments.mode == TripleMode::kMulti, content);
        if (arguments.pdfSteps)
            ReadReportSteps(folder,
                            {arguments.mode, arguments.maxIterations, arguments.tolerance,
                             arguments.diameters, !arguments.strictSearch},
                            content);
    } catch (const StoreError& error) {
        failed = true;
        return arguments.pdfFile + QStringLiteral(" yazılamadı: ") + error.Text();
    }
    const ReportPdfResult result = WriteReportPdf(content, arguments.pdfFile);
    if (!result.error.isEmpty()) {
        failed = true;
        return arguments.pdfFile + QStringLiteral(" yazılamadı: ") + result.error;
    }
    // Nothing written without an error is not a failure: failed stays false.
    if (!result.written) return QStringLiteral("Projede kolon yok; rapor yazılmadı.\n");
    return QStringLiteral("Rapor: %1 (%2 sayfa)\n").arg(arguments.pdfFile).arg(result.pages);
}

}  // namespace dorvek::batch
