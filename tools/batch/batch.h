#pragma once
// The batch command: the design run of the column design window with "Rapor" checked, or the
// preparation of every column, on a project folder, without widgets.
#include <QString>
#include <QStringList>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/message_service.h"
#include "design/column_designer.h"
#include "design/column_runs.h"
#include "design/unit_change.h"
#include "drawing/column_drawing.h"
#include "store/project.h"

namespace dorvek::batch {

// 3: the run went through every column, but some columns hold an error ("HATA:").
enum ExitCode { kFinished = 0, kStoppedOnError = 1, kUnusable = 2, kColumnsInError = 3 };

struct Arguments {
    bool help = false;
    bool version = false;
    bool prepare = false;
    bool json = false;
    bool noSave = false;  // the run works on a temporary copy of the project
    bool details = false;
    TripleMode mode = TripleMode::kSingle;
    std::optional<std::string> maxIterations;   // "Max itrasyon"
    std::optional<std::string> tolerance;       // "Tolerans"
    std::optional<std::vector<int>> diameters;  // ticked diameters; else the bar table's
    bool strictSearch = false;                  // no capacity fallback
    QString csvFile;
    QString pdfFile;           // the results report as PDF
    bool pdfDiagrams = false;  // --pdf-diagrams: a page of diagrams per column in the report
    bool pdfSteps = false;     // --pdf-steps: each column's solution steps in the report
    bool reportOnly = false;   // --pdf without a design option: the report of what is stored
    QString pictureFolder;     // --picture: a drawing of every column in this folder
    QString diagramFolder;     // --diagram: the interaction diagram and the strain state
    QString diagramCsvFolder;  // --diagram-csv: the curves of every column as CSV
    QString stepsFolder;       // --steps: the solution steps of every column as PDF
    std::optional<ProjectUnits> units;  // --units: change the project's units, no design
    QString project;
};

struct ParsedArguments {
    Arguments arguments;
    QString error;  // empty when the arguments are usable
};

ParsedArguments ParseArguments(const QStringList& arguments);
QString UsageText();
QString HelpText();
QString VersionText();

// Writes UTF-8 text to stdout and stderr. While stderr is a terminal a progress line may stand
// on it; every other stderr line first clears it.
class Console {
  public:
    Console();
    void Out(const QString& text);
    void ErrLine(const QString& text);
    // ErrLine, unless the same text was already written to stderr.
    void ErrLineOnce(const QString& text);
    void Progress(const QString& text);
    void EndProgress();
    bool ErrIsTerminal() const { return errIsTerminal_; }

  private:
    bool errIsTerminal_ = false;
    bool progressShown_ = false;
    QStringList errLines_;
};

// Dialogs answer with their default button; no sound is played and Escape is never held.
// While held, dialogs wait as "CAPTION: text" lines until Flush: the lines an explanation of a
// column already holds are dropped there (explanations are printed with the results), the
// others go to stderr. Otherwise they go to stderr at once.
class StderrMessagePlatform : public MessagePlatform {
  public:
    explicit StderrMessagePlatform(Console& console) : console_(console) {}
    std::optional<DialogButton> ShowDialog(const DialogRequest& request) override;
    void PlaySound(const QString&) override {}
    void ProcessEvents() override {}
    bool EscapePressed() override { return false; }

    void Hold(bool hold) { hold_ = hold; }
    void Flush(const QStringList& explanations);

  private:
    Console& console_;
    bool hold_ = false;
    QStringList held_;
};

// What a run tells of each column besides its row: the governing row of the design forces grid
// (many-triple mode) and, with --details, the values of the solution.
struct ColumnRecord {
    QString governing;  // "3-alt": combination 3, bottom end; empty when none governed
    QString details;
};

// Follows a run column by column: the progress line on a terminal, the held dialogs of the
// column, and a record of each column by row id.
class RunRecorder : public DesignerView {
  public:
    // Called for every column done, after it is recorded (the pictures).
    std::function<void()> afterColumn;
    RunRecorder(Console& console, StderrMessagePlatform& platform, bool details)
        : console_(console), platform_(platform), details_(details) {}
    void Attach(ColumnDesigner* designer) { designer_ = designer; }
    void ColumnDone(int index, int count) override;
    const std::map<qint64, ColumnRecord>& Records() const { return records_; }

  private:
    Console& console_;
    StderrMessagePlatform& platform_;
    ColumnDesigner* designer_ = nullptr;
    bool details_ = false;
    std::map<qint64, ColumnRecord> records_;
};

// The governing row of the grid after the design over the load combinations: its label
// ("3-alt"), or empty when no row governed.
QString GoverningRow(const DesignForcesGrid& grid);
// The solution of the current column for --details: materials, intercepts, block depth,
// compression zone, every bar's strain and stress and the iteration report.
QString FormatColumnDetails(ColumnDesigner& designer);

// Problems of an output file, found before the project is opened: a folder that is missing or
// takes no files, a file inside the project folder (its databases among them). Empty when the
// file can be written.
QString CheckOutputFile(const QString& file, const QString& projectFolder);
// Writes through a temporary file in the same folder, renamed over the file at the end; the
// error text when it fails.
QString WriteOutputFile(const QString& file, const QByteArray& bytes);

// --units: the unit change of the whole project; 1 with the message when it stops.
int ChangeUnitsOfProject(Project& project, const Arguments& arguments, Console& console);

// Problems of opening: the folder is missing or lacks one of the five tables. Empty when the
// folder is a project.
QString CheckProjectFolder(const QString& folder);

// Writes the results report of the project folder `folder` into the --pdf file, titled with
// `shownFolder` and the triple mode. The line for stdout, or the error text with `failed` set.
QString WriteReport(const Arguments& arguments, const QString& folder, const QString& shownFolder,
                    bool& failed);

// The design run of the core with the options of the arguments. Exceptions of the run
// (DorvekError and its kinds) pass to the caller.
void RunDesignOfAllColumns(ColumnDesigner& designer, const Arguments& arguments);

// One line of the results table per column, in name order, as texts.
struct ResultsTable {
    QStringList headings;
    std::vector<bool> rightAligned;
    std::vector<QStringList> rows;
};
// With records (many-triple mode) a column "Birleşim" shows the governing row of each column.
ResultsTable ReadResultsTable(ColumnDesigner& designer,
                              const std::map<qint64, ColumnRecord>* records = nullptr);
QString FormatTable(const ResultsTable& table);
QString FormatCsv(const ResultsTable& table);
// The collected errors and warnings with their counts.
QString FormatColumnMessages(const ColumnMessages& messages);

// The preparation of every column (PrepareAllColumns of the core) as text or JSON.
QString FormatPreparedText(const std::vector<PreparedColumn>& columns, const WorkingUnits& units);
QString FormatPreparedJson(const std::vector<PreparedColumn>& columns, const WorkingUnits& units);
// Columns whose explanation holds an error, or whose section could not be built.
int PreparedColumnsInError(const std::vector<PreparedColumn>& columns);

// The file name of a column's picture: "/", "\\" and control characters become "_", an empty
// name or one that begins with a dot gets a "_" before it, and a name already taken (letter case
// ignored) a "-2", "-3".
QString SafePictureName(const QString& name, QStringList& taken);

// Writes the drawing of the current column into the picture folder. Its drawings show no dialog
// and change nothing of the project: the run reports the columns.
class PictureWriter {
  public:
    PictureWriter(ColumnDesigner& designer, const QString& folder);
    ~PictureWriter();
    // After a preparation: the full redraw at the start zoom.
    void Prepared();
    // After the design of the column: the compression zone of a single-triple design with a
    // solution, otherwise the section with its bars, at the start zoom.
    void Designed();
    // Files that could not be written.
    const QStringList& Failed() const { return failed_; }

  private:
    void Write();

    ColumnDesigner& designer_;
    ProcessState state_;
    HeadlessMessagePlatform silent_;
    MessageService messages_{state_, silent_};
    SectionDrawing drawing_;
    ColumnDrawing columnDrawing_;
    QString folder_;
    QStringList taken_;
    QStringList failed_;
};

// Problems of a folder that takes output files: inside the project folder (found before the
// folder is made), not made, or taking no files. Empty when it can be written.
QString CheckOutputFolder(const QString& folder, const QString& projectFolder);

// Writes the diagrams of the designer's current column after its design: DIR/<Adi>-etkilesim.png
// and DIR/<Adi>-gerinim.png (a column without a diagram gets pictures telling why) and
// DIR/<Adi>-etkilesim.csv (columns with a diagram only), each through a temporary file.
class DiagramWriter {
  public:
    DiagramWriter(ColumnDesigner& designer, const QString& pictureFolder, const QString& csvFolder);
    void Designed();
    // Files that could not be written, with the reason.
    const QStringList& Failed() const { return failed_; }

  private:
    void Write(const QString& file, const QByteArray& bytes);

    ColumnDesigner& designer_;
    QString pictureFolder_, csvFolder_;
    QStringList takenPictures_, takenCsv_;
    QStringList failed_;
};

// Writes the solution steps of the designer's current column after its design, as a hand
// calculation in the project's units: DIR/<Adi>-adimlar.pdf.
class StepsWriter {
  public:
    StepsWriter(ColumnDesigner& designer, const QString& folder);
    void Designed();
    // Files that could not be written.
    const QStringList& Failed() const { return failed_; }

  private:
    ColumnDesigner& designer_;
    QString folder_;
    QStringList taken_;
    QStringList failed_;
};

}  // namespace dorvek::batch
