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
#include "design/column_runs.h"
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
class ProgressView : public RunProgress {
  public:
    explicit ProgressView(Console& console) : console_(console) {}
    void ColumnDone(int index, int count, const QString& name) override;

  private:
    Console& console_;
};

// Problems of opening: the folder is missing or lacks one of the five tables. Empty when the
// folder is a project.
QString CheckProjectFolder(const QString& folder);

// The design run of the core with the options of the arguments. Exceptions of the run
// (DorvekError and its kinds) pass to the caller.
void RunDesignOfAllColumns(ColumnDesigner& designer, const Arguments& arguments,
                           RunProgress* progress = nullptr);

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

// The preparation of every column (PrepareAllColumns of the core) as text or JSON.
QString FormatPreparedText(const std::vector<PreparedColumn>& columns, const WorkingUnits& units);
QString FormatPreparedJson(const std::vector<PreparedColumn>& columns);

}  // namespace dorvek::batch
