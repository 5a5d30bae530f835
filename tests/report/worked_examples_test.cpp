// The worked examples of the theory document against the program: each example's numbers are
// those of an ordinary design run of the same column in other units, its equilibrium holds,
// and a reader who follows the printed numbers by hand lands on the printed area.
#include "report/worked_examples.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "common/message_service.h"
#include "common/number_format.h"
#include "design/row_access.h"
#include "design/unit_change.h"
#include "report/solution_steps_html.h"
#include "report/theory_document.h"
#include "store/project.h"

namespace dorvek {
namespace {

class WorkedExamples : public ::testing::TestWithParam<WorkedExampleSpec> {
  protected:
    static void SetUpTestSuite() { scratch_ = new QTemporaryDir; }
    static void TearDownTestSuite() {
        delete scratch_;
        scratch_ = nullptr;
    }
    static QTemporaryDir* scratch_;
};
QTemporaryDir* WorkedExamples::scratch_ = nullptr;

// The number as the document prints it, read back.
long double Printed(long double x, int digits = 6) {
    return ParseNumber(SignificantText(x, digits)).value_or(NAN);
}

TEST_P(WorkedExamples, AgreeWithADesignRunInOtherUnits) {
    const WorkedExampleSpec& spec = GetParam();
    const WorkedExample example = RunWorkedExample(spec, scratch_->path(), false);
    ASSERT_TRUE(example.error.isEmpty()) << example.error.toStdString();
    const SolutionSteps& s = example.steps;
    ASSERT_TRUE(s.solved) << s.explanation.toStdString();
    EXPECT_FALSE(s.explanation.startsWith(u"HATA"_qs));

    // The same column, designed again by the run of the "Hesapla" button after a unit change.
    ProcessState state;
    state.programFolder = scratch_->path();
    state.projectFolder = example.projectFolder;
    HeadlessMessagePlatform platform(false);
    MessageService messages(state, platform);
    Project project(state);
    ASSERT_TRUE(project.OpenTables().ok);
    const ProjectUnits other =
        spec.forceUnit == u"N"_qs ? ProjectUnits{"kN", "m"} : ProjectUnits{"N", "mm"};
    ASSERT_TRUE(ChangeProjectUnits(project, other).ok);
    {
        ColumnDesigner designer(project, messages);
        designer.RefreshUnits();
        designer.RefreshCombinationList();
        Table& k = designer.Columns();
        ASSERT_TRUE(k.Locate(u"Adi"_qs, s.name));
        if (spec.manyTriples) designer.SwitchMode(TripleMode::kMulti);
        designer.RunDesign();
        EXPECT_EQ(RowReal(k, u"Ast"_qs), s.rowAst);
        EXPECT_EQ(RowText(k, u"Secilendonati"_qs), s.chosen);
        EXPECT_EQ(RowReal(k, u"DonatiOrani"_qs), s.ratio);
        EXPECT_EQ(RowText(k, u"Aciklama"_qs), s.explanation);
        EXPECT_NEAR(double(designer.Solver().astMm2), double(s.astMm2), 1e-6 * double(s.astMm2));
    }
    project.CloseTables();

    // Every example needs steel, so that its state is one of equilibrium.
    ASSERT_FALSE(s.withoutSteel);
    // Equilibrium of the printed state, and the area a reader finds from the printed numbers.
    const long double tolerance = 0.1L + 1e-9L * std::fabs(s.mxd);
    EXPECT_NEAR(double(s.total.n), double(s.nd), double(tolerance));
    EXPECT_NEAR(double(s.total.mx), double(std::fabs(s.mxd)), double(tolerance));
    EXPECT_NEAR(double(s.total.my), double(std::fabs(s.myd)), double(tolerance));
    const long double nb = static_cast<long double>(s.bars.size());
    long double sums[3] = {0, 0, 0};
    for (const SolutionBar& bar : s.bars) {
        if (!s.byCapacity) {
            const long double strain =
                s.material.ecu * (s.material.k1 * bar.distance / s.t + 1 - s.material.k1);
            EXPECT_NEAR(double(bar.strain), double(strain), 1e-12);
        }
        sums[0] += Printed(bar.stress);
        sums[1] += Printed(bar.stress) * (Printed(s.yg) - Printed(bar.frame.y));
        sums[2] += Printed(bar.stress) * (Printed(s.xg) - Printed(bar.frame.x));
    }
    const long double design[3] = {s.nd, std::fabs(s.mxd), std::fabs(s.myd)};
    const long double concrete[3] = {s.concrete.n, s.concrete.mx, s.concrete.my};
    int best = 0;
    for (int e = 1; e < 3; ++e)
        if (std::fabs(sums[e]) > std::fabs(sums[best])) best = e;
    const long double byHand = (design[best] - Printed(concrete[best])) * nb / sums[best];
    const long double mm2 = s.astMm2 / s.ast;  // 1 working unit² in mm²
    EXPECT_NEAR(double(byHand * mm2), double(s.astMm2), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Document, WorkedExamples, ::testing::ValuesIn(WorkedExampleSpecs()),
                         [](const auto& info) { return info.param.key.toStdString(); });

// The first example is the textbook case: 4Ø24 for 1735 mm², found from the first start point;
// the uniaxial one is found by the Newton search, the Z section by the capacity method.
TEST(WorkedExampleSet, CoversTheCasesTheDocumentPromises) {
    QTemporaryDir scratch;
    const std::vector<WorkedExampleSpec> specs = WorkedExampleSpecs();
    ASSERT_GE(specs.size(), 10u);
    const WorkedExample first = RunWorkedExample(specs[0], scratch.path(), false);
    EXPECT_EQ(first.steps.rowAst, 1735);
    EXPECT_EQ(first.steps.chosen, u"4Ø24(1810 mm²)"_qs);
    EXPECT_EQ(first.steps.attempt, 1);
    EXPECT_NEAR(double(first.steps.a), 271.9, 0.05);
    EXPECT_NEAR(double(first.steps.c), 492.1, 0.05);
    const QString html = SolutionStepsHtml(first.steps);
    for (const char* printed : {"271.923", "492.135", "1735.2", "4Ø24(1810 mm²)", "0.0121"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(printed))) << printed;

    bool capacity = false, many = false, theory = false;
    QStringList families;
    for (const WorkedExampleSpec& spec : specs) {
        many |= spec.manyTriples;
        theory |= spec.theoryMode;
        if (spec.key == u"ornek11"_qs)
            capacity = RunWorkedExample(spec, scratch.path(), false).steps.byCapacity;
        for (const auto& [field, value] : spec.fields)
            if (field == u"Kesittipi"_qs && !families.contains(value.toString()))
                families << value.toString();
    }
    EXPECT_TRUE(capacity);
    EXPECT_TRUE(many);
    EXPECT_TRUE(theory);
    for (const char* family :
         {"Dikdörtgen", "Daire", "Halka", "Kutu", "Sekizgen", "Çokgen", "LITC"})
        EXPECT_TRUE(families.contains(QString::fromUtf8(family))) << family;
}

// Every marker of the shipped source is expanded and every equation it cites exists.
TEST(TheoryDocumentSource, ExpandsEveryMarker) {
    QFile file(QStringLiteral(DORVEK_THEORY_SOURCE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString source = QString::fromUtf8(file.readAll());
    const HtmlDocument document = BuildTheoryDocument(source, {}, {});
    EXPECT_FALSE(document.html.contains(u"{{ref:"_qs));
    EXPECT_FALSE(document.html.contains(u"{{sekil:"_qs));
    EXPECT_FALSE(document.html.contains(u"<denklem"_qs));
    EXPECT_FALSE(document.html.contains(u"<sekil"_qs));
    const QStringList markers = {u"{{BETON_TABLOSU}}"_qs, u"{{CELIK_TABLOSU}}"_qs,
                                 u"{{SINIRLAR}}"_qs,      u"{{PLANLAR}}"_qs,
                                 u"{{ORNEKLER}}"_qs,      u"{{ORNEK_OZETI}}"_qs};
    for (const QString& marker : markers) {
        EXPECT_TRUE(source.contains(marker)) << marker.toStdString();
        EXPECT_FALSE(document.html.contains(marker)) << marker.toStdString();
    }
    // The engine's k1 of C40/50 stands in the concrete table.
    EXPECT_TRUE(document.html.contains(u"<td>0.76</td>"_qs));
    EXPECT_TRUE(document.html.contains(u"<h1"_qs));
    EXPECT_EQ(document.title, u"Dorvek — Kullanılan teori ve test örnekleri"_qs);
}

}  // namespace
}  // namespace dorvek

namespace dorvek {
namespace {

// The manual explains every message text the program's sources hold, so that a new message
// cannot be added without its explanation, and shows every window picture.
TEST(UserManual, ExplainsEveryMessageAndShowsEveryWindow) {
    const std::vector<QString> messages = ScanMessageTexts(QStringLiteral(DORVEK_PROGRAM_SOURCES));
    ASSERT_GE(messages.size(), 20u);
    for (const QString& text : messages)
        EXPECT_FALSE(MessageExplanation(text).isEmpty()) << text.toStdString();
    const std::vector<QString> expected = {u"HATA: Çözüm bulunamadı"_qs,
                                           u"UYARI: Donatı çapları yetersiz kaldı"_qs,
                                           u"HATA: Normal kuvvet çok büyük, en fazla …"_qs};
    for (const QString& text : expected)
        EXPECT_NE(std::find(messages.begin(), messages.end(), text), messages.end())
            << text.toStdString();

    QFile file(QStringLiteral(DORVEK_MANUAL_SOURCE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const HtmlDocument manual = BuildManualDocument(
        QString::fromUtf8(file.readAll()), QStringLiteral(DORVEK_WINDOW_PICTURES), messages);
    for (const QString& text : messages)
        EXPECT_TRUE(manual.html.contains(text.toHtmlEscaped())) << text.toStdString();
    const QStringList pictures =
        QDir(QStringLiteral(DORVEK_WINDOW_PICTURES)).entryList({u"*.png"_qs}, QDir::Files);
    ASSERT_FALSE(pictures.isEmpty());
    for (const QString& picture : pictures) {
        const auto image = manual.images.find(u"docs:"_qs + picture);
        ASSERT_NE(image, manual.images.end()) << picture.toStdString();
        EXPECT_FALSE(image->second.isNull()) << picture.toStdString();
    }
}

}  // namespace
}  // namespace dorvek
