#include "design/project_copy.h"

#include "store/table.h"

namespace dorvek {

ProjectCopy::ProjectCopy(const QString& projectFolder) {
    const QString copied = CopyProjectDatabases(projectFolder, scratch_, state_.projectFolder);
    if (!copied.isEmpty()) throw StoreError(projectFolder + QStringLiteral(": ") + copied);
    if (const TableResult opened = project_.OpenTables(); !opened)
        throw StoreError(projectFolder + QStringLiteral(" açılamadı: ") + opened.error);
}

ProjectCopy::~ProjectCopy() {
    project_.CloseTables();
}

}  // namespace dorvek
