// dorvek-batch --steps: the solution steps of every designed column, one PDF each, agreeing with
// the results the run stores.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "common/number_format.h"
#include "design/row_access.h"
#include "store/project.h"
#include "store/template_project.h"
#include "support/pdf_text.h"
#include "support/scripted_messages.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

int argc = 1;
char name[] = "test_tools";
char* argv[] = {name, nullptr};

int RunBatch(const QStringList& arguments, QString* out = nullptr) {
    QProcess process;
    process.start(QStringLiteral(DORVEK_BATCH_COMMAND), arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    if (out) *out = QString::fromUtf8(process.readAllStandardOutput());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TEST(BatchSteps, EveryColumnGetsItsStepsWithTheStoredResults) {
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString project = temp.filePath("ornek.dvk");
    ASSERT_TRUE(WriteExampleProject(project, {}).ok);
    const QString steps = temp.filePath("adimlar");
    ASSERT_EQ(RunBatch({"--steps", steps, project}), 0);

    MessageFixture messages;
    messages.state.projectFolder = project;
    Project opened(messages.state);
    ASSERT_TRUE(opened.OpenTables().ok);
    Table& k = opened.Table5();
    int columns = 0;
    for (k.First(); !k.Eof(); k.Next(), ++columns) {
        const QString column = RowText(k, "Adi");
        const QString text =
            PdfPageTexts(QDir(steps).filePath(column + "-adimlar.pdf")).join(' ').simplified();
        ASSERT_FALSE(text.isEmpty()) << column.toStdString();
        EXPECT_TRUE(text.contains(u"Çözüm adımları: "_qs + column)) << column.toStdString();
        EXPECT_TRUE(text.contains(u"Seçilen donatı: "_qs + RowText(k, "Secilendonati")))
            << column.toStdString();
        EXPECT_TRUE(text.contains(u"satıra yuvarlanmış "_qs + FormatGeneral(RowReal(k, "Ast")) +
                                  u" mm²"_qs))
            << column.toStdString();
        EXPECT_TRUE(text.contains(u"Denge denetimi"_qs)) << column.toStdString();
    }
    opened.CloseTables();
    EXPECT_EQ(QDir(steps).entryList(QDir::Files).size(), columns);

    // Inside the project the folder is refused; the help names the option.
    EXPECT_EQ(RunBatch({"--steps", QDir(project).filePath("adim"), project}), 2);
    QString help;
    ASSERT_EQ(RunBatch({"--help"}, &help), 0);
    EXPECT_TRUE(help.contains(u"--steps KLASÖR"_qs));
}

}  // namespace
