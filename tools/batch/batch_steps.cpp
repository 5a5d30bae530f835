// The files of --steps: the solution steps of each designed column as a PDF of its own.
#include <QDir>

#include "batch.h"
#include "design/solution_steps.h"
#include "report/solution_steps_html.h"
#include "report/theory_document.h"

namespace dorvek::batch {

StepsWriter::StepsWriter(ColumnDesigner& designer, const QString& folder)
    : designer_(designer), folder_(folder) {}

void StepsWriter::Designed() {
    const SolutionSteps steps = ReadSolutionSteps(designer_);
    HtmlDocument document;
    document.title = u"Çözüm adımları: "_qs + steps.name;
    // A column whose design gave no solution of its own says why, never the numbers that an
    // earlier column's state left behind.
    const QString body =
        StepsAreOfTheColumn(steps)
            ? SolutionStepsHtml(steps)
            : u"<p>"_qs +
                  (steps.explanation.isEmpty() ? u"Bu kolonun tasarımı bir çözüm vermedi."_qs
                                               : steps.explanation)
                      .toHtmlEscaped() +
                  u"</p>"_qs;
    document.html = u"<h2>"_qs + document.title.toHtmlEscaped() + u"</h2>"_qs + body;
    const QString file =
        QDir(folder_).filePath(SafePictureName(steps.name, taken_).chopped(4) + u"-adimlar.pdf"_qs);
    if (!WriteHtmlPdf(document, file)) failed_ << file;
}

}  // namespace dorvek::batch
