/*
 * Paints two pictures of a column with QPainter. The interaction diagram has three panels, N–Mx,
 * N–My and Mx–My, showing the capacity loops of the chosen reinforcement, the load points and an
 * Nmax cut-off. The strain state shows the section with its compression zone and bars, the strain
 * over the depth, and the resultant forces with a table of bar strains and stresses. Style scales
 * fonts, pens and margins from the picture's height; Range and NiceAxis turn collected values into
 * axes with round ticks; Plot maps values into a panel's box, and DrawFrame draws its grid and
 * titles. Both painters fall back to DrawProblem when there is no result or the column carries a
 * problem text.
 */
#include "drawing/interaction_diagram.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/number_format.h"
#include "drawing/section_drawing.h"

namespace dorvek {

namespace {

// A value axis: its ends and the step of its ticks, all multiples of the step.
struct Axis {
    double lo = 0, hi = 1, step = 1;
};

// Example: 0 to 37 gives a raw step of 7.4 and a power of 1; 1, 2 and 5 are below 7.4, so the step
// is 10 and the axis runs 0 to 40. The ends move outwards to multiples of the step, so the axis
// always covers lo and hi.
Axis NiceAxis(double lo, double hi) {
    // Non-finite ends collapse to 0, which the widening below turns into -0.5 to 0.5.
    if (!std::isfinite(lo) || !std::isfinite(hi)) lo = hi = 0;
    // An empty span would take log10 of 0, so it is widened by half the larger of |lo| and 1 on
    // each side: 3 to 3 becomes 1.5 to 4.5.
    if (hi - lo <= 0) {
        const double m = std::max(std::fabs(lo), 1.0);
        lo -= m / 2;
        hi += m / 2;
    }
    const double raw = (hi - lo) / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    for (double f : {1.0, 2.0, 5.0, 10.0})
        if (f * power >= raw) {
            step = f * power;
            break;
        }
    return {std::floor(lo / step) * step, std::ceil(hi / step) * step, step};
}

// The range of some values with 0 and a margin of 5 %.
struct Range {
    // Starting at 0 keeps 0 inside every range, so the zero lines always show.
    double lo = 0, hi = 0;
    void Add(long double v) {
        // Non-finite values are skipped; otherwise one of them would make NiceAxis collapse the
        // whole axis to 0.
        if (!std::isfinite(static_cast<double>(v))) return;
        lo = std::min(lo, static_cast<double>(v));
        hi = std::max(hi, static_cast<double>(v));
    }
    Axis Nice() const {
        // Example: -20 to 180 has a margin of 10, and NiceAxis(-30, 190) gives a step of 50 and an
        // axis from -50 to 200.
        const double margin = (hi - lo) * 0.05;
        return NiceAxis(lo - margin, hi + margin);
    }
};

QString Number(long double value, long double step) {
    // Tick values as multiples of the step, so that no conversion noise shows.
    if (step > 0) value = std::round(value / step) * step;
    return FormatGeneral(value);
}

// A value rounded to `digits` significant digits.
QString Rounded(long double value, int digits = 4) {
    // 0 has no logarithm and a non-finite value cannot be scaled, so both are formatted as they
    // are.
    if (value == 0 || !std::isfinite(value)) return FormatGeneral(value);
    // Example with 4 digits: 123456 has floor(log10) 5 and scale 10^-2, so round(1234.56) / 0.01
    // gives 123500.
    const long double scale =
        std::pow(10.0L, digits - 1 - std::floor(std::log10(std::fabs(value))));
    return FormatGeneral(std::round(value * scale) / scale);
}

// A plot box with its two axes.
struct Plot {
    QRectF box;
    Axis x, y;
    bool yDown = false;  // y grows downwards (depths)
    // Axes from NiceAxis always have hi above lo, so both divisions are defined; values outside an
    // axis map outside the box.
    QPointF Map(double vx, double vy) const {
        const double fx = (vx - x.lo) / (x.hi - x.lo);
        double fy = (vy - y.lo) / (y.hi - y.lo);
        // Screen y grows downwards, so an upward axis is flipped; a depth axis (yDown) is not.
        if (!yDown) fy = 1 - fy;
        return {box.left() + fx * box.width(), box.top() + fy * box.height()};
    }
};

// The painter's sizes in proportion to the whole picture.
struct Style {
    double unit = 1;  // the picture's height over 560
    // The same for the texts and the room around them: on a picture shown smaller than
    // 10/13 of its size the texts keep a readable size (10 pixels) and their room.
    double text = 1;
    QFont font, small, bold;
    // Example: a picture 280 pixels high has unit 0.5 but text 10/13, so the 13-pixel font comes
    // out at 10 pixels and the small font at lround(8.46) = 8.
    explicit Style(const QRectF& area)
        : unit(area.height() / 560.0), text(std::max(unit, 10.0 / 13.0)) {
        font.setFamily(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(static_cast<int>(std::lround(13 * text)));
        small = font;
        small.setPixelSize(static_cast<int>(std::lround(11 * text)));
        bold = font;
        bold.setBold(true);
    }
    QPen Pen(QRgb colour, double width, Qt::PenStyle style = Qt::SolidLine) const {
        // Lines keep their width in pixels on small pictures, so that they stay readable.
        QPen pen{QColor::fromRgba(colour), width * std::max(unit, 1.0), style};
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }
};

void DrawText(QPainter& p, QPointF at, const QString& text, Qt::Alignment align) {
    const QFontMetricsF metrics(p.font());
    const double w = metrics.horizontalAdvance(text);
    // With no vertical alignment, the baseline sits half the ascent less half the descent below
    // the point, which centres the text on it. AlignTop puts the top of the ascent at the point;
    // AlignBottom puts the bottom of the descent there.
    double x = at.x(), y = at.y() + metrics.ascent() / 2 - metrics.descent() / 2;
    // Left alignment is the default; only AlignRight and AlignHCenter move x.
    if (align & Qt::AlignRight) x -= w;
    if (align & Qt::AlignHCenter) x -= w / 2;
    if (align & Qt::AlignTop) y = at.y() + metrics.ascent();
    if (align & Qt::AlignBottom) y = at.y() - metrics.descent();
    p.drawText(QPointF(x, y), text);
}

// Grid, ticks with their values, the zero lines, the axis titles and the plot's title.
void DrawFrame(QPainter& p, const Style& s, const Plot& plot, const QString& xTitle,
               const QString& yTitle, const QString& title) {
    p.save();
    p.setFont(s.small);
    // Pass 0 draws the vertical grid lines of the x axis, with their values under the box. Pass 1
    // draws the horizontal lines of the y axis, with their values to its left.
    for (int pass = 0; pass < 2; ++pass) {
        const Axis& a = pass == 0 ? plot.x : plot.y;
        // lround absorbs floating error in the division: -50 to 200 at step 50 gives 5 intervals
        // and 6 ticks.
        const int count = static_cast<int>(std::lround((a.hi - a.lo) / a.step));
        for (int i = 0; i <= count; ++i) {
            const double v = a.lo + i * a.step;
            // lo + i × step can miss 0 by rounding, so zero is detected within a billionth of a
            // step; the zero line gets a heavier grey pen.
            const bool zero = std::fabs(v) < a.step * 1e-9;
            p.setPen(zero ? s.Pen(0xff808080, 1.2) : s.Pen(kGridColour, 1));
            const QString text = Number(v, a.step);
            if (pass == 0) {
                // Picking the end that maps to the top makes the vertical line span the whole box,
                // whichever way the y axis grows.
                const QPointF top = plot.Map(v, plot.yDown ? plot.y.lo : plot.y.hi);
                const QPointF bottom = plot.Map(v, plot.yDown ? plot.y.hi : plot.y.lo);
                p.drawLine(top, bottom);
                p.setPen(s.Pen(0xff000000, 1));
                DrawText(p, QPointF(bottom.x(), plot.box.bottom() + 4 * s.text), text,
                         Qt::AlignHCenter | Qt::AlignTop);
            } else {
                const QPointF left = plot.Map(plot.x.lo, v), right = plot.Map(plot.x.hi, v);
                p.drawLine(left, right);
                p.setPen(s.Pen(0xff000000, 1));
                DrawText(p, QPointF(plot.box.left() - 4 * s.text, left.y()), text, Qt::AlignRight);
            }
        }
    }
    p.setPen(s.Pen(0xff000000, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot.box);
    p.setFont(s.font);
    DrawText(p, QPointF(plot.box.center().x(), plot.box.bottom() + 22 * s.text), xTitle,
             Qt::AlignHCenter | Qt::AlignTop);
    // The title of the vertical axis turned, reading upwards.
    p.save();
    // The rotated title's centre is placed 62 text units left of the box, clear of the tick
    // values, and level with the box's centre.
    p.translate(plot.box.left() - 62 * s.text, plot.box.center().y());
    p.rotate(-90);
    DrawText(p, QPointF(0, 0), yTitle, Qt::AlignHCenter);
    p.restore();
    p.setFont(s.bold);
    DrawText(p, QPointF(plot.box.center().x(), plot.box.top() - 8 * s.text), title,
             Qt::AlignHCenter | Qt::AlignBottom);
    p.restore();
}

// The governing point is a filled disc of radius 6, and the others are rings of radius 4, both
// scaled with the picture's height.
void DrawPoint(QPainter& p, const Style& s, QPointF at, bool governing) {
    p.save();
    if (governing) {
        p.setPen(s.Pen(kGoverningPointColour, 1.5));
        p.setBrush(QColor::fromRgba(kGoverningPointColour));
        p.drawEllipse(at, 6 * s.unit, 6 * s.unit);
    } else {
        p.setPen(s.Pen(kDesignPointColour, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at, 4 * s.unit, 4 * s.unit);
    }
    p.restore();
}

void DrawLoop(QPainter& p, const Style& s, const Plot& plot, const std::vector<Forces>& loop,
              long double Forces::*x, long double Forces::*y) {
    // A loop of fewer than two points is not drawn. x and y pick which Forces components are
    // plotted, so one routine serves all three panels.
    if (loop.size() < 2) return;
    QPolygonF polygon;
    for (const Forces& f : loop)
        polygon << plot.Map(static_cast<double>(f.*x), static_cast<double>(f.*y));
    p.save();
    p.setPen(s.Pen(kCapacityCurveColour, 2));
    QColor fill = QColor::fromRgba(kCapacityCurveColour);
    fill.setAlpha(24);
    p.setBrush(fill);
    // drawPolygon closes the loop from its last point back to its first; the light fill (alpha 24
    // of 255) leaves the grid visible.
    p.drawPolygon(polygon);
    p.restore();
}

// Drawn in place of a picture: the column's name above the centre, and below it the problem text,
// or a default text when that is empty.
void DrawProblem(QPainter& p, const QRectF& area, const ColumnDiagram& column) {
    const Style s(area);
    p.save();
    p.fillRect(area, Qt::white);
    p.setPen(s.Pen(0xff000000, 1));
    p.setFont(s.bold);
    DrawText(p, QPointF(area.center().x(), area.center().y() - 12 * s.text), column.name,
             Qt::AlignHCenter);
    p.setFont(s.font);
    DrawText(p, QPointF(area.center().x(), area.center().y() + 12 * s.text),
             column.problem.isEmpty() ? QStringLiteral("Çizilecek durum yok") : column.problem,
             Qt::AlignHCenter);
    p.restore();
}

QString Unit(const std::string& label) {
    return QString::fromStdString(label);
}

// The area in mm² of a working area.
long double AreaMm2(long double area, const ColumnDiagram& column) {
    return ConvertArea(area, column.lengthUnit, "mm");
}

}  // namespace

// The ratio is cut down, not rounded, to two decimals: 1.239 shows 1.23. A ratio of 1 or more
// takes the first suffix, and an infinite ratio shows ∞ with that suffix. NaN shows ∞ with the
// second suffix, since NaN ≥ 1 is false.
QString RatioText(long double ratio) {
    QString value =
        std::isfinite(ratio) ? FormatGeneral(std::floor(ratio * 100) / 100) : QStringLiteral("∞");
    return QStringLiteral("Kapasite oranı: ") + value +
           (ratio >= 1 ? QStringLiteral(" (içeride)") : QStringLiteral(" (dışarıda)"));
}

void PaintInteractionDiagram(QPainter& p, const QRectF& area, const ColumnDiagram& column,
                             const DiagramResult* result) {
    // A missing result or a problem text draws the problem panel instead, and the painter returns
    // there.
    if (result == nullptr || !column.problem.isEmpty()) return DrawProblem(p, area, column);
    const InteractionDiagram& d = result->diagram;
    const Style s(area);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(area, Qt::white);
    p.setClipRect(area);

    const QString force = Unit(column.forceUnit), moment = Unit(column.momentLabel);
    // A negative index means there is no governing point; the title then has no ratio and no point
    // label is drawn.
    const RatedPoint* governing =
        d.governing >= 0 ? &d.points[static_cast<std::size_t>(d.governing)] : nullptr;
    QString title = column.name + QStringLiteral("   Seçilen donatı: ") + column.chosenText;
    if (governing != nullptr) title += QStringLiteral("   ") + RatioText(governing->ratio);
    p.setFont(s.bold);
    p.setPen(s.Pen(0xff000000, 1));
    DrawText(p, QPointF(area.left() + 12 * s.text, area.top() + 8 * s.text), title, Qt::AlignTop);

    // Three panels: N–Mx, N–My and Mx–My.
    const double left = 80 * s.text, right = 14 * s.text, top = 62 * s.text, bottom = 88 * s.text;
    const double panelWidth = area.width() / 3;
    // N is collected from both N–M loops, so the first two panels share one N axis. The points and
    // nmax are added as well, so that all of them fall inside their panels.
    Range nRange, mxRange, myRange, cxRange, cyRange;
    for (const Forces& f : d.nMx) nRange.Add(f.n), mxRange.Add(f.mx);
    for (const Forces& f : d.nMy) nRange.Add(f.n), myRange.Add(f.my);
    for (const Forces& f : d.contour) cxRange.Add(f.mx), cyRange.Add(f.my);
    for (const RatedPoint& r : d.points) {
        nRange.Add(r.point.triple.n);
        mxRange.Add(r.point.triple.mx);
        myRange.Add(r.point.triple.my);
        cxRange.Add(r.point.triple.mx);
        cyRange.Add(r.point.triple.my);
    }
    if (d.nmax) nRange.Add(*d.nmax);
    const Axis nAxis = nRange.Nice();
    // Each panel takes a third of the width, less fixed margins for tick values on the left and
    // titles above and below.
    const auto box = [&](int i) {
        return QRectF(area.left() + i * panelWidth + left, area.top() + top,
                      panelWidth - left - right, area.height() - top - bottom);
    };
    const Plot plots[3] = {{box(0), mxRange.Nice(), nAxis},
                           {box(1), myRange.Nice(), nAxis},
                           {box(2), cxRange.Nice(), cyRange.Nice()}};
    const QString nTitle = QStringLiteral("N (%1)").arg(force);
    const QString mxTitle = QStringLiteral("Mx (%1)").arg(moment);
    const QString myTitle = QStringLiteral("My (%1)").arg(moment);
    DrawFrame(p, s, plots[0], mxTitle, nTitle, QStringLiteral("N–Mx etkileşim eğrisi (My = 0)"));
    DrawFrame(p, s, plots[1], myTitle, nTitle, QStringLiteral("N–My etkileşim eğrisi (Mx = 0)"));
    DrawFrame(p, s, plots[2], mxTitle, myTitle,
              QStringLiteral("Mx–My eğrisi (N = %1 %2)").arg(Rounded(d.contourN, 6), force));

    DrawLoop(p, s, plots[0], d.nMx, &Forces::mx, &Forces::n);
    DrawLoop(p, s, plots[1], d.nMy, &Forces::my, &Forces::n);
    DrawLoop(p, s, plots[2], d.contour, &Forces::mx, &Forces::my);
    // An empty contour means there is no Mx–My curve at contourN, so a message takes its place in
    // the third panel.
    if (d.contour.empty()) {
        p.setFont(s.font);
        p.setPen(s.Pen(kCutOffColour, 1));
        DrawText(p, plots[2].box.center(), QStringLiteral("Bu N değerinde kesit taşıyamaz"),
                 Qt::AlignHCenter);
    }
    if (d.nmax) {
        p.setFont(s.small);
        // The cut-off is drawn across the full width of the two N–M panels at Nmax and labelled
        // near its left end.
        for (int i = 0; i < 2; ++i) {
            const Plot& plot = plots[i];
            const QPointF a = plot.Map(plot.x.lo, static_cast<double>(*d.nmax));
            const QPointF b = plot.Map(plot.x.hi, static_cast<double>(*d.nmax));
            p.setPen(s.Pen(kCutOffColour, 1.6, Qt::DashLine));
            p.drawLine(a, b);
            DrawText(p, QPointF(a.x() + 4 * s.text, a.y() - 8 * s.text),
                     QStringLiteral("Nmax = %1 %2").arg(Rounded(*d.nmax, 6), force), Qt::AlignLeft);
        }
    }
    // The points, the governing one last so that it stands on top.
    for (int pass = 0; pass < 2; ++pass) {
        for (const RatedPoint& r : d.points) {
            // Pass 0 draws the points not marked governing and pass 1 the marked ones, so a
            // governing point is never hidden under another.
            if (r.point.governing != (pass == 1)) continue;
            const Forces& t = r.point.triple;
            DrawPoint(p, s, plots[0].Map(static_cast<double>(t.mx), static_cast<double>(t.n)),
                      r.point.governing);
            DrawPoint(p, s, plots[1].Map(static_cast<double>(t.my), static_cast<double>(t.n)),
                      r.point.governing);
            DrawPoint(p, s, plots[2].Map(static_cast<double>(t.mx), static_cast<double>(t.my)),
                      r.point.governing);
        }
    }
    if (governing != nullptr) {
        const Forces& t = governing->point.triple;
        p.setFont(s.small);
        p.setPen(s.Pen(kGoverningPointColour, 1));
        // The label repeats the ratio cut to two decimals, as RatioText does, and sits up and to
        // the right of the governing point in the Mx–My panel.
        const QString label = QString::fromStdString(governing->point.label) +
                              QStringLiteral(", oran ") +
                              (std::isfinite(governing->ratio)
                                   ? FormatGeneral(std::floor(governing->ratio * 100) / 100)
                                   : QStringLiteral("∞"));
        DrawText(p,
                 plots[2].Map(static_cast<double>(t.mx), static_cast<double>(t.my)) +
                     QPointF(9 * s.text, -9 * s.text),
                 label, Qt::AlignLeft);
    }

    // The legend under the panels.
    const double y = area.bottom() - 20 * s.text;
    double x = area.left() + 20 * s.text;
    p.setFont(s.small);
    // Each text is drawn at x, and x then moves past the text and a gap, so the entries run along
    // one line, each symbol drawn just before its text.
    const auto legend = [&](const QString& text) {
        p.setPen(s.Pen(0xff000000, 1));
        DrawText(p, QPointF(x, y), text, Qt::AlignLeft);
        x += QFontMetricsF(p.font()).horizontalAdvance(text) + 30 * s.text;
    };
    p.setPen(s.Pen(kCapacityCurveColour, 2));
    p.drawLine(QPointF(x, y), QPointF(x + 24 * s.text, y));
    x += 30 * s.text;
    legend(QStringLiteral("seçilen donatının kapasitesi"));
    // The load-combination entry shows only when there is more than one point.
    if (d.points.size() > 1) {
        DrawPoint(p, s, QPointF(x, y), false);
        x += 10 * s.text;
        legend(QStringLiteral("yük birleşimleri"));
    }
    DrawPoint(p, s, QPointF(x, y), true);
    x += 12 * s.text;
    legend(QStringLiteral("tasarım üçlüsü"));
    if (d.nmax) {
        p.setPen(s.Pen(kCutOffColour, 1.6, Qt::DashLine));
        p.drawLine(QPointF(x, y), QPointF(x + 24 * s.text, y));
        x += 30 * s.text;
        legend(QStringLiteral("Nmax (normal kuvvet sınırı)"));
    }
    p.restore();
}

void PaintStrainState(QPainter& p, const QRectF& area, const ColumnDiagram& column,
                      const DiagramResult* result) {
    // An invalid strain picture also draws the problem panel. The column's own problem text is
    // kept when it has one; otherwise a default text is shown.
    if (result == nullptr || !column.problem.isEmpty() || !result->strain.valid) {
        ColumnDiagram shown = column;
        if (shown.problem.isEmpty()) shown.problem = QStringLiteral("Gerinim durumu çizilemedi");
        return DrawProblem(p, area, shown);
    }
    const StrainPicture& st = result->strain;
    const Style s(area);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(area, Qt::white);
    p.setClipRect(area);
    const QString force = Unit(column.forceUnit), length = Unit(column.lengthUnit),
                  stress = Unit(column.stressLabel);
    // Ast is shown in mm² whatever the working unit, rounded to a whole number; an unknown length
    // unit throws UnknownUnitError from the conversion.
    const QString title =
        column.name + QStringLiteral("   ") +
        (result->strainOfDesign
             ? QStringLiteral("Tasarımın gerinim durumu")
             : QStringLiteral("Seçilen donatının kapasitesinde gerinim durumu")) +
        QStringLiteral(" (Ast = %1 mm²)").arg(FormatGeneral(std::round(AreaMm2(st.ast, column))));
    p.setFont(s.bold);
    p.setPen(s.Pen(0xff000000, 1));
    DrawText(p, QPointF(area.left() + 12 * s.text, area.top() + 8 * s.text), title, Qt::AlignTop);

    const double top = 62 * s.text, bottom = 88 * s.text;
    // (ux, uy) is the unit vector of st.angle. pMax and pMin bound the section's projections on
    // it, so h is its depth in that direction.
    const double ux = std::cos(static_cast<double>(st.angle)),
                 uy = std::sin(static_cast<double>(st.angle));
    const double h = static_cast<double>(st.pMax - st.pMin);
    const double xn = static_cast<double>(st.neutralAxisDepth);
    // Depth is pMax minus the point's projection on (ux, uy), so the fibre at projection pMax has
    // depth 0 and the one at pMin has depth h.
    const auto depthOf = [&](const Point& q) {
        return static_cast<double>(st.pMax) -
               (ux * static_cast<double>(q.x) + uy * static_cast<double>(q.y));
    };

    // 1. The section, y upwards, with the zone, the neutral axis, the block and the resultants.
    const QRectF sectionBox(area.left() + 30 * s.text, area.top() + top, area.width() * 0.3,
                            area.height() - top - bottom);
    double xMin = 1e300, xMax = -1e300, yMin = 1e300, yMax = -1e300;
    for (const Point& q : st.outline) {
        xMin = std::min(xMin, static_cast<double>(q.x));
        xMax = std::max(xMax, static_cast<double>(q.x));
        yMin = std::min(yMin, static_cast<double>(q.y));
        yMax = std::max(yMax, static_cast<double>(q.y));
    }
    // The section fills 80 % of the box in its tighter direction and keeps its proportions; the
    // 1e-300 floor avoids dividing by 0 for an outline of zero width or height.
    const double scale = 0.8 * std::min(sectionBox.width() / std::max(xMax - xMin, 1e-300),
                                        sectionBox.height() / std::max(yMax - yMin, 1e-300));
    const QPointF middle = sectionBox.center();
    // Centres the outline's bounding box in the section box and flips y so that it grows upwards.
    const auto map = [&](double x, double y) {
        return QPointF(middle.x() + (x - (xMin + xMax) / 2) * scale,
                       middle.y() - (y - (yMin + yMax) / 2) * scale);
    };
    const auto mapPoint = [&](const Point& q) {
        return map(static_cast<double>(q.x), static_cast<double>(q.y));
    };
    QPolygonF outline, zone;
    for (const Point& q : st.outline) outline << mapPoint(q);
    for (const Point& q : st.zone) zone << mapPoint(q);
    p.setPen(s.Pen(kOutlineColour, 1.5));
    p.setBrush(QColor::fromRgba(kSectionColour));
    p.drawPolygon(outline);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(kCompressionColour));
    // The outline is painted first for its fill, then the zone, then the outline again without
    // fill so that its edge shows over the zone.
    p.drawPolygon(zone);
    p.setPen(s.Pen(kOutlineColour, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(outline);
    // A line of equal depth across the section box, with its name at its end.
    const double reach = std::hypot(xMax - xMin, yMax - yMin) * 0.8;
    p.save();
    // The clip is the section box widened by 20 text units on the left and 40 on the right, so the
    // long depth lines are cut near the section while their names keep room.
    p.setClipRect(sectionBox.adjusted(-20 * s.text, 0, 40 * s.text, 0));
    // pc is the line's projection along (ux, uy). The bounding box's centre is moved along the
    // direction to that projection, and the line runs 0.75 × reach each way along the
    // perpendicular (-uy, ux).
    const auto depthLine = [&](double depth, QRgb colour, const QString& name, bool before) {
        const double pc = static_cast<double>(st.pMax) - depth;
        const double cx = (xMin + xMax) / 2, cy = (yMin + yMax) / 2;
        const double along = pc - (ux * cx + uy * cy);
        const double px = cx + along * ux, py = cy + along * uy;
        const QPointF a = map(px - uy * reach * 0.75, py + ux * reach * 0.75);
        const QPointF b = map(px + uy * reach * 0.75, py - ux * reach * 0.75);
        p.setPen(s.Pen(colour, 1.4, Qt::DashLine));
        p.drawLine(a, b);
        p.setFont(s.small);
        p.setPen(s.Pen(colour, 1));
        DrawText(p, map(px, py) + QPointF(before ? -6 : 6, before ? -8 : 8) * s.text, name,
                 before ? Qt::AlignRight : Qt::AlignLeft);
    };
    // The neutral axis is drawn only when it is finite and no deeper than 1.5 h; the block
    // boundary only when it lies inside the section.
    if (std::isfinite(xn) && xn <= h * 1.5)
        depthLine(xn, 0xff000000, QStringLiteral("tarafsız eksen"), true);
    if (static_cast<double>(st.blockDepth) < h)
        depthLine(static_cast<double>(st.blockDepth), 0xff007000, QStringLiteral("blok sınırı"),
                  false);
    p.restore();
    const double radius = std::max(3.0 * s.text, 0.012 * (xMax - xMin) * scale);
    for (std::size_t i = 0; i < st.bars.size(); ++i) {
        const BarStrain& bar = st.bars[i];
        // A bar counts as yielded when its stress reaches fyd within a relative 1e-12, so a stress
        // held at fyd still shows as yielded despite rounding.
        const bool yielded = std::fabs(bar.stress) >= st.fyd * (1 - 1e-12L);
        p.setPen(s.Pen(0xff000000, 1));
        p.setBrush(QColor::fromRgba(yielded ? kYieldedBarColour : kBarColour));
        p.drawEllipse(mapPoint(bar.at), radius, radius);
        // Bar numbers are 1-based in the order of st.bars and are written only for 40 bars or
        // fewer.
        if (st.bars.size() <= 40) {
            p.setFont(s.small);
            DrawText(p, mapPoint(bar.at) + QPointF(radius + 2 * s.text, -radius - 4 * s.text),
                     QString::number(i + 1), Qt::AlignLeft);
        }
    }
    const auto resultant = [&](const Point& at, const QString& name) {
        const QPointF c = mapPoint(at);
        p.setPen(s.Pen(kForceColour, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 5 * s.text, 5 * s.text);
        p.drawLine(c + QPointF(-3.5, -3.5) * s.text, c + QPointF(3.5, 3.5) * s.text);
        p.drawLine(c + QPointF(-3.5, 3.5) * s.text, c + QPointF(3.5, -3.5) * s.text);
        p.setFont(s.small);
        DrawText(p, c + QPointF(7 * s.text, 7 * s.text), name, Qt::AlignLeft);
    };
    // Signs decide which resultants exist: compressions are positive and the steel tension
    // negative.
    if (st.concreteForce > 0) resultant(st.concreteAt, QStringLiteral("Cc"));
    if (st.steelCompression > 0) resultant(st.steelCompressionAt, QStringLiteral("Cs"));
    if (st.steelTension < 0) resultant(st.steelTensionAt, QStringLiteral("Ts"));
    // The direction in which compression grows.
    {
        // The arrow starts 30 text units below the outline's lowest point; (ux, -uy) is the
        // compression direction with y flipped for the screen.
        const QPointF from = map((xMin + xMax) / 2, yMin) + QPointF(0, 30 * s.text);
        const QPointF to = from + QPointF(ux, -uy) * 28 * s.text;
        p.setPen(s.Pen(0xff000000, 1.4));
        p.drawLine(from, to);
        const QPointF along = (to - from) / 28 / s.unit, across(-along.y(), along.x());
        QPolygonF tip;
        tip << to << to - (along * 8 + across * 4) * s.text
            << to - (along * 8 - across * 4) * s.text;
        p.setBrush(Qt::black);
        p.drawPolygon(tip);
        p.setBrush(Qt::NoBrush);
        p.setFont(s.small);
        DrawText(p, to + QPointF(6 * s.text, 0), QStringLiteral("en çok basılan yön"),
                 Qt::AlignLeft);
    }

    // 2. The strain over the depth from the most compressed fibre.
    const QRectF strainBox(area.left() + area.width() * 0.36 + 60 * s.text, area.top() + top,
                           area.width() * 0.3 - 60 * s.text, area.height() - top - bottom);
    const double ecu = static_cast<double>(st.ecu), eyd = static_cast<double>(st.yieldStrain);
    // Strain is linear in depth, εcu at depth 0 and 0 at the neutral axis. With εcu 0.003, x 200
    // and h 500, the far fibre gets 0.003 × (1 - 2.5) = -0.0045. A non-finite or non-positive x
    // gives εcu at every depth.
    const auto strainAt = [&](double depth) {
        return std::isfinite(xn) && xn > 0 ? ecu * (1 - depth / xn) : ecu;
    };
    Range strains;
    strains.Add(ecu);
    strains.Add(strainAt(h));
    // ±εyd join the range so that both yield lines always fall inside the plot.
    strains.Add(eyd);
    strains.Add(-eyd);
    for (const BarStrain& bar : st.bars) strains.Add(bar.strain);
    // The depth axis grows downwards from 0 at the most compressed fibre and reaches at least h.
    const Plot strainPlot{strainBox, strains.Nice(), NiceAxis(0, h), true};
    DrawFrame(p, s, strainPlot, QStringLiteral("birim kısalma ε (basınç +)"),
              QStringLiteral("derinlik (%1)").arg(length), QStringLiteral("Gerinim düzlemi"));
    {
        QColor block = QColor::fromRgba(kCompressionColour);
        block.setAlpha(70);
        // The compressed block is shaded from depth 0 to blockDepth across the whole strain width.
        const QPointF a = strainPlot.Map(strainPlot.x.lo, 0);
        const QPointF b = strainPlot.Map(strainPlot.x.hi, static_cast<double>(st.blockDepth));
        p.fillRect(QRectF(a, b).normalized(), block);
    }
    p.setPen(s.Pen(kCapacityCurveColour, 2.2));
    p.drawLine(strainPlot.Map(ecu, 0), strainPlot.Map(strainAt(h), h));
    p.setFont(s.small);
    DrawText(p, strainPlot.Map(ecu, 0) + QPointF(-4 * s.text, 10 * s.text),
             QStringLiteral("εcu = %1").arg(FormatGeneral(st.ecu)), Qt::AlignRight);
    for (double e : {eyd, -eyd}) {
        p.setPen(s.Pen(kCutOffColour, 1.2, Qt::DashLine));
        p.drawLine(strainPlot.Map(e, strainPlot.y.lo), strainPlot.Map(e, strainPlot.y.hi));
    }
    p.setPen(s.Pen(kCutOffColour, 1));
    DrawText(p, strainPlot.Map(eyd, strainPlot.y.hi) + QPointF(3 * s.text, -8 * s.text),
             QStringLiteral("εyd = ±%1").arg(Rounded(st.yieldStrain, 4)), Qt::AlignLeft);
    const auto depthMark = [&](double depth, const QString& text) {
        p.setPen(s.Pen(0xff000000, 1, Qt::DotLine));
        p.drawLine(strainPlot.Map(strainPlot.x.lo, depth), strainPlot.Map(strainPlot.x.hi, depth));
        p.setPen(s.Pen(0xff000000, 1));
        DrawText(p, strainPlot.Map(strainPlot.x.lo, depth) + QPointF(4 * s.text, -7 * s.text), text,
                 Qt::AlignLeft);
    };
    // Here the neutral axis is marked only within the section depth, while the section picture
    // allows it down to 1.5 h.
    if (std::isfinite(xn) && xn <= h)
        depthMark(xn, QStringLiteral("tarafsız eksen x = %1 %2").arg(Rounded(xn, 4), length));
    depthMark(static_cast<double>(st.blockDepth),
              QStringLiteral("blok derinliği k1·x = %1 %2").arg(Rounded(st.blockDepth, 4), length));
    for (std::size_t i = 0; i < st.bars.size(); ++i) {
        const BarStrain& bar = st.bars[i];
        // Each bar sits at its own strain and at the depth of its position, so it can be compared
        // with the drawn strain line.
        const QPointF at = strainPlot.Map(static_cast<double>(bar.strain), depthOf(bar.at));
        const bool yielded = std::fabs(bar.stress) >= st.fyd * (1 - 1e-12L);
        p.setPen(s.Pen(0xff000000, 1));
        p.setBrush(QColor::fromRgba(yielded ? kYieldedBarColour : kBarColour));
        p.drawEllipse(at, 3.5 * s.unit, 3.5 * s.unit);
    }

    // 3. The resultants as arrows at their depths, with the bars' strains and stresses.
    const QRectF forceBox(area.left() + area.width() * 0.69 + 20 * s.text, area.top() + top,
                          area.width() * 0.31 - 36 * s.text, area.height() - top - bottom);
    p.setPen(s.Pen(0xff000000, 1));
    p.setBrush(Qt::NoBrush);
    p.setFont(s.bold);
    DrawText(p, QPointF(forceBox.left(), forceBox.top() - 8 * s.text),
             QStringLiteral("Bileşke kuvvetler"), Qt::AlignBottom);
    // The largest magnitude of the three resultants scales every arrow. Tension is negated before
    // comparing, and 1e-300 keeps the division defined when all three are 0.
    const double largest = static_cast<double>(
        std::max({st.concreteForce, st.steelCompression, -st.steelTension, 1e-300L}));
    const double axisX = forceBox.left() + forceBox.width() * 0.5;
    const double arrowRoom = forceBox.width() * 0.45;
    const auto yOf = [&](double depth) {
        // Depths 0 to h map onto the upper 45 % of the box height; a section of depth 0 puts every
        // arrow at the top.
        return forceBox.top() + (h > 0 ? depth / h : 0) * forceBox.height() * 0.45;
    };
    p.setPen(s.Pen(0xff808080, 1.2));
    p.drawLine(QPointF(axisX, yOf(0)), QPointF(axisX, yOf(h)));
    const auto arrow = [&](long double value, const Point& at, const QString& name) {
        // A zero resultant draws nothing, not even its label.
        if (value == 0) return;
        const double y = yOf(depthOf(at));
        const double length = arrowRoom * std::fabs(static_cast<double>(value)) / largest;
        // Compression pushes onto the section, tension pulls away from it.
        const bool push = value > 0;
        // Compression has its head at the axis line and its tail to the right; tension starts at
        // the axis and points right. Each length is the resultant's share of the largest one times
        // 45 % of the box width.
        const QPointF tail(push ? axisX + length : axisX, y);
        const QPointF head(push ? axisX : axisX + length, y);
        p.setPen(s.Pen(kForceColour, 2.2));
        p.drawLine(tail, head);
        // The tip's sides are set back against the arrow's direction, so the same code serves both
        // directions.
        const double dir = head.x() > tail.x() ? 1 : -1;
        QPolygonF tip;
        tip << head << head + QPointF(-dir * 9 * s.text, -4.5 * s.text)
            << head + QPointF(-dir * 9 * s.text, 4.5 * s.text);
        p.setBrush(QColor::fromRgba(kForceColour));
        p.drawPolygon(tip);
        p.setBrush(Qt::NoBrush);
        p.setFont(s.small);
        p.setPen(s.Pen(0xff000000, 1));
        DrawText(p, QPointF(axisX - 6 * s.text, y),
                 QStringLiteral("%1 = %2 %3").arg(name, Rounded(value, 5), force), Qt::AlignRight);
    };
    arrow(st.concreteForce, st.concreteAt, QStringLiteral("Cc"));
    arrow(st.steelCompression, st.steelCompressionAt, QStringLiteral("Cs"));
    arrow(st.steelTension, st.steelTensionAt, QStringLiteral("Ts"));
    // The bars' table below the arrows.
    p.setFont(s.small);
    p.setPen(s.Pen(0xff000000, 1));
    const double lineHeight = QFontMetricsF(s.small).height();
    double y = yOf(h) + 22 * s.text;
    DrawText(p, QPointF(forceBox.left(), y),
             QStringLiteral("N = %1 %2, Mx = %3, My = %4 %5")
                 .arg(Rounded(st.forces.n, 5), force, Rounded(st.forces.mx, 5),
                      Rounded(st.forces.my, 5), Unit(column.momentLabel)),
             Qt::AlignLeft);
    y += lineHeight * 1.4;
    DrawText(p, QPointF(forceBox.left(), y),
             QStringLiteral("çubuk: ε, σ (%1); sarı: akmış").arg(stress), Qt::AlignLeft);
    const double columnWidth = forceBox.width() / 2;
    // Rows per column are the lines that fit between y and 60 % into the bottom margin, less one,
    // and never fewer than one.
    const int rows =
        std::max(1, static_cast<int>((forceBox.bottom() + bottom * 0.6 - y) / lineHeight) - 1);
    for (std::size_t i = 0; i < st.bars.size(); ++i) {
        // Bars fill the first column downwards, then the second. With 10 rows, bars 1–10 go left
        // and 11–20 right; bar 21 writes "…" under the second column and ends the list.
        const int row = static_cast<int>(i) % rows, col = static_cast<int>(i) / rows;
        if (col >= 2) {
            DrawText(p, QPointF(forceBox.left() + columnWidth, y + (rows + 1) * lineHeight),
                     QStringLiteral("…"), Qt::AlignLeft);
            break;
        }
        const BarStrain& bar = st.bars[i];
        DrawText(p, QPointF(forceBox.left() + col * columnWidth, y + (row + 1) * lineHeight),
                 QStringLiteral("%1: %2, %3")
                     .arg(QString::number(i + 1), Rounded(bar.strain, 4), Rounded(bar.stress, 4)),
                 Qt::AlignLeft);
    }
    p.restore();
}

QImage InteractionDiagramImage(const ColumnDiagram& column, const DiagramResult* result,
                               QSize size) {
    // The image is filled white before painting, and the painter covers its whole rectangle.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintInteractionDiagram(painter, QRectF(QPointF(0, 0), QSizeF(size)), column, result);
    return image;
}

QImage StrainStateImage(const ColumnDiagram& column, const DiagramResult* result, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintStrainState(painter, QRectF(QPointF(0, 0), QSizeF(size)), column, result);
    return image;
}

}  // namespace dorvek
