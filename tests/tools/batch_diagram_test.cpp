// dorvek-batch --diagram and --diagram-csv: the interaction diagram, the strain state and the
// curves of every designed column, in folders outside the project.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "combinations/combination_lists.h"
#include "common/number_format.h"
#include "design/row_access.h"
#include "drawing/interaction_diagram.h"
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

class BatchDiagramTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    }
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        project = temp.filePath("ornek.dvk");
        ASSERT_TRUE(WriteExampleProject(project, {}).ok);
        // The standard combinations of the load cases present, for the many-triple mode.
        MessageFixture messages;
        messages.state.projectFolder = project;
        Project opened(messages.state);
        ASSERT_TRUE(opened.OpenTables().ok);
        Table& main = opened.Table1();
        CombinationSettings settings;
        for (int p = 0; p < kLoadCaseCount; ++p)
            settings.presence[p] = RowText(main, "Fk" + QString::number(p + 1));
        settings = GenerateStandardCombinations(settings, std::nullopt);
        ASSERT_TRUE(main.Edit().ok);
        main.SetValue("YukBirlesimleri", settings.standardCombinations);
        ASSERT_TRUE(main.Post().ok);
        opened.CloseTables();
        pictures = temp.filePath("diyagramlar");
        curves = temp.filePath("egriler");
    }

    int Run(const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral(DORVEK_BATCH_COMMAND), arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        err = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    static QStringList Files(const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

    static int Count(const QImage& image, QRgb colour) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour;
        return count;
    }

    QTemporaryDir temp;
    QString project, pictures, curves, err;
};

// Every example column is designed, so every one has both pictures and its curves, and the
// chosen bars carry every triple designed (each combination as raised to the minimum moments):
// ratio ≥ 1.
TEST_F(BatchDiagramTest, EveryDesignedColumnHasItsPicturesAndCurves) {
    for (const char* mode : {"tek", "cok"}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(Run({"--mode", mode, "--diagram", pictures, "--diagram-csv", curves, project}), 0)
            << err.toStdString();
        const QStringList pngs = Files(pictures);
        const QStringList csvs = Files(curves);
        ASSERT_EQ(pngs.size(), 24) << pngs.join(' ').toStdString();
        ASSERT_EQ(csvs.size(), 12) << csvs.join(' ').toStdString();
        EXPECT_TRUE(pngs.contains("K110-etkilesim.png"));
        EXPECT_TRUE(pngs.contains("K110-gerinim.png"));
        const QImage diagram(QDir(pictures).filePath("K110-etkilesim.png"));
        EXPECT_EQ(diagram.size(), kInteractionPictureSize);
        EXPECT_GT(Count(diagram, kCapacityCurveColour), 1000);
        EXPECT_GT(Count(diagram, kGoverningPointColour), 100);
        EXPECT_FALSE(QImage(QDir(pictures).filePath("K110-gerinim.png")).isNull());

        for (const QString& file : csvs) {
            SCOPED_TRACE(file.toStdString());
            QFile csv(QDir(curves).filePath(file));
            ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
            const QStringList lines =
                QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
            ASSERT_GT(lines.size(), 80);
            EXPECT_TRUE(lines[0].startsWith(u"Eğri,Ad,N("_qs)) << lines[0].toStdString();
            int governing = 0, combinations = 0;
            for (const QString& line : lines) {
                const QStringList cells = line.split(',');
                if (cells[0] == u"Nokta"_qs) ++combinations;
                if (cells[0] == u"Tasarım noktası"_qs) ++governing;
                if (cells[0] != u"Nokta"_qs && cells[0] != u"Tasarım noktası"_qs) continue;
                const auto ratio = ParseNumber(cells.value(5));
                ASSERT_TRUE(ratio) << line.toStdString();
                EXPECT_GE(*ratio, 1) << line.toStdString();
            }
            EXPECT_EQ(governing, 1);
            EXPECT_EQ(combinations > 0, QString(mode) == "cok");
        }
        QDir(pictures).removeRecursively();
        QDir(curves).removeRecursively();
    }
}

// File names cannot leave their folder; folders inside the project and runs without a design
// are refused before anything is written.
TEST_F(BatchDiagramTest, NamesStayInsideAndWrongFoldersAreRefused) {
    MessageFixture messages;
    messages.state.projectFolder = project;
    {
        Project opened(messages.state);
        ASSERT_TRUE(opened.OpenTables().ok);
        Table& k = opened.Table5();
        ASSERT_TRUE(k.Locate("Adi", "K110"));
        ASSERT_TRUE(k.Edit().ok);
        ASSERT_TRUE(k.SetValue("Adi", "../a/b"));
        ASSERT_TRUE(k.Post().ok);
        opened.CloseTables();
    }
    ASSERT_EQ(Run({"--diagram", pictures, "--diagram-csv", pictures, project}), 0);
    const QStringList files = Files(pictures);
    EXPECT_EQ(files.size(), 36);
    for (const char* expected :
         {"_.._a_b-etkilesim.png", "_.._a_b-gerinim.png", "_.._a_b-etkilesim.csv"})
        EXPECT_TRUE(files.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);

    QFile file(temp.filePath("dosya"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QStringList before = QDir(project).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QStringList refused[] = {
        {"--diagram", project + "/cizim", project},
        {"--diagram-csv", project, project},
        {"--diagram", temp.filePath("x/../ornek.dvk/alt"), project},
        {"--diagram", temp.filePath("dosya/alt"), project},
        {"--diagram", "", project},
        {"--prepare", "--diagram", pictures, project},
        {"--units", "N,cm", "--diagram-csv", curves, project},
    };
    for (const QStringList& arguments : refused) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        EXPECT_EQ(Run(arguments), 2);
    }
    EXPECT_EQ(QDir(project).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// --pdf-diagrams adds a page of diagrams per column to the report, with or without a run.
TEST_F(BatchDiagramTest, ReportWithDiagramPages) {
    const QString plain = temp.filePath("rapor.pdf"), withDiagrams = temp.filePath("ek.pdf");
    ASSERT_EQ(Run({"--mode", "tek", "--pdf", plain, project}), 0) << err.toStdString();
    ASSERT_EQ(Run({"--pdf", withDiagrams, "--pdf-diagrams", project}), 0) << err.toStdString();
    const QStringList pages = PdfPageTexts(withDiagrams);
    ASSERT_EQ(pages.size(), PdfPageTexts(plain).size() + 12);
    EXPECT_TRUE(pages.last().contains(u"Kapasite oranı"_qs));
    EXPECT_EQ(Run({"--pdf-diagrams", project}), 2);
}

}  // namespace
