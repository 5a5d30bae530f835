#pragma once
// The solves of a design run's later columns worked out on a second thread, so that the run's
// thread takes them over (solve_reuse.h) instead of working them out itself. The thread ahead
// repeats the run's design steps on copies of the columns' records, read before the run, with
// its own section, solver and materials; it shows and stores nothing. Where its copy parts from
// what the run meets (a redraw that reads the row back, a class of the same name twice), its
// solves have other inputs and the run works its own out.
#include <QStringList>
#include <memory>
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
    // The run's columns in its order; empty where a row could not be read.
    std::vector<std::optional<ColumnRecord>> records;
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

  private:
    void Work();
    void DesignColumn(int column);

    AheadInputs inputs_;
    SolveStore store_;
    std::unique_ptr<SectionModel> model_;
    std::unique_ptr<SolverState> solver_;
    MaterialRecord material_;
    DesignForcesGrid grid_;
    std::thread thread_;
};

}  // namespace dorvek
