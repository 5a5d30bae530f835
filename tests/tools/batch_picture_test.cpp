// dorvek-batch --picture: the drawing of every column as a PNG file in the given folder, in the
// exact colours of the drawing, under names that stay inside the folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include "drawing/section_drawing.h"
#include "store/project.h"
#include "store/template_project.h"
#include "support/scripted_messages.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

int argc = 1;
char name[] = "test_tools";
char* argv[] = {name, nullptr};

const QSet<QRgb> kDrawingColours{kBackgroundColour,  kSectionColour, kOutlineColour,
                                 kCompressionColour, kBarColour,     kYieldedBarColour,
                                 kFaultyBarColour,   kForceColour};

class BatchPictureTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    }
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        project = temp.filePath("ornek.dvk");
        ASSERT_TRUE(WriteExampleProject(project, {}).ok);
        pictures = temp.filePath("cizimler");
    }

    int Run(const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral(DORVEK_BATCH_COMMAND), arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // The colours of a picture and how many pixels each has.
    static QHash<QRgb, int> Colours(const QString& file) {
        const QImage image(file);
        EXPECT_FALSE(image.isNull()) << file.toStdString();
        QHash<QRgb, int> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) ++colours[image.pixel(x, y) | 0xff000000u];
        return colours;
    }

    QStringList PictureFiles() const {
        return QDir(pictures).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                        QDir::Name);
    }

    QTemporaryDir temp;
    QString project;
    QString pictures;
};

TEST_F(BatchPictureTest, DesignRunDrawsTheZoneAndYieldedBarsInTheTableColours) {
    ASSERT_EQ(Run({"--picture", pictures, project}), 0);
    const QStringList files = PictureFiles();
    ASSERT_EQ(files.size(), 12) << files.join(' ').toStdString();
    EXPECT_TRUE(files.contains("K110.png"));
    bool anyYielded = false;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QHash<QRgb, int> colours = Colours(QDir(pictures).filePath(file));
        for (auto it = colours.begin(); it != colours.end(); ++it)
            EXPECT_TRUE(kDrawingColours.contains(it.key())) << std::hex << it.key();
        // Some example sections are compressed as a whole: green, with no grey left.
        EXPECT_GT(colours.value(kCompressionColour), 0);
        EXPECT_EQ(colours.value(kFaultyBarColour), 0);
        anyYielded = anyYielded || colours.value(kYieldedBarColour) > 0;
    }
    EXPECT_TRUE(anyYielded);
    // 0.40 × 0.60 m at the start zoom: the larger side 200 pixels long, plus the margins.
    EXPECT_EQ(QImage(QDir(pictures).filePath("K110.png")).size(), QSize(133 + 150, 200 + 100));
}

TEST_F(BatchPictureTest, PreparationDrawsNoZoneAndChangesNoColumnResult) {
    ASSERT_EQ(Run({"--prepare", "--picture", pictures, project}), 0);
    const QStringList files = PictureFiles();
    ASSERT_EQ(files.size(), 12);
    for (const QString& file : files) {
        const QHash<QRgb, int> colours = Colours(QDir(pictures).filePath(file));
        EXPECT_EQ(colours.value(kCompressionColour), 0) << file.toStdString();
        EXPECT_EQ(colours.value(kYieldedBarColour), 0) << file.toStdString();
        EXPECT_GT(colours.value(kBarColour), 0) << file.toStdString();
    }
}

// Names with "/", "\" or leading dots cannot leave the folder nor hide their file, and no two
// columns share a file.
TEST_F(BatchPictureTest, FileNamesStayInsideTheFolder) {
    MessageFixture messages;
    messages.state.projectFolder = project;
    {
        Project opened(messages.state);
        ASSERT_TRUE(opened.OpenTables().ok);
        Table& k = opened.Table5();
        const struct {
            const char* from;
            const char* to;
        } renames[] = {{"K101", "../kaçak"},
                       {"K110", "a/b"},
                       {"K202", "a_b"},
                       {"K302", ".."},
                       {"K304", "x\\y"}};
        for (const auto& r : renames) {
            ASSERT_TRUE(k.Locate("Adi", r.from)) << r.from;
            ASSERT_TRUE(k.Edit().ok);
            ASSERT_TRUE(k.SetValue("Adi", QString::fromUtf8(r.to)));
            ASSERT_TRUE(k.Post().ok) << r.to;
        }
        opened.CloseTables();
    }
    ASSERT_EQ(Run({"--prepare", "--picture", pictures, project}), 0);
    const QStringList files = PictureFiles();
    EXPECT_EQ(files.size(), 12) << files.join(' ').toStdString();
    for (const char* expected : {"_.._kaçak.png", "a_b.png", "a_b-2.png", "_...png", "x_y.png"})
        EXPECT_TRUE(files.contains(QString::fromUtf8(expected))) << expected;
    // Nothing was written beside the folder.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
}

TEST_F(BatchPictureTest, FolderThatCannotBeMadeIsRefusedBeforeTheRun) {
    QFile file(temp.filePath("dosya"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(Run({"--picture", temp.filePath("dosya/alt"), project}), 2);
    EXPECT_EQ(Run({"--picture", "", project}), 2);
}

}  // namespace
