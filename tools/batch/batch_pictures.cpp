// The pictures of --picture: the drawing of each column as the column window shows it at its
// start zoom, written as DIR/<Adi>.png.
#include <QBuffer>
#include <QDir>

#include "batch.h"
#include "design/row_access.h"
#include "drawing/column_drawing.h"

namespace dorvek::batch {

QString SafePictureName(const QString& name, QStringList& taken) {
    QString safe;
    for (const QChar c : name)
        safe += (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) ? u'_' : c;
    // "." and ".." name folders, and a leading dot hides a file.
    if (safe.isEmpty() || safe.startsWith(u'.')) safe = u"_"_qs + safe;
    QString candidate = safe;
    for (int n = 2; taken.contains(candidate, Qt::CaseInsensitive); ++n)
        candidate = safe + u"-"_qs + QString::number(n);
    taken << candidate;
    return candidate + u".png"_qs;
}

PictureWriter::PictureWriter(ColumnDesigner& designer, const QString& folder)
    : designer_(designer),
      state_(designer.project().State()),
      drawing_(messages_),
      columnDrawing_(designer, drawing_),
      folder_(folder) {
    columnDrawing_.followReport = false;
}

PictureWriter::~PictureWriter() = default;

void PictureWriter::Prepared() {
    // The design-force boxes hold the column's own triple, as for a single-triple design.
    Table& k = designer_.Columns();
    designer_.SetForceBoxes({k.FieldByName(u"Nd"_qs).DisplayText(),
                             k.FieldByName(u"Mxd"_qs).DisplayText(),
                             k.FieldByName(u"Myd"_qs).DisplayText()});
    columnDrawing_.Redraw(kZoomStart, false);
    Write();
}

void PictureWriter::Designed() {
    Table& k = designer_.Columns();
    columnDrawing_.SetZoom(kZoomStart);
    // The window draws the compression zone after a single-triple design that found a solution;
    // otherwise the section with its bars.
    const bool solved = designer_.Failure() == 0 && !ExplanationHasError(k) &&
                        RowText(k, u"Secilendonati"_qs) != u"?"_qs;
    if (solved && designer_.Options().tripleMode == TripleMode::kSingle)
        columnDrawing_.DrawCompressionZone(false);
    else
        columnDrawing_.DrawSection(false);
    Write();
}

void PictureWriter::Write() {
    const QString name = SafePictureName(RowText(designer_.Columns(), u"Adi"_qs), taken_);
    const QString file = QDir(folder_).filePath(name);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QString error =
        drawing_.WorkingImage().isNull() || !drawing_.WorkingImage().save(&buffer, "PNG")
            ? QStringLiteral("boş çizim")
            : WriteOutputFile(file, bytes);
    if (!error.isEmpty()) failed_ << file + QStringLiteral(" (") + error + QLatin1Char(')');
}

}  // namespace dorvek::batch
