#pragma once
// The hand calculation of a designed column as HTML for a QTextDocument: data, materials,
// checks, solver frame, converged state, bars, compression zone, equilibrium and bar choice,
// in Turkish and in the project's units. The theory document prints it for its examples, the
// column window and the batch command for any column.
#include <QString>

#include "design/solution_steps.h"

namespace dorvek {

// x with `digits` significant digits in plain decimal notation ("271.935", "0.00245600" is
// "0.002456" with four), "." as decimal separator; "0" for zero.
QString SignificantText(long double x, int digits);

// Picture names (resources of the document) shown with the steps; empty names are left out.
struct StepPictures {
    QString section, strain, interaction;
    int firstFigure = 0;  // number of the first picture; 0: pictures without numbers
};

// The steps as a sequence of headings (h3), paragraphs and tables.
QString SolutionStepsHtml(const SolutionSteps& steps, const StepPictures& pictures = {});

}  // namespace dorvek
