#include "store/template_project.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <map>

#include "common/number_format.h"
#include "store/material_classes.h"
#include "store_fixture.h"

namespace dorvek {
namespace {

using testing::ProgramFolderFixture;

class TemplateProjectTest : public ProgramFolderFixture {};

TEST_F(TemplateProjectTest, SettingsHoldTheDefaultLimitsUnitsAndLoadCases) {
    Table settings;
    ASSERT_TRUE(OpenTable(settings, Folder("bos.dvk"), AnaVerilerSchema()).ok);
    ASSERT_EQ(settings.RecordCount(), 1);
    const std::pair<const char*, double> limits[] = {
        {"MinRO", 0.01},          {"MaxRO", 0.04},         {"MinAc", 750},
        {"MaxDonatiaraligi", 20}, {"MinDonatiaraligi", 5}, {"MinPasPayi", 4},
        {"MinBDikdortgen", 25},   {"MinDDikdortgen", 25},  {"MaxB_DoraniDikdortgen", 7},
        {"MindDAire", 30},        {"MindHalka", 44},       {"Mind1Halka", 12},
        {"Minb1Litc", 0},         {"Minb2Litc", 20},       {"Minb3Litc", 0},
        {"Minb4Litc", 0},         {"Minb5Litc", 0},        {"Mind1Litc", 20},
        {"Mind2Litc", 20},        {"Mind3Litc", 20},       {"Minb1KUtu", 12},
        {"Minb2KUtu", 12},        {"Minb3KUtu", 12},       {"Mind1KUtu", 12},
        {"Mind2KUtu", 12},        {"Mind3KUtu", 12}};
    for (const auto& [name, value] : limits) {
        EXPECT_FALSE(settings.FieldByName(name).IsNull()) << name;
        EXPECT_DOUBLE_EQ(static_cast<double>(settings.FieldByName(name).AsReal()), value) << name;
    }
    EXPECT_EQ(settings.FieldByName("KuvvetbirimiKOL").AsText(), "kN");
    EXPECT_EQ(settings.FieldByName("UzunlukbirimiKOL").AsText(), "m");
    EXPECT_EQ(settings.FieldByName("Yol").AsText(), "");
    QStringList cases;
    for (int n = 1; n <= 9; ++n)
        cases << settings.FieldByName(QStringLiteral("Fk%1").arg(n)).AsText();
    EXPECT_EQ(cases, QStringList({"Var", "Var", "Yok", "Yok", "Yok", "Yok", "Var", "Yok", "Yok"}));
}

TEST_F(TemplateProjectTest, MaterialTablesHoldTheStandardClassesAndBars) {
    for (const char* project : {"bos.dvk", "test.dvk"}) {
        SCOPED_TRACE(project);
        Table concrete, steel, bars, columns;
        ASSERT_TRUE(OpenTable(concrete, Folder(project), BetonSiniflariSchema()).ok);
        ASSERT_TRUE(OpenTable(steel, Folder(project), CelikSiniflariSchema()).ok);
        ASSERT_TRUE(OpenTable(bars, Folder(project), CelikCubuklarSchema()).ok);
        EXPECT_EQ(bars.RecordCount(), 30);

        QStringList names;
        for (concrete.First(); !concrete.Eof(); concrete.Next()) {
            EXPECT_EQ(concrete.FieldByName("No").AsInteger(), concrete.RecNo());
            EXPECT_EQ(concrete.FieldByName("Gmc").AsReal(), 1.5L);
            names << concrete.FieldByName("BetonSinifi").AsText();
        }
        EXPECT_EQ(names, QStringList({"C8/10", "C12/15", "C16/20", "C20/25", "C25/30", "C30/37",
                                      "C35/45", "C40/50", "C45/55", "C50/60", "C55/67", "C60/75",
                                      "C70/85", "C80/95", "C90/105"}));
        ASSERT_TRUE(concrete.Locate("BetonSinifi", "C30/37"));
        EXPECT_EQ(concrete.FieldByName("Fck").AsReal(), 30);
        EXPECT_NEAR(static_cast<double>(concrete.FieldByName("Fcd").AsReal()), 20, 1e-12);
        EXPECT_NEAR(static_cast<double>(concrete.FieldByName("K1").AsReal()), 0.82, 1e-12);
        EXPECT_DOUBLE_EQ(static_cast<double>(concrete.FieldByName("Ecu").AsReal()), 0.003);

        names.clear();
        for (steel.First(); !steel.Eof(); steel.Next())
            names << steel.FieldByName("CelikSinifi").AsText();
        EXPECT_EQ(names,
                  QStringList({"S220", "S420", "B420B", "B420C", "B500A", "B500B", "B500C"}));
        ASSERT_TRUE(steel.Locate("CelikSinifi", "B500C"));
        EXPECT_EQ(steel.FieldByName("Fyk").AsReal(), 500);
        EXPECT_NEAR(static_cast<double>(steel.FieldByName("Fyd").AsReal()), 434.7826, 1e-4);
        EXPECT_DOUBLE_EQ(static_cast<double>(steel.FieldByName("Gms").AsReal()), 1.15);
    }
    Table columns;
    ASSERT_TRUE(OpenTable(columns, Folder("bos.dvk"), KolonlarSchema()).ok);
    EXPECT_EQ(columns.RecordCount(), 0);
}

TEST_F(TemplateProjectTest, DefaultProjectHasAnExampleColumnOfEveryPlan) {
    Table columns;
    ASSERT_TRUE(OpenTable(columns, Folder("test.dvk"), KolonlarSchema()).ok);
    const std::map<int, QString> typeOfPlan = {
        {101, "Dikdörtgen"}, {110, "Dikdörtgen"}, {202, "Daire"},  {302, "Halka"},
        {304, "Halka"},      {401, "Çokgen"},     {403, "Çokgen"}, {501, "LITC"},
        {502, "LITC"},       {602, "Kutu"},       {604, "Kutu"},   {702, "Sekizgen"}};
    QSet<int> plans;
    for (columns.First(); !columns.Eof(); columns.Next()) {
        const int plan = columns.FieldByName("Donatiplani").AsInteger();
        SCOPED_TRACE(plan);
        plans << plan;
        ASSERT_TRUE(typeOfPlan.count(plan));
        EXPECT_EQ(columns.FieldByName("Kesittipi").AsText(), typeOfPlan.at(plan));
        EXPECT_EQ(columns.FieldByName("BetonSinifi").AsText(), "C30/37");
        EXPECT_EQ(columns.FieldByName("Celikboyuna").AsText(), "B420C");
        EXPECT_EQ(columns.FieldByName("NoktaSayisi").AsInteger(), 4);
        EXPECT_EQ(columns.FieldByName("Nd").AsReal(), 1500);
        EXPECT_EQ(columns.FieldByName("Nk_G_ust").AsReal(), 900);
        EXPECT_GT(columns.FieldByName("D").AsReal(), 0);
        const QString outline = columns.FieldByName("KesitXY").AsText();
        const QString bars = columns.FieldByName("DonatiXY").AsText();
        EXPECT_EQ(outline.isEmpty(), plan != 401 && plan != 403);
        EXPECT_EQ(bars.isEmpty(), plan != 101 && plan != 401 && plan != 501);
        for (const QString& text : {outline, bars}) {
            if (text.isEmpty()) continue;
            EXPECT_FALSE(text.contains(QRegularExpression("[^\r]\n")));
            for (const QString& line : text.split("\r\n")) {
                const QStringList xy = line.split(' ');
                ASSERT_EQ(xy.size(), 2) << line.toStdString();
                EXPECT_TRUE(ParseNumber(xy[0]) && ParseNumber(xy[1])) << line.toStdString();
            }
        }
        if (plan == 401) {
            EXPECT_EQ(outline.split("\r\n").size(), 10);
            EXPECT_GE(bars.split("\r\n").size(), 8);
        }
    }
    EXPECT_EQ(plans.size(), 12);
}

TEST_F(TemplateProjectTest, RewritingKeepsExistingFilesUnlessForced) {
    const QString folder = Folder("test.dvk");
    auto renameFirstColumn = [&](const QString& name) {
        Table columns;
        ASSERT_TRUE(OpenTable(columns, folder, KolonlarSchema()).ok);
        columns.FieldByName("Adi").SetText(name);
        ASSERT_TRUE(columns.Post().ok);
    };
    auto firstColumn = [&] {
        Table columns;
        EXPECT_TRUE(OpenTable(columns, folder, KolonlarSchema()).ok);
        return columns.FieldByName("Adi").AsText();
    };
    renameFirstColumn("BENIM");
    ASSERT_TRUE(QFile::remove(folder + "/CelikCubuklar.mdb"));

    ASSERT_TRUE(WriteExampleProject(folder, {}).ok);
    EXPECT_EQ(firstColumn(), "BENIM");
    EXPECT_TRUE(QFile::exists(folder + "/CelikCubuklar.mdb"));

    ProjectWriteOptions force;
    force.force = true;
    ASSERT_TRUE(WriteExampleProject(folder, force).ok);
    EXPECT_EQ(firstColumn(), "K101");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 5);  // no leftovers
}

}  // namespace
}  // namespace dorvek
