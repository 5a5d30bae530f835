#pragma once
// The interaction diagram and the strain state of a designed column with its chosen bars, built
// from the designer's current column (window, batch command) or from every column of a project
// read without changing it (report).
#include <QString>
#include <string>
#include <vector>

#include "design/chosen_bar_capacity.h"
#include "design/column_designer.h"

namespace dorvek {

struct ColumnDiagram {
    QString name;        // Adi
    QString chosenText;  // Secilendonati
    // Why the column has no diagram ("Seçilen donatı yok", …); empty when it has one.
    QString problem;
    std::string forceUnit, lengthUnit, momentLabel, stressLabel;
    InteractionInput input;
    long double requiredAst = 0;  // Ast of the design, working length unit²
};

// The column of `record` as prepared (its section model and material) with its stored results.
// In the many-triple mode every row of `grid` with forces is a point, as it was designed (after
// the raise to the minimum moments); the designed triple
// (NdHesaplanan, MxdHesaplanan, MydHesaplanan) is the governing point in both modes.
ColumnDiagram MakeColumnDiagram(const ColumnRecord& record, const SectionModel& section,
                                const MaterialRecord& material, const WorkingUnits& units,
                                const DesignForcesGrid* grid);

// The designer's current column as its last preparation or design left it; the grid is read in
// the many-triple mode.
ColumnDiagram CurrentColumnDiagram(ColumnDesigner& designer);

// Every column of the project folder in name order, each prepared on a temporary copy of the
// project so that nothing of the project changes. Throws StoreError when it cannot be opened.
std::vector<ColumnDiagram> ReadColumnDiagrams(const QString& projectFolder, bool multiTriple);

// What the pictures and the CSV show of a column: the curves, the points with their ratios and
// the strain state the design converged to (for the required area when the design needed steel,
// else that of the chosen bars grown onto their capacity along the design triple).
struct DiagramResult {
    InteractionDiagram diagram;
    StrainPicture strain;
    bool strainOfDesign = false;  // true: the design's own state; false: the chosen bars'
};
// Throws CapacityError for a section without area; call only for a diagram without problem.
DiagramResult ComputeColumnDiagram(const ColumnDiagram& column);

// The curves as CSV: "Eğri,N,Mx,My" with the units, then the N–Mx and N–My loops, the contour
// and the design points (with their ratio), numbers in the general format with ".".
QString DiagramCsv(const ColumnDiagram& column, const DiagramResult& result);

}  // namespace dorvek
