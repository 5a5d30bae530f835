// Golden-file tests of dorvek-batch: the built command runs on fixture projects written into a
// temporary folder, and its exit code, stderr and stdout are compared with the expected files
// in tests/tools/golden. DORVEK_UPDATE_GOLDEN=1 writes the files from the actual output
// instead; review every changed file before committing it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <initializer_list>
#include <utility>

#include "combinations/combination_lists.h"
#include "design/row_access.h"
#include "store/connection.h"
#include "store/project.h"
#include "store/sql_connection.h"
#include "store/template_project.h"
#include "support/full_disk.h"
#include "support/pdf_text.h"
#include "support/scripted_messages.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

using FieldValues = std::initializer_list<std::pair<const char*, QVariant>>;

// QCoreApplication keeps references to argc and argv, so they stay at namespace scope for the
// whole test process.
int argc = 1;
char name[] = "test_tools";
char* argv[] = {name, nullptr};

// The three results of one run; exitCode stays -1 when the process did not end normally, so a
// crash never matches an expected code from 0 to 3.
struct BatchOutput {
    int exitCode = -1;
    QString out;
    QString err;
};

// Both paths come from macros defined at build time; kGoldenDir is where ExpectGolden reads and
// writes the expected files.
const QString kBatch = QStringLiteral(DORVEK_BATCH_COMMAND);
const QString kGoldenDir = QStringLiteral(DORVEK_GOLDEN_DIR);

// Returns an empty string when the file cannot be opened, so a CSV that was never written compares
// as empty text against its golden file.
QString ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

class BatchTest : public ::testing::Test {
  protected:
    // Runs once before the suite's first test; the application is created only if another suite
    // has not made one already.
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    }

    // temp is a member, so each test gets a fresh temporary folder that is removed with the
    // fixture.
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }

    // Reads stdout and stderr only after the process has finished, each decoded as UTF-8; a
    // process that did not exit normally leaves exitCode at -1.
    BatchOutput Run(const QStringList& arguments) {
        QProcess process;
        process.start(kBatch, arguments);
        EXPECT_TRUE(process.waitForFinished(120000)) << "dorvek-batch did not finish";
        BatchOutput output;
        output.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        output.out = QString::fromUtf8(process.readAllStandardOutput());
        output.err = QString::fromUtf8(process.readAllStandardError());
        return output;
    }

    // The default project as the build ships it (written afresh, so that a user's changes to
    // the built program folder do not reach the tests), with the standard combinations of its
    // load cases.
    QString CopyDefaultProject(const QString& folderName) {
        const QString folder = temp.filePath(folderName);
        EXPECT_TRUE(WriteExampleProject(folder, {}).ok);
        WithProject(folder, [](Project& project) {
            Table& main = project.Table1();
            CombinationSettings settings;
            // For each load case p the presence text is read from the main-table field "Fk" + (p +
            // 1), so p = 0 reads Fk1; the generated standard combinations then go into
            // YukBirlesimleri, which the --mode cok runs design for.
            for (int p = 0; p < kLoadCaseCount; ++p)
                settings.presence[p] = RowText(main, "Fk" + QString::number(p + 1));
            settings = GenerateStandardCombinations(settings, std::nullopt);
            SetMainText(project, "YukBirlesimleri", settings.standardCombinations);
        });
        return folder;
    }

    // The template project in the given working units, without columns.
    QString WriteProject(const QString& folderName, const QString& force, const QString& length) {
        // Written from the template, then the two unit fields of the main table are overwritten
        // before any column is added.
        const QString folder = temp.filePath(folderName);
        EXPECT_TRUE(WriteTemplateProject(folder, {}).ok);
        WithProject(folder, [&](Project& project) {
            SetMainText(project, "KuvvetbirimiKOL", force);
            SetMainText(project, "UzunlukbirimiKOL", length);
        });
        return folder;
    }

    // Points the shared message state at the folder, opens the tables, runs action on the project
    // and closes the tables again, so the batch process started afterwards finds the files as the
    // action left them. A failed ASSERT here returns from this helper only, not from the calling
    // test.
    template <typename Action>
    void WithProject(const QString& folder, Action action) {
        messages.state.projectFolder = folder;
        Project project(messages.state);
        ASSERT_TRUE(project.OpenTables().ok) << folder.toStdString();
        action(project);
        project.CloseTables();
    }

    // Edits the main table's current row; each of Edit, SetValue and Post must succeed, and the
    // field name is printed on failure.
    static void SetMainText(Project& project, const char* field, const QString& value) {
        Table& main = project.Table1();
        ASSERT_TRUE(main.Edit().ok);
        ASSERT_TRUE(main.SetValue(field, value)) << field;
        ASSERT_TRUE(main.Post().ok) << field;
    }

    // Runs SQL on the Kolonlar file of a project as another program would, without the
    // table's own checks.
    static void ExecOnColumns(const QString& folder, const QStringList& statements) {
        SqlConnection other(FindFileNoCase(folder, kKolonlarFile), true);
        QSqlQuery query(other.Database());
        ASSERT_TRUE(query.exec("PRAGMA ignore_check_constraints = ON"));
        for (const QString& sql : statements)
            ASSERT_TRUE(query.exec(sql))
                << sql.toStdString() << ": " << query.lastError().text().toStdString();
    }

    // The concrete, steel and point-count defaults are set first and the two lists after them, in
    // order, so a field named in both lists ends with its value from more, and any list entry
    // overrides a default.
    static void AddColumn(Project& project, FieldValues values, FieldValues more = {}) {
        Table& k = project.Table5();
        ASSERT_TRUE(k.Append().ok);
        k.SetValue("BetonSinifi", "C25/30");
        k.SetValue("Celikboyuna", "B420C");
        k.SetValue("NoktaSayisi", 4);
        // Each iteration copies only the initializer_list handle, not the pairs it refers to.
        for (FieldValues list : {values, more})
            for (const auto& [field, value] : list) ASSERT_TRUE(k.SetValue(field, value)) << field;
        // A failed Post prints the table's own error text.
        const TableResult posted = k.Post();
        ASSERT_TRUE(posted.ok) << posted.error.toStdString();
    }

    // The worked example in N and mm: 300 × 500, plan 101 with the four default corner bars.
    static void AddWorkedExample(Project& project, const char* columnName) {
        // In N and mm the section is B = 300 and D = 500 mm with 40 mm cover, and Nd = 1000000 N
        // is 1000 kN, Mxd = 150000000 N·mm is 150 kN·m.
        AddColumn(project, {{"Adi", columnName},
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
    }

    // The run as a text: command line, exit code, stderr and stdout, the temporary folder
    // written as <tmp>.
    QString Transcript(const QStringList& arguments, const BatchOutput& output) {
        // For the arguments {"--csv", T + "/sonuc.csv", T + "/ornek.dvk"} with temporary folder T,
        // the first line reads "$ dorvek-batch --csv <tmp>/sonuc.csv <tmp>/ornek.dvk", then the
        // exit code line, stderr and stdout, each under its own separator.
        QString text = QStringLiteral("$ dorvek-batch ") + arguments.join(' ') +
                       QStringLiteral("\nçıkış kodu: %1\n--- stderr\n").arg(output.exitCode) +
                       output.err + QStringLiteral("--- stdout\n") + output.out;
        // The replacement covers the output too, so paths the tool prints do not carry the random
        // temporary folder into the golden file.
        return text.replace(temp.path(), QStringLiteral("<tmp>"));
    }

    void ExpectGolden(const QString& fileName, const QString& actual) {
        const QString path = kGoldenDir + QLatin1Char('/') + fileName;
        // In update mode the actual text is written and the function returns without comparing, so
        // that run passes whatever the output is.
        if (qEnvironmentVariable("DORVEK_UPDATE_GOLDEN") == QLatin1String("1")) {
            QDir().mkpath(kGoldenDir);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(actual.toUtf8());
            return;
        }
        // Outside update mode a missing golden file is a failure, never an empty expectation.
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString() << " is missing";
        // Compared as std::string so that gtest prints both texts on a mismatch.
        EXPECT_EQ(ReadFile(path).toStdString(), actual.toStdString()) << path.toStdString();
    }

    // Runs the command and compares its transcript with the golden file; returns the output.
    BatchOutput RunGolden(const QString& fileName, const QStringList& arguments) {
        // The output is returned so that the caller can check the exit code or search the text
        // beyond the golden comparison.
        const BatchOutput output = Run(arguments);
        ExpectGolden(fileName, Transcript(arguments, output));
        return output;
    }

    // Members are destroyed in reverse order, so messages, whose projectFolder points into temp,
    // goes before the temporary folder is removed.
    QTemporaryDir temp;
    // Shared by every WithProject call of a test; each call overwrites its projectFolder.
    MessageFixture messages;
};

}  // namespace

TEST_F(BatchTest, DefaultProjectInBothModes) {
    const QString folder = CopyDefaultProject("test.dvk");
    // Without --mode the run designs in the single-triple mode; its transcript is one golden file
    // and the --mode cok run another.
    const BatchOutput single = RunGolden("varsayilan_tek.txt", {folder});
    EXPECT_EQ(single.exitCode, 0);
    const QString csv = temp.filePath("cok.csv");
    const BatchOutput multi =
        RunGolden("varsayilan_cok.txt", {"--mode", "cok", "--csv", csv, folder});
    EXPECT_EQ(multi.exitCode, 0);
    // The CSV of the cok run is compared too; if it was never written, ReadFile gives empty text
    // and the comparison fails against the stored file.
    ExpectGolden("varsayilan_cok.csv", ReadFile(csv));
}

TEST_F(BatchTest, WorkedExampleInNewtonAndMillimetre) {
    const QString folder = WriteProject("ornek.dvk", "N", "mm");
    WithProject(folder, [](Project& project) {
        AddWorkedExample(project, "K1");
        // More axial force than the section may carry.
        AddColumn(project, {{"Adi", "K2"},
                            {"Kesittipi", u"Dikdörtgen"_qs},
                            {"Donatiplani", 110},
                            {"B", 300},
                            {"D", 500},
                            {"Paspayix", 40},
                            {"Paspayiy", 40},
                            {"Maxara_b", 200},
                            {"Maxara_d", 200},
                            {"Nd", 3000000},
                            {"Mxd", 400000000},
                            {"Myd", 250000000}});
    });
    // K1 is designed and K2 fails, so the completed run exits with 3 and the CSV holds both
    // columns.
    const QString csv = temp.filePath("sonuc.csv");
    const BatchOutput output = RunGolden("ornek_nmm.txt", {"--csv", csv, folder});
    EXPECT_EQ(output.exitCode, 3);
    ExpectGolden("ornek_nmm.csv", ReadFile(csv));

    // Only 14 mm ticked: four bars never use it.
    const BatchOutput thin = RunGolden("ornek_nmm_cap14.txt", {"--diameters", "14", folder});
    EXPECT_EQ(thin.exitCode, 3);
    // Designed, though no diameter is big enough: its area and strain state are shown.
    const BatchOutput thinDetails = Run({"--diameters", "14", "--details", folder});
    EXPECT_TRUE(thinDetails.out.contains(u"K1 (Dikdörtgen, plan 101)\n  Malzeme: "_qs))
        << thinDetails.out.toStdString();
    EXPECT_TRUE(thinDetails.out.contains(u"  Ast=1735.196"_qs)) << thinDetails.out.toStdString();

    // What a student checks a hand calculation against.
    const BatchOutput details = RunGolden("ornek_nmm_ayrinti.txt", {"--details", folder});
    // The details run keeps exit code 3 because K2 still fails.
    EXPECT_EQ(details.exitCode, 3);

    // The project has no load combination: a many-triple run has nothing to design for.
    const BatchOutput multi = Run({"--mode", "cok", folder});
    // A run that cannot start is exit code 1, with the message at the start of stderr.
    EXPECT_EQ(multi.exitCode, 1);
    EXPECT_TRUE(multi.err.startsWith(u"HATA: Projede yük birleşimi yok"_qs))
        << multi.err.toStdString();
}

TEST_F(BatchTest, FailingCombinationFailsItsColumnOnly) {
    const QString folder = WriteProject("birlesim.dvk", "kN", "m");
    WithProject(folder, [](Project& project) {
        // Combinations are separated by CR LF. For K1's top end the third gives 4.0·700 + 4.0·300
        // = 4000 kN against 1.4·700 + 1.6·300 = 1460 kN from the first; for K2 it gives 4.0·300 +
        // 4.0·100 = 1600 kN.
        SetMainText(project, "YukBirlesimleri",
                    " 1)Fd=1.4G+1.6Q\r\n 2)Fd=1.0G+1.0Q\r\n 3)Fd=4.0G+4.0Q");
        const FieldValues section = {{"Kesittipi", u"Dikdörtgen"_qs},
                                     {"Donatiplani", 110},
                                     {"B", 0.4},
                                     {"D", 0.5},
                                     {"Paspayix", 0.04},
                                     {"Paspayiy", 0.04},
                                     {"Maxara_b", 0.15},
                                     {"Maxara_d", 0.15}};
        // The third combination asks more than the largest axial force of the section.
        AddColumn(project, section,
                  {{"Adi", "K1"},
                   {"Nk_G_ust", 700},
                   {"Nk_Q_ust", 300},
                   {"Mxk_G_ust", 40},
                   {"Myk_G_ust", 20},
                   {"Nk_G_alt", 720},
                   {"Nk_Q_alt", 300},
                   {"Mxk_G_alt", -30}});
        // K2 shares the section of K1 with smaller loads; the run completes with exit code 3, and
        // the golden transcript records which column failed.
        AddColumn(project, section,
                  {{"Adi", "K2"},
                   {"Nk_G_ust", 300},
                   {"Nk_Q_ust", 100},
                   {"Mxk_G_ust", 60},
                   {"Myk_Q_ust", 30},
                   {"Nk_G_alt", 320},
                   {"Nk_Q_alt", 100},
                   {"Mxk_G_alt", -50}});
    });
    const BatchOutput output = RunGolden("birlesim_hatali.txt", {"--mode", "cok", folder});
    EXPECT_EQ(output.exitCode, 3);
}

TEST_F(BatchTest, UnreadableCombinationStopsTheRun) {
    const QString folder = CopyDefaultProject("okunamaz.dvk");
    WithProject(folder, [](Project& project) {
        // The second combination, "+G+Q", cannot be read, so the whole run stops with exit code 1
        // instead of failing one column with 3.
        SetMainText(project, "YukBirlesimleri", " 1)Fd=1.4G+1.6Q\r\n 2)Fd=+G+Q");
    });
    const BatchOutput output = RunGolden("birlesim_okunamaz.txt", {"--mode", "cok", folder});
    EXPECT_EQ(output.exitCode, 1);
    EXPECT_TRUE(output.err.contains("HATA: ")) << output.err.toStdString();
}

TEST_F(BatchTest, TheoryModeSkipsTheCodeLimits) {
    const QString folder = CopyDefaultProject("teorik.dvk");
    // The default project is run unchanged; its output must begin with the mode line and never
    // mention the minimum steel check.
    const BatchOutput output = RunGolden("teorik_tek.txt", {folder});
    EXPECT_EQ(output.exitCode, 0);
    EXPECT_FALSE(output.out.contains(u"Min donatı"_qs));
    EXPECT_TRUE(output.out.startsWith(u"teorik mod: "_qs)) << output.out.toStdString();
}

TEST_F(BatchTest, ColumnWhoseSectionCannotBeBuilt) {
    const QString folder = WriteProject("kesit.dvk", "kN", "m");
    WithProject(folder, [](Project& project) {
        SetMainText(project, "YukBirlesimleri", " 1)Fd=1.4G+1.6Q");
        // K1 and K3 differ only by name and stand on either side of K2, so the run must carry on
        // past the section it cannot build.
        for (const char* columnName : {"K1", "K3"})
            AddColumn(project, {{"Adi", columnName},
                                {"Kesittipi", u"Dikdörtgen"_qs},
                                {"Donatiplani", 110},
                                {"B", 0.4},
                                {"D", 0.5},
                                {"Paspayix", 0.04},
                                {"Paspayiy", 0.04},
                                {"Maxara_b", 0.15},
                                {"Maxara_d", 0.15},
                                {"Nd", 1200},
                                {"Mxd", 90},
                                {"Myd", 40},
                                {"Nk_G_ust", 800},
                                {"Nk_Q_ust", 200},
                                {"Mxk_G_ust", 50}});
        // Between them a polygon whose outline crosses itself.
        AddColumn(project, {{"Adi", "K2"},
                            {"Kesittipi", u"Çokgen"_qs},
                            {"Donatiplani", 401},
                            {"B", 0.5},
                            {"D", 0.5},
                            {"Paspayix", 0.04},
                            {"Paspayiy", 0.04},
                            {"Maxara_b", 0.15},
                            {"Nd", 1200},
                            {"Mxd", 90},
                            {"Myd", 40},
                            {"Nk_G_ust", 800},
                            {"KesitXY", "0 0\r\n0.5 0.5\r\n0.5 0\r\n0 0.5"},
                            {"DonatiXY", "0.05 0.1\r\n0.1 0.4\r\n0.45 0.4\r\n0.45 0.1"}});
    });
    // The same project gives exit code 3 in the single mode, the cok mode and --prepare alike.
    EXPECT_EQ(RunGolden("kesit_kurulamaz_tek.txt", {folder}).exitCode, 3);
    EXPECT_EQ(RunGolden("kesit_kurulamaz_cok.txt", {"--mode", "cok", folder}).exitCode, 3);
    EXPECT_EQ(RunGolden("kesit_kurulamaz_hazirla.txt", {"--prepare", folder}).exitCode, 3);
}

TEST_F(BatchTest, PreparationOfTheDefaultProject) {
    const QString folder = CopyDefaultProject("test.dvk");
    EXPECT_EQ(RunGolden("varsayilan_hazirla.txt", {"--prepare", folder}).exitCode, 0);

    // An explanation left by an earlier design is not the preparation's.
    ExecOnColumns(folder, {u"UPDATE Kolonlar SET Aciklama = 'HATA: Çözüm bulunamadı'"_qs});
    const BatchOutput output = Run({"--prepare", "--json", folder});
    ASSERT_EQ(output.exitCode, 0) << output.err.toStdString();
    QJsonParseError error;
    // The whole stdout must be one JSON document; a parse error fails the test with Qt's
    // description of it.
    const QJsonDocument document = QJsonDocument::fromJson(output.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject units = document.object()["units"].toObject();
    EXPECT_EQ(units["force"].toString(), "kN");
    EXPECT_EQ(units["length"].toString(), "m");
    EXPECT_EQ(units["area"].toString(), u"m²"_qs);
    EXPECT_EQ(units["inertia"].toString(), "m4");
    const QJsonArray columns = document.object()["columns"].toArray();
    // The default project holds 12 columns.
    ASSERT_EQ(columns.size(), 12);
    std::map<QString, QJsonObject> byName;
    QStringList names;
    for (const QJsonValue& value : columns) {
        const QJsonObject column = value.toObject();
        names << column["Adi"].toString();
        byName[column["Adi"].toString()] = column;
        // The outline is written without its closing copy.
        const QJsonArray outline = column["outline"].toArray();
        ASSERT_GE(outline.size(), 3);
        EXPECT_NE(outline.first(), outline.last()) << names.back().toStdString();
        // The bar list has exactly as many points as the stored bar count.
        EXPECT_EQ(column["bars"].toArray().size(), column["Donatisayisi"].toInt());
        EXPECT_TRUE(column["prepared"].toBool());
        EXPECT_EQ(column["Aciklama"].toString(), QString()) << names.back().toStdString();
    }
    // The columns must come out sorted by name.
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(names, sorted);

    // 0.40 × 0.60 m rectangle, moved to the origin.
    const QJsonObject k101 = byName["K101"];
    EXPECT_EQ(k101["Kesittipi"].toString(), u"Dikdörtgen"_qs);
    // Area 0.4·0.6 = 0.24; with a corner at the origin the centroid is at half the width and half
    // the depth, 0.2 and 0.3; Ix = 0.4·0.6³/12 = 0.0072. EXPECT_DOUBLE_EQ allows a difference of a
    // few units in the last place.
    EXPECT_DOUBLE_EQ(k101["Alan"].toDouble(), 0.24);
    EXPECT_DOUBLE_EQ(k101["Xg"].toDouble(), 0.2);
    EXPECT_DOUBLE_EQ(k101["Yg"].toDouble(), 0.3);
    EXPECT_DOUBLE_EQ(k101["Ix"].toDouble(), 0.4 * 0.6 * 0.6 * 0.6 / 12);
    EXPECT_DOUBLE_EQ(k101["Iy"].toDouble(), 0.6 * 0.4 * 0.4 * 0.4 / 12);
    EXPECT_EQ(k101["Donatisayisi"].toInt(), 6);
    // The outline runs (0,0), (0,0.6), (0.4,0.6), (0.4,0) with no repeat of the first point.
    EXPECT_EQ(k101["outline"].toArray(),
              QJsonDocument::fromJson("[[0, 0], [0, 0.6], [0.4, 0.6], [0.4, 0]]").array());
    // The second bar lies at x = 0.04, the cover, and y = 0.3, half the 0.6 depth.
    EXPECT_EQ(k101["bars"].toArray()[1].toArray(), QJsonDocument::fromJson("[0.04, 0.3]").array());
    // Plan 110 on the same rectangle: three bars on each b face, one more on each d face.
    EXPECT_EQ(byName["K110"]["Donatisayisi"].toInt(), 8);
    // The 0.60 square with a 0.30 square hole.
    EXPECT_DOUBLE_EQ(byName["K401"]["Alan"].toDouble(), 0.27);
    EXPECT_DOUBLE_EQ(byName["K401"]["Ix"].toDouble(), (0.6 * 0.6 * 0.6 * 0.6 - 0.0081) / 12);

    // An unknown section type reads as the table shows it.
    ExecOnColumns(folder, {u"UPDATE Kolonlar SET Kesittipi = 'Oval' WHERE Adi = 'K101'"_qs});
    const BatchOutput unknown = Run({"--prepare", "--json", folder});
    // One column that cannot be prepared makes the run exit with 3, yet every column is still
    // written to the JSON.
    EXPECT_EQ(unknown.exitCode, 3);
    const QJsonArray withUnknown =
        QJsonDocument::fromJson(unknown.out.toUtf8())["columns"].toArray();
    ASSERT_FALSE(withUnknown.isEmpty());
    // K101 is first in the sorted list, so its entry is at index 0.
    EXPECT_EQ(withUnknown[0].toObject()["Adi"].toString(), "K101");
    EXPECT_FALSE(withUnknown[0].toObject()["prepared"].toBool());
    EXPECT_EQ(withUnknown[0].toObject()["Aciklama"].toString(), u"(kesit kurulamadı)"_qs);
}

TEST_F(BatchTest, UnusableArgumentsAndFoldersExitWithTwo) {
    const QString project = CopyDefaultProject("test.dvk");
    // An existing folder with no project files, used as the project path.
    const QString empty = temp.filePath("bos");
    QDir().mkpath(empty);
    // This folder is never created; the end of the test checks that no refused run made it.
    const QString pictures = temp.filePath("cizimler");
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{}, "proje klasörü verilmedi"},
        {{"--mode", "ikili", project}, "--mode"},
        {{"--mode"}, "--mode bir değer ister"},
        {{"--max-iter", "0", project}, "--max-iter"},
        {{"--max-iter=on", project}, "--max-iter"},
        {{"--tolerance", "0,1", project}, "--tolerance"},
        {{"--diameters", "14,15", project}, "'15' çap listesinde yok"},
        {{"--json", project}, "--json"},
        {{"--prepare", "--mode", "cok", project}, "--prepare ile --mode"},
        {{"--prepare", "--pdf", temp.filePath("r.pdf"), project}, "--prepare ile --pdf"},
        {{"--pdf=", project}, "--pdf: dosya adı boş"},
        {{"--renk", project}, "bilinmeyen seçenek: --renk"},
        {{"--units", "kN", project}, "--units: KUVVET,UZUNLUK"},
        {{"--units", "MN,m", project}, "--units: KUVVET,UZUNLUK"},
        {{"--units", "kN,cm", "--prepare", project}, "--units ile --prepare"},
        {{"--units", "kN,cm", "--mode", "cok", project}, "--units ile --mode"},
        {{"--units", "kN,cm", "--picture", pictures, project}, "--units ile --picture"},
        {{"--pdf", temp.filePath("r.pdf"), "--picture", pictures, project},
         "--picture yalnız --pdf ile kullanılmaz"},
        {{project, project}, "fazla bağımsız değişken"},
        {{temp.filePath("yok.dvk")}, "klasörü yok"},
        {{empty}, "Anaveriler.mdb"},
    };
    // Every case must fail with exit code 2, a message starting with the program name, the usage
    // line, and nothing on stdout.
    for (const auto& c : cases) {
        // SCOPED_TRACE prints the failing case's arguments beside every failure inside the loop.
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const BatchOutput output = Run(c.arguments);
        EXPECT_EQ(output.exitCode, 2);
        EXPECT_TRUE(output.err.startsWith("dorvek-batch: ")) << output.err.toStdString();
        EXPECT_TRUE(output.err.contains(QString::fromUtf8(c.message))) << output.err.toStdString();
        EXPECT_TRUE(output.err.contains(u"kullanım: dorvek-batch"_qs));
        EXPECT_TRUE(output.out.isEmpty());
    }
    // Nothing was created in the folder that was not a project, nor a picture folder.
    EXPECT_TRUE(QDir(empty).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pictures));
}

// --units converts every column or, on a line it cannot read, nothing at all.
TEST_F(BatchTest, UnitsChangeTheWholeProjectOrNothing) {
    // One polygon column, with the outline in KesitXY, in kN and m.
    const QString folder = WriteProject("birim.dvk", "kN", "m");
    WithProject(folder, [](Project& project) {
        AddColumn(project, {{"Adi", "K1"},
                            {"Kesittipi", u"Çokgen"_qs},
                            {"Donatiplani", 401},
                            {"B", 0.4},
                            {"Nd", 1200},
                            {"Mxk_G_ust", 15},
                            {"KesitXY", "0 0\r\n0 0.4\r\n0.4 0.4\r\n0.4 0"}});
    });
    // Opens the project and checks the two unit fields of the main table and the B, Mxk_G_ust and
    // KesitXY values of K1.
    const auto expectProject = [&](const char* force, const char* length, double b, double mxk,
                                   const char* outline) {
        WithProject(folder, [&](Project& project) {
            EXPECT_EQ(RowText(project.Table1(), "KuvvetbirimiKOL"), force);
            EXPECT_EQ(RowText(project.Table1(), "UzunlukbirimiKOL"), length);
            Table& k = project.Table5();
            ASSERT_TRUE(k.Locate("Adi", "K1"));
            EXPECT_DOUBLE_EQ(RowReal(k, "B"), b);
            EXPECT_DOUBLE_EQ(RowReal(k, "Mxk_G_ust"), mxk);
            EXPECT_EQ(RowText(k, "KesitXY"), outline);
        });
    };
    // From kN,m to N,cm: B = 0.4 m becomes 40 cm, Mxk_G_ust = 15 kN·m becomes 15·1000 N · 100 cm =
    // 1500000 N·cm, and every outline coordinate is multiplied by 100.
    const BatchOutput changed = Run({"--units", "N,cm", folder});
    EXPECT_EQ(changed.exitCode, 0) << changed.err.toStdString();
    EXPECT_TRUE(changed.out.contains("kN,m -> N,cm, 1 kolon")) << changed.out.toStdString();
    expectProject("N", "cm", 40, 1500000, "0 0\r\n0 40\r\n40 40\r\n40 0");

    WithProject(folder, [](Project& project) {
        // The second line of K2's outline, "0 x", cannot be read as two numbers.
        AddColumn(project, {{"Adi", "K2"}, {"Donatiplani", 401}, {"KesitXY", "0 0\r\n0 x"}});
    });
    // Converting back stops at K2 with exit code 1, so both the units and K1 keep the values of
    // the first conversion.
    const BatchOutput failed = Run({"--units", "kN,m", folder});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.startsWith(u"HATA: K2 kolonu, KesitXY 2. satır okunamadı"_qs))
        << failed.err.toStdString();
    expectProject("N", "cm", 40, 1500000, "0 0\r\n0 40\r\n40 40\r\n40 0");
    WithProject(folder, [](Project& project) {
        ASSERT_TRUE(project.Table5().Locate("Adi", "K2"));
        EXPECT_EQ(RowText(project.Table5(), "KesitXY"), "0 0\r\n0 x");  // not even marked
    });
}

TEST_F(BatchTest, HelpExplainsEveryOption) {
    const BatchOutput output = Run({"--help"});
    EXPECT_EQ(output.exitCode, 0);
    // Each option must appear in the help text together with the name of its argument where it
    // takes one.
    for (const char* option :
         {"--mode tek|cok", "--max-iter N", "--tolerance X", "--diameters", "--strict-search",
          "--csv DOSYA", "--pdf DOSYA", "--details", "--prepare", "--json",
          "--units KUVVET,UZUNLUK", "--no-save", "--help", "--version", "--diagram KLASÖR",
          "--diagram-csv KLASÖR", "--pdf-diagrams", "--pdf-steps"})
        EXPECT_TRUE(output.out.contains(option)) << option;
    // Exit codes are searched with two spaces on each side, so that a digit inside other text does
    // not match.
    for (const char* code : {"  0  ", "  1  ", "  2  ", "  3  "})
        EXPECT_TRUE(output.out.contains(code)) << code;
}

// A column whose row cannot be stored is an error of the run: it is counted, its real reason is
// printed, and the exit code says so. A file that refuses writes stops the run.
TEST_F(BatchTest, ColumnsThatCannotBeStoredFailTheRun) {
    struct Case {
        const char* damage;
        const char* explanation;
    };
    // Each damage makes K110's stored row fail the table's field checks: 9e999 overflows to
    // infinity and is printed as inf, and the name built by printf is longer than the 25
    // characters the message names.
    const Case cases[] = {
        {"NoktaSayisi = 0.5", "NoktaSayisi alanının değeri geçersiz: 0.5"},
        {"Nk_T_ust = 'abc'", "Nk_T_ust alanının değeri geçersiz: abc"},
        {"D = 9e999", "D alanının değeri geçersiz: inf"},
        {"Adi = 'K110_' || printf('%.30c', 'X')", "Adi alanına en çok 25 karakter yazılabilir"},
    };
    // n numbers the folders bozuk1.dvk, bozuk2.dvk and so on, so that each damage gets a fresh
    // copy of the project.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        const QString folder = CopyDefaultProject(QStringLiteral("bozuk%1.dvk").arg(++n));
        ExecOnColumns(folder, {QStringLiteral("UPDATE Kolonlar SET %1 WHERE Adi = 'K110'")
                                   .arg(QString::fromUtf8(c.damage))});
        // Both the design run and --prepare must reach the damaged row and fail with exit code 1.
        for (const QStringList& arguments :
             {QStringList{folder}, QStringList{"--prepare", folder}}) {
            const BatchOutput output = Run(arguments);
            EXPECT_EQ(output.exitCode, 1) << output.err.toStdString();
            // The field check's own explanation must be printed, and the text "Muhtemelen" must
            // appear on neither stream.
            EXPECT_TRUE(output.out.contains(u" kolonu kaydedilemez: "_qs +
                                            QString::fromUtf8(c.explanation)))
                << output.out.toStdString();
            EXPECT_FALSE(output.out.contains("Muhtemelen"));
            EXPECT_FALSE(output.err.contains("Muhtemelen"));
            // Only the design run, with its single argument, prints the summary line of 12 columns
            // and 1 error.
            if (arguments.size() == 1) {
                EXPECT_TRUE(output.out.contains(u"Kolon sayısı: 12  Hata: 1  "_qs))
                    << output.out.toStdString();
            }
        }
    }

    // The file takes no writes: the run stops at its first column, naming it and the file.
    const QString folder = CopyDefaultProject("salt_okunur.dvk");
    // The trigger aborts every UPDATE of Kolonlar with the error text given, so the first attempt
    // to store a column fails.
    ExecOnColumns(folder, {"CREATE TRIGGER salt_okunur BEFORE UPDATE ON Kolonlar BEGIN "
                           "SELECT RAISE(ABORT, 'attempt to write a readonly database'); END"});
    for (const QStringList& arguments : {QStringList{folder}, QStringList{"--prepare", folder}}) {
        const BatchOutput output = Run(arguments);
        EXPECT_EQ(output.exitCode, 1);
        // K101 is the first column in name order, so the error names it.
        EXPECT_TRUE(output.err.contains(u"HATA: K101 kolonu: "_qs)) << output.err.toStdString();
        EXPECT_TRUE(output.err.contains(u"Kolonlar.mdb dosyasına yazılamadı"_qs))
            << output.err.toStdString();
        // The save error is printed exactly once, though every later column would hit the same
        // trigger.
        EXPECT_EQ(output.err.count(u"Bilgiler kaydedilirken hata oluştu"_qs), 1)
            << output.err.toStdString();
        EXPECT_FALSE(output.out.contains(u"Seçilen donatı"_qs));  // no results table
    }
}

TEST_F(BatchTest, VersionNamesTheProgramAndItsVersion) {
    const BatchOutput output = Run({"--version"});
    EXPECT_EQ(output.exitCode, 0);
    // DORVEK_VERSION is a string macro joined to the literal at compile time; the whole of stdout
    // must be this one line.
    EXPECT_EQ(output.out, QStringLiteral("dorvek-batch (Dorvek) " DORVEK_VERSION "\n"));
    EXPECT_TRUE(output.err.isEmpty()) << output.err.toStdString();
}

// Gravity, wind and earthquake combinations on mixed plans: the gravity combinations of the
// flanged and box columns need no steel, on which the search of the start points alone fails.
TEST_F(BatchTest, ManyTriplesNeedingNoSteelDoNotFailTheirColumns) {
    const QString folder = WriteProject("karma.dvk", "kN", "m");
    WithProject(folder, [](Project& project) {
        // qPrintable's pointer is valid until the end of this statement, which covers the call to
        // SetMainText.
        for (int n : {3, 5}) SetMainText(project, qPrintable(QStringLiteral("Fk%1").arg(n)), "Var");
        SetMainText(project, "YukBirlesimleri",
                    " 1)Fd=1.4G+1.6Q\r\n 2)Fd=1.0G+1.0Q+1.0Ex\r\n 3)Fd=0.9G-1.0Ex\r\n"
                    " 4)Fd=1.0G+1.3Wx\r\n 5)Fd=0.9G-1.3Wx");
        // All four columns receive the same loads, so only their sections and plans differ.
        const FieldValues loads = {{"Nk_G_ust", 600},  {"Nk_Q_ust", 200},   {"Mxk_G_ust", 8},
                                   {"Nk_Ex_ust", 80},  {"Mxk_Ex_ust", 120}, {"Myk_Ex_ust", 60},
                                   {"Mxk_Wx_ust", 40}, {"Nk_G_alt", 620},   {"Nk_Q_alt", 200}};
        AddColumn(project,
                  {{"Adi", "L1"},
                   {"Kesittipi", "LITC"},
                   {"Donatiplani", 502},
                   {"B2", 0.25},
                   {"B3", 0.35},
                   {"D1", 0.25},
                   {"D2", 0.3},
                   {"D3", 0.15},
                   {"Paspayix", 0.04},
                   {"Paspayiy", 0.04},
                   {"Maxara_b", 0.15}},
                  loads);
        AddColumn(project,
                  {{"Adi", "T1"},
                   {"Kesittipi", "LITC"},
                   {"Donatiplani", 502},
                   {"B2", 0.3},
                   {"B4", 0.25},
                   {"B5", 0.25},
                   {"D1", 0.3},
                   {"D2", 0.2},
                   {"D3", 0.2},
                   {"Paspayix", 0.04},
                   {"Paspayiy", 0.04},
                   {"Maxara_b", 0.2}},
                  loads);
        AddColumn(project,
                  {{"Adi", "U1"},
                   {"Kesittipi", "Kutu"},
                   {"Donatiplani", 602},
                   {"B1", 0.15},
                   {"B2", 0.3},
                   {"B3", 0.15},
                   {"D1", 0.15},
                   {"D2", 0.3},
                   {"D3", 0.15},
                   {"Paspayix", 0.04},
                   {"Paspayiy", 0.04},
                   {"Maxara_b", 0.2}},
                  loads);
        AddColumn(project,
                  {{"Adi", "R1"},
                   {"Kesittipi", u"Dikdörtgen"_qs},
                   {"Donatiplani", 110},
                   {"B", 0.4},
                   {"D", 0.5},
                   {"Paspayix", 0.04},
                   {"Paspayiy", 0.04},
                   {"Maxara_b", 0.15},
                   {"Maxara_d", 0.15}},
                  loads);
    });
    // With --strict-search the run cannot solve every combination, exits with 3 and prints the
    // no-solution message.
    const BatchOutput strict = Run({"--mode", "cok", "--strict-search", folder});
    EXPECT_EQ(strict.exitCode, 3) << strict.err.toStdString();
    EXPECT_TRUE(strict.out.contains(u"Çözüm bulunamadı"_qs)) << strict.out.toStdString();
    // The same project without --strict-search designs every column: exit code 0 and no error in
    // the results.
    const BatchOutput output = Run({"--mode", "cok", folder});
    EXPECT_EQ(output.exitCode, 0) << output.err.toStdString();
    EXPECT_FALSE(output.out.contains(u"Çözüm bulunamadı"_qs)) << output.out.toStdString();
    EXPECT_FALSE(output.out.contains("HATA:")) << output.out.toStdString();
}

TEST_F(BatchTest, StrictSearchIsARunOption) {
    // The temporary folder is not a project, so only the expected message shows that
    // --strict-search itself was refused alongside --prepare.
    const BatchOutput output = Run({"--prepare", "--strict-search", temp.path()});
    EXPECT_EQ(output.exitCode, 2);
    EXPECT_TRUE(output.err.contains("--strict-search")) << output.err.toStdString();
}

namespace {
// Joins each file's name and contents in name order, so an added, removed, renamed or changed file
// changes the result; subfolders are not included, and a file that cannot be opened adds only its
// name.
QByteArray ProjectBytes(const QString& folder) {
    QByteArray bytes;
    for (const QString& file : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        QFile f(folder + QLatin1Char('/') + file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        bytes += file.toUtf8() + f.readAll();
    }
    return bytes;
}
}  // namespace

// Every column without a solution: the run completes, exit code 3, and each message is printed
// once, in the results only.
TEST_F(BatchTest, CompletedRunWithColumnsInErrorExitsWithThree) {
    const QString folder = CopyDefaultProject("test.dvk");
    // One iteration with the strict search leaves every column without a solution.
    const BatchOutput output =
        RunGolden("cozumsuz.txt", {"--max-iter", "1", "--strict-search", folder});
    EXPECT_EQ(output.exitCode, 3);
    // The error prefix is not doubled, and the no-solution text goes to the results on stdout,
    // never to stderr.
    EXPECT_FALSE(output.out.contains("HATA: HATA:"));
    EXPECT_FALSE(output.err.contains(u"Çözüm bulunamadı"_qs)) << output.err.toStdString();
    EXPECT_TRUE(output.out.contains(u"Hata: 12"_qs));
    // All 12 columns are counted as errors, and the last line names exit code 3.
    EXPECT_TRUE(output.out.endsWith(u"ama 12 kolonda hata var (çıkış kodu 3)\n"_qs));
}

// An output file that cannot be written, or that would land in the project, is refused before
// the project is opened: nothing of the project changes.
TEST_F(BatchTest, OutputFilesAreCheckedBeforeTheRun) {
    const QString folder = CopyDefaultProject("test.dvk");
    // A folder named like a CSV file, which no output may replace.
    QDir().mkpath(temp.filePath("klasor.csv"));
    // The project's bytes before any refused run, compared after all of them.
    const QByteArray before = ProjectBytes(folder);
    const struct {
        QString csv;
        const char* message;
    } cases[] = {
        {folder + "/Kolonlar.mdb", "proje klasörünün içine yazılmaz"},
        {folder + "/sonuc.csv", "proje klasörünün içine yazılmaz"},
        {temp.filePath("x/../test.dvk/Anaveriler.mdb"), "proje klasörünün içine yazılmaz"},
        {temp.filePath("yok/sonuc.csv"), "klasörü yok"},
        {temp.filePath("klasor.csv"), "dosyaya yazılamaz"},
        // Never replaced by a regular file: a FIFO, a device.
        {temp.filePath("boru.csv"), "düzenli bir dosya değil"},
        {"/dev/null", "düzenli bir dosya değil"},
    };
    // The FIFO is made before the runs; the check after them shows it is still a FIFO and was not
    // replaced by a regular file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(temp.filePath("boru.csv")).constData(), 0644), 0);
    // x must exist for the x/.. path above to resolve; the last run writes into it too.
    QDir().mkpath(temp.filePath("x"));
    // Every case is tried with --csv and with --pdf; each must give exit code 2 and an empty
    // stdout.
    for (const char* option : {"--csv", "--pdf"})
        for (const auto& c : cases) {
            // ' ' + std::string yields a std::string, so the option name is joined to it without
            // pointer arithmetic.
            SCOPED_TRACE(option + (' ' + c.csv.toStdString()));
            const BatchOutput output = Run({option, c.csv, folder});
            EXPECT_EQ(output.exitCode, 2);
            EXPECT_TRUE(output.err.contains(QString::fromUtf8(c.message)))
                << output.err.toStdString();
            EXPECT_TRUE(output.out.isEmpty());
        }
    EXPECT_EQ(ProjectBytes(folder), before);
    struct stat fifo {};
    ASSERT_EQ(::lstat(QFile::encodeName(temp.filePath("boru.csv")).constData(), &fifo), 0);
    EXPECT_TRUE(S_ISFIFO(fifo.st_mode));

    // A link to the project folder leads into it too.
    ASSERT_TRUE(QFile::link(folder, temp.filePath("bag")));
    EXPECT_EQ(Run({"--csv", temp.filePath("bag/Kolonlar.mdb"), folder}).exitCode, 2);
    EXPECT_EQ(ProjectBytes(folder), before);

    // A written file leaves no temporary file beside it.
    const QString csv = temp.filePath("x/sonuc.csv");
    // A writable path succeeds, and the folder must then hold only the CSV, no temporary file
    // beside it.
    ASSERT_EQ(Run({"--csv", csv, folder}).exitCode, 0);
    EXPECT_EQ(QDir(temp.filePath("x")).entryList(QDir::Files), QStringList{"sonuc.csv"});
}

// Output files on a full disk: none appears cut or empty, each is named with the reason, and the
// exit code and the last line say 1. The same for a picture that cannot be written at all.
TEST_F(BatchTest, OutputsThatCannotBeWrittenFailTheRun) {
    const QString folder = CopyDefaultProject("test.dvk");
    SmallDisk disk;
    DORVEK_REQUIRE_SMALL_DISK(disk);
    // The CSV and the picture folder lie on the small disk, which is filled only after the picture
    // folder exists.
    const QString csv = disk.FilePath("sonuc.csv");
    const QString pictures = disk.FilePath("cizimler");
    ASSERT_TRUE(QDir().mkpath(pictures));
    disk.Fill();
    // --no-save keeps the project itself unwritten, so only the two outputs meet the full disk.
    const BatchOutput full = Run({"--csv", csv, "--picture", pictures, "--no-save", folder});
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_TRUE(full.err.contains(csv + u" yazılamadı: diskte yer kalmadı"_qs))
        << full.err.toStdString();
    EXPECT_TRUE(full.err.contains(u"yazılamayan çizimler: "_qs + pictures + u"/K101.png"_qs))
        << full.err.toStdString();
    EXPECT_TRUE(full.out.trimmed().endsWith(u"(çıkış kodu 1); proje değiştirilmedi (--no-save)"_qs))
        << full.out.toStdString();
    // No CSV may remain, and the picture folder must hold no file, hidden ones included.
    EXPECT_FALSE(QFile::exists(csv));
    EXPECT_EQ(QDir(pictures).entryList(QDir::Files | QDir::Hidden), QStringList());

    const QString diagrams = temp.filePath("dia");
    // A folder occupying the first diagram's file name makes that picture unwritable on any disk.
    ASSERT_TRUE(QDir().mkpath(diagrams + "/K101-etkilesim.png"));
    const BatchOutput taken = Run({"--diagram", diagrams, "--no-save", folder});
    EXPECT_EQ(taken.exitCode, 1);
    EXPECT_TRUE(taken.err.contains(u"K101-etkilesim.png"_qs)) << taken.err.toStdString();
    EXPECT_TRUE(taken.out.trimmed().endsWith(
        u"Sonuç: hesap tamamlandı, ama bazı çıktı dosyaları yazılamadı (çıkış kodu 1); proje "
        u"değiştirilmedi (--no-save)"_qs))
        << taken.out.toStdString();
}

// A full disk under the project: the run's one transaction cannot be stored, so no column is,
// and the run says so plainly instead of claiming the columns before the error were kept.
TEST_F(BatchTest, AFullDiskUnderTheProjectRollsTheWholeRunBack) {
    const QString source = CopyDefaultProject("test.dvk");
    // The project is copied onto a 128k disk that is then filled, so the run's write to the
    // project fails.
    SmallDisk disk("size=128k");
    DORVEK_REQUIRE_SMALL_DISK(disk);
    const QString folder = disk.FilePath("test.dvk");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& file : QDir(source).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(source + "/" + file, folder + "/" + file));
    disk.Fill();
    // Taken after the disk is full; the failed run must leave every byte of the project as it was.
    const QByteArray before = ProjectBytes(folder);
    const BatchOutput output = Run({folder});
    EXPECT_EQ(output.exitCode, 1);
    EXPECT_TRUE(output.out.trimmed().endsWith(
        u"Sonuç: proje dosyasına yazılamadı; hesabın hiçbir sonucu kaydedilmedi, proje hesaptan "
        u"önceki hâliyle kaldı (çıkış kodu 1)"_qs))
        << output.out.toStdString();
    EXPECT_TRUE(output.err.contains(u"hesabın hiçbir sonucu kaydedilmedi"_qs))
        << output.err.toStdString();
    // SQLite's text for a missing transaction must not reach stderr.
    EXPECT_FALSE(output.err.contains(u"no transaction is active"_qs)) << output.err.toStdString();
    EXPECT_EQ(ProjectBytes(folder), before);
}

// --no-save on project files a normal user may only read: the copy it designs is writable.
TEST_F(BatchTest, NoSaveRunsOnReadOnlyProjectFiles) {
    const QString setpriv = QStringLiteral("/usr/bin/setpriv");
    // Runs only as root with setpriv present; otherwise the test is skipped.
    if (::geteuid() != 0 || !QFile::exists(setpriv))
        GTEST_SKIP() << "needs root and setpriv to run as another user";
    const QString folder = CopyDefaultProject("test.dvk");
    // Every project file becomes 0444 and the temporary folder 0755, so the other user can read
    // the project but write none of it.
    for (const QString& file : QDir(folder).entryList(QDir::Files))
        ASSERT_EQ(::chmod(QFile::encodeName(folder + "/" + file).constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0755), 0);
    const QByteArray before = ProjectBytes(folder);
    QProcess process;
    // The other user cannot write the test's own temporary folder: its copy goes to /tmp.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With TMPDIR removed the copy goes to the system default folder instead of the test's own
    // temporary folder.
    environment.remove(QStringLiteral("TMPDIR"));
    process.setProcessEnvironment(environment);
    process.start(
        setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups", kBatch, "--no-save", folder});
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 0) << err.toStdString();
    EXPECT_FALSE(err.contains("readonly")) << err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardOutput())
                    .contains(u"proje değiştirilmedi (--no-save)"_qs));
    EXPECT_EQ(ProjectBytes(folder), before);
}

// --no-save designs and prints as a stored run does and leaves every file of the project as it
// was.
TEST_F(BatchTest, NoSaveLeavesTheProjectAsItWas) {
    const QString folder = CopyDefaultProject("test.dvk");
    const QByteArray before = ProjectBytes(folder);
    // Design, cok design and --prepare each run with --no-save, and each must leave the project
    // bytes unchanged and end with the no-save note.
    for (const QStringList& arguments :
         {QStringList{"--no-save", folder}, QStringList{"--no-save", "--mode", "cok", folder},
          QStringList{"--no-save", "--prepare", folder}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const BatchOutput output = Run(arguments);
        EXPECT_EQ(output.exitCode, 0) << output.err.toStdString();
        EXPECT_TRUE(output.out.endsWith("proje değiştirilmedi (--no-save)\n"));
        EXPECT_EQ(ProjectBytes(folder), before);
    }
    // The same results as the run that stores them.
    const BatchOutput unsaved = Run({"--no-save", folder});
    const BatchOutput saved = Run({folder});
    // section(..., 0, 0) keeps the text before the first "Sonuç:", so the printed results must
    // match while the closing lines may differ.
    EXPECT_EQ(unsaved.out.section(u"Sonuç:"_qs, 0, 0), saved.out.section(u"Sonuç:"_qs, 0, 0));
    // The run without --no-save must change the project's files.
    EXPECT_NE(ProjectBytes(folder), before);
}

// A project left by a crash in the middle of a transaction: its database holds changed pages
// that were never committed, and its journal the pages they replaced. --no-save copies the
// journal too, so the copy is read as the last commit left it.
TEST_F(BatchTest, NoSaveReadsAProjectLeftMidTransactionAsItsLastCommit) {
    const QString folder = CopyDefaultProject("test.dvk");
    // The output of the committed project, against which the output of the crashed copy is
    // compared.
    const BatchOutput committed = Run({"--no-save", folder});
    ASSERT_EQ(committed.exitCode, 0) << committed.err.toStdString();

    const QString crashed = temp.filePath(QStringLiteral("kaza/test.dvk"));
    const QString withoutJournal = temp.filePath(QStringLiteral("gunluksuz/test.dvk"));
    // The file name as it is on disk, which may differ in case from kKolonlarFile.
    const QString name = QFileInfo(FindFileNoCase(folder, kKolonlarFile)).fileName();
    for (const QString& copy : {crashed, withoutJournal}) {
        ASSERT_FALSE(CopyFolderContents(folder, copy));
        // The database file is removed from both copies, so that only the mid-transaction file
        // copied below takes its place.
        ASSERT_TRUE(QFile::remove(copy + "/" + name));
    }
    {
        const QString file = folder + "/" + name;
        SqlConnection writer(file, true);
        QSqlQuery query(writer.Database());
        ASSERT_TRUE(query.exec(QStringLiteral("BEGIN")));
        // Every Nd is tripled inside the open transaction.
        ASSERT_TRUE(query.exec(QStringLiteral("UPDATE Kolonlar SET Nd = Nd * 3")));
        // Far more changed pages than the cache holds: they go into the file before any commit.
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE Dolgu (x)")));
        // An 8000000-byte blob gives more changed pages than the cache holds, so the uncommitted
        // pages are written into the database file and the journal must exist.
        ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO Dolgu VALUES (zeroblob(8000000))")));
        ASSERT_TRUE(QFileInfo::exists(file + "-journal"));
        for (const QString& copy : {crashed, withoutJournal})
            ASSERT_TRUE(QFile::copy(file, copy + "/" + name));
        // Only the crashed copy gets the journal with the pages the transaction replaced.
        ASSERT_TRUE(QFile::copy(file + "-journal", crashed + "/" + name + "-journal"));
        // The original folder is rolled back and stays as its last commit left it.
        ASSERT_TRUE(query.exec(QStringLiteral("ROLLBACK")));
    }
    {
        // Without its journal the database shows the transaction that was never committed.
        const auto sumOfNd = [&name](const QString& project) {
            SqlConnection reader(project + "/" + name, true);
            QSqlQuery query(reader.Database());
            EXPECT_TRUE(query.exec(QStringLiteral("SELECT SUM(Nd) FROM Kolonlar")));
            EXPECT_TRUE(query.next());
            return query.value(0).toDouble();
        };
        // Reading the copy without a journal sums the tripled values, which proves the copied file
        // holds uncommitted pages.
        ASSERT_EQ(sumOfNd(withoutJournal), 3 * sumOfNd(folder))
            << "the fixture left no half-written file";
    }

    const BatchOutput unsaved = Run({"--no-save", crashed});
    ASSERT_EQ(unsaved.exitCode, 0) << unsaved.err.toStdString();
    // With its journal the crashed copy designs exactly as the committed project; only its path in
    // the output differs.
    EXPECT_EQ(QString(unsaved.out).replace(crashed, folder), committed.out);
}

// The README's own project: the template, N and mm, one column inserted with plain SQL.
TEST_F(BatchTest, ColumnInsertedWithSqlAsTheReadmeShows) {
    const QString folder = WriteProject("ornek.dvk", "N", "mm");
    {
        SqlConnection other(FindFileNoCase(folder, kKolonlarFile), true);
        QSqlQuery query(other.Database());
        // Inserted straight into the Kolonlar file with every field the batch reads, in N and mm.
        ASSERT_TRUE(query.exec(
            u"INSERT INTO Kolonlar (Adi, Kesittipi, Donatiplani, BetonSinifi, Celikboyuna, "
            "NoktaSayisi, B, D, Paspayix, Paspayiy, Maxara_b, Maxara_d, Nd, Mxd, Myd) VALUES "
            "('K1', 'Dikdörtgen', 101, 'C25/30', 'B420C', 4, 300, 500, 40, 40, 200, 200, "
            "1000000, 150000000, 90000000)"_qs))
            << query.lastError().text().toStdString();
    }
    const BatchOutput output = Run({folder});
    EXPECT_EQ(output.exitCode, 0) << output.err.toStdString();
    // The result line must show the required area, the chosen bars with their area and the ratio,
    // with this exact spacing.
    EXPECT_TRUE(output.out.contains(u"1735  4Ø24(1810 mm²)         0.0121"_qs))
        << output.out.toStdString();
}

// The report of what the project stores, compared as the text of its pages; nothing is designed
// and nothing of the project changes.
TEST_F(BatchTest, PdfReportOfTheStoredResults) {
    const QString folder = CopyDefaultProject("test.dvk");
    // A design run first, so that the project holds results for the report to show.
    ASSERT_EQ(Run({folder}).exitCode, 0);
    const QByteArray before = ProjectBytes(folder);
    const QString pdf = temp.filePath("rapor.pdf");
    const QStringList arguments{"--pdf", pdf, folder};
    const BatchOutput output = Run(arguments);
    EXPECT_EQ(output.exitCode, 0) << output.err.toStdString();
    // The golden text is the transcript followed by each page's text under a numbered separator.
    QString text = Transcript(arguments, output);
    const QStringList pages = PdfPageTexts(pdf);
    ASSERT_FALSE(pages.isEmpty());
    for (qsizetype p = 0; p < pages.size(); ++p)
        text += QStringLiteral("--- sayfa %1\n").arg(p + 1) + pages[p] + QLatin1Char('\n');
    ExpectGolden("rapor_kayitli.txt", text.replace(temp.path(), QStringLiteral("<tmp>")));
    EXPECT_EQ(ProjectBytes(folder), before);
    // The PDF title is the project folder followed by the design mode.
    EXPECT_EQ(PdfMetaText(pdf, QPdfDocument::MetaDataField::Title),
              folder + u" (TEK tasarım üçlüsü)"_qs);
    // Only the report itself may remain in the temporary folder, with no partial or temporary PDF
    // beside it.
    EXPECT_EQ(QDir(temp.path()).entryList({"*.pdf*"}, QDir::Files), QStringList{"rapor.pdf"});
}

// With a design option the run comes first and the report shows its results.
TEST_F(BatchTest, PdfReportAfterADesignRun) {
    const QString folder = CopyDefaultProject("test.dvk");
    const QString pdf = temp.filePath("rapor.pdf");
    const QString csv = temp.filePath("sonuc.csv");
    // The design runs first in cok mode without saving, and the report shows the results of this
    // run.
    const BatchOutput output =
        Run({"--mode", "cok", "--no-save", "--csv", csv, "--pdf", pdf, folder});
    EXPECT_EQ(output.exitCode, 0) << output.err.toStdString();
    EXPECT_TRUE(output.out.contains(u"Rapor: "_qs + pdf)) << output.out.toStdString();
    const QString report = PdfPageTexts(pdf).join('\n');
    EXPECT_TRUE(report.contains(folder + u" (ÇOK tasarım üçlüsü)"_qs)) << report.toStdString();
    // Every chosen reinforcement of the run is in the report.
    QStringList lines = ReadFile(csv).split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 1);
    // The column of the chosen reinforcement is found by its header name; -1 would mean the CSV
    // lacks it.
    const qsizetype chosen = lines.takeFirst().split(',').indexOf(u"Seçilen donatı"_qs);
    ASSERT_GE(chosen, 0);
    for (const QString& line : lines) {
        // value returns an empty string when a line has too few fields; the CSV quotes are removed
        // before searching the report.
        const QString bars = line.split(',').value(chosen).remove('"');
        EXPECT_TRUE(report.contains(bars)) << bars.toStdString();
    }
}

TEST_F(BatchTest, PdfOfAProjectWithoutColumnsIsNotWritten) {
    const QString folder = WriteProject("bos.dvk", "kN", "m");
    const QString pdf = temp.filePath("rapor.pdf");
    const BatchOutput output = Run({"--pdf", pdf, folder});
    // A project without columns is not an error: exit code 0, a one-line note, and no file
    // written.
    EXPECT_EQ(output.exitCode, 0);
    EXPECT_EQ(output.out, u"Projede kolon yok; rapor yazılmadı.\n"_qs);
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// Texts of a project reach the terminal with their control characters written out, so that a
// column name cannot drive the terminal.
TEST_F(BatchTest, ControlCharactersOfProjectTextsAreWrittenOut) {
    const QString folder = CopyDefaultProject("test.dvk");
    // The column name gets an ESC character and K110's cover a BEL character, written past the
    // table's checks.
    ExecOnColumns(folder, {"UPDATE Kolonlar SET Adi = 'K' || char(27) || '[31mR' WHERE Adi = "
                           "'K101'",
                           "UPDATE Kolonlar SET Paspayix = 'x' || char(7) WHERE Adi = 'K110'"});
    const BatchOutput output = Run({"--no-save", folder});
    // Neither character may reach stdout or stderr.
    for (const QString& text : {output.out, output.err}) {
        EXPECT_FALSE(text.contains(QChar(27))) << text.toStdString();
        EXPECT_FALSE(text.contains(QChar(7))) << text.toStdString();
    }
    // Each must appear as a backslash escape with its hex code instead.
    EXPECT_TRUE(output.out.contains(u"K\\x1B[31mR"_qs)) << output.out.toStdString();
    EXPECT_TRUE(output.out.contains(u"x\\x07"_qs)) << output.out.toStdString();
}
