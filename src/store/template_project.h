#pragma once
// Writes the project folders the program ships: the template "bos.dvk" (settings with the
// default limits, the standard material classes and the bar table) and the default project
// "test.dvk" (the same plus example columns of every reinforcement plan).
#include <QString>

#include "store/table.h"

namespace dorvek {

struct ProjectWriteOptions {
    // Rewrite every file; otherwise only missing files are written and the others are kept.
    bool force = false;
    // The standard load combinations of the load cases present (G, Q and T), stored in
    // YukBirlesimleri.
    QString standardCombinations;
};

TableResult WriteTemplateProject(const QString& folder, const ProjectWriteOptions& options);
TableResult WriteExampleProject(const QString& folder, const ProjectWriteOptions& options);

// Row writers, each on an open table of its kind.
TableResult FillDefaultSettings(Table& anaVeriler, const QString& standardCombinations);
TableResult FillStandardConcreteClasses(Table& betonSiniflari);
TableResult FillStandardSteelClasses(Table& celikSiniflari);
TableResult FillExampleColumns(Table& kolonlar);

// Plans of the example columns, one column each.
inline constexpr int kExamplePlans[] = {101, 110, 202, 302, 304, 401, 403, 501, 502, 602, 604, 702};

}  // namespace dorvek
