#pragma once
// The results report "KOLON DONATILARI": every column of a project with its materials, the
// triple it was designed for and the chosen bars, as bands on A4 landscape pages with 10 mm
// margins. It paints on any paged device, so the preview, the printer and PDF files show the
// same pages.
#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <Qt>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "design/column_diagram.h"
#include "design/column_runs.h"
#include "design/solution_steps.h"

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QTextDocument;

namespace dorvek {

inline const QString kReportCredit =
    QStringLiteral("Hazırlayan: Dorvek geliştiricileri - İnşaat Mühendisliği öğretimi için");
inline const QString kReportHeading = QStringLiteral("KOLON DONATILARI");
inline const QString kSingleTripleTitle = QStringLiteral(" (TEK tasarım üçlüsü)");
inline const QString kMultiTripleTitle = QStringLiteral(" (ÇOK tasarım üçlüsü)");
// Between the folder and the mode in theory mode.
inline const QString kTheoryModeTitle = QStringLiteral(" (teorik mod)");

// A column of the report table: left edge and width in mm within the band, alignment, the two
// caption lines of the column header and the Kolonlar field of the detail band. A lower line
// that is a unit is written in the unit font and built from the working units.
struct ReportColumn {
    enum class Unit { None, Force, Moment, Area };
    qreal leftMm;
    qreal widthMm;
    Qt::Alignment align;
    QString upper;
    QString lower;
    Unit unit;
    QString field;
};
const std::array<ReportColumn, 12>& ReportColumns();

// The optional page of a column: its interaction diagram above its strain state.
struct ReportDiagram {
    ColumnDiagram column;
    std::optional<DiagramResult> result;  // nothing for a column without a diagram
};

// The optional pages of a column's solution steps: the hand calculation of its design, or why
// the column has none.
struct ReportSteps {
    QString name;
    std::optional<SolutionSteps> steps;  // nothing when the design gave no solution
    QString problem;                     // then why: the column's explanation or the run's error
};

// What the report shows: the two page header lines, the working units and one line of cell
// texts per column (as many texts as ReportColumns), in name order; then, when asked for, one
// page of diagrams per column, and the pages of each column's solution steps.
struct ReportContent {
    QString credit = kReportCredit;
    QString title;
    QString forceUnit;
    QString lengthUnit;
    std::vector<QStringList> rows;
    std::vector<ReportDiagram> diagrams;
    std::vector<ReportSteps> steps;
};

// Reads the working units from the project's AnaVeriler and every Kolonlar row ordered by Adi,
// each table through a connection of its own that only reads. Throws StoreError when a table
// cannot be opened.
void ReadReportContent(const QString& projectFolder, ReportContent& content);

// Told after each column's diagrams how many columns are done of all; answers false to stop.
using DiagramProgress = std::function<bool(int done, int total)>;

// The diagrams of every column in name order, read as ReadColumnDiagrams reads them (the
// project is not changed); the many-triple mode shows every combination's points. False, with
// no diagrams, when `progress` stopped it. Throws StoreError when the project cannot be read.
bool ReadReportDiagrams(const QString& projectFolder, bool multiTriple, ReportContent& content,
                        const DiagramProgress& progress = {});

// The solution steps of every column in name order: each column designed again with the
// settings of the run that made the results (mode, solver options, diameters) on a private copy
// of the project, with no dialog shown; the project itself is never written. `progress` is told
// after each column. False, with no steps, when `progress` stopped it. Throws StoreError when
// the project cannot be copied or opened.
bool ReadReportSteps(const QString& projectFolder, const RunSettings& settings,
                     ReportContent& content, const DiagramProgress& progress = {});

// The steps computed for a project as it was when read, for a window that reads the report
// again on every activation.
class ReportStepsCache {
  public:
    // Whether the steps kept are those of the project as it is now (ProjectDiagramStamp).
    bool Holds(const QString& projectFolder, bool multiTriple) const;
    void Keep(QByteArray stamp, std::vector<ReportSteps> steps);
    const std::vector<ReportSteps>& Steps() const { return steps_; }
    void Clear();

  private:
    QByteArray stamp_;
    std::vector<ReportSteps> steps_;
};

// What the diagrams of a project are computed from, as far as it can change: the folder, the
// mode and the state of each of its databases.
QByteArray ProjectDiagramStamp(const QString& projectFolder, bool multiTriple);

// The diagrams of a project for a window that reads the report again on every activation: they
// are computed again only when the project's databases have been written since they were read
// (or the mode differs); otherwise the last ones are given.
class ReportDiagramCache {
  public:
    // False, keeping nothing new, when `progress` stopped the computation.
    bool Read(const QString& projectFolder, bool multiTriple, ReportContent& content,
              const DiagramProgress& progress = {});
    // Whether the diagrams kept are those of the project as it is now.
    bool Holds(const QString& projectFolder, bool multiTriple) const;
    // Keeps diagrams computed for the project as `stamp` (ProjectDiagramStamp) saw it.
    void Keep(QByteArray stamp, std::vector<ReportDiagram> diagrams);
    const std::vector<ReportDiagram>& Diagrams() const { return diagrams_; }
    void Clear();
    // How many times diagrams have been computed and kept.
    int Computations() const { return computations_; }

  private:
    QByteArray stamp_;
    std::vector<ReportDiagram> diagrams_;
    int computations_ = 0;
};
// Whether a report title is that of a many-triple run.
bool IsMultiTripleTitle(const QString& title);

// The title the design run gives the report: the project folder, " (teorik mod)" in theory
// mode and the triple mode.
QString ReportTitle(const QString& projectFolder, bool multiTriple);

// The caption under a column header: "(kN)", "(kNm)", "(mm²)" or the column's own text.
QString HeaderLowerLine(const ReportColumn& column, const ReportContent& content);

// A4 landscape with margins of 10 mm on every side.
QPageLayout ReportPageLayout();

struct ReportBand {
    enum class Kind { PageHeader, Title, ColumnHeader, Detail, Diagram, Steps };
    Kind kind;
    int row = -1;   // the content row of a detail band, the diagram or steps of their bands
    qreal top = 0;  // device pixels from the top of the printable area
    qreal height = 0;
    int part = 0;  // the page of a column's steps, from 0
};

struct ReportPage {
    std::vector<ReportBand> bands;
};

class ColumnReport {
  public:
    explicit ColumnReport(ReportContent content);
    ~ColumnReport();
    ColumnReport(const ColumnReport&) = delete;
    ColumnReport& operator=(const ColumnReport&) = delete;

    const ReportContent& Content() const { return content_; }

    // Lays the bands out on pages of the device's printable area (its size, resolution and
    // fonts). An empty table has no page.
    void Prepare(const QPaintDevice& device);
    const std::vector<ReportPage>& Pages() const { return pages_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }

    // Sets the report's page layout on the device, lays the bands out for it and paints the
    // pages from `from` to `to` (1-based; `to` 0 means the last). False when the device does
    // not start painting; nothing is painted for an empty table.
    bool Print(QPagedPaintDevice& device, int from = 1, int to = 0);

    // Paints page `index` (0-based) of the last preparation, the painter's origin at the top
    // left of the printable area.
    void PaintPage(QPainter& painter, int index) const;

  private:
    ReportContent content_;
    std::vector<ReportPage> pages_;
    const QPaintDevice* device_ = nullptr;
    // Each column's steps laid out for the device of the last preparation, a page high each.
    std::vector<std::unique_ptr<QTextDocument>> stepDocuments_;
};

}  // namespace dorvek
