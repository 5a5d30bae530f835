#pragma once
// The worked examples of the theory document: columns of every section family, each designed
// by the engine in a project of its own and read back as a hand calculation with its pictures.
// The document prints them and a test designs the same columns again through a design run, so
// that the document always agrees with the program.
#include <QImage>
#include <QString>
#include <QVariant>
#include <array>
#include <utility>
#include <vector>

#include "design/solution_steps.h"

namespace dorvek {

struct WorkedExampleSpec {
    QString key;      // "ornek01": the picture names and the test's case name
    QString title;    // "Dikdörtgen kesit, dört köşe çubuğu"
    QString purpose;  // what the example shows, HTML
    QString forceUnit, lengthUnit;
    bool theoryMode = false;   // the project's folder name holds "teorik"
    bool manyTriples = false;  // designed over the load combinations
    // Kolonlar fields of the column; Nd, Mxd, Myd among them.
    std::vector<std::pair<QString, QVariant>> fields;
};

// One row of the load combinations of a many-triple example: the cells of the design grid.
using CombinationRow = std::array<QString, 10>;

struct WorkedExample {
    WorkedExampleSpec spec;
    SolutionSteps steps;
    std::vector<CombinationRow> combinations;  // many-triple examples only
    QImage section, strain, interaction;       // empty unless pictures were asked for
    QString error;                             // empty when the column could be designed
    QString projectFolder;  // the project it was designed in, left in the scratch folder
};

std::vector<WorkedExampleSpec> WorkedExampleSpecs();

// Designs the example in a new project under `scratchFolder` (which must exist) with the
// designer's normal single- or many-triple run, and reads its steps.
WorkedExample RunWorkedExample(const WorkedExampleSpec& spec, const QString& scratchFolder,
                               bool pictures);

}  // namespace dorvek
