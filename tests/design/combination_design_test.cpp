#include <gtest/gtest.h>

#include "common/number_format.h"
#include "design/row_access.h"
#include "support/designer_fixture.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

constexpr int kAst = DesignForcesGrid::kAstColumn;
constexpr int kBars = DesignForcesGrid::kBarsColumn;
constexpr int kExplanation = DesignForcesGrid::kExplanationColumn;
const QString kGoverning = u" EN BÜYÜK DONATI ALANI VEREN ÇÖZÜM"_qs;

class CombinationDesignTest : public DesignerFixture {
  protected:
    // Writes the standard list ("Fd=..." lines, numbered here) and the load cases in use.
    void SetCombinations(const QStringList& lines, const QString& liveLoad = "Var") {
        QString memo;
        for (int i = 0; i < lines.size(); ++i)
            memo += QString(" %1)").arg(i + 1) + lines[i] + "\r\n";
        Table& main = project->Table1();
        ASSERT_TRUE(main.Edit().ok);
        main.SetValue("YukBirlesimleri", memo);
        main.SetValue("YukBirlesimleriOzel", QString());
        main.SetValue("Fk2", liveLoad);
        ASSERT_TRUE(main.Post().ok);
        designer->RefreshCombinationList();
        ASSERT_EQ(designer->CombinationLines().size(), lines.size());
    }

    // A 0.3 × 0.5 m C25/30 rectangle with four corner bars (Nmax = 1875 kN) and the given
    // characteristic forces, prepared.
    void AddColumnWithForces(FieldValues forces) {
        AddWorkedExample("K1", forces);
        ASSERT_FALSE(designer->PrepareColumn());
    }

    // G and Q at both ends, the same at the top and the bottom when `sameEnds`.
    void AddLoadedColumn(bool sameEnds = false) {
        const double bottom = sameEnds ? 1 : 0.8;
        AddColumnWithForces({{"Nk_G_ust", 600},
                             {"Mxk_G_ust", 120},
                             {"Myk_G_ust", 60},
                             {"Nk_Q_ust", 200},
                             {"Mxk_Q_ust", 40},
                             {"Myk_Q_ust", 20},
                             {"Nk_G_alt", 600 * bottom},
                             {"Mxk_G_alt", 120 * bottom},
                             {"Myk_G_alt", 60 * bottom},
                             {"Nk_Q_alt", 200 * bottom},
                             {"Mxk_Q_alt", 40 * bottom},
                             {"Myk_Q_alt", 20 * bottom}});
    }

    QString Cell(int column, int row) { return designer->Grid().Cell(column, row); }
    QStringList Forces(int row) {
        QStringList cells;
        for (int column = 1; column <= 6; ++column) cells << Cell(column, row);
        return cells;
    }
};

TEST_F(CombinationDesignTest, DesignForcesOfEachEnd) {
    const struct {
        const char* liveLoad;
        const char* topNd;
    } cases[] = {{"Var", "2200"}, {"Yok", "1400"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.liveLoad);
        SetCombinations({"Fd=1.4G+1.6Q"}, c.liveLoad);
        AddColumnWithForces({{"Nk_G_ust", 1000}, {"Nk_Q_ust", 500}, {"Nk_G_alt", 1020}});
        designer->FillCombinationForces();
        EXPECT_EQ(Forces(1), (QStringList{c.topNd, "0", "0", "0", "0", "0"}));
        EXPECT_EQ(Forces(2), (QStringList{"1428", "0", "0", "0", "0", "0"}));
        for (int column : {kAst, kBars, kExplanation}) EXPECT_EQ(Cell(column, 1), "");
        ASSERT_TRUE(Columns().Delete().ok);
    }
}

TEST_F(CombinationDesignTest, ColumnWithAnErrorKeepsTheGrid) {
    SetCombinations({"Fd=1.4G+1.6Q"});
    AddColumnWithForces({{"Nk_G_ust", 1000}});
    designer->FillCombinationForces();
    SetRowText(Columns(), "Aciklama", "HATA: Kesit verileri yetersiz");
    SetRowReal(Columns(), "Nk_G_ust", 2000);
    designer->DesignGoverningCombination();
    EXPECT_EQ(Cell(1, 1), "1400");
    EXPECT_EQ(Cell(kAst, 1), "");
}

TEST_F(CombinationDesignTest, LargestAreaGovernsAndIsDesignedAgain) {
    SetCombinations({"Fd=1.0G+1.0Q", "Fd=1.4G+1.6Q", "Fd=1.0G"});
    AddLoadedColumn();
    designer->DesignGoverningCombination();
    ASSERT_TRUE(Columns().Post().ok);

    // Row 3 (2-üst) needs the most steel: the largest factors at the more loaded end.
    const long double governing = ParseNumber(Cell(kAst, 3)).value_or(-1);
    for (int row = 1; row <= 6; ++row) {
        if (row == 3) continue;
        SCOPED_TRACE(row);
        const std::optional<long double> area = ParseNumber(Cell(kAst, row));
        ASSERT_TRUE(area);
        EXPECT_LT(*area, governing);
        EXPECT_EQ(Cell(kBars, row), "");
        EXPECT_EQ(Cell(kExplanation, row), "");
    }
    EXPECT_EQ(Forces(3).mid(0, 3), (QStringList{"1160", "232", "116"}));
    EXPECT_EQ(Cell(kAst, 3), FormatGeneral(Field("Ast").toDouble()));
    EXPECT_EQ(Cell(kBars, 3), Field("Secilendonati").toString());
    EXPECT_NE(Cell(kBars, 3), "?");
    EXPECT_EQ(Cell(kExplanation, 3), Field("Aciklama").toString() + kGoverning);
    EXPECT_EQ(Field("NdHesaplanan").toDouble(), 1160);
    EXPECT_EQ(Field("MxdHesaplanan").toDouble(), 232);
    EXPECT_EQ(Field("MydHesaplanan").toDouble(), 116);
}

TEST_F(CombinationDesignTest, RowWithoutForcesIsNotDesigned) {
    SetCombinations({"Fd=1.4G+1.6Q"});
    AddColumnWithForces({{"Nk_G_ust", 600}, {"Mxk_G_ust", 120}, {"Myk_G_ust", 60}});
    designer->DesignEachCombination();
    EXPECT_EQ(Forces(2), (QStringList{"0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(Cell(kAst, 2), "0");
    EXPECT_EQ(Cell(kBars, 2), "");
    EXPECT_EQ(Cell(kExplanation, 2), "");
    EXPECT_NE(Cell(kAst, 1), "0");
}

TEST_F(CombinationDesignTest, FirstOfEqualAreasGoverns) {
    SetCombinations({"Fd=1.4G+1.6Q"});
    AddLoadedColumn(/*sameEnds=*/true);
    designer->DesignGoverningCombination();
    EXPECT_EQ(Cell(kAst, 1), Cell(kAst, 2));
    EXPECT_TRUE(Cell(kExplanation, 1).endsWith(kGoverning));
    EXPECT_EQ(Cell(kExplanation, 2), "");
    EXPECT_EQ(Cell(kBars, 2), "");
}

// A failed combination marks its own rows; the rows after it are still designed, and the
// whole column fails with no result beside its error.
TEST_F(CombinationDesignTest, FailedCombinationFailsTheColumn) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"Fd=9.0G", "HATA: Normal kuvvet çok büyük, en fazla 1875 kN olabilir"},
        {"Fd=-1.0G", "HATA: Normal kuvvet çekme olamaz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SetCombinations({"Fd=1.0G", "Fd=1.2G", c.line, "Fd=1.1G", "Fd=1.3G"});
        AddLoadedColumn();
        designer->DesignGoverningCombination();
        const QString error = QString::fromUtf8(c.error);
        for (int row = 1; row <= 10; ++row) {
            SCOPED_TRACE(row);
            const bool failed = row == 5 || row == 6;
            EXPECT_EQ(Cell(kBars, row), failed ? "?" : "");
            EXPECT_EQ(Cell(kExplanation, row), failed ? error : "");
            EXPECT_EQ(Cell(kAst, row) == "0", failed);
        }
        EXPECT_EQ(Field("Aciklama").toString(), error);
        EXPECT_EQ(Field("Ast").toDouble(), 0);
        EXPECT_EQ(Field("Secilendonati").toString(), "?");
        Columns().Cancel();
        ASSERT_TRUE(Columns().Delete().ok);
    }
}

TEST_F(CombinationDesignTest, UnreadableCoefficientEndsTheDesign) {
    SetCombinations({"Fd=1.4G+Q"});
    AddLoadedColumn();
    EXPECT_THROW(designer->DesignGoverningCombination(), UnreadableDesignInput);
}

// A NUL in the stored text does not cut the message that ends the run.
TEST_F(CombinationDesignTest, NulInAnUnreadableLineKeepsTheWholeMessage) {
    SetCombinations({QStringLiteral("Fd=1.4G+") + QChar(0) + QStringLiteral("Q")});
    AddLoadedColumn();
    try {
        designer->DesignGoverningCombination();
        ADD_FAILURE() << "no error";
    } catch (const UnreadableDesignInput& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("1.4G+\\x00Q"), std::string::npos) << text;
    }
}

}  // namespace
