#pragma once
// The batch command: the design run of the column design window with "Rapor" checked, or the
// preparation of every column, on a project folder, without widgets.
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/message_service.h"
#include "design/column_designer.h"
#include "store/project.h"

namespace dorvek::batch {

enum ExitCode { kFinished = 0, kStoppedOnError = 1, kUnusable = 2 };

struct Arguments {
    bool help = false;
    bool version = false;
    bool prepare = false;
    bool json = false;
    TripleMode mode = TripleMode::kSingle;
    std::optional<std::string> maxIterations;   // "Max itrasyon"
    std::optional<std::string> tolerance;       // "Tolerans"
    std::optional<std::vector<int>> diameters;  // ticked diameters; else the bar table's
    bool strictSearch = false;                  // no capacity fallback
    QString csvFile;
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
    void Progress(const QString& text);
    void EndProgress();
    bool ErrIsTerminal() const { return errIsTerminal_; }

  private:
    bool errIsTerminal_ = false;
    bool progressShown_ = false;
};

// Dialogs go to stderr as "CAPTION: text" and answer with their default button; no sound is
// played and Escape is never held.
class StderrMessagePlatform : public MessagePlatform {
  public:
    explicit StderrMessagePlatform(Console& console) : console_(console) {}
    std::optional<DialogButton> ShowDialog(const DialogRequest& request) override;
    void PlaySound(const QString&) override {}
    void ProcessEvents() override {}
    bool EscapePressed() override { return false; }

  private:
    Console& console_;
};

// The progress of a run on the terminal: column number, count and name.
class ProgressView : public DesignerView {
  public:
    ProgressView(Console& console, Table& columns) : console_(console), columns_(columns) {}
    void ColumnDone(int index, int count) override;

  private:
    Console& console_;
    Table& columns_;
};

// Problems of opening: the folder is missing or lacks one of the five tables. Empty when the
// folder is a project.
QString CheckProjectFolder(const QString& folder);

// The design run with "Rapor" checked: units, combination list, options, then RunDesign.
// Exceptions of the run (DorvekError and its kinds) pass to the caller.
void RunDesignOfAllColumns(ColumnDesigner& designer, const Arguments& arguments);

// One line of the results table per column, in name order, as texts.
struct ResultsTable {
    QStringList headings;
    std::vector<bool> rightAligned;
    std::vector<QStringList> rows;
};
ResultsTable ReadResultsTable(ColumnDesigner& designer);
QString FormatTable(const ResultsTable& table);
QString FormatCsv(const ResultsTable& table);
// The collected errors and warnings with their counts.
QString FormatColumnMessages(const ColumnMessages& messages);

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
std::vector<PreparedColumn> PrepareAllColumns(ColumnDesigner& designer);
QString FormatPreparedText(const std::vector<PreparedColumn>& columns, const WorkingUnits& units);
QString FormatPreparedJson(const std::vector<PreparedColumn>& columns);

}  // namespace dorvek::batch
