/*
 * Turns a column's stored record, section, material and units into the input of its interaction
 * diagram. Columns with an error, no chosen bars, a bar count differing from the section, or no
 * designed forces are refused with a problem text and an empty input. The current-column and
 * project readers both go through MakeColumnDiagram, the project reader on a copy whose designer
 * refreshes units and combinations before walking the column table. ComputeColumnDiagram then
 * rates the points and finds the strain state, and DiagramCsv writes the curves and rated points.
 */
#include "design/column_diagram.h"

#include <cmath>

#include "common/number_format.h"
#include "design/design_steps.h"
#include "design/project_copy.h"
#include "store/project.h"
#include "store/table.h"

namespace dorvek {

namespace {

// Matched as a substring of a grid row's explanation; that row's label becomes the governing
// point's label.
const QString kGoverningMark = QStringLiteral(" EN BÜYÜK DONATI ALANI VEREN ÇÖZÜM");

}  // namespace

ColumnDiagram MakeColumnDiagram(const ColumnRecord& record, const SectionModel& section,
                                const MaterialRecord& material, const WorkingUnits& units,
                                const DesignForcesGrid* grid) {
    ColumnDiagram column;
    column.name = record.name;
    column.chosenText = record.selectedBars;
    column.forceUnit = units.forceUnit;
    column.lengthUnit = units.lengthUnit;
    column.momentLabel = units.momentLabel;
    column.stressLabel = units.stressLabel;
    // Each refusal returns before the input is filled, so callers must check `problem` before
    // computing the diagram.
    if (record.HasError() || section.failure != 0) {
        column.problem = QStringLiteral("Kolonda hata var");
        return column;
    }
    const std::optional<ChosenBars> chosen = ReadChosenBars(record.selectedBars.toStdString());
    if (!chosen) {
        column.problem = QStringLiteral("Seçilen donatı yok");
        return column;
    }
    // For example 8 bars chosen against 12 section positions is refused rather than drawn with the
    // wrong area.
    if (chosen->count != section.bars.count) {
        column.problem = QStringLiteral("Seçilen donatı sayısı kesitteki çubuk sayısından farklı");
        return column;
    }
    if (!record.ndDesigned || !record.mxdDesigned || !record.mydDesigned) {
        column.problem = QStringLiteral("Kolon hesaplanmamış");
        return column;
    }
    InteractionInput& input = column.input;
    for (const Point& p : section.outline) input.outline.push_back(p);
    for (const Point& p : section.bars) input.bars.push_back(p);
    input.material = material;
    input.ast = ConvertArea(chosen->AreaMm2(), "mm", units.lengthUnit);
    // In theory mode nmax keeps its default, so no axial limit is set.
    if (!units.limits.theoryMode) input.nmax = DesignAxialLimit(material, record.Area());
    // A missing required area counts as 0, which later makes ComputeColumnDiagram take the chosen
    // bars' area.
    column.requiredAst = ConvertArea(record.ast.value_or(0), "mm", units.lengthUnit);

    QString governingLabel = QStringLiteral("Tasarım");
    if (grid != nullptr) {
        // Row 0 is skipped; columns 1 to 3 are read as N, Mx and My and column 0 as the row's
        // label.
        for (int r = 1; r < grid->RowCount(); ++r) {
            std::array<std::optional<long double>, 3> values;
            for (int i = 0; i < 3; ++i) values[i] = ParseNumber(grid->Cell(1 + i, r));
            // Read before the skip below, so a marked row without full forces still names the
            // design point; when several rows are marked the last one wins.
            if (grid->Cell(DesignForcesGrid::kExplanationColumn, r).contains(kGoverningMark))
                governingLabel = grid->Cell(0, r);
            if (!values[0] || !values[1] || !values[2]) continue;
            // The triple as designed: after the raise to the minimum moments.
            Forces triple{*values[0], *values[1], *values[2]};
            // When DesignedTriple gives nothing, the parsed grid values stand.
            if (const std::optional<Forces> designed =
                    DesignedTriple(record, {grid->Cell(1, r), grid->Cell(2, r), grid->Cell(3, r)},
                                   material, units))
                triple = *designed;
            input.points.push_back({triple, grid->Cell(0, r).toStdString(), false});
        }
    }
    // The designed triple is appended last and flagged governing; without a grid it is the only
    // point.
    input.points.push_back({{*record.ndDesigned, *record.mxdDesigned, *record.mydDesigned},
                            governingLabel.toStdString(),
                            true});
    return column;
}

ColumnDiagram CurrentColumnDiagram(ColumnDesigner& designer) {
    // Only the many-triple mode passes the grid, so single mode yields just the designed point.
    const bool multi = designer.Options().tripleMode == TripleMode::kMulti;
    return MakeColumnDiagram(designer.CurrentRecord(), designer.Section(), designer.Material(),
                             designer.Units(), multi ? &designer.Grid() : nullptr);
}

std::vector<ColumnDiagram> ReadColumnDiagrams(const QString& projectFolder, bool multiTriple) {
    // The designer works on the copy, so preparing columns writes nothing into the project folder.
    ProjectCopy copy(projectFolder);
    std::vector<ColumnDiagram> columns;
    ColumnDesigner designer(copy.Opened(), copy.Messages());
    designer.RefreshUnits();
    designer.RefreshCombinationList();
    // Set before the loop so that every CurrentColumnDiagram call sees the requested mode.
    designer.Options().tripleMode = multiTriple ? TripleMode::kMulti : TripleMode::kSingle;
    Table& k = designer.Columns();
    for (k.First(); !k.Eof(); k.Next()) {
        // Each column is prepared before it is read; in many-triple mode its combination forces
        // fill the grid first.
        designer.PrepareCurrentColumn();
        if (multiTriple) designer.FillCombinationForces();
        columns.push_back(CurrentColumnDiagram(designer));
    }
    return columns;
}

DiagramResult ComputeColumnDiagram(const ColumnDiagram& column) {
    DiagramResult result;
    const InteractionInput& input = column.input;
    result.diagram = ComputeInteraction(input);
    // A negative governing index leaves the strain picture at its default.
    if (result.diagram.governing < 0) return result;
    const Forces& triple = input.points[static_cast<std::size_t>(result.diagram.governing)].triple;
    // A positive required area gives the design's own strain state; otherwise the chosen bars'
    // area is used and grown onto capacity.
    result.strainOfDesign = column.requiredAst > 0;
    ChosenBarCapacity capacity(input.outline, input.bars, input.material,
                               result.strainOfDesign ? column.requiredAst : input.ast);
    result.strain = capacity.StrainStateOf(triple, !result.strainOfDesign);
    return result;
}

QString DiagramCsv(const ColumnDiagram& column, const DiagramResult& result) {
    const QString force = QString::fromStdString(column.forceUnit);
    const QString moment = QString::fromStdString(column.momentLabel);
    // With force unit kN and moment label kNm the header reads Eğri,Ad,N(kN),Mx(kNm),My(kNm),Oran.
    QString csv = QStringLiteral("Eğri,Ad,N(%1),Mx(%2),My(%2),Oran\n").arg(force, moment);
    const auto number = [](long double value) {
        return std::isfinite(value) ? FormatGeneral(value) : QStringLiteral("sonsuz");
    };
    // A label with a comma or a quote is quoted, its quotes doubled.
    const auto text = [](QString value) {
        // A newline also forces quoting; A,"B" becomes "A,""B""".
        if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n')) return value;
        return u'"' + value.replace(u"\""_qs, u"\"\""_qs) + u'"';
    };
    const auto line = [&](const QString& curve, const QString& label, const Forces& f,
                          const QString& ratio) {
        csv += curve + u',' + text(label) + u',' + number(f.n) + u',' + number(f.mx) + u',' +
               number(f.my) + u',' + ratio + u'\n';
    };
    const InteractionDiagram& d = result.diagram;
    // Curve rows leave label and ratio empty, so every line keeps six fields.
    for (const Forces& f : d.nMx) line(QStringLiteral("N-Mx"), QString(), f, QString());
    for (const Forces& f : d.nMy) line(QStringLiteral("N-My"), QString(), f, QString());
    for (const Forces& f : d.contour) line(QStringLiteral("Mx-My"), QString(), f, QString());
    // The axial limit is one row with zero moments.
    if (d.nmax) line(QStringLiteral("Nmax"), QString(), {*d.nmax, 0, 0}, QString());
    for (const RatedPoint& p : d.points)
        line(p.point.governing ? QStringLiteral("Tasarım noktası") : QStringLiteral("Nokta"),
             QString::fromStdString(p.point.label), p.point.triple, number(p.ratio));
    return csv;
}

}  // namespace dorvek
