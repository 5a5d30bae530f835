// Preparation of the current column: materials, plan, dimensions raised to the project
// minima, the section built and measured, and the derived values written back into the row.
#include <algorithm>
#include <cmath>

#include "common/number_format.h"
#include "design/column_designer.h"
#include "design/row_access.h"
#include "section/bar_layouts.h"
#include "section/outline_builders.h"
#include "section/section_properties.h"
#include "section/section_types.h"

namespace dorvek {

namespace {
// Dimensions and limits reach the working unit through conversions that are exact only to the
// last digits, so a value equal to its limit in one unit may lie a hair below it in another.
// Such a value counts as equal: the comparison is relative and gives the same answer in every
// unit.
constexpr long double kRelativeTolerance = 1e-12L;

bool Below(long double value, long double limit) {
    return value < limit - kRelativeTolerance * std::fabs(limit);
}

void AtLeast(long double& value, long double limit) {
    if (Below(value, limit)) value = limit;
}

// Walls of a box or a flanged section: a wall not greater than 0 takes the limit, and when
// the three together stay below it, all three take it.
void RaiseThree(long double& first, long double& second, long double& third, long double limit) {
    for (long double* v : {&first, &second, &third})
        if (*v <= 0) *v = limit;
    if (Below(first + second + third, limit)) first = second = third = limit;
}

const char* const kDimensionFields[] = {"B",  "D",  "B1", "B2", "B3",       "B4",
                                        "B5", "D1", "D2", "D3", "Paspayix", "Paspayiy"};
}  // namespace

int ColumnDesigner::ResolvePlan() {
    Table& k = Columns();
    const std::string type = RowText(k, "Kesittipi").toStdString();
    const int plan = PlanForType(type, RowInteger(k, "Donatiplani"));
    SetRowInteger(k, "Donatiplani", plan);
    section_->currentPlan = plan;
    return plan;
}

bool ColumnDesigner::PrepareColumn() {
    Table& k = Columns();
    if (!LoadDesignMaterials()) {
        PostRow();
        section_->failure = 1;
        return true;
    }
    const ColumnLimits& m = units_.limits;
    const QString type = RowText(k, "Kesittipi");
    long double v[12];
    for (int i = 0; i < 12; ++i) v[i] = RowReal(k, kDimensionFields[i]);
    long double &b = v[0], &d = v[1], &b1 = v[2], &b2 = v[3], &b3 = v[4], &b4 = v[5], &b5 = v[6],
                &d1 = v[7], &d2 = v[8], &d3 = v[9], &px = v[10], &py = v[11];
    ResolvePlan();
    AtLeast(px, m.MinPasPayi);
    AtLeast(py, m.MinPasPayi);

    if (type == u"Dikdörtgen") {
        AtLeast(b, m.MinBDikdortgen);
        // With zero minima there is nothing to divide by: the zero section is refused by
        // the build instead of an infinite depth that the row cannot store.
        if (Below(d, m.MinDDikdortgen) || Below(b * d, m.MinAc)) {
            d = m.MinDDikdortgen;
            if (Below(b * d, m.MinAc) && d > 0) d = m.MinAc / d;
        }
    } else if (type == u"Çokgen") {
        AtLeast(b, m.MinBDikdortgen);
        if ((Below(d, m.MinDDikdortgen) || Below(b * d, m.MinAc)) && b > 0) d = m.MinAc / b;
    } else if (type == u"LITC") {
        if (b1 + b3 + b4 + b5 == 0) AtLeast(b2, m.MinBDikdortgen);
        RaiseThree(d1, d2, d3, m.MinDDikdortgen);
        AtLeast(b1, m.Minb1Litc);
        AtLeast(b2, m.Minb2Litc);
        AtLeast(b3, m.Minb3Litc);
        AtLeast(b4, m.Minb4Litc);
        AtLeast(b5, m.Minb5Litc);
        AtLeast(d1, m.Mind1Litc);
        AtLeast(d2, m.Mind2Litc);
        AtLeast(d3, m.Mind3Litc);
    } else if (type == u"Daire" || type == u"Sekizgen") {
        AtLeast(d, m.MindDAire);
        b = d;
    } else if (type == u"Halka") {
        AtLeast(d, m.MindHalka);
        AtLeast(d1, m.Mind1Halka);
        AtLeast(d, 2 * d1 + m.Mind1Halka);
        b = d;
    } else if (type == u"Kutu") {
        RaiseThree(b1, b2, b3, m.MinBDikdortgen);
        RaiseThree(d1, d2, d3, m.MinDDikdortgen);
        AtLeast(b1, m.Minb1KUtu);
        AtLeast(b2, m.Minb2KUtu);
        AtLeast(b3, m.Minb3KUtu);
        AtLeast(d1, m.Mind1KUtu);
        AtLeast(d2, m.Mind2KUtu);
        AtLeast(d3, m.Mind3KUtu);
        d = d1 + d2 + d3;
        b = b1 + b2 + b3;
    }

    EnsureEditing(k);
    for (int i = 0; i < 12; ++i) k.FieldByName(kDimensionFields[i]).SetReal(v[i]);
    PostRow();

    section_->failure = 0;
    BuildSection();
    if (section_->failure != 0) return true;

    if (Below(RowReal(k, "Alan"), m.MinAc)) {
        const QString text =
            QStringLiteral("UYARI: Kesit alanı en az Ac=") + FormatGeneral(m.MinAc);
        SetExplanationUnlessError(k, text);
        project_.State().pendingExtraSound = QStringLiteral("YKesitYetersiz.wav");
        messages_.ShowMessageBox(RowText(k, "Aciklama"), "UYARI", u"TamamUyarı1"_qs);
    }
    PostRow();
    return false;
}

void ColumnDesigner::BuildSection() {
    Table& k = Columns();
    SectionModel& model = *section_;
    model.currentPlan = RowInteger(k, "Donatiplani");
    SectionDimensions dims;
    dims.b = RowReal(k, "B");
    dims.d = RowReal(k, "D");
    dims.b1 = RowReal(k, "B1");
    dims.b2 = RowReal(k, "B2");
    dims.b3 = RowReal(k, "B3");
    dims.b4 = RowReal(k, "B4");
    dims.b5 = RowReal(k, "B5");
    dims.d1 = RowReal(k, "D1");
    dims.d2 = RowReal(k, "D2");
    dims.d3 = RowReal(k, "D3");
    dims.maxSpacingB = RowReal(k, "Maxara_b");
    dims.maxSpacingD = RowReal(k, "Maxara_d");
    dims.px = RowReal(k, "Paspayix");
    dims.py = RowReal(k, "Paspayiy");
    dims.millimetre = ConvertLength(1, "mm", units_.lengthUnit);
    dims.barCount = RowInteger(k, "Donatisayisi");
    dims.plan = model.currentPlan;
    dims.sectionType = RowText(k, "Kesittipi").toStdString();
    dims.outlineText = RowText(k, "KesitXY").toStdString();
    dims.barText = RowText(k, "DonatiXY").toStdString();
    model.message.clear();
    model.notices.clear();
    // Nothing of the previous column's section may reach this one: a layout that writes no
    // spacing, or a builder that stops, would otherwise leave the last column's spacing,
    // outline or bars in place.
    model.layoutMaxSpacingB.reset();
    model.outline.Clear();
    model.bars.Clear();

    const ColumnLimits& m = units_.limits;
    BuildOptions options;
    options.lengthUnit = units_.lengthUnit;
    options.polygonLimits = {m.MinBDikdortgen, m.MinDDikdortgen, m.MinAc, m.MinPasPayi,
                             ConvertLength(1, units_.lengthUnit, "cm")};
    options.layOutBars = LayOutBars;
    options.addBarsBetween = AddBarsBetween;
    const SectionTexts texts = BuildOutline(model, dims, options);

    EnsureEditing(k);
    if (texts.outline != dims.outlineText)
        k.FieldByName("KesitXY").SetText(QString::fromStdString(texts.outline));
    if (texts.bars != dims.barText)
        k.FieldByName("DonatiXY").SetText(QString::fromStdString(texts.bars));
    if (model.layoutMaxSpacingB) k.FieldByName("Maxara_b").SetReal(*model.layoutMaxSpacingB);
    for (const Notice& notice : model.notices) ShowNotice(notice);
    model.notices.clear();
    const int plan = model.currentPlan;
    const auto clearGeneratedTexts = [&] {
        if (plan != kPlan401 && plan != kPlan403) k.FieldByName("KesitXY").SetText(QString());
        if (plan != kPlan101 && plan != kPlan401 && plan != kPlan501)
            k.FieldByName("DonatiXY").SetText(QString());
    };
    if (model.outline.count == 0) {
        // The builder stopped before it made an outline: there is no section to measure, and
        // the row keeps the dimensions it has.
        if (model.failure == 0) model.failure = 1;
        model.savedOutline = model.outline;
        model.savedBars = model.bars;
        model.width = model.depth = 0;
        model.properties = SectionProperties();
        clearGeneratedTexts();
        PostRow();
        return;
    }

    const MoveResult moved = MoveSectionToOrigin(model, ConvertLength(1, "m", units_.lengthUnit));
    if (moved.tooLarge) SetExplanationUnlessError(k, QString::fromStdString(moved.explanation));
    model.outline.Close();
    model.savedOutline = model.outline;
    model.savedBars = model.bars;

    const AreaAndCentroid area = PolygonProperties(model.outline);
    model.properties.area = area.area;
    model.properties.xg = area.xg;
    model.properties.yg = area.yg;
    const SecondMomentsResult moments = SecondMoments(model, options_.areaInertia);
    for (const Notice& notice : model.notices) ShowNotice(notice);
    model.notices.clear();

    EnsureEditing(k);
    k.FieldByName("B").SetReal(model.width);
    k.FieldByName("D").SetReal(model.depth);
    k.FieldByName("Alan").SetReal(area.area);
    k.FieldByName("Xg").SetReal(area.xg);
    k.FieldByName("Yg").SetReal(area.yg);
    if (moments.computed) {
        k.FieldByName("Ix").SetReal(moments.ix);
        k.FieldByName("Iy").SetReal(moments.iy);
        k.FieldByName("Ixy").SetReal(moments.ixy);
    }
    k.FieldByName("Donatisayisi").SetInteger(model.bars.count);
    clearGeneratedTexts();
    PostRow();
}

}  // namespace dorvek
