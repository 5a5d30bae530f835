/*
 * Renders a column report to PDF bytes in memory and only then hands them to the safe file writer,
 * so the target is either replaced whole or left as it was. WriteReportPdf first checks that the
 * target can be written, then prints a ColumnReport through a QPdfWriter onto a QBuffer. It writes
 * the bytes only after the writer's scope has closed. XmpMetadata supplies the same title together
 * with the credit line as an XMP packet.
 */
#include "report/report_pdf.h"

#include <QBuffer>
#include <QPdfWriter>

#include "common/safe_file.h"

namespace dorvek {

namespace {

// The document's title and author (the credit line) for PDF readers that read XMP.
QByteArray XmpMetadata(const QString& title, const QString& author) {
    // Title and author are HTML-escaped before they fill %1 and %2, so an ampersand or angle
    // bracket in them keeps the XML packet well formed; the text is returned as UTF-8 bytes.
    return QStringLiteral(
               "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
               "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
               "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
               "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
               " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
               "<dc:title><rdf:Alt><rdf:li "
               "xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
               "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
               "<xmp:CreatorTool>Dorvek</xmp:CreatorTool>\n"
               "</rdf:Description>\n"
               "</rdf:RDF>\n"
               "</x:xmpmeta>\n"
               "<?xpacket end=\"w\"?>")
        .arg(title.toHtmlEscaped(), author.toHtmlEscaped())
        .toUtf8();
}

}  // namespace

ReportPdfResult WriteReportPdf(const ReportContent& content, const QString& file) {
    ReportPdfResult result;
    // An empty table returns written false with an empty error, and the target file is not
    // touched.
    if (content.rows.empty()) return result;
    // The pages are drawn into memory first: the file appears only whole, through the safe
    // writer, which tells a full disk instead of leaving a cut document.
    const QString unwritable = UnwritableTargetReason(file);
    // The target is checked before any page is drawn, so an unwritable path fails at once without
    // the cost of rendering.
    if (!unwritable.isEmpty()) {
        result.error = unwritable;
        return result;
    }
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    ColumnReport report(content);
    {
        // The writer lives in its own block because its destruction finishes the PDF into the
        // buffer; bytes is complete only after the closing brace.
        QPdfWriter writer(&out);
        // A report without its own title takes kReportHeading, and the same text goes to both the
        // PDF title and the XMP title.
        const QString title = content.title.isEmpty() ? kReportHeading : content.title;
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Dorvek"));
        writer.setDocumentXmpMetadata(XmpMetadata(title, content.credit));
        if (!report.Print(writer)) {
            result.error = QStringLiteral("PDF sayfaları çizilemedi");
            return result;
        }
    }
    SafeFileWriter target(file);
    // The || chain stops at the first step that fails, and the writer's Reason becomes the error.
    if (!target.Open() || !target.Write(bytes) || !target.Commit()) {
        result.error = target.Reason();
        return result;
    }
    result.written = true;
    // The page count is read from the report after Print, so it reflects the pages actually drawn.
    result.pages = report.PageCount();
    return result;
}

}  // namespace dorvek
