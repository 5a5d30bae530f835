#pragma once
// The drawing of the designer's current column: the zoom rule, the row fields the drawing
// reads, and the full redraw (preparation, scale, drawing with bars) shared by the window and
// the batch command.
#include <QString>
#include <string_view>

#include "design/column_designer.h"
#include "drawing/section_drawing.h"

namespace dorvek {

inline constexpr int kZoomMinimum = 4;
inline constexpr int kZoomMaximum = 16;
inline constexpr int kZoomStart = 6;
inline constexpr int kZoomNormal = 5;

// Pixels per working length unit at a zoom position: the larger side of the section is drawn
// position / 6 × 200 pixels long, and never at less than 0.05 pixel per millimetre. Throws
// UnknownUnitError for an unknown length unit.
long double ZoomScale(int position, long double largerSide, std::string_view lengthUnit);
// "x " + position / 5 in general format: "x 1.2" at the start position.
QString ZoomFactorText(int position);

// The fields of the current Kolonlar row that the drawing reads.
DrawingColumn ReadDrawingColumn(Table& columns);

// Draws the designer's current column; the drawing's switches "Alan-atalet" and "Rapor" follow
// the designer's options. A faulty bar's message is written into the row's Aciklama (edit
// state) when `writeExplanation` is set.
class ColumnDrawing {
  public:
    ColumnDrawing(ColumnDesigner& designer, SectionDrawing& drawing)
        : designer_(designer), drawing_(drawing) {}

    // The full redraw: prepares the column again, sets the scale of the zoom position and draws
    // the section with its bars. Returns the preparation's result (true: section unusable).
    bool Redraw(int position, bool writeExplanation = true);
    // The scale of the zoom position for the current row's size.
    void SetZoom(int position);
    // The section with its bars at the present scale, without a new preparation.
    void DrawSection(bool writeExplanation = true);
    // The compression zone of the last solve over the section, at the present scale.
    void DrawCompressionZone(bool writeExplanation = true);

    // "Rapor" of the designer stops the drawing while a run is in progress (the window);
    // pictures drawn during a report run switch this off.
    bool followReport = true;

  private:
    template <typename Paint>
    void Draw(bool writeExplanation, Paint paint);

    ColumnDesigner& designer_;
    SectionDrawing& drawing_;
};

}  // namespace dorvek
