#pragma once
// Runs over every column of the open project: the design run of "Hesapla" with "Rapor"
// checked, and the preparation of every column. The batch command, the benchmarks and the
// windows call these.
//
// Threading: a run works on the GUI thread, through the designer and the table layer that the
// windows show. It lets events run once between columns (repaints, Escape) and reports through
// RunProgress. What events may start meanwhile is kept out twice: the message platform lets no
// input reach a window while it lets events run, and the designer refuses a run, or a change
// of the columns, while one is in progress (RunRefused). A run works on that one thread alone,
// column after column in row order.
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "design/column_designer.h"

namespace dorvek {

// How a run tells its progress and learns that it should stop: the terminal's progress line,
// the window's progress bar and Escape.
class RunProgress {
  public:
    virtual ~RunProgress() = default;
    // Column `index` (from 1) of `count`, named `name`, is done.
    virtual void ColumnDone(int /*index*/, int /*count*/, const QString& /*name*/) {}
    // Asked before each column; true ends the run there, the columns done so far stored.
    virtual bool CancelRequested() { return false; }
};

// The options of a design run that differ from the designer's: the triple mode, and the
// solver options and diameters when given (otherwise the diameters of the bar table).
struct RunSettings {
    TripleMode mode = TripleMode::kSingle;
    std::optional<std::string> maxIterations;   // "Max itrasyon"
    std::optional<std::string> tolerance;       // "Tolerans"
    std::optional<std::vector<int>> diameters;  // ticked diameters
    bool capacityFallback = true;               // see DesignerOptions
};

// Throws DorvekError when the many-triple mode has no load combination to design for while
// the project has columns.
void RequireCombinationsFor(ColumnDesigner& designer, TripleMode mode);

// The design run with "Rapor" checked: units, combination list, options, then RunDesign.
// Errors of the run (DorvekError and its kinds) pass to the caller; RunRefused while a run is
// in progress.
void RunDesignOfAllColumns(ColumnDesigner& designer, const RunSettings& settings,
                           RunProgress* progress = nullptr);

// The preparation of every column: one record each, in name order.
struct PreparedColumn {
    QString name, type, explanation;
    int plan = 0;
    bool prepared = false;  // false: the section could not be built; no derived value is valid
    bool stored = true;     // false: the column's row could not be stored (an error of the run)
    int barCount = 0;
    long double b = 0, d = 0, area = 0, xg = 0, yg = 0, ix = 0, iy = 0, ixy = 0;
    std::vector<Point> outline;  // without its closing copy
    std::vector<Point> bars;
};
// Each column's posts form one transaction; a column whose row cannot be stored is an error
// of its own and the others go on. RunRefused while a run is in progress.
std::vector<PreparedColumn> PrepareAllColumns(ColumnDesigner& designer,
                                              RunProgress* progress = nullptr);

}  // namespace dorvek
