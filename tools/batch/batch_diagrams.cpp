// The files of --diagram and --diagram-csv: the interaction diagram and the strain state of each
// designed column with its chosen bars, and the curves as CSV.
#include <QDir>
#include <QFileInfo>

#include "batch.h"
#include "design/column_diagram.h"
#include "drawing/interaction_diagram.h"
#include "drawing/png_file.h"

namespace dorvek::batch {

QString CheckOutputFolder(const QString& folder, const QString& projectFolder) {
    // Before the folder is made, so that nothing is made inside the project.
    const QString target = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString project = QDir::cleanPath(QFileInfo(projectFolder).absoluteFilePath());
    if (target == project || target.startsWith(project + QLatin1Char('/')))
        return folder + QStringLiteral(": proje klasörünün içine yazılmaz");
    if (!QDir().mkpath(folder)) return folder + QStringLiteral(": klasör kurulamadı");
    // The folder's real path (links) and whether it takes files.
    return CheckOutputFile(QDir(folder).filePath(QStringLiteral("_-etkilesim.png")), projectFolder);
}

DiagramWriter::DiagramWriter(ColumnDesigner& designer, const QString& pictureFolder,
                             const QString& csvFolder)
    : designer_(designer), pictureFolder_(pictureFolder), csvFolder_(csvFolder) {}

void DiagramWriter::Designed() {
    ColumnDiagram column = CurrentColumnDiagram(designer_);
    std::optional<DiagramResult> result;
    if (column.problem.isEmpty()) {
        try {
            result = ComputeColumnDiagram(column);
        } catch (const CapacityError& error) {
            column.problem = QString::fromUtf8(error.what());
        }
    }
    const DiagramResult* shown = result ? &*result : nullptr;
    if (!pictureFolder_.isEmpty()) {
        // "<name>.png" of the drawing's safe names, without its ending.
        const QString base = SafePictureName(column.name, takenPictures_).chopped(4);
        Write(QDir(pictureFolder_).filePath(base + QStringLiteral("-etkilesim.png")),
              LineArtPng(InteractionDiagramImage(column, shown)));
        Write(QDir(pictureFolder_).filePath(base + QStringLiteral("-gerinim.png")),
              LineArtPng(StrainStateImage(column, shown)));
    }
    if (!csvFolder_.isEmpty()) {
        const QString base = SafePictureName(column.name, takenCsv_).chopped(4);
        if (shown != nullptr)
            Write(QDir(csvFolder_).filePath(base + QStringLiteral("-etkilesim.csv")),
                  DiagramCsv(column, *shown).toUtf8());
    }
}

void DiagramWriter::Write(const QString& file, const QByteArray& bytes) {
    const QString error =
        bytes.isEmpty() ? QStringLiteral("boş çizim") : WriteOutputFile(file, bytes);
    if (!error.isEmpty()) failed_ << file + QStringLiteral(" (") + error + QLatin1Char(')');
}

}  // namespace dorvek::batch
