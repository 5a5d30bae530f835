#include "design/column_runs.h"

#include "design/row_access.h"

namespace dorvek {

void RequireCombinationsFor(ColumnDesigner& designer, TripleMode mode) {
    // Without a combination the design forces grid holds no number to design for.
    if (mode == TripleMode::kMulti && designer.CombinationLines().isEmpty() &&
        designer.Columns().RecordCount() > 0)
        throw DorvekError(
            "Projede yük birleşimi yok; çok tasarım üçlüsü için yük birleşimleri gerekir");
}

void RunDesignOfAllColumns(ColumnDesigner& designer, const RunSettings& settings,
                           RunProgress* progress) {
    designer.RefuseWhileRunning();
    designer.RefreshUnits();
    designer.RefreshCombinationList();
    RequireCombinationsFor(designer, settings.mode);
    DesignerOptions& options = designer.Options();
    options.report = true;
    options.tripleMode = settings.mode;
    if (settings.maxIterations) options.maxIterationsText = *settings.maxIterations;
    if (settings.tolerance) options.toleranceText = *settings.tolerance;
    options.capacityFallback = settings.capacityFallback;
    if (settings.diameters) {
        options.ticked.fill(false);
        for (int diameter : *settings.diameters)
            for (std::size_t i = 0; i < options.diameters.size(); ++i)
                if (options.diameters[i] == diameter) options.ticked[i] = true;
    } else {
        designer.TickDiametersFromBarTable();
    }
    designer.RunDesign(progress);
}

std::vector<PreparedColumn> PrepareAllColumns(ColumnDesigner& designer, RunProgress* progress) {
    designer.RefuseWhileRunning();
    std::vector<PreparedColumn> columns;
    Table& k = designer.Columns();
    const SectionModel& section = designer.Section();
    const int count = k.RecordCount();
    const QString subject = QStringLiteral("Hazırlanan kolonlar");
    RequireWritten(k.BeginGroup(), k, subject);
    const ColumnDesigner::RunScope running(designer);
    for (int index = 1; index <= count; ++index) {
        if (progress && progress->CancelRequested()) break;
        k.MoveTo(index);
        PreparedColumn column;
        column.name = RowText(k, "Adi");
        column.type = RowText(k, "Kesittipi");
        column.plan = RowInteger(k, "Donatiplani");
        // A column whose row cannot be stored is an error of its own; the others go on.
        const QString damaged = k.CurrentRowProblem();
        if (!damaged.isEmpty()) {
            column.explanation =
                u"HATA: "_qs + column.name + u" kolonu kaydedilemez: "_qs + damaged;
            column.stored = false;
            columns.push_back(std::move(column));
            if (progress) progress->ColumnDone(index, count, columns.back().name);
            continue;
        }
        RequireWritten(k.BeginGroup(), k, column.name + u" kolonu"_qs);
        bool failed = false;
        try {
            // The explanation tells of this preparation, not of an earlier design.
            SetRowText(k, "Aciklama", QString());
            failed = designer.PrepareColumn();
            EnsureEditing(k);
            designer.PostRow();
        } catch (const ColumnNotStored& error) {
            RequireWritten(k.RollbackGroup(), k, column.name + u" kolonu"_qs);
            column.explanation = error.Explanation();
            column.stored = false;
            columns.push_back(std::move(column));
            if (progress) progress->ColumnDone(index, count, columns.back().name);
            continue;
        } catch (...) {
            static_cast<void>(k.RollbackGroup());  // the error that stopped the run is told
            throw;
        }
        RequireWritten(k.CommitGroup(), k, column.name + u" kolonu"_qs);
        const ColumnRecord record = ReadColumnRecordWithoutForces(k);
        column.explanation = record.explanation;
        column.prepared = !failed;
        if (column.prepared) {
            column.barCount = section.bars.count;
            column.b = record.b;
            column.d = record.d;
            column.area = record.Area();
            column.xg = record.xg.value_or(0);
            column.yg = record.yg.value_or(0);
            column.ix = record.ix.value_or(0);
            column.iy = record.iy.value_or(0);
            column.ixy = record.ixy.value_or(0);
            column.outline.assign(section.outline.begin(), section.outline.end());
            // Round outlines hold their closing point as a point of their own.
            if (column.outline.size() > 1 && column.outline.back() == column.outline.front())
                column.outline.pop_back();
            column.bars.assign(section.bars.begin(), section.bars.end());
        }
        columns.push_back(std::move(column));
        if (progress) progress->ColumnDone(index, count, columns.back().name);
    }
    RequireWritten(k.CommitGroup(), k, subject);
    if (count > 0) k.First();
    return columns;
}

}  // namespace dorvek
