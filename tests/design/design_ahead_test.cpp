// A run whose later columns' solves are worked out on a second thread stores, tells and
// reports exactly what the same run working alone does, in every unit system and both modes.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <chrono>
#include <thread>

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
    int reusedSolves = 0;
};

// Keeps the designer's combinations grid as each column of a run leaves it.
class GridRecorder : public DesignerView {
  public:
    GridRecorder(const ColumnDesigner*& designer, std::vector<QStringList>& grids)
        : designer_(designer), grids_(grids) {}
    void ColumnDone(int index, int) override {
        // The thread ahead gets time to work even on a machine busy with other tests.
        if (index == 1) std::this_thread::sleep_for(std::chrono::milliseconds(50));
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

class DesignAheadTest : public DesignerFixture {
  protected:
    // The default project with its twelve columns of every plan and two more that stop on an
    // error (a normal force beyond the section's reach, a polygon without bars), converted to
    // `units` and designed in `mode`, with or without the thread ahead.
    RunTrace DesignDefaultProject(const UnitSystem& units, TripleMode mode, bool ahead) {
        OpenProjectIn(QString("proje-%1.dvk").arg(++projects), "kN", "m", true);
        Table& main = project->Table1();
        EXPECT_TRUE(main.Edit().ok);
        // The second combination governs most columns: a solve taken over from another
        // combination would show in the stored result.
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
        designer->Options().designAhead = ahead;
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
        trace.reusedSolves = designer->ReusedSolves();
        designer.reset();
        return trace;
    }
    int projects = 0;
};

TEST_F(DesignAheadTest, RunWithTheThreadAheadStoresAndTellsWhatTheRunAloneDoes) {
    const UnitSystem systems[] = {{"N", "mm"}, {"kN", "m"}, {"tf", "cm"}, {"kgf", "cm"}};
    for (const TripleMode mode : {TripleMode::kSingle, TripleMode::kMulti}) {
        for (const UnitSystem& units : systems) {
            SCOPED_TRACE(std::string(mode == TripleMode::kSingle ? "Tek " : "Çok ") + units.force +
                         "/" + units.length);
            const RunTrace alone = DesignDefaultProject(units, mode, false);
            const RunTrace ahead = DesignDefaultProject(units, mode, true);
            EXPECT_EQ(alone.reusedSolves, 0);
            ASSERT_EQ(ahead.rows.size(), 14u);
            EXPECT_EQ(ahead.rows, alone.rows);
            EXPECT_EQ(ahead.told, alone.told);
            EXPECT_EQ(ahead.sounds, alone.sounds);
            EXPECT_EQ(ahead.entries, alone.entries);
            EXPECT_EQ(ahead.grids, alone.grids);
            // Both error columns are among the messages, and the comparison is not empty-handed.
            EXPECT_GE(ahead.entries.size(), 2u);
            if (std::thread::hardware_concurrency() >= 2) {
                EXPECT_GT(ahead.reusedSolves, 0);
            }
        }
    }
}

// The thread ahead gets its copies of rows the run has not reached: read in place, they are
// what the row gives once it is current.
TEST_F(DesignAheadTest, RowReadInPlaceIsTheRowReadWhenCurrent) {
    OpenProjectIn("ornek.dvk", "kN", "m", true);
    Table& k = Columns();
    ASSERT_GE(k.RecordCount(), 2);
    for (int row = 0; row < k.RecordCount(); ++row) {
        k.MoveTo(row == 0 ? 2 : 1);  // another row is current
        ColumnRecord inPlace = ReadColumnRecordWithoutForces(k, row);
        ReadForceTexts(k, inPlace, row);
        k.MoveTo(row + 1);
        EXPECT_EQ(inPlace, ReadColumnRecord(k)) << "row " << row;
    }
}

}  // namespace
