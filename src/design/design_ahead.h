#pragma once
// The solves of a design run's later columns worked out on a second thread, so that the run's
// thread takes them over (solve_reuse.h) instead of working them out itself. The thread ahead
// repeats the run's design steps on copies of the columns' records, which the run's thread
// reads a few columns ahead of itself, with its own section, solver and materials; it shows
// and stores nothing. Where its copy parts from what the run meets (a redraw that reads the
// row back, a class of the same name twice), its solves have other inputs and the run works
// its own out.
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "design/design_steps.h"
#include "design/solve_reuse.h"

namespace dorvek {

struct AheadInputs {
    TripleMode mode = TripleMode::kSingle;
    // The number of the run's columns, and the record of one of them (from 1) read on the
    // run's thread; nothing where the row cannot be read.
    int columns = 0;
    std::function<std::optional<ColumnRecord>(int column)> readColumn;
    WorkingUnits units;
    DesignerOptions options;
    QStringList combinationLines;
    LoadCaseFields presence;
    // The class tables in their order; the first class of a name is the one found.
    std::vector<std::pair<QString, ConcreteClass>> concretes;
    std::vector<std::pair<QString, SteelClass>> steels;
    std::string forceUnit;
    std::string lengthUnit;
};

class DesignAhead {
  public:
    explicit DesignAhead(AheadInputs inputs);
    // Stops the thread ahead after the column it works on.
    ~DesignAhead();
    DesignAhead(const DesignAhead&) = delete;
    DesignAhead& operator=(const DesignAhead&) = delete;

    SolveStore& Store() { return store_; }
    // The run's thread: before and after each column of the run (from 1).
    void BeginColumn(int column);
    void EndColumn(int column);

  private:
    // Reads the records the thread ahead may claim before the run reaches `column`.
    void ReadAheadOf(int column);
    void Work();
    void DesignColumn(ColumnRecord record);

    AheadInputs inputs_;
    SolveStore store_;
    std::mutex recordsMutex_;
    std::vector<std::unique_ptr<ColumnRecord>> records_;  // by column from 1, while wanted
    int read_ = 0;                                        // columns read so far
    std::unique_ptr<SectionModel> model_;
    std::unique_ptr<SolverState> solver_;
    MaterialRecord material_;
    DesignForcesGrid grid_;
    std::thread thread_;
};

}  // namespace dorvek
