// dorvek-batch --steps: the solution steps of every designed column, one PDF each, agreeing with
// the results the run stores.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "common/number_format.h"
#include "design/row_access.h"
#include "store/connection.h"
#include "store/project.h"
#include "store/schemas.h"
#include "store/table.h"
#include "store/template_project.h"
#include "support/pdf_text.h"
#include "support/scripted_messages.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

// QCoreApplication keeps references to argc and argv, so both live at namespace scope for the
// whole process instead of inside a test.
int argc = 1;
char name[] = "test_tools";
char* argv[] = {name, nullptr};

// Starts the built batch command and waits up to 120 s for it; stdout is read only when out is
// given. A process that did not exit normally yields -1, so it can never pass for exit code 0 or
// 2.
int RunBatch(const QStringList& arguments, QString* out = nullptr) {
    QProcess process;
    process.start(QStringLiteral(DORVEK_BATCH_COMMAND), arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    if (out) *out = QString::fromUtf8(process.readAllStandardOutput());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TEST(BatchSteps, EveryColumnGetsItsStepsWithTheStoredResults) {
    // Created only if none exists and never deleted, so the second test reuses the same instance.
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString project = temp.filePath("ornek.dvk");
    ASSERT_TRUE(WriteExampleProject(project, {}).ok);
    const QString steps = temp.filePath("adimlar");
    // The run must succeed before any PDF is read; the run itself creates the steps folder.
    ASSERT_EQ(RunBatch({"--steps", steps, project}), 0);

    MessageFixture messages;
    messages.state.projectFolder = project;
    // Opening the project after the run reads back the results the run stored, which each PDF must
    // repeat.
    Project opened(messages.state);
    ASSERT_TRUE(opened.OpenTables().ok);
    Table& k = opened.Table5();
    int columns = 0;
    // columns counts the rows, so after the loop it is the number of stored columns, and the steps
    // folder must hold exactly that many files.
    for (k.First(); !k.Eof(); k.Next(), ++columns) {
        const QString column = RowText(k, "Adi");
        const QString text =
            PdfPageTexts(QDir(steps).filePath(column + "-adimlar.pdf")).join(' ').simplified();
        ASSERT_FALSE(text.isEmpty()) << column.toStdString();
        EXPECT_TRUE(text.contains(u"Çözüm adımları: "_qs + column)) << column.toStdString();
        EXPECT_TRUE(text.contains(u"Seçilen donatı: "_qs + RowText(k, "Secilendonati")))
            << column.toStdString();
        // The stored Ast goes through FormatGeneral, so the PDF must show exactly that text
        // followed by the unit.
        EXPECT_TRUE(text.contains(u"satıra yuvarlanmış "_qs + FormatGeneral(RowReal(k, "Ast")) +
                                  u" mm²"_qs))
            << column.toStdString();
        EXPECT_TRUE(text.contains(u"Denge denetimi"_qs)) << column.toStdString();
    }
    // Closed before the block below opens the Kolonlar file through a Table of its own.
    opened.CloseTables();
    EXPECT_EQ(QDir(steps).entryList(QDir::Files).size(), columns);

    // A column that fails gets its explanation, never the steps another column left behind.
    {
        Table settings(QStringLiteral("Kolonlar"));
        ASSERT_TRUE(
            settings.Open(JetConnectionString(project, kKolonlarFile), kKolonlarTable, QString()));
        ASSERT_TRUE(settings.Locate("Adi", QStringLiteral("K110")));
        ASSERT_TRUE(settings.Edit().ok);
        // Nd of K110 set to 1e9, so that this column's design fails on the next run.
        settings.SetValue("Nd", 1e9);
        ASSERT_TRUE(settings.Post().ok);
    }
    const QString failing = temp.filePath("hatali");
    // The exit code is left unchecked; only the PDF counts, and it goes to a fresh folder so that
    // no file from the first run can be read in its place.
    RunBatch({"--steps", failing, project});
    const QString text =
        PdfPageTexts(QDir(failing).filePath("K110-adimlar.pdf")).join(' ').simplified();
    EXPECT_TRUE(text.contains(u"Çözüm adımları: K110"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"HATA"_qs)) << text.toStdString();
    // The "Denge denetimi" text that every PDF of the first run had must be absent from the
    // failing column's PDF.
    EXPECT_FALSE(text.contains(u"Denge denetimi"_qs)) << text.toStdString();

    // Inside the project the folder is refused; the help names the option.
    EXPECT_EQ(RunBatch({"--steps", QDir(project).filePath("adim"), project}), 2);
    QString help;
    ASSERT_EQ(RunBatch({"--help"}, &help), 0);
    EXPECT_TRUE(help.contains(u"--steps KLASÖR"_qs));
}

// --pdf-steps adds each column's steps to the report after the table, from a design on a copy:
// the project's files stay as they were.
TEST(BatchSteps, PdfStepsAddsTheStepsPagesToTheReport) {
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString project = temp.filePath("ornek.dvk");
    ASSERT_TRUE(WriteExampleProject(project, {}).ok);
    const QString plain = temp.filePath("rapor.pdf"), withSteps = temp.filePath("adimli.pdf");
    // The report without steps gives the page count of the table alone, against which the report
    // with steps is measured.
    ASSERT_EQ(RunBatch({"--pdf", plain, project}), 0);
    // The Kolonlar bytes are taken after the plain run, so the comparison below covers only the
    // --pdf-steps run.
    const QByteArray columns = [&] {
        QFile file(QDir(project).filePath(kKolonlarFile));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_EQ(RunBatch({"--pdf", withSteps, "--pdf-steps", project}), 0);
    const QStringList table = PdfPageTexts(plain), pages = PdfPageTexts(withSteps);
    ASSERT_FALSE(table.isEmpty());
    EXPECT_GT(pages.size(), table.size());
    // Only the pages beyond the table's own count are searched, so the steps must come after the
    // table.
    EXPECT_TRUE(pages.mid(table.size()).join(' ').contains(u"Çözüm adımları: "_qs));
    QFile after(QDir(project).filePath(kKolonlarFile));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), columns);

    // --pdf-steps without --pdf is refused with exit code 2.
    EXPECT_EQ(RunBatch({"--pdf-steps", project}), 2);
}

}  // namespace
