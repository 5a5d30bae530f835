// The report's optional pages: one page per column with its interaction diagram and its strain
// state, after the table, in the PDF as on any other device.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>

#include "design/column_runs.h"
#include "drawing/interaction_diagram.h"
#include "report/column_report.h"
#include "report/report_pdf.h"
#include "store/project.h"
#include "store/template_project.h"
#include "support/pdf_text.h"
#include "support/scripted_messages.h"

using namespace dorvek;
using namespace dorvek::testing;

TEST(ReportDiagrams, EachColumnGetsAPageOfItsDiagramsAfterTheTable) {
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("ornek.dvk"));
    ASSERT_TRUE(WriteExampleProject(folder, {}).ok);
    {
        MessageFixture messages;
        messages.state.projectFolder = folder;
        Project project(messages.state);
        ASSERT_TRUE(project.OpenTables().ok);
        ColumnDesigner designer(project, messages.messages);
        RunDesignOfAllColumns(designer, RunSettings{});
        project.CloseTables();
    }
    ReportContent content;
    content.title = ReportTitle(folder, false);
    ReadReportContent(folder, content);
    const QString plain = temp.filePath(QStringLiteral("tablo.pdf"));
    // The table-only PDF gives the page count to which the diagram pages are added.
    const ReportPdfResult table = WriteReportPdf(content, plain);
    ASSERT_TRUE(table.written);

    // The triple mode is passed as read back from the title, which here names a single-triple run.
    ReadReportDiagrams(folder, IsMultiTripleTitle(content.title), content);
    ASSERT_EQ(content.diagrams.size(), content.rows.size());
    const QString file = temp.filePath(QStringLiteral("diyagramli.pdf"));
    const ReportPdfResult result = WriteReportPdf(content, file);
    ASSERT_TRUE(result.written) << result.error.toStdString();
    // Exactly one diagram page per column is added after the table.
    EXPECT_EQ(result.pages, table.pages + static_cast<int>(content.rows.size()));
    const QStringList pages = PdfPageTexts(file);
    ASSERT_EQ(pages.size(), result.pages);
    for (std::size_t i = 0; i < content.diagrams.size(); ++i) {
        // Diagram page i is the page right after the table's pages plus i.
        const QString& text = pages[table.pages + static_cast<int>(i)];
        const ReportDiagram& page = content.diagrams[i];
        SCOPED_TRACE(page.column.name.toStdString());
        ASSERT_TRUE(page.result) << page.column.problem.toStdString();
        EXPECT_TRUE(text.contains(page.column.name));
        EXPECT_TRUE(text.contains(u"Kapasite oranı"_qs));
        EXPECT_TRUE(text.contains(u"gerinim durumu"_qs));
        // Each diagram page carries either the report heading or the start of the title.
        EXPECT_TRUE(text.contains(kReportHeading) || text.contains(content.title.left(20)));
    }

    // On a page image the capacity curves stand in the upper half, the strain plane below.
    ColumnReport report(content);
    // The same 96 dpi page image as the column report tests use.
    const QRect paint = ReportPageLayout().paintRectPixels(96);
    QImage image(paint.size(), QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    report.Prepare(image);
    {
        QPainter painter(&image);
        // The last page is the last column's diagram page.
        report.PaintPage(painter, report.PageCount() - 1);
    }
    int upper = 0, lower = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == kCapacityCurveColour)
                (y < image.height() / 2 ? upper : lower)++;
    EXPECT_GT(upper, 200);
    EXPECT_GT(lower, 20);
}

namespace {
// Designs every column of the project with default settings, first scaling the first stored row's
// Nd by ndFactor. A factor of 1 leaves the data as stored.
void DesignEveryColumn(const QString& folder, double ndFactor) {
    MessageFixture messages;
    messages.state.projectFolder = folder;
    Project project(messages.state);
    ASSERT_TRUE(project.OpenTables().ok);
    Table& k = project.Table5();
    if (ndFactor != 1) {
        k.First();
        ASSERT_TRUE(k.Edit().ok);
        k.SetValue("Nd",
                   static_cast<double>(k.FieldByName(QStringLiteral("Nd")).AsReal() * ndFactor));
        ASSERT_TRUE(k.Post().ok);
    }
    ColumnDesigner designer(project, messages.messages);
    RunDesignOfAllColumns(designer, RunSettings{});
    project.CloseTables();
}
}  // namespace

// A window reads the report on every activation: the diagrams are computed again only after the
// project was written, and then show what was written.
TEST(ReportDiagrams, TheCacheComputesAgainOnlyAfterTheProjectChanged) {
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("ornek.dvk"));
    ASSERT_TRUE(WriteExampleProject(folder, {}).ok);
    DesignEveryColumn(folder, 1);
    ReportDiagramCache cache;
    ReportContent first;
    cache.Read(folder, false, first);
    ReportContent again;
    cache.Read(folder, false, again);
    // Reading the same folder in the same mode again reuses the first computation.
    EXPECT_EQ(cache.Computations(), 1);
    ASSERT_FALSE(first.diagrams.empty());
    ASSERT_EQ(again.diagrams.size(), first.diagrams.size());
    EXPECT_EQ(again.diagrams.front().column.name, first.diagrams.front().column.name);

    ReportContent multi;
    // Another triple mode counts as a new computation.
    cache.Read(folder, true, multi);
    EXPECT_EQ(cache.Computations(), 2);

    // A column designed again for another axial force: its governing point moves.
    DesignEveryColumn(folder, 1.25);
    ReportContent changed;
    cache.Read(folder, false, changed);
    EXPECT_EQ(cache.Computations(), 3);
    ASSERT_EQ(changed.diagrams.size(), first.diagrams.size());
    // Returns the axial force of the first column's governing point, or -1 if it has none.
    const auto governingN = [](const ReportContent& content) {
        for (const DesignPoint& point : content.diagrams.front().column.input.points)
            if (point.governing) return point.triple.n;
        return -1.0L;
    };
    EXPECT_NE(governingN(changed), governingN(first));
}

// The columns are shared between two threads: each column's diagrams are those it gets alone,
// to the last digit; progress counts the columns and stops the reading when it answers false.
TEST(ReportDiagrams, EveryColumnGetsItsOwnDiagramsAndProgressCanStop) {
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("ornek.dvk"));
    ASSERT_TRUE(WriteExampleProject(folder, {}).ok);
    DesignEveryColumn(folder, 1);
    std::vector<int> told;
    int totalTold = -1;
    ReportContent content;
    // The callback gets the number of columns done and the total; returning true lets the reading
    // continue.
    ASSERT_TRUE(ReadReportDiagrams(folder, false, content, [&](int done, int total) {
        told.push_back(done);
        totalTold = total;
        return true;
    }));
    // The reference diagrams, each column computed alone.
    const std::vector<ColumnDiagram> alone = ReadColumnDiagrams(folder, false);
    ASSERT_EQ(content.diagrams.size(), alone.size());
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), static_cast<int>(alone.size()));
    EXPECT_EQ(totalTold, static_cast<int>(alone.size()));
    for (std::size_t i = 0; i < alone.size(); ++i) {
        SCOPED_TRACE(alone[i].name.toStdString());
        const ReportDiagram& page = content.diagrams[i];
        ASSERT_EQ(page.column.name, alone[i].name);
        ASSERT_TRUE(page.result.has_value());
        // The CSV of each column's diagram must match the reference exactly, so splitting the work
        // across threads changes no digit.
        EXPECT_EQ(DiagramCsv(page.column, *page.result),
                  DiagramCsv(alone[i], ComputeColumnDiagram(alone[i])));
    }

    int calls = 0;
    ReportContent stopped;
    // The callback answers false on its second call. The reading then returns false and keeps no
    // diagrams.
    EXPECT_FALSE(ReadReportDiagrams(folder, false, stopped, [&](int, int) { return ++calls < 2; }));
    EXPECT_TRUE(stopped.diagrams.empty());
    // No further call is made after the false answer.
    EXPECT_EQ(calls, 2);
}
