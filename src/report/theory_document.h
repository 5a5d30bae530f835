#pragma once
// The theory-and-examples document: its Turkish source with markers expanded into numbered
// headings and a table of contents, numbered equations and figures, the engine's own tables of
// material values and limits, the plan pictures and the worked examples; and the writing of a
// paginated A4 PDF with page numbers.
//
// Markers of the source:
//   {{ICINDEKILER}}                  the table of contents (h1 and h2 with their pages)
//   <denklem id="x">…</denklem>      a displayed equation numbered (n); {{ref:x}} gives "(n)"
//   <sekil src="r" genislik="w">…</sekil>  a figure of resource r, numbered; {{sekil:r}} gives n
//   {{BETON_TABLOSU}}, {{CELIK_TABLOSU}}, {{SINIRLAR}}, {{PLANLAR}}, {{ORNEK_OZETI}},
//   {{ORNEKLER}}                     tables and sections the program writes
#include <QImage>
#include <QString>
#include <map>
#include <vector>

#include "report/worked_examples.h"

namespace dorvek {

struct PlanPicture {
    int plan = 0;
    QString description;  // "DonatıPlanı101: Dikdörtgen kesit. …"
    QImage image;
};

struct HtmlDocument {
    QString html;
    std::map<QString, QImage> images;  // resource name → picture
    QString title;
};

HtmlDocument BuildTheoryDocument(const QString& source, const std::vector<WorkedExample>& examples,
                                 const std::vector<PlanPicture>& plans);

// The pictures of the reinforcement plans: a column of each plan of the default project drawn
// by the section drawing. `scratchFolder` must exist.
std::vector<PlanPicture> DrawPlanPictures(const QString& scratchFolder);

// The "HATA: …" and "UYARI: …" texts written in the program's sources (*.cpp, *.h under
// `sourceFolder`), sorted and without repeats; a text the code completes at run time ends in
// "…".
std::vector<QString> ScanMessageTexts(const QString& sourceFolder);
// What a message means and what to do about it; empty for a text the manual does not explain.
QString MessageExplanation(const QString& text);

// The user manual: figures whose source is "docs:<file>" are read from `pictureFolder`, and
// {{MESAJLAR}} becomes the table of `messages` with their explanations.
HtmlDocument BuildManualDocument(const QString& source, const QString& pictureFolder,
                                 const std::vector<QString>& messages);

// Writes the document as an A4 PDF with 20 mm margins and page numbers; the table of contents
// gets the page of each heading. False when the file cannot be written.
bool WriteHtmlPdf(const HtmlDocument& document, const QString& target);

}  // namespace dorvek
