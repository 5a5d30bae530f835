// Every exception type the program throws is a DorvekError, so that the batch command and the
// windows catch the program's failures at one place each and show the text they carry.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "common/dorvek_error.h"
#include "design/capacity_surface.h"
#include "design/column_designer.h"
#include "design/design_steps.h"
#include "design/solver.h"
#include "design/strain_state.h"
#include "design/unit_change.h"
#include "design/units.h"
#include "store/table.h"
#include "support/n_mm_materials.h"

using namespace dorvek;

namespace {

// A DorvekError reached as one, and as a std::exception without ambiguity (two std::exception
// bases would let a catch of std::exception miss it).
template <typename... Errors>
constexpr bool AllAreDorvekErrors() {
    return ((std::is_base_of_v<DorvekError, Errors> &&
             std::is_convertible_v<Errors*, std::exception*>)&&...);
}
static_assert(
    AllAreDorvekErrors<StoreError, PostCancelled, RunRolledBack, ColumnNotStored, RunRefused,
                       UnknownUnitError, UnreadableCoordinateLine, NewtonRaphsonError,
                       StrainStateError, CapacityError, UnreadableDesignInput>());

// Failures of the engine caught as DorvekError, with the text they had before.
TEST(ErrorTypes, EngineFailuresAreCaughtAsDorvekErrorWithTheirText) {
    const auto outlineWithoutArea = [] {
        auto outline = std::make_unique<Outline>();
        for (Point p : {Point{0, 0}, Point{100, 0}, Point{200, 0}}) outline->Add(p);
        outline->Close();
        auto bars = std::make_unique<BarList>();
        bars->Add({50, 0});
        CapacitySurface(*outline, *bars, dorvek::testing::C25B420InNmm());
    };
    const struct {
        const char* name;
        std::function<void()> fail;
        std::string text;  // empty: any text
    } cases[] = {
        {"an unreadable force box", [] { ReadForceBox(QStringLiteral("1O")); },
         RunErrorText(QStringLiteral("'1O' geçerli bir sayı değil"))},
        {"a distance from a boundary with a = 0", [] { SignedDistance(1, 1, 0, 0); },
         kDistanceErrorText},
        {"a capacity surface on an outline without area", outlineWithoutArea, ""},
        {"an unknown unit", [] { ConvertLength(1, "cm", "furlong"); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.fail();
            ADD_FAILURE() << "no error";
        } catch (const DorvekError& error) {
            if (!c.text.empty()) {
                EXPECT_EQ(std::string(error.what()), c.text);
            }
            EXPECT_FALSE(std::string(error.what()).empty());
        }
    }
}

}  // namespace
