// A run confined to one core stores, tells and reports exactly what the same run on two cores
// does, in every unit system and both modes.
#include <gtest/gtest.h>
#include <sched.h>

#include <QFileInfo>

#include "design/column_runs.h"
#include "design/unit_change.h"
#include "support/designer_fixture.h"

using namespace dorvek;
using namespace dorvek::testing;

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// What a run leaves: every field of every row, the dialogs and sounds in their order and the
// collected messages.
struct RunTrace {
    std::vector<QVariantList> rows;
    std::vector<QString> told;
    std::vector<QString> sounds;
    std::vector<QString> entries;
    std::vector<QStringList> grids;  // the combinations grid after each column
};

// Confines the process to its first allowed core for a scope; the cores it had come back at
// the end.
class OneCore {
  public:
    OneCore() {
        if (sched_getaffinity(0, sizeof(all_), &all_) != 0) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &all_)) {
                CPU_SET(cpu, &one);
                break;
            }
        confined_ = sched_setaffinity(0, sizeof(one), &one) == 0;
    }
    ~OneCore() {
        if (confined_) sched_setaffinity(0, sizeof(all_), &all_);
    }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;
    bool Confined() const { return confined_; }

  private:
    cpu_set_t all_{};
    bool confined_ = false;
};

// Keeps the designer's combinations grid as each column of a run leaves it.
class GridRecorder : public DesignerView {
  public:
    GridRecorder(const ColumnDesigner*& designer, std::vector<QStringList>& grids)
        : designer_(designer), grids_(grids) {}
    void ColumnDone(int, int) override {
        const DesignForcesGrid& grid = designer_->Grid();
        QStringList cells;
        for (int r = 0; r < grid.RowCount(); ++r)
            for (int c = 0; c < DesignForcesGrid::kColumnCount; ++c) cells << grid.Cell(c, r);
        grids_.push_back(cells);
    }

  private:
    const ColumnDesigner*& designer_;
    std::vector<QStringList>& grids_;
};

struct UnitSystem {
    const char* force;
    const char* length;
};

class RunCoresTest : public DesignerFixture {
  protected:
    // The default project with its twelve columns of every plan and two more that stop on an
    // error (a normal force beyond the section's reach, a polygon without bars), converted to
    // `units` and designed in `mode`.
    RunTrace DesignDefaultProject(const UnitSystem& units, TripleMode mode) {
        OpenProjectIn(QString("proje-%1.dvk").arg(++projects), "kN", "m", true);
        Table& main = project->Table1();
        EXPECT_TRUE(main.Edit().ok);
        // The second combination governs most columns: a solve mixed up with another
        // combination's would show in the stored result.
        main.SetValue("YukBirlesimleri", " 1)Fd=1.0G+1.0Q+1.0T\r\n 2)Fd=1.4G+1.6Q\r\n");
        EXPECT_TRUE(main.Post().ok);
        AddWorkedExample("ZA", {{"Nd", 90000}, {"Mxd", 150}, {"Myd", 90}, {"Nk_G_ust", 90000}});
        AddColumnWithoutBars("ZB");
        const UnitChangeOutcome changed = ChangeProjectUnits(*project, {units.force, units.length});
        EXPECT_TRUE(changed.ok) << changed.error.toStdString();

        RunTrace trace;
        const ColumnDesigner* shown = nullptr;
        GridRecorder view(shown, trace.grids);
        designer = std::make_unique<ColumnDesigner>(*project, messages.messages, &view);
        shown = designer.get();
        messages.platform.dialogs.clear();
        messages.platform.sounds.clear();
        RunSettings settings;
        settings.mode = mode;
        RunDesignOfAllColumns(*designer, settings);

        Table& k = Columns();
        for (k.First(); !k.Eof(); k.Next()) {
            QVariantList row;
            for (int f = 0; f < k.FieldCount(); ++f) row << k.Fields(f).Value();
            trace.rows.push_back(row);
        }
        for (const DialogRequest& dialog : messages.platform.dialogs)
            trace.told.push_back(dialog.caption + ": " + dialog.message);
        for (const QString& sound : messages.platform.sounds)
            trace.sounds.push_back(QFileInfo(sound).fileName());  // each run has its own folder
        for (const ColumnMessage& entry : designer->LastMessages().entries)
            trace.entries.push_back(entry.key + " " + entry.value);
        designer.reset();
        return trace;
    }
    int projects = 0;
};

TEST_F(RunCoresTest, RunOnOneCoreStoresAndTellsWhatTheRunOnTwoDoes) {
    const UnitSystem systems[] = {{"N", "mm"}, {"kN", "m"}, {"tf", "cm"}, {"kgf", "cm"}};
    for (const TripleMode mode : {TripleMode::kSingle, TripleMode::kMulti}) {
        for (const UnitSystem& units : systems) {
            SCOPED_TRACE(std::string(mode == TripleMode::kSingle ? "Tek " : "Çok ") + units.force +
                         "/" + units.length);
            RunTrace alone;
            {
                const OneCore confined;
                EXPECT_TRUE(confined.Confined());
                alone = DesignDefaultProject(units, mode);
            }
            const RunTrace both = DesignDefaultProject(units, mode);
            ASSERT_EQ(both.rows.size(), 14u);
            EXPECT_EQ(both.rows, alone.rows);
            EXPECT_EQ(both.told, alone.told);
            EXPECT_EQ(both.sounds, alone.sounds);
            EXPECT_EQ(both.entries, alone.entries);
            EXPECT_EQ(both.grids, alone.grids);
            // Both error columns are among the messages, and the comparison is not empty-handed.
            EXPECT_GE(both.entries.size(), 2u);
        }
    }
}

}  // namespace
