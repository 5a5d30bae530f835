// What dorvek-batch records of each column while a run goes on (the governing combination,
// the values of the solution), and the checks and writing of its output files.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include "batch.h"
#include "common/number_format.h"
#include "common/safe_file.h"
#include "design/row_access.h"

namespace dorvek::batch {

QString GoverningRow(const DesignForcesGrid& grid) {
    for (int r = 1; r < grid.RowCount(); ++r)
        if (grid.Cell(DesignForcesGrid::kExplanationColumn, r)
                .contains(u" EN BÜYÜK DONATI ALANI VEREN ÇÖZÜM"_qs))
            return grid.Cell(0, r);
    return QString();
}

namespace {
long double ZoneArea(const CompressionPolygon& zone) {
    long double twice = 0;
    for (int i = 0; i < zone.count; ++i) {
        const Point& p = zone[i];
        const Point& q = zone[(i + 1) % zone.count];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::fabs(twice) / 2;
}
}  // namespace

QString FormatColumnDetails(ColumnDesigner& designer) {
    Table& k = designer.Columns();
    const WorkingUnits& units = designer.Units();
    const MaterialRecord& m = designer.Material();
    const SolverState& s = designer.Solver();
    const QString length = QString::fromStdString(units.lengthUnit);
    const QString stress = QString::fromStdString(units.stressLabel);
    const QString area = QString::fromStdString(units.areaLabel);
    const auto g = [](long double value) { return FormatGeneral(value); };
    QString text =
        RowText(k, "Adi") +
        QStringLiteral(" (%1, plan %2)\n").arg(RowText(k, "Kesittipi"), RowText(k, "Donatiplani"));
    const QString explanation = RowText(k, "Aciklama");
    // The solver ran for this column when bars were chosen, when no diameter was big enough
    // or when no solution was found; an error before the solve leaves the values of the
    // previous column in the solver.
    const bool solved = (!explanation.contains("HATA:") &&
                         (RowText(k, "Secilendonati") != "?" ||
                          explanation.contains(u"Donatı çapları yetersiz kaldı"_qs))) ||
                        explanation.contains(u"Çözüm bulunamadı"_qs);
    if (!solved) return text + QStringLiteral("  çözüm yapılmadı: %1\n").arg(explanation);
    text += QStringLiteral(
                "  Malzeme: fck=%1 fcd=%2 %3, fyk=%4 fyd=%5 %3, Es=%6 %3, k1=%7, k3=%8, "
                "εcu=%9\n")
                .arg(g(m.fck), g(m.fcd), stress, g(m.fyk), g(m.fyd), g(m.es), g(m.k1), g(m.k3),
                     g(m.ecu));
    const SectionModel& section = designer.Section();
    text += QStringLiteral("  Tarafsız eksen: a=%1 %4, c=%2 %4; blok derinliği t=%3 %4\n")
                .arg(g(s.a), g(s.c), g(s.strain.blockDepth), length);
    text += QStringLiteral("  Basınç bölgesi alanı: %1 %2 (%3 köşe)\n")
                .arg(g(ZoneArea(s.strain.compressionPolygon)), area)
                .arg(s.strain.compressionPolygon.count);
    text += QStringLiteral("  Ast=%1 mm², iterasyon %2, deneme %3, artık %4\n")
                .arg(g(s.astMm2))
                .arg(s.iterations)
                .arg(s.attempt)
                .arg(g(s.residualNorm));
    text += QStringLiteral("  Çubuk  x (%1)  y (%1)  ε  σ (%2)   [çözüm eksenlerinde, basınç +]\n")
                .arg(length, stress);
    for (int i = 0; i < section.bars.count; ++i)
        text += QStringLiteral("  %1  %2  %3  %4  %5\n")
                    .arg(i + 1, 5)
                    .arg(g(section.bars[i].x), g(section.bars[i].y),
                         g(s.strain.strains[static_cast<std::size_t>(i)]),
                         g(s.strain.stresses[static_cast<std::size_t>(i)]));
    text += QStringLiteral("  İterasyon raporu:\n");
    for (const std::string& line : s.memo)
        text += QStringLiteral("    ") + QString::fromStdString(line) + QLatin1Char('\n');
    return text;
}

QString CheckOutputFile(const QString& file, const QString& projectFolder) {
    const QFileInfo info(file);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir()) return file + QStringLiteral(": klasörü yok");
    // Inside the project: by the folder's real path, so that links lead to it too.
    const QString project = QFileInfo(projectFolder).canonicalFilePath();
    const QString target = info.exists()
                               ? info.canonicalFilePath()
                               : folder.canonicalFilePath() + QLatin1Char('/') + info.fileName();
    if (!project.isEmpty() && (target == project || target.startsWith(project + QLatin1Char('/'))))
        return file + QStringLiteral(": proje klasörünün içine yazılmaz");
    // A folder, a FIFO or a device (/dev/null) is never replaced by a regular file.
    const QString unwritable = UnwritableTargetReason(file);
    if (!unwritable.isEmpty()) return file + QStringLiteral(": dosyaya yazılamaz: ") + unwritable;
    if (info.exists() && !info.isWritable()) return file + QStringLiteral(": dosyaya yazılamaz");
    QTemporaryFile probe(folder.absoluteFilePath() + QStringLiteral("/.dorvek-batch-XXXXXX"));
    if (!probe.open())
        return file + QStringLiteral(": klasörüne yazılamaz: ") + probe.errorString();
    return QString();
}

QString WriteOutputFile(const QString& file, const QByteArray& bytes) {
    SafeFileWriter output(file);
    if (output.Open() && output.Write(bytes) && output.Commit()) return QString();
    return output.Reason();
}

}  // namespace dorvek::batch
