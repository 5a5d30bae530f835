/*
 * Renders a column section into a raster image whose pixels keep exact table colours. DrawSection
 * sizes the working image and puts the section's centroid at the origin pixel. DrawBody then
 * paints the outline, the bars, the force arrows and the dimensions, before the label texts are
 * filled and the explanation is reported. DrawBars reads pixels back from the same working image,
 * so the outline and fills must be painted before it runs, with antialiasing kept off.
 * DrawCompressionZone reuses DrawSection without bars, lays the solver's compression polygon over
 * it and then paints the bars. Show copies the finished working image to the shown one at the end
 * of each pass.
 */
#include "drawing/section_drawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/number_format.h"

namespace dorvek {

namespace {

// The value is rounded by RoundHalfEven before the cast, so the cast drops no fraction.
int RoundToInt(long double value) {
    return static_cast<int>(RoundHalfEven(value));
}

QString General(long double value) {
    return FormatGeneral(value);
}

// Text of a design-force box rounded with a display letter; a text that is no number is
// shown as it is.
QString RoundedBox(const WorkingUnits& units, const char* kind, const QString& text) {
    // A box text such as "300" is parsed, rounded by the rule of its kind letter ("M" for the
    // moments, "K" for Nd) and formatted again.
    const std::optional<long double> value = ParseNumber(text);
    if (!value) return text;
    return General(units.RoundForDisplay(kind, *value));
}

// A stress of the material record in N/mm², two decimals.
QString InNmm2(long double value, const MaterialRecord& material) {
    // Falls back to the unconverted value when either unit of the record is empty or ConvertStress
    // throws UnknownUnitError.
    long double nmm2 = value;
    try {
        if (!material.forceUnit.empty() && !material.lengthUnit.empty())
            nmm2 = ConvertStress(value, material.forceUnit, "N", material.lengthUnit, "mm");
    } catch (const UnknownUnitError&) {
    }
    // Two decimals: 13.0449 becomes 1304.49, rounds to 1304, then gives 13.04.
    return General(RoundHalfEven(nmm2 * 100) / 100);
}

// Painting without antialiasing, so that every pixel carries a colour of the table.
class Canvas : public QPainter {
  public:
    // Both hints are off so that fills and text leave only table colours, which PixelAt and
    // BarNeighbourhoodInside compare exactly.
    Canvas(QImage& image, const QFont& font) : QPainter(&image) {
        setRenderHint(QPainter::Antialiasing, false);
        setRenderHint(QPainter::TextAntialiasing, false);
        setFont(font);
    }
    // A pen of width 0 is cosmetic and draws one-pixel lines whatever the transform.
    void Colours(QRgb pen, QRgb brush) {
        setPen(QPen(QColor(pen), 0));
        setBrush(QColor(brush));
    }
    // Text with its top-left at `at`, turned counter-clockwise by `angle` degrees, on the
    // current brush (none when transparent). A level text is moved inside the picture where it
    // would run off it.
    void Text(QPoint at, long double angle, const QString& text) {
        const QFontMetrics metrics(font());
        const QRect box(0, 0, metrics.horizontalAdvance(text), metrics.height());
        // Only level text is clamped. For a box 60 wide in a picture 200 wide, an x of 170 becomes
        // 140, and a negative x becomes 0.
        if (angle == 0) {
            const QSize room = device() ? QSize(device()->width(), device()->height()) : QSize();
            at.setX(std::max(0, std::min(at.x(), room.width() - box.width())));
            at.setY(std::max(0, std::min(at.y(), room.height() - box.height())));
        }
        // save and restore keep the translation and rotation from leaking into later drawing with
        // the same painter.
        save();
        translate(at);
        // On the y-down image a positive Qt angle turns clockwise, so the angle is negated to turn
        // the text counter-clockwise.
        rotate(-static_cast<double>(angle));
        // DrawDimension and DrawMomentArrow set a white brush, so their texts cover the lines
        // beneath them. DrawForceArrows sets no brush, so the Nd text gets no box.
        if (brush().style() != Qt::NoBrush) fillRect(box, brush());
        drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        restore();
    }
};

// The Mxd text starts this far right of its arrow's tip.
constexpr int kMxdTextShift = -16;

// "Mxd= 300 kN.m" (box 1) or "Myd= 180 kN.m" (box 2) as the arrows carry them.
QString MomentText(const DrawingInput& input, int box) {
    // Box 1 of forceBoxes is Mxd. Any other box number gets the Myd prefix.
    return (box == 1 ? u"Mxd= "_qs : u"Myd= "_qs) +
           RoundedBox(input.units, "M", input.forceBoxes[static_cast<std::size_t>(box)]) + u" "_qs +
           QString::fromStdString(input.units.momentLabel);
}

}  // namespace

// This is a rotation in a y-up frame. For example, (10, 0) turned by 90 gives about 0 and exactly
// 10, so (0, 10) after rounding.
QPoint RotatePoint(QPoint p, long double angle) {
    const long double t = angle * std::numbers::pi_v<long double> / 180;
    const long double c = std::cos(t);
    const long double s = std::sin(t);
    return {RoundToInt(c * p.x() - s * p.y()), RoundToInt(s * p.x() + c * p.y())};
}

// The font starts at 11 pixels. NoAntialias keeps text pixels inside the colour table.
SectionDrawing::SectionDrawing(MessageService& messages) : messages_(messages) {
    font_.setPixelSize(11);
    font_.setStyleStrategy(QFont::NoAntialias);
}

void SectionDrawing::SetFont(const QFont& font) {
    // The strategy is set again because the given font may allow antialiased text.
    font_ = font;
    font_.setStyleStrategy(QFont::NoAntialias);
}

QPoint SectionDrawing::Map(const Point& p) const {
    // The centroid (xg_, yg_) lands on (x0_, y0_) and y is flipped. With scale 2, a point 10 units
    // above the centroid lands 20 pixels above y0_.
    return {x0_ + RoundToInt((p.x - xg_) * scale_), y0_ - RoundToInt((p.y - yg_) * scale_)};
}

std::optional<QRgb> SectionDrawing::PixelAt(int x, int y) const {
    // Coordinates off the image give nullopt, which DrawBars reports as a bar outside the window.
    if (x < 0 || y < 0 || x >= working_.width() || y >= working_.height()) return std::nullopt;
    // The alpha byte is forced to 0xff so the value can equal the table colours, which are all
    // opaque.
    return reinterpret_cast<const QRgb*>(working_.constScanLine(y))[x] | 0xff000000u;
}

// Used for a bar whose centre pixel is outline black: the bar counts as inside when at least 6
// sample points are grey or green.
bool SectionDrawing::BarNeighbourhoodInside(int px, int py) const {
    int inside = 0;
    for (int k = 0; k < 12; ++k) {
        // The samples are 30 degrees apart. At 0 degrees the point is (px+2, py), since 1.5 rounds
        // to even 2. At 60 degrees, 0.75 and 1.299 both round to 1, giving (px+1, py+1).
        const long double theta = k * 30 * std::numbers::pi_v<long double> / 180;
        const std::optional<QRgb> colour = PixelAt(px + RoundToInt(1.5L * std::cos(theta)),
                                                   py + RoundToInt(1.5L * std::sin(theta)));
        if (colour == kSectionColour || colour == kCompressionColour) ++inside;
        // Returns at the sixth hit, so the loop runs at most 12 times.
        if (inside > 5) return true;
    }
    return false;
}

// Writes scan lines directly, not through a painter. It colours the 5×5 square around the centre
// without its four corners (dx²+dy² up to 5), 21 pixels in all, and skips pixels off the image.
void SectionDrawing::PaintDisc(int px, int py, QRgb colour) {
    for (int dy = -2; dy <= 2; ++dy) {
        const int y = py + dy;
        if (y < 0 || y >= working_.height()) continue;
        QRgb* line = reinterpret_cast<QRgb*>(working_.scanLine(y));
        for (int dx = -2; dx <= 2; ++dx) {
            const int x = px + dx;
            if (x < 0 || x >= working_.width() || dx * dx + dy * dy > 5) continue;
            line[x] = colour;
        }
    }
}

void SectionDrawing::DrawSection(const DrawingInput& input, bool withBars) {
    // In report mode nothing is drawn, and both images and the labels keep their previous state.
    if (options.report) return;
    DrawingColumn& column = input.column;
    working_ = QImage();
    shown_ = QImage();
    const int bw = RoundToInt(column.b * scale_);
    const int dh = RoundToInt(column.d * scale_);
    // The width starts at the section's pixel width plus 150. With forces shown, it grows to where
    // the Mxd text ends.
    int width = bw + 150;
    if (options.forces) {
        // The Mxd text beside its arrow's tip fits in the picture, however long its number.
        const int xLength =
            RoundToInt((input.section.width - input.section.properties.xg) * scale_);
        // The Mxd text ends at x0_ (bw/2 + 30), plus the arrow length (xLength + 30), the shift,
        // the text width and 2 spare pixels. With bw 200, xLength 60 and a text 90 wide:
        // 100+30+60+30-16+90+2 = 296, below 350, so the width stays 350.
        const int textEnd = bw / 2 + 30 + xLength + 30 + kMxdTextShift +
                            QFontMetrics(font_).horizontalAdvance(MomentText(input, 1)) + 2;
        width = std::max(width, textEnd);
    }
    // Both sizes are at least 1, so a zero or negative scale still gives a valid image. The height
    // is the section depth plus 100.
    working_ = QImage(std::max(width, 1), std::max(dh + 100, 1), QImage::Format_RGB32);
    working_.fill(kBackgroundColour);
    // The origin sits 30 pixels plus half the section from the left and 50 pixels plus half the
    // section from the top. Map and Screen both measure from it.
    x0_ = bw / 2 + 30;
    y0_ = dh / 2 + 50;
    xg_ = input.section.properties.xg;
    yg_ = input.section.properties.yg;

    // The order matters: DrawBars, inside DrawBody, writes bar faults into column.explanation,
    // which FillLabels copies and TellExplanation reports.
    DrawBody(input, withBars);
    FillLabels(input);
    TellExplanation(column);
    // A hint containing "UYARI" goes to the error list. The d hint only counts while its box is
    // visible.
    if (spacingHintB.contains(u"UYARI"_qs)) AddToErrorList(spacingHintB);
    if (spacingDVisible && spacingHintD.contains(u"UYARI"_qs)) AddToErrorList(spacingHintD);
    Show();
}

void SectionDrawing::DrawBody(const DrawingInput& input, bool withBars) {
    const DrawingColumn& column = input.column;
    const SectionModel& section = input.section;
    {
        // The block ends this painter before DrawBars reads and writes pixels directly.
        Canvas canvas(working_, font_);
        canvas.Colours(kOutlineColour, kSectionColour);
        QPolygon outline;
        for (const Point& p : section.outline) outline << Map(p);
        canvas.drawPolygon(outline);
    }
    if (withBars) DrawBars(input);
    // The arrow lengths are the pixel distances from the centroid to the section's right and top
    // extents.
    DrawForceArrows(input, RoundToInt((section.width - xg_) * scale_),
                    RoundToInt((section.depth - yg_) * scale_), column.alfa);

    const int bw = RoundToInt(column.b * scale_);
    const int dh = RoundToInt(column.d * scale_);
    // sx and sy are the centroid's pixel offsets from the section's lower-left corner. In Screen's
    // centroid frame, -sx is the left edge and -sy is the bottom edge.
    const int sx = RoundToInt(xg_ * scale_);
    const int sy = RoundToInt(yg_ * scale_);
    const QString length = QString::fromStdString(input.units.lengthUnit);
    const QFontMetrics metrics(font_);
    QString text = u" "_qs + column.bText + u" "_qs + length + u" "_qs;
    int w = metrics.horizontalAdvance(text);
    // The b line runs 15 pixels below the section and 4 pixels past each edge, with dots at the
    // edges and its text centred along it.
    DrawDimension({-sx - 4, -sy - 15}, {bw - sx + 4, -sy - 15}, {-sx, -sy - 15},
                  {bw - sx, -sy - 15}, text, {bw / 2 - sx - w / 2, -sy - 9}, column.plan);
    text = u" "_qs + column.dText + u" "_qs + length + u" "_qs;
    w = metrics.horizontalAdvance(text);
    // The d line runs 20 pixels left of the section. Its text is centred along the depth, and
    // DrawDimension turns it to the line's 90 degrees.
    DrawDimension({-sx - 20, -sy - 4}, {-sx - 20, dh - sy + 4}, {-sx - 20, -sy},
                  {-sx - 20, dh - sy}, text, {-sx - 25, dh / 2 - sy - w / 2}, column.plan);
}

void SectionDrawing::DrawDimension(QPoint from, QPoint to, QPoint dot1, QPoint dot2, QString text,
                                   QPoint textAt, int plan) {
    if (!options.dimensions) return;
    Canvas canvas(working_, font_);
    canvas.Colours(kForceColour, kForceColour);
    canvas.drawLine(Screen(from), Screen(to));
    canvas.drawEllipse(Screen(dot1), 2, 2);
    canvas.drawEllipse(Screen(dot2), 2, 2);
    canvas.setBrush(QColor(kBackgroundColour));
    // This is the line's angle in the y-up frame: 0 for the b line, which also selects the "b="
    // prefix, and 90 for the d line.
    const long double angle =
        std::atan2(static_cast<long double>(to.y() - from.y()), to.x() - from.x()) * 180 /
        std::numbers::pi_v<long double>;
    if (plan == kPlan101 || plan == kPlan110) text.prepend(angle == 0 ? u"b="_qs : u"d="_qs);
    // Rounding to one decimal makes a result a hair off 90 turn the text by exactly 90.0.
    canvas.Text(Screen(textAt), RoundHalfEven(angle * 10) / 10, text);
}

void SectionDrawing::DrawBars(const DrawingInput& input) {
    if (barsStarting) barsStarting();
    const BarList& bars = input.section.bars;
    const SolverState& solver = input.solver;
    DrawingColumn& column = input.column;
    ProcessState& state = messages_.State();
    // A bar given again is found from the bars' circles, whatever the zoom of the drawing.
    const std::vector<bool> repeated =
        RepeatedBars(bars, ConvertLength(kThinnestBarMm, "mm", input.units.lengthUnit));
    // Only the last fault is kept for the explanation, but every faulty bar is painted magenta.
    int lastFault = -1;
    QString lastFaultMessage;
    for (int i = 0; i < bars.count; ++i) {
        QString message;
        // The sound is cleared for each bar, so after the loop it belongs to the last bar only.
        state.pendingExtraSound.clear();
        const QPoint at = Map(bars[i]);
        const std::optional<QRgb> under = PixelAt(at.x(), at.y());
        // The tests run in priority order: repeated, then centre off the image, then centre on the
        // outline with a mostly outside neighbourhood, then centre on white. Any other centre
        // colour passes.
        if (repeated[static_cast<std::size_t>(i)]) {
            message = u"tekrar verilmiş."_qs;
        } else if (!under) {
            message = u"çizim penceresi dışında(görünmez)."_qs;
            state.pendingExtraSound = kOutsideBarSound;
        } else if (*under == kOutlineColour) {
            if (!BarNeighbourhoodInside(at.x(), at.y())) message = u"kesit kenarında."_qs;
        } else if (*under == kBackgroundColour) {
            message = u"kesit dışında."_qs;
            state.pendingExtraSound = kOutsideBarSound;
        }
        // Stresses of an earlier design do not count for a column without steel.
        const long double stress = column.ast == 0 ? 0 : solver.strain.stresses[i];
        // A bar yields when the size of its stress reaches fyd. With fyd 365, a stress of -365
        // gives yellow.
        QRgb colour = std::fabs(stress) >= input.material.fyd && column.ast != 0 ? kYieldedBarColour
                                                                                 : kBarColour;
        // A fault colour overrides the yield colour.
        if (!message.isEmpty()) {
            lastFault = i;
            lastFaultMessage = message;
            colour = kFaultyBarColour;
        }
        PaintDisc(at.x(), at.y(), colour);
    }
    // The explanation names the last faulty bar; its text is made once, not for every fault.
    if (lastFault >= 0)
        column.explanation =
            u"HATA:"_qs + General(input.units.RoundForDisplay("U", bars[lastFault].x)) + u" "_qs +
            General(input.units.RoundForDisplay("U", bars[lastFault].y)) +
            u" koordinatlarındaki donatı "_qs + lastFaultMessage;
    if (barsFinished) barsFinished();
}

void SectionDrawing::DrawForceArrows(const DrawingInput& input, int xLength, int yLength,
                                     long double angle) {
    if (!options.forces) return;
    const WorkingUnits& units = input.units;
    // The Mxd arrow lies along the given angle, and the Myd arrow lies 90 degrees further. Both
    // run from the origin to 30 pixels past the section's extent.
    DrawMomentArrow(xLength + 30, angle, MomentText(input, 1));
    DrawMomentArrow(yLength + 30, angle + 90, MomentText(input, 2));
    Canvas canvas(working_, font_);
    canvas.setPen(QColor(kForceColour));
    canvas.setBrush(Qt::NoBrush);
    const int w = QFontMetrics(font_).horizontalAdvance(u"Nd="_qs);
    // The Nd text starts left of the origin by the width of "Nd=" and 2 pixels below it.
    canvas.Text({x0_ - w, y0_ + 2}, 0,
                u"Nd= "_qs + RoundedBox(units, "K", input.forceBoxes[0]) + u" "_qs +
                    QString::fromStdString(units.forceUnit));
}

void SectionDrawing::DrawMomentArrow(int length, long double angle, const QString& text) {
    Canvas canvas(working_, font_);
    canvas.Colours(kForceColour, kForceColour);
    // at turns a point of the arrow's own frame (x along the arrow) and places it on the image.
    const auto at = [&](int x, int y) { return Screen(RotatePoint({x, y}, angle)); };
    canvas.drawLine(at(0, 0), at(length, 0));
    // Each head is 10 pixels long and 4 wide, and the two heads sit 10 pixels apart.
    canvas.drawPolygon(QPolygon{at(length, 0), at(length - 10, 2), at(length - 10, -2)});
    canvas.drawPolygon(QPolygon{at(length - 10, 0), at(length - 20, 2), at(length - 20, -2)});
    canvas.setBrush(QColor(kBackgroundColour));
    const QPoint tip = at(length, 0);
    // The Mxd text goes 16 pixels left of and 4 below the tip, as DrawSection's width allows.
    // Other texts go 4 right and 6 up.
    const QPoint textAt =
        text.contains(u"Mxd"_qs) ? tip + QPoint(kMxdTextShift, 4) : tip + QPoint(4, -6);
    canvas.Text(textAt, 0, text);
}

void SectionDrawing::FillLabels(const DrawingInput& input) {
    const DrawingColumn& c = input.column;
    const WorkingUnits& u = input.units;
    const QString length = QString::fromStdString(u.lengthUnit);
    const QString inertia = QString::fromStdString(u.inertiaLabel);
    labels_.name = c.name;
    // With the switch off, both lines are cleared so that no old values remain.
    if (options.areaInertia) {
        labels_.areaLine = u"Ac="_qs + General(u.RoundForDisplay("A", c.area)) + u" "_qs +
                           QString::fromStdString(u.areaLabel) + u", Xg="_qs +
                           General(u.RoundForDisplay("U", c.xg)) + u" "_qs + length + u", Yg="_qs +
                           General(u.RoundForDisplay("U", c.yg)) + u" "_qs + length;
        labels_.inertiaLine = u"Ixg="_qs + General(u.RoundForDisplay("I", c.ix)) + u" "_qs +
                              inertia + u", Iyg="_qs + General(u.RoundForDisplay("I", c.iy)) +
                              u" "_qs + inertia + u", Ixyg="_qs +
                              General(u.RoundForDisplay("I", c.ixy)) + u" "_qs + inertia;
    } else {
        labels_.areaLine.clear();
        labels_.inertiaLine.clear();
    }
    const MaterialRecord& m = input.material;
    // Both stresses are shown in N/mm², whatever units the record has, through InNmm2.
    labels_.material = u"Malzeme:"_qs + c.concrete + u"-"_qs + c.steel + u" (fcd="_qs +
                       InNmm2(m.fcd, m) + u" N/mm²"_qs + u", fyd="_qs + InNmm2(m.fyd, m) +
                       u" N/mm²"_qs + u", Gmc="_qs + General(m.gmc) + u", k1="_qs + General(m.k1) +
                       u")"_qs;
    labels_.result = u"Hesaplanan Ast="_qs + c.astText + u" mm²\nSeçilen: "_qs + c.selectedText +
                     u",  Seçilen oranı= "_qs + c.ratioText;
    labels_.explanation = c.explanation;
}

void SectionDrawing::AddToErrorList(const QString& text) {
    // A text already found anywhere in the joined list, even inside a longer entry, is not added
    // again. A null list takes nothing.
    if (errorList && !errorList->join(u"\n"_qs).contains(text)) errorList->append(text);
}

void SectionDrawing::TellExplanation(const DrawingColumn& column) {
    // The face is chosen before the empty check, so a column with no explanation gets
    // Sevincli.bmp.
    const QString folder = messages_.State().DataFolder() + u"/Yardim/"_qs;
    resultFace_ =
        folder + (column.explanation.contains(u"HATA:"_qs) ? u"uzgun.bmp"_qs : u"Sevincli.bmp"_qs);
    if (column.explanation.isEmpty()) return;
    AddToErrorList(column.explanation);
    // Only an explanation containing "HATA" raises a message box. Any non-empty explanation is
    // listed.
    if (column.explanation.contains(u"HATA"_qs))
        messages_.ShowMessageBox(column.explanation, u"HATA"_qs, u"TamamHata1"_qs);
}

void SectionDrawing::DrawCompressionZone(const DrawingInput& input) {
    if (options.report) return;
    // The section is drawn without bars first, so the bars paint over the polygon and their
    // neighbourhood test counts green as inside.
    DrawSection(input, false);
    const DrawingColumn& column = input.column;
    // The solver's polygon is in its own frame: mirrored for the signs of the moments, then
    // moved by the shifts. Mirror back without a move, then take the shifts off.
    const long double signY = column.mxdDesigned < 0 ? -1 : 1;
    // signX negates Myd, so a positive mydDesigned mirrors x. With myd 50, signX is -1, and a
    // point with x 0.2 becomes -0.2 before shiftX is subtracted.
    const long double signX = -column.mydDesigned < 0 ? -1 : 1;
    const CompressionPolygon& zone = input.solver.strain.compressionPolygon;
    QPolygon polygon;
    for (const Point& p : zone)
        polygon << Map({p.x * signX - input.solver.shiftX, p.y * signY - input.solver.shiftY});
    {
        Canvas canvas(working_, font_);
        canvas.Colours(kOutlineColour, kCompressionColour);
        canvas.drawPolygon(polygon);
    }
    DrawBars(input);
    const SectionModel& section = input.section;
    // The arrows are drawn again at angle 0 over the polygon, not at alfa as in DrawSection.
    DrawForceArrows(input, RoundToInt((section.width - xg_) * scale_),
                    RoundToInt((section.depth - yg_) * scale_), 0);
    // The label takes up any bar fault that this call of DrawBars has written.
    labels_.explanation = column.explanation;
    Show();
}

}  // namespace dorvek
