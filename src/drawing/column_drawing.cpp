/*
 * Draws the designer's current Kolonlar row as a section picture and derives the zoom scale for
 * it. ZoomScale turns a zoom position and the larger side of the section into pixels per working
 * length unit, and SetZoom feeds it the current row's B and D and the project's length unit. Draw
 * reads the row into a DrawingColumn and passes it, with the designer's section, solver, material,
 * units and force boxes, to a paint step; it then writes back a changed explanation. Redraw runs
 * the whole chain in order: preparation, scale, then the section with its bars.
 */
#include "drawing/column_drawing.h"

#include <algorithm>

#include "common/number_format.h"
#include "design/row_access.h"

namespace dorvek {

long double ZoomScale(int position, long double largerSide, std::string_view lengthUnit) {
    const long double sideMm = ConvertLength(largerSide, lengthUnit, "mm");
    // K and the floor of each unit: 200 pixels for the larger side at position 6, and at least
    // 0.05 pixel per millimetre.
    long double k = 200, floor = 0.05L;
    if (lengthUnit == "m") {
        k = 200000;
        floor = 50;
    } else if (lengthUnit == "cm") {
        k = 2000;
        floor = 0.5L;
    }
    // Example: position 6 and a 40 cm side give 400 mm, k = 2000 and a scale of 6 / 6 × 2000 / 400
    // = 5 pixels per cm. Each floor is 0.05 pixel per mm expressed in the unit (0.5 per cm, 50 per
    // m), and a side of 0 or less gives the floor.
    const long double scale = sideMm > 0 ? position / 6.0L * k / sideMm : floor;
    return scale < floor ? floor : scale;
}

QString ZoomFactorText(int position) {
    // Position 6, the start, gives 6 / 5 = 1.2; position 5 gives "x 1".
    return u"x "_qs + FormatGeneral(static_cast<long double>(position) / 5);
}

DrawingColumn ReadDrawingColumn(Table& k) {
    DrawingColumn c;
    c.name = RowText(k, u"Adi"_qs);
    c.concrete = RowText(k, u"BetonSinifi"_qs);
    c.steel = RowText(k, u"Celikboyuna"_qs);
    c.bText = RowText(k, u"B"_qs);
    c.dText = RowText(k, u"D"_qs);
    c.b = RowReal(k, u"B"_qs);
    c.d = RowReal(k, u"D"_qs);
    c.alfa = RowReal(k, u"Alfa"_qs);
    c.plan = RowInteger(k, u"Donatiplani"_qs);
    c.barCount = RowInteger(k, u"Donatisayisi"_qs);
    c.area = RowReal(k, u"Alan"_qs);
    c.xg = RowReal(k, u"Xg"_qs);
    c.yg = RowReal(k, u"Yg"_qs);
    c.ix = RowReal(k, u"Ix"_qs);
    c.iy = RowReal(k, u"Iy"_qs);
    c.ixy = RowReal(k, u"Ixy"_qs);
    c.ast = RowReal(k, u"Ast"_qs);
    c.astText = RowText(k, u"Ast"_qs);
    c.selectedText = RowText(k, u"Secilendonati"_qs);
    c.ratioText = RowText(k, u"DonatiOrani"_qs);
    c.mxdDesigned = RowReal(k, u"MxdHesaplanan"_qs);
    c.mydDesigned = RowReal(k, u"MydHesaplanan"_qs);
    c.explanation = RowText(k, u"Aciklama"_qs);
    return c;
}

template <typename Paint>
void ColumnDrawing::Draw(bool writeExplanation, Paint paint) {
    Table& k = designer_.Columns();
    // An empty Kolonlar has no current row to read, so nothing is drawn and no field is touched.
    if (k.RecordCount() == 0) return;
    drawing_.options.areaInertia = designer_.Options().areaInertia;
    // "Rapor" keeps the drawing still while a run goes over the columns; outside a run the
    // drawing always shows the current row.
    drawing_.options.report = followReport && designer_.Options().report && designer_.Running();
    DrawingColumn column = ReadDrawingColumn(k);
    const QString before = column.explanation;
    const DrawingInput input{designer_.Section(), designer_.Solver(),     designer_.Material(),
                             designer_.Units(),   designer_.ForceBoxes(), column};
    paint(input);
    // Aciklama is written only when the text differs from the one read before painting, so a
    // drawing with no new message leaves the row out of edit state.
    if (writeExplanation && column.explanation != before)
        SetRowText(k, u"Aciklama"_qs, column.explanation);
}

bool ColumnDrawing::Redraw(int position, bool writeExplanation) {
    Table& k = designer_.Columns();
    // An empty table reports the section as unusable without preparing or drawing anything.
    if (k.RecordCount() == 0) return true;
    // Preparation comes first so that the scale and the drawing use the prepared column.
    const bool unusable = designer_.PrepareColumn();
    SetZoom(position);
    Draw(writeExplanation,
         [this](const DrawingInput& input) { drawing_.DrawSection(input, true); });
    return unusable;
}

void ColumnDrawing::SetZoom(int position) {
    Table& k = designer_.Columns();
    // The scale follows the larger of the two sides; an unknown length unit in AnaVeriler throws
    // UnknownUnitError from ZoomScale.
    const long double larger = std::max(RowReal(k, u"D"_qs), RowReal(k, u"B"_qs));
    const QString unit = RowText(designer_.project().Table1(), u"UzunlukbirimiKOL"_qs);
    drawing_.SetScale(ZoomScale(position, larger, unit.toStdString()));
}

void ColumnDrawing::DrawSection(bool writeExplanation) {
    Draw(writeExplanation,
         [this](const DrawingInput& input) { drawing_.DrawSection(input, true); });
}

void ColumnDrawing::DrawCompressionZone(bool writeExplanation) {
    Draw(writeExplanation,
         [this](const DrawingInput& input) { drawing_.DrawCompressionZone(input); });
}

}  // namespace dorvek
