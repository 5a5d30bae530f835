#include "design/column_diagram.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cmath>

#include "common/number_format.h"
#include "design/column_runs.h"
#include "design/row_access.h"
#include "support/designer_fixture.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

class ColumnDiagramTest : public DesignerFixture {
  protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        Table& main = project->Table1();
        ASSERT_TRUE(main.Edit().ok);
        main.SetValue("YukBirlesimleri", " 1)Fd=1.0G+1.0Q\r\n 2)Fd=1.4G+1.6Q\r\n");
        ASSERT_TRUE(main.Post().ok);
        designer->RefreshCombinationList();
    }

    // The worked example in kN and m: 0.3 × 0.5, four corner bars, (1000 kN, 150 kNm, 90 kNm).
    void AddExample(const char* name, double myd = 90) {
        AddWorkedExample(name, {{"Nd", 1000},
                                {"Mxd", 150},
                                {"Myd", myd},
                                {"Nk_G_ust", 600},
                                {"Mxk_G_ust", 120},
                                {"Myk_G_ust", 60},
                                {"Nk_Q_ust", 200},
                                {"Mxk_Q_ust", 40},
                                {"Myk_Q_ust", 20}});
    }

    void DesignAll(TripleMode mode) {
        RunSettings settings;
        settings.mode = mode;
        RunDesignOfAllColumns(*designer, settings);
    }

    QByteArray ProjectDigest() {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QString& file : QDir(messages.state.projectFolder).entryList(QDir::Files)) {
            QFile f(messages.state.projectFolder + "/" + file);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            hash.addData(f.readAll());
        }
        return hash.result();
    }
};

}  // namespace

// The ratio agrees with the design: the chosen bars (at least the required area) carry the
// triple, the required area carries it just so, and the design's strain state carries it.
TEST_F(ColumnDiagramTest, DesignedColumnIsInsideAndItsStateCarriesTheTriple) {
    for (double myd : {90.0, -90.0}) {
        SCOPED_TRACE(myd);
        AddExample(myd > 0 ? "K1" : "K2", myd);
        designer->RunSingleDesign();
        const ColumnDiagram column = CurrentColumnDiagram(*designer);
        ASSERT_TRUE(column.problem.isEmpty()) << column.problem.toStdString();
        EXPECT_EQ(column.chosenText, RowText(Columns(), "Secilendonati"));
        ASSERT_EQ(column.input.points.size(), 1u);
        const Forces& triple = column.input.points[0].triple;
        EXPECT_EQ(triple.n, 1000);
        EXPECT_EQ(triple.mx, 150);
        EXPECT_EQ(triple.my, myd);
        EXPECT_GE(column.input.ast, column.requiredAst);
        EXPECT_NEAR(column.requiredAst * 1e6, 1735, 1);  // m² of 1735 mm²

        const DiagramResult result = ComputeColumnDiagram(column);
        ASSERT_EQ(result.diagram.governing, 0);
        EXPECT_GE(result.diagram.points[0].ratio, 1);
        ChosenBarCapacity required(column.input.outline, column.input.bars, column.input.material,
                                   column.requiredAst);
        EXPECT_NEAR(required.Ratio(triple), 1, 1e-3L);

        ASSERT_TRUE(result.strainOfDesign);
        ASSERT_TRUE(result.strain.valid);
        EXPECT_NEAR(result.strain.forces.n, 1000, 1);
        EXPECT_NEAR(result.strain.forces.mx, 150, 0.2);
        EXPECT_NEAR(result.strain.forces.my, myd, 0.2);
        ASSERT_TRUE(result.diagram.nmax);
        EXPECT_NEAR(*result.diagram.nmax, std::min(0.5L * 25000, 0.9L * 25000 / 1.5L) * 0.15L,
                    1e-6L);
        const QString csv = DiagramCsv(column, result);
        EXPECT_TRUE(csv.startsWith(u"Eğri,Ad,N(kN),Mx(kN.m),My(kN.m),Oran\n"_qs))
            << csv.left(60).toStdString();
        EXPECT_TRUE(csv.contains(u"\nTasarım noktası,Tasarım,1000,150,"_qs + FormatGeneral(myd)));
    }
}

TEST_F(ColumnDiagramTest, ManyTriplesGiveEveryCombinationAndTheGoverningOne) {
    AddExample("K1");
    DesignAll(TripleMode::kMulti);
    ASSERT_TRUE(Columns().Locate("Adi", "K1"));
    designer->PrepareCurrentColumn();
    designer->FillCombinationForces();
    designer->Options().tripleMode = TripleMode::kMulti;
    const ColumnDiagram column = CurrentColumnDiagram(*designer);
    ASSERT_TRUE(column.problem.isEmpty());
    ASSERT_EQ(column.input.points.size(), 5u);  // two combinations at two ends, and the design
    EXPECT_EQ(column.input.points[1].label, "1-alt");
    EXPECT_EQ(column.input.points[2].triple.n, 1160);  // 1.4 G + 1.6 Q at the top
    EXPECT_FALSE(column.input.points[2].governing);
    EXPECT_TRUE(column.input.points[4].governing);
    EXPECT_EQ(column.input.points[4].triple.n, 1160);
    const DiagramResult result = ComputeColumnDiagram(column);
    EXPECT_EQ(result.diagram.governing, 4);
    for (const RatedPoint& p : result.diagram.points) EXPECT_GE(p.ratio, 1) << p.point.label;
}

TEST_F(ColumnDiagramTest, ColumnsWithoutUsableBarsHaveNoDiagram) {
    const struct {
        const char* bars;
        const char* explanation;
        const char* problem;
    } cases[] = {
        {"?", "", "Seçilen donatı yok"},
        {"eski", "", "Seçilen donatı yok"},
        {"6Ø20(1885 mm²)", "", "Seçilen donatı sayısı kesitteki çubuk sayısından farklı"},
        {"4Ø20(1257 mm²)", "HATA: Çözüm bulunamadı", "Kolonda hata var"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bars);
        const ColumnRecord record = [&] {
            AddExample(QStringLiteral("P%1").arg(++index).toUtf8().constData());
            designer->PrepareCurrentColumn();
            ColumnRecord r = designer->CurrentRecord();
            r.selectedBars = QString::fromUtf8(c.bars);
            r.explanation = QString::fromUtf8(c.explanation);
            r.ndDesigned = 1000, r.mxdDesigned = 150, r.mydDesigned = 90;
            return r;
        }();
        const ColumnDiagram column = MakeColumnDiagram(
            record, designer->Section(), designer->Material(), designer->Units(), nullptr);
        EXPECT_EQ(column.problem, QString::fromUtf8(c.problem));
    }
    // Bars chosen but no design triple stored.
    AddExample("K9");
    designer->PrepareCurrentColumn();
    ColumnRecord record = designer->CurrentRecord();
    record.selectedBars = u"4Ø20(1257 mm²)"_qs;
    record.ndDesigned.reset();
    EXPECT_EQ(MakeColumnDiagram(record, designer->Section(), designer->Material(),
                                designer->Units(), nullptr)
                  .problem,
              u"Kolon hesaplanmamış"_qs);
}

// The report reads the diagrams of every column without changing the project.
TEST_F(ColumnDiagramTest, ReadingAProjectsDiagramsChangesNothing) {
    AddExample("K2");
    AddExample("K1", -90);
    DesignAll(TripleMode::kSingle);
    designer.reset();
    project->CloseTables();
    const QByteArray before = ProjectDigest();
    const std::vector<ColumnDiagram> columns =
        ReadColumnDiagrams(messages.state.projectFolder, false);
    EXPECT_EQ(ProjectDigest(), before);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].name, "K1");
    EXPECT_EQ(columns[1].name, "K2");
    for (const ColumnDiagram& c : columns) {
        ASSERT_TRUE(c.problem.isEmpty()) << c.problem.toStdString();
        EXPECT_GE(ComputeColumnDiagram(c).diagram.points.at(0).ratio, 1);
    }
    EXPECT_EQ(columns[0].input.points[0].triple.my, -90);
    EXPECT_THROW(ReadColumnDiagrams(messages.state.projectFolder + "/yok", false), StoreError);
}

// The same column in kN and m and in N and mm has the same ratio and the same curves, scaled.
TEST_F(ColumnDiagramTest, RatioAndCurvesDoNotDependOnTheUnits) {
    AddExample("K1");
    designer->RunSingleDesign();
    const DiagramResult inKnM = ComputeColumnDiagram(CurrentColumnDiagram(*designer));
    designer.reset();
    project.reset();
    OpenProjectIn("nmm.dvk", "N", "mm");
    AddColumn({{"Adi", "K1"},
               {"Kesittipi", u"Dikdörtgen"_qs},
               {"Donatiplani", 101},
               {"B", 300},
               {"D", 500},
               {"Paspayix", 40},
               {"Paspayiy", 40},
               {"Maxara_b", 200},
               {"Maxara_d", 200},
               {"Nd", 1000000},
               {"Mxd", 150000000},
               {"Myd", 90000000}});
    designer->RunSingleDesign();
    const ColumnDiagram column = CurrentColumnDiagram(*designer);
    ASSERT_TRUE(column.problem.isEmpty()) << column.problem.toStdString();
    const DiagramResult inNmm = ComputeColumnDiagram(column);
    EXPECT_NEAR(inNmm.diagram.points[0].ratio, inKnM.diagram.points[0].ratio, 1e-6L);
    ASSERT_EQ(inNmm.diagram.nMx.size(), inKnM.diagram.nMx.size());
    for (std::size_t i = 0; i < inNmm.diagram.nMx.size(); ++i) {
        EXPECT_NEAR(inNmm.diagram.nMx[i].n, 1000 * inKnM.diagram.nMx[i].n, 1e-3L);
        EXPECT_NEAR(inNmm.diagram.nMx[i].mx, 1e6L * inKnM.diagram.nMx[i].mx, 10);
    }
}
