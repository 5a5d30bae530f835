// The report's optional pages of solution steps: each column designed again on a copy of the
// project, its steps after the table, the project itself untouched.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

#include "common/number_format.h"
#include "design/column_runs.h"
#include "design/row_access.h"
#include "report/column_report.h"
#include "report/report_pdf.h"
#include "store/project.h"
#include "store/template_project.h"
#include "support/pdf_text.h"
#include "support/scripted_messages.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

// Designs every column of the project with `settings`, the first column's Nd scaled.
void DesignEveryColumn(const QString& folder, double firstNdFactor = 1,
                       const RunSettings& settings = {}) {
    // Same helper as in the diagram tests, plus the run settings, which are passed on to the
    // design of all columns.
    MessageFixture messages;
    messages.state.projectFolder = folder;
    Project project(messages.state);
    ASSERT_TRUE(project.OpenTables().ok);
    Table& k = project.Table5();
    if (firstNdFactor != 1) {
        k.First();
        ASSERT_TRUE(k.Edit().ok);
        k.SetValue("Nd", static_cast<double>(k.FieldByName(QStringLiteral("Nd")).AsReal() *
                                             firstNdFactor));
        ASSERT_TRUE(k.Post().ok);
    }
    ColumnDesigner designer(project, messages.messages);
    RunDesignOfAllColumns(designer, settings);
    project.CloseTables();
}

// Every file of the folder with its bytes.
std::map<QString, QByteArray> FolderBytes(const QString& folder) {
    // QDir::Files lists plain files only, Hidden adds hidden ones, and subfolders are not read.
    // The sorted map lets two snapshots be compared by name and bytes.
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(QDir(folder).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        files[name] = file.readAll();
    }
    return files;
}

// The stored Ast and explanation of every column by name.
std::map<QString, std::pair<long double, QString>> StoredResults(const QString& folder) {
    // A name that occurs twice keeps the values of its last row.
    MessageFixture messages;
    messages.state.projectFolder = folder;
    Project project(messages.state);
    EXPECT_TRUE(project.OpenTables().ok);
    std::map<QString, std::pair<long double, QString>> stored;
    Table& k = project.Table5();
    for (k.First(); !k.Eof(); k.Next())
        stored[RowText(k, "Adi")] = {RowReal(k, "Ast"), RowText(k, "Aciklama")};
    project.CloseTables();
    return stored;
}

}  // namespace

TEST(ReportSteps, EachColumnsStepsFollowTheTableAndTheProjectIsNotWritten) {
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("test.dvk"));
    ASSERT_TRUE(WriteExampleProject(folder, {}).ok);
    DesignEveryColumn(folder);
    const auto stored = StoredResults(folder);
    // The byte snapshot of every project file, compared after the steps have been read.
    const std::map<QString, QByteArray> before = FolderBytes(folder);

    ReportContent content;
    content.title = ReportTitle(folder, false);
    ReadReportContent(folder, content);
    const ReportPdfResult table = WriteReportPdf(content, temp.filePath(QStringLiteral("t.pdf")));
    ASSERT_TRUE(table.written);

    int told = 0;
    // Only the last progress count is kept; it must equal the number of columns.
    ASSERT_TRUE(ReadReportSteps(folder, RunSettings{}, content, [&](int done, int) {
        told = done;
        return true;
    }));
    EXPECT_EQ(told, static_cast<int>(content.rows.size()));
    // Identical names and bytes show that reading the steps wrote nothing into the project folder.
    EXPECT_EQ(FolderBytes(folder), before);
    ASSERT_EQ(content.steps.size(), content.rows.size());

    const QString file = temp.filePath(QStringLiteral("adimli.pdf"));
    const ReportPdfResult result = WriteReportPdf(content, file);
    ASSERT_TRUE(result.written) << result.error.toStdString();
    // At least one column's steps need more than one page, since every column gets at least one.
    ASSERT_GT(result.pages, table.pages + static_cast<int>(content.rows.size()));
    const QStringList pages = PdfPageTexts(file);
    ASSERT_EQ(pages.size(), result.pages);
    // The pages after the table: each column's from where the one before ended.
    const auto starts = [&](int at, const QString& name) {
        // The name must be followed by whitespace or the end of the text, so the title of "S1"
        // does not match a page of "S10".
        return at < pages.size() &&
               pages[at].contains(QRegularExpression(
                   u"Çözüm adımları: "_qs + QRegularExpression::escape(name) + u"(\\s|$)"_qs));
    };
    // Each column's text is its first page joined with every following page up to the next
    // column's title. For the last column, the text runs to the end of the document.
    int page = table.pages;
    for (std::size_t i = 0; i < content.steps.size(); ++i) {
        const ReportSteps& steps = content.steps[i];
        SCOPED_TRACE(steps.name.toStdString());
        EXPECT_EQ(steps.name, content.rows[i].first());
        ASSERT_TRUE(steps.steps) << steps.problem.toStdString();
        const long double ast = stored.at(steps.name).first;
        // The Ast in the steps must equal the stored Ast exactly.
        EXPECT_EQ(steps.steps->rowAst, ast);
        ASSERT_TRUE(starts(page, steps.name));
        QString text = pages[page++];
        const QString next = i + 1 < content.steps.size() ? content.steps[i + 1].name : QString();
        for (; page < pages.size() && !starts(page, next); ++page) text += pages[page];
        // simplified() joins line breaks into single spaces, so the phrase is found even when it
        // wraps. FormatGeneral writes the number as the report does.
        EXPECT_TRUE(text.simplified().contains(u"satıra yuvarlanmış "_qs + FormatGeneral(ast) +
                                               u" mm²"_qs));
        EXPECT_TRUE(text.contains(u"Denge denetimi"_qs));
    }
    // Every page after the table belongs to some column's steps.
    EXPECT_EQ(page, pages.size());
}

// A column the design refuses gets a page of its explanation and none of another column's
// numbers; the others keep their steps.
TEST(ReportSteps, AFailingColumnGetsItsExplanation) {
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("test.dvk"));
    ASSERT_TRUE(WriteExampleProject(folder, {}).ok);
    // Scaling the first column's Nd by 1000 makes its design fail with an error explanation while
    // the other columns still succeed.
    DesignEveryColumn(folder, 1000);
    const auto stored = StoredResults(folder);

    ReportContent content;
    content.title = ReportTitle(folder, false);
    ReadReportContent(folder, content);
    const ReportPdfResult table = WriteReportPdf(content, temp.filePath(QStringLiteral("t.pdf")));
    ASSERT_TRUE(ReadReportSteps(folder, RunSettings{}, content));
    ASSERT_GE(content.steps.size(), 2u);
    const ReportSteps& failed = content.steps.front();
    EXPECT_FALSE(failed.steps);
    // The failed column's problem is the explanation stored for it, not a new text.
    EXPECT_EQ(failed.problem, stored.at(failed.name).second);
    EXPECT_TRUE(failed.problem.contains(u"HATA"_qs)) << failed.problem.toStdString();
    EXPECT_TRUE(content.steps[1].steps);

    const QString file = temp.filePath(QStringLiteral("adimli.pdf"));
    ASSERT_TRUE(WriteReportPdf(content, file).written);
    const QStringList pages = PdfPageTexts(file);
    ASSERT_GT(pages.size(), table.pages + 1);
    // The failed column is first, so its page comes right after the table.
    const QString page = pages[table.pages].simplified();
    EXPECT_TRUE(page.contains(u"Çözüm adımları: "_qs + failed.name));
    EXPECT_TRUE(page.contains(u"Çözüm yok"_qs));
    // Only the first 30 characters, simplified, are compared, because the explanation may wrap on
    // the page.
    EXPECT_TRUE(page.contains(failed.problem.left(30).simplified())) << page.toStdString();
    EXPECT_FALSE(page.contains(u"Denge denetimi"_qs));
    // The next column's steps start on a page of their own.
    EXPECT_FALSE(page.contains(u"Çözüm adımları: "_qs + content.steps[1].name));
}

// The steps design the columns with the settings of the run that made the results: with only
// Ø28 ticked, each column's steps choose the Ø28 bars the table shows.
TEST(ReportSteps, TheRunsDiametersChooseTheBars) {
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("test.dvk"));
    ASSERT_TRUE(WriteExampleProject(folder, {}).ok);
    RunSettings settings;
    // Only Ø28 is allowed for the design that stores the results; the same settings are then given
    // to the steps.
    settings.diameters = std::vector<int>{28};
    DesignEveryColumn(folder, 1, settings);
    ReportContent content;
    ReadReportContent(folder, content);
    ASSERT_TRUE(ReadReportSteps(folder, settings, content));
    ASSERT_EQ(content.steps.size(), content.rows.size());
    const qsizetype chosen = 9;  // "Seçilen donatı"
    ASSERT_EQ(ReportColumns()[chosen].field, u"Secilendonati"_qs);
    for (std::size_t i = 0; i < content.steps.size(); ++i) {
        SCOPED_TRACE(content.steps[i].name.toStdString());
        ASSERT_TRUE(content.steps[i].steps) << content.steps[i].problem.toStdString();
        // The bars chosen in the steps must be exactly the text of the table's chosen-bars cell.
        EXPECT_EQ(content.steps[i].steps->chosen, content.rows[i][chosen]);
        EXPECT_TRUE(content.rows[i][chosen].contains(u"Ø28"_qs))
            << content.rows[i].last().toStdString();
    }
}
