#include <gtest/gtest.h>

#include "design/row_access.h"
#include "support/designer_fixture.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {
class DesignMaterialsTest : public DesignerFixture {
  protected:
    void SetUp() override { OpenProjectIn("malzeme.dvk", "N", "mm"); }

    void AddColumnOf(const QString& concrete, const QString& steel) {
        AddColumn({{"Adi", "K1"},
                   {"Kesittipi", u"Dikdörtgen"_qs},
                   {"Donatiplani", 110},
                   {"B", 400},
                   {"D", 600},
                   {"Paspayix", 40},
                   {"Paspayiy", 40},
                   {"Maxara_b", 200},
                   {"Maxara_d", 200}});
        ASSERT_TRUE(Columns().Edit().ok);
        Columns().SetValue("BetonSinifi", concrete);
        Columns().SetValue("Celikboyuna", steel);
        ASSERT_TRUE(Columns().Post());
    }

    // A class of the user's, with the values of a standard class.
    void AddClassLike(Table& table, const char* nameField, const QString& name,
                      const QString& model) {
        ASSERT_TRUE(table.Locate(nameField, model));
        std::vector<QVariant> values;
        for (int i = 0; i < table.FieldCount(); ++i) values.push_back(table.Fields(i).Value());
        ASSERT_TRUE(table.Append());
        for (int i = 0; i < table.FieldCount(); ++i) table.Fields(i).SetValue(values[i]);
        table.SetValue(nameField, name);
        table.SetValue("No", table.RecordCount() + 1);
        ASSERT_TRUE(table.Post());
    }

    const std::vector<DialogRequest>& Dialogs() { return messages.platform.dialogs; }
};
}  // namespace

TEST_F(DesignMaterialsTest, WarningsOfTheClassesForColumns) {
    AddClassLike(project->Table2(), "BetonSinifi", "B30", "C30/37");
    AddClassLike(project->Table2(), "BetonSinifi", "CX/10", "C30/37");
    AddClassLike(project->Table3(), "CelikSinifi", u"Ç420"_qs, "B420C");
    const QString forbidden = u"UYARI: Bu çeliğin kolonlarda kullanımı yasaktır"_qs;
    const struct {
        const char* concrete;
        const char* steel;
        const char* concreteWarning;
        QString steelWarning;
    } cases[] = {
        {"C20/25", "B500C", "UYARI: C25/30 dan daha düşük dayanımlı beton önerilmez", forbidden},
        {"C16/20", "B420B", "UYARI: Bu beton deprem bölgelerinde kullanılamaz",
         u"UYARI: Bu çelik Deprem Yönetmeliğini sağlamaz"_qs},
        {"C25/30", "B420C", "", ""},
        {"C50/60", "S420", "",
         u"UYARI: Bu çelik çok gevrektir, kolonlarda kullanılması önerilmez."_qs},
        {"C8/10", "S220", "UYARI: Bu beton deprem bölgelerinde kullanılamaz", forbidden},
        {"B30", "Ç420",
         "UYARI: Bu betonu kullanıcı tanımlamıştır, yönetmeliklere uygun olmayabilir.",
         u"UYARI: Bu çeliği kullanıcı tanımlamıştır, yönetmeliklere uygun olmayabilir."_qs},
        // No strength to judge: no warning, and the record is complete all the same.
        {"CX/10", "B420C", "", ""},
    };
    AddColumnOf("C25/30", "B420C");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.concrete);
        ASSERT_TRUE(Columns().Edit().ok);
        Columns().SetValue("BetonSinifi", QString::fromUtf8(c.concrete));
        Columns().SetValue("Celikboyuna", QString::fromUtf8(c.steel));
        ASSERT_TRUE(Columns().Post());
        EXPECT_TRUE(designer->LoadDesignMaterials());
        EXPECT_EQ(designer->ConcreteWarning(), QString::fromUtf8(c.concreteWarning));
        EXPECT_EQ(designer->SteelWarning(), c.steelWarning);
        EXPECT_GT(designer->Material().fcd, 0);
        EXPECT_GT(designer->Material().es, 0);
    }
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(DesignMaterialsTest, MissingConcreteClassFallsBackToC25) {
    AddColumnOf("C99/99", "B420C");
    EXPECT_TRUE(designer->LoadDesignMaterials());
    const QString message =
        u"UYARI: K1 kolonunda\rC99/99 betonu bulunamadı\rBeton C25/30 alındı"_qs;
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].message, message);
    EXPECT_EQ(Dialogs()[0].caption, "UYARI:");
    EXPECT_EQ(Columns().State(), TableState::Edit);  // the caller posts
    ASSERT_TRUE(Columns().Post());
    EXPECT_EQ(Field("BetonSinifi").toString(), "C25/30");
    EXPECT_EQ(Field("Aciklama").toString(), message);
    EXPECT_NEAR(static_cast<double>(designer->Material().fcd), 25 / 1.5, 1e-3);

    // With both classes missing the steel message is the one kept.
    ASSERT_TRUE(Columns().Edit().ok);
    Columns().SetValue("BetonSinifi", "C99/99");
    Columns().SetValue("Celikboyuna", "B999");
    ASSERT_TRUE(Columns().Post());
    messages.platform.dialogs.clear();
    EXPECT_FALSE(designer->PrepareColumn());
    ASSERT_EQ(Dialogs().size(), 2u);
    EXPECT_EQ(Dialogs()[1].caption, "UYARI");
    EXPECT_EQ(Field("BetonSinifi").toString(), "C25/30");
    EXPECT_EQ(Field("Celikboyuna").toString(), "B420C");
    EXPECT_EQ(Field("Aciklama").toString(),
              u"UYARI: K1 kolonunda\rB999 çeliği bulunamadı\rÇelik B420C alındı"_qs);
    EXPECT_EQ(Columns().State(), TableState::Browse);
}

TEST_F(DesignMaterialsTest, StrengthsAreConvertedToTheWorkingUnits) {
    // C30/37: Fck 30, Fcd 20 N/mm²; B420C: Es 200000 N/mm².
    const struct {
        const char* force;
        const char* length;
        double fck, fcd, es;
    } cases[] = {
        {"N", "mm", 30, 20, 200000},
        {"kN", "m", 30000, 20000, 200000000},
        {"kgf", "cm", 300, 200, 2000000},
        {"tf", "m", 3000, 2000, 20000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.force) + "/" + c.length);
        OpenProjectIn(QStringLiteral("birim_%1_%2.dvk").arg(c.force, c.length), c.force, c.length);
        AddColumnOf("C30/37", "B420C");
        ASSERT_TRUE(designer->LoadDesignMaterials());
        const MaterialRecord& m = designer->Material();
        EXPECT_NEAR(static_cast<double>(m.fck), c.fck, c.fck * 1e-12);
        EXPECT_NEAR(static_cast<double>(m.fcd), c.fcd, c.fcd * 1e-12);
        EXPECT_NEAR(static_cast<double>(m.es), c.es, c.es * 1e-12);
        EXPECT_NEAR(static_cast<double>(m.fyd), 420 / 1.15 * c.fcd / 20, c.fcd * 1e-9);
        EXPECT_EQ(m.forceUnit, c.force);
        EXPECT_EQ(m.lengthUnit, c.length);
        // Unchanged by the units.
        EXPECT_DOUBLE_EQ(static_cast<double>(m.ecu), 0.003);
        EXPECT_DOUBLE_EQ(static_cast<double>(m.gmc), 1.5);
        // The hints show the table values in N/mm² rounded to two decimals.
        EXPECT_EQ(designer->ConcreteHint(), u"fcd=20 N/mm²"_qs);
        EXPECT_EQ(designer->SteelHint(), u"fyd=365.22 N/mm²"_qs);
    }
}

TEST_F(DesignMaterialsTest, HintRoundsToTwoDecimals) {
    AddColumnOf("C25/30", "B420C");
    Table& concrete = project->Table2();
    ASSERT_TRUE(concrete.Locate("BetonSinifi", "C25/30"));
    ASSERT_TRUE(concrete.Edit().ok);
    concrete.SetValue("Fcd", 16.6666);
    ASSERT_TRUE(concrete.Post());
    ASSERT_TRUE(designer->LoadDesignMaterials());
    EXPECT_EQ(designer->ConcreteHint(), u"fcd=16.67 N/mm²"_qs);
}

// Without the fallback class the record could only be filled from an unrelated row: the
// column is refused instead.
TEST_F(DesignMaterialsTest, MissingFallbackClassRefusesTheColumn) {
    const struct {
        const char* table;
        const char* removed;
        const char* concrete;
        const char* steel;
        const char* error;
    } cases[] = {
        {"beton", "C25/30", "C99/99", "B420C",
         "HATA: Beton C25/30 projede tanımlı değil, kolon hesaplanamaz"},
        {"çelik", "B420C", "C30/37", "B999",
         "HATA: Çelik B420C projede tanımlı değil, kolon hesaplanamaz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        OpenProjectIn(QStringLiteral("eksik_%1.dvk").arg(c.removed).replace('/', '_'), "N", "mm");
        Table& classes = c.table == std::string("beton") ? project->Table2() : project->Table3();
        ASSERT_TRUE(classes.Locate(c.table == std::string("beton") ? "BetonSinifi" : "CelikSinifi",
                                   c.removed));
        ASSERT_TRUE(classes.Delete());
        AddColumnOf(c.concrete, c.steel);

        EXPECT_FALSE(designer->LoadDesignMaterials());
        EXPECT_EQ(Field("Aciklama").toString(), QString::fromUtf8(c.error));
        Columns().Cancel();
        EXPECT_TRUE(designer->PrepareColumn());
        EXPECT_NE(designer->Failure(), 0);
        EXPECT_EQ(Columns().State(), TableState::Browse);
        EXPECT_EQ(Field("Aciklama").toString(), QString::fromUtf8(c.error));
    }
}
