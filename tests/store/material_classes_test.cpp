#include "store/material_classes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>

#include "store_fixture.h"

namespace dorvek {
namespace {

using testing::ProgramFolderFixture;

// The default project opened through Project, with the name checks and store-failure reactions
// subscribed to the class tables as the main window subscribes them, their notices shown
// through the message service.
class MaterialClassTest : public ProgramFolderFixture {
  protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        ASSERT_TRUE(project.OpenAtStartup().ok);
    }

    Table& Concrete() { return project.Table2(); }
    Table& Steel() { return project.Table3(); }

    // Appends a stored class row and leaves the table on it.
    void AppendConcrete(const QString& name, QVariant fck, QVariant gmc, QVariant ecu) {
        const int count = Concrete().RecordCount();
        ASSERT_TRUE(Concrete().Append().ok);
        Concrete().SetValue("No", count + 1);
        Concrete().SetValue("BetonSinifi", name);
        Concrete().SetValue("Fck", fck);
        Concrete().SetValue("Gmc", gmc);
        Concrete().SetValue("Ecu", ecu);
        ASSERT_TRUE(Concrete().Post().ok);
    }

    void AppendSteel(const QString& name, QVariant fyk) {
        const int count = Steel().RecordCount();
        ASSERT_TRUE(Steel().Append().ok);
        Steel().SetValue("No", count + 1);
        Steel().SetValue("CelikSinifi", name);
        Steel().SetValue("Fyk", fyk);
        ASSERT_TRUE(Steel().Post().ok);
    }

    double Real(Table& table, const char* field) {
        return static_cast<double>(table.FieldByName(field).AsReal());
    }

    // The stored rows of a class table, read by a second table object: "No name" each.
    QStringList StoredRows(const TableSchema& schema, const char* nameField) {
        Table other;
        EXPECT_TRUE(OpenTable(other, fixture.state.projectFolder, schema).ok);
        QStringList rows;
        for (other.First(); !other.Eof(); other.Next())
            rows << other.FieldByName("No").AsText() + " " + other.FieldByName(nameField).AsText();
        return rows;
    }

    std::vector<DialogRequest>& Dialogs() { return fixture.platform.dialogs; }

    // Shows the notice of an outcome as its caller does; whether the operation did its work.
    bool Shown(const StoreOutcome& outcome) {
        ShowNotice(fixture.messages, outcome.notice);
        return outcome.ok;
    }

    Project project{fixture.state};
    const std::vector<Subscription> handlers = InstallMaterialClassHandlers(
        project.Table2(), project.Table3(), project.Table4(),
        [this](const MessageNotice& notice) { fixture.messages.Show(notice); });
};

TEST_F(MaterialClassTest, StandardConcreteClassIsDerived) {
    AppendConcrete("c30", 30, 1.5, 0.0035);
    ASSERT_TRUE(Shown(DeriveConcreteClass(Concrete())));
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(Concrete().FieldByName("BetonSinifi").AsText(), "C30");
    EXPECT_NEAR(Real(Concrete(), "Fctk"), 1.917, 5e-4);
    EXPECT_NEAR(Real(Concrete(), "Ec"), 31801.0, 0.05);
    EXPECT_NEAR(Real(Concrete(), "Fcd"), 20, 1e-12);
    EXPECT_NEAR(Real(Concrete(), "Fctd"), 1.278, 5e-4);
    EXPECT_DOUBLE_EQ(Real(Concrete(), "Ecu"), 0.003);
    EXPECT_DOUBLE_EQ(Real(Concrete(), "K3"), 0.85);
    EXPECT_NEAR(Real(Concrete(), "K1"), 0.82, 1e-12);
    EXPECT_EQ(Concrete().FieldByName("Aciklama").AsText(), "");
    EXPECT_TRUE(StoredRows(BetonSiniflariSchema(), "BetonSinifi").contains("16 C30"));
}

TEST_F(MaterialClassTest, UserConcreteClassKeepsAtLeastTheLowestStrain) {
    struct Case {
        double typedEcu, expectedEcu;
    };
    for (const Case c : {Case{0.002, 0.0025}, Case{0.0035, 0.0035}}) {
        SCOPED_TRACE(c.typedEcu);
        AppendConcrete(QStringLiteral("B20-%1").arg(c.typedEcu), 20, 1.5, c.typedEcu);
        ASSERT_TRUE(Shown(DeriveConcreteClass(Concrete())));
        EXPECT_DOUBLE_EQ(Real(Concrete(), "Ecu"), c.expectedEcu);
        EXPECT_DOUBLE_EQ(Real(Concrete(), "K1"), 0.85);
        EXPECT_EQ(Concrete().FieldByName("Aciklama").AsText(), kUserConcreteRemark);
    }
}

TEST_F(MaterialClassTest, ConcreteK1FollowsStrengthDownToItsFloor) {
    for (const auto& [fck, k1] :
         {std::pair{25.0, 0.85}, {40.0, 0.76}, {50.0, 0.70}, {90.0, 0.70}}) {
        const auto values = ComputeConcreteClass("C", fck, 1.5, 0);
        ASSERT_TRUE(values.has_value());
        EXPECT_NEAR(static_cast<double>(values->k1), k1, 1e-12) << fck;
    }
}

TEST_F(MaterialClassTest, BadStrengthOrCoefficientChangesNothing) {
    struct Case {
        QVariant fck, gmc;
    };
    for (const Case& c : {Case{0, 1.5}, Case{QVariant(), 1.5}, Case{30, 0}, Case{30, -1.5}}) {
        SCOPED_TRACE(c.fck.toString().toStdString() + " / " + c.gmc.toString().toStdString());
        AppendConcrete(QStringLiteral("b%1").arg(Concrete().RecordCount()), c.fck, c.gmc, 0.002);
        Dialogs().clear();
        EXPECT_FALSE(Shown(DeriveConcreteClass(Concrete())));
        ASSERT_EQ(Dialogs().size(), 1u);
        EXPECT_EQ(Dialogs()[0].message, "fck veya malzeme katsayısı hatalı");
        EXPECT_EQ(Dialogs()[0].caption, "HATA");
        EXPECT_EQ(Concrete().State(), TableState::Browse);
        EXPECT_TRUE(
            Concrete().FieldByName("BetonSinifi").AsText().startsWith("b"));  // not upper-cased
        EXPECT_TRUE(Concrete().FieldByName("Fctk").IsNull());
        EXPECT_DOUBLE_EQ(Real(Concrete(), "Ecu"), 0.002);
    }
}

TEST_F(MaterialClassTest, SteelClassesAreDerived) {
    AppendSteel("ç500", 500);
    ASSERT_TRUE(Shown(DeriveSteelClass(Steel())));
    EXPECT_EQ(Steel().FieldByName("CelikSinifi").AsText(), "Ç500");
    EXPECT_DOUBLE_EQ(Real(Steel(), "Es"), 200000);
    EXPECT_NEAR(Real(Steel(), "Fyd"), 434.78, 5e-3);
    EXPECT_NEAR(Real(Steel(), "Esd"), 0.002174, 5e-7);
    EXPECT_EQ(Steel().FieldByName("Aciklama").AsText(), kUserSteelRemark);

    // (S420 itself is a standard class of the project already.)
    AppendSteel("s460", 460);
    ASSERT_TRUE(Shown(DeriveSteelClass(Steel())));
    EXPECT_EQ(Steel().FieldByName("CelikSinifi").AsText(), "S460");
    EXPECT_EQ(Steel().FieldByName("Aciklama").AsText(), "");

    AppendSteel("ç0", 0);
    EXPECT_FALSE(Shown(DeriveSteelClass(Steel())));
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].message, "fyk hatalı");
    EXPECT_TRUE(Dialogs()[0].style.suppressible);
    EXPECT_EQ(Steel().FieldByName("CelikSinifi").AsText(), "ç0");
}

TEST_F(MaterialClassTest, NameWithAWrongFirstLetterIsRefused) {
    ASSERT_TRUE(Concrete().MoveTo(6));
    Concrete().SetValue("BetonSinifi", "D30");
    EXPECT_FALSE(Concrete().Post().ok);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].message, "D30 adının ilk harfı C veya B olmalı");
    EXPECT_EQ(Dialogs()[0].caption, "HATA");
    EXPECT_EQ(Concrete().FieldByName("BetonSinifi").AsText(), "C30/37");

    Steel().First();
    Steel().SetValue("CelikSinifi", "");
    EXPECT_FALSE(Steel().Post().ok);
    ASSERT_EQ(Dialogs().size(), 2u);
    // An empty name leaves the message without its name (the dialog trims the leading blank).
    EXPECT_EQ(Dialogs()[1].message, "adının ilk harfi S, B veya Ç olmalı");
    EXPECT_EQ(StoredRows(CelikSiniflariSchema(), "CelikSinifi").first(), "1 S220");

    // A derivation that meets the refusal tells the user once.
    AppendConcrete("b1", 20, 1.5, 0.003);
    Concrete().SetValue("BetonSinifi", "d1");
    Dialogs().clear();
    EXPECT_FALSE(Shown(DeriveConcreteClass(Concrete())));
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].message, "D1 adının ilk harfı C veya B olmalı");
}

TEST_F(MaterialClassTest, DuplicateClassNameIsReportedAsProbablyPresent) {
    AppendConcrete("B25", 25, 1.5, 0.003);
    Concrete().SetValue("BetonSinifi", "C30/37");
    EXPECT_FALSE(Concrete().Post().ok);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].message, "Muhtemelen C30/37 betonu zaten var");
    EXPECT_EQ(Concrete().FieldByName("BetonSinifi").AsText(), "B25");

    Steel().Last();
    Steel().SetValue("CelikSinifi", "S420");
    EXPECT_FALSE(Steel().Post().ok);
    ASSERT_EQ(Dialogs().size(), 2u);
    EXPECT_EQ(Dialogs()[1].message, "Muhtemelen S420 çeliği zaten var");
    EXPECT_EQ(StoredRows(CelikSiniflariSchema(), "CelikSinifi").last(), "7 B500C");
}

TEST_F(MaterialClassTest, AddingAClassAppendsAPlaceholderRowOnce) {
    ASSERT_TRUE(Shown(AddMaterialClass(MaterialPage::Concrete, Concrete(), Steel())));
    EXPECT_EQ(Concrete().RecordCount(), 16);
    EXPECT_EQ(Concrete().RecNo(), 16);
    EXPECT_EQ(Concrete().FieldByName("BetonSinifi").AsText(), "BETON?");
    EXPECT_EQ(Concrete().FieldByName("No").AsInteger(), 16);
    // The new row has no fck yet, so the derivation asks for one.
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].message, "fck veya malzeme katsayısı hatalı");

    EXPECT_FALSE(Shown(AddMaterialClass(MaterialPage::Concrete, Concrete(), Steel())));
    ASSERT_EQ(Dialogs().size(), 2u);
    EXPECT_EQ(Dialogs()[1].message, "EKLE Başarısız oldu. Muhtemelen BETON? zaten var");
    EXPECT_EQ(Dialogs()[1].caption, "HATA");
    EXPECT_EQ(Concrete().RecordCount(), 16);

    ASSERT_TRUE(Shown(AddMaterialClass(MaterialPage::Steel, Concrete(), Steel())));
    EXPECT_EQ(Steel().FieldByName("CelikSinifi").AsText(), "ÇELİK?");
    EXPECT_EQ(Steel().FieldByName("No").AsInteger(), 8);
    EXPECT_EQ(Dialogs().back().message, "fyk hatalı");
}

TEST_F(MaterialClassTest, DeletingSparesStandardRowsAndRenumbers) {
    AppendConcrete("B1", 20, 1.5, 0.003);
    AppendConcrete("B2", 20, 1.5, 0.003);
    AppendConcrete("B3", 20, 1.5, 0.003);
    ASSERT_TRUE(Concrete().Refresh().ok);

    ASSERT_TRUE(Concrete().MoveTo(15));
    EXPECT_FALSE(Shown(DeleteMaterialClass(MaterialPage::Concrete, Concrete(), Steel())));
    EXPECT_EQ(Concrete().RecordCount(), 18);

    ASSERT_TRUE(Concrete().MoveTo(16));
    EXPECT_TRUE(Shown(DeleteMaterialClass(MaterialPage::Concrete, Concrete(), Steel())));
    const QStringList rows = StoredRows(BetonSiniflariSchema(), "BetonSinifi");
    ASSERT_EQ(rows.size(), 17);
    EXPECT_EQ(rows.mid(14), QStringList({"15 C90/105", "16 B2", "17 B3"}));
    EXPECT_TRUE(Dialogs().empty());

    ASSERT_TRUE(Steel().MoveTo(7));
    EXPECT_FALSE(Shown(DeleteMaterialClass(MaterialPage::Steel, Concrete(), Steel())));
    EXPECT_EQ(Steel().RecordCount(), 7);
}

TEST(BarTableTest, ThirtyDiametersTwelveOfThemInUse) {
    QTemporaryDir dir;
    ASSERT_EQ(CreateEmptyTableFile(dir.filePath(kCelikCubuklarFile), CelikCubuklarSchema()),
              QString());
    Table bars;
    ASSERT_TRUE(
        bars.Open(JetConnectionString(dir.path(), kCelikCubuklarFile), kCelikCubuklarTable, "Cap")
            .ok);
    ASSERT_TRUE(GenerateBarTable(bars).ok);

    EXPECT_EQ(bars.RecordCount(), 30);
    EXPECT_EQ(bars.RecNo(), 1);
    QList<double> used;
    for (bars.First(); !bars.Eof(); bars.Next()) {
        const QString use = bars.FieldByName("Kullan").AsText();
        EXPECT_TRUE(use == "evet" || use == "HAYIR");
        if (use == "evet") used << static_cast<double>(bars.FieldByName("Cap").AsReal());
    }
    EXPECT_EQ(used, QList<double>({14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 40, 50}));

    ASSERT_TRUE(bars.Locate("Cap", 20));
    EXPECT_NEAR(static_cast<double>(bars.FieldByName("Alan").AsReal()), 314.159, 5e-4);
    EXPECT_NEAR(static_cast<double>(bars.FieldByName("Cevre").AsReal()), 62.832, 5e-4);
    EXPECT_NEAR(static_cast<double>(bars.FieldByName("Kutle").AsReal()), 2.466, 5e-4);
    for (double diameter : {4.0, 11.5, 12.0, 25.0}) {
        ASSERT_TRUE(bars.Locate("Cap", diameter)) << diameter;
        EXPECT_EQ(bars.FieldByName("Kullan").AsText(), "HAYIR") << diameter;
    }
}

TEST(ClassNameTest, StrengthsOfStandardNames) {
    EXPECT_EQ(FckOfClassName("C30/37"), 30);
    EXPECT_EQ(FckOfClassName("C90/105"), 90);
    EXPECT_FALSE(FckOfClassName("BETON?").has_value());
    EXPECT_EQ(FykOfClassName("B420C"), 420);
    EXPECT_EQ(FykOfClassName("S220"), 220);
}

}  // namespace
}  // namespace dorvek
