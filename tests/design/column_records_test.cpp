#include <gtest/gtest.h>

#include <map>

#include "support/designer_fixture.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {
class ColumnRecordsTest : public DesignerFixture {
  protected:
    void SetUp() override { OpenProjectIn("kayit.dvk", "kN", "cm"); }

    // The names of the rows, sorted.
    QStringList Names() {
        QStringList names;
        for (int row = 0; row < Columns().RecordCount(); ++row)
            names << Columns().ValueAt(row, Columns().FieldByName("Adi").Index()).toString();
        names.sort();
        return names;
    }

    const std::vector<DialogRequest>& Dialogs() { return messages.platform.dialogs; }
    QString ProjectorSound() { return temp.path() + "/Ses/Projector.wav"; }
};
}  // namespace

TEST_F(ColumnRecordsTest, NewColumnTakesTheDefaultsAndIsRaisedAtItsFirstPreparation) {
    // Stands in for the window's row-change reaction: records the row as it arrives, then
    // prepares it.
    std::map<QString, QVariant> arrived;
    int reactions = 0;
    Subscription reaction = Columns().afterScroll.Subscribe([&](Table& k) {
        ++reactions;
        for (const char* field :
             {"Adi", "BetonSinifi", "Celikboyuna", "Kesittipi", "NoktaSayisi", "B", "D", "Paspayix",
              "B2", "D3", "Alfa", "Donatiplani", "Donatisayisi", "Maxara_b", "Maxara_d", "Nd"})
            arrived[field] = k.Value(field);
        designer->PrepareColumn();
    });
    ASSERT_TRUE(designer->AddColumn());
    EXPECT_EQ(reactions, 1);
    const std::map<QString, QVariant> expected = {{"Adi", "KOLON?"},
                                                  {"BetonSinifi", "C25/30"},
                                                  {"Celikboyuna", "B420C"},
                                                  {"Kesittipi", u"Dikdörtgen"_qs},
                                                  {"NoktaSayisi", 4},
                                                  {"B", 25.0},
                                                  {"D", 25.0},
                                                  {"Paspayix", 4.0},
                                                  {"B2", 20.0},
                                                  {"D3", 20.0},
                                                  {"Alfa", 0.0},
                                                  {"Donatiplani", 110},
                                                  {"Donatisayisi", 4},
                                                  {"Maxara_b", 20.0},
                                                  {"Maxara_d", 20.0},
                                                  {"Nd", QVariant()}};
    for (const auto& [field, value] : expected)
        EXPECT_EQ(arrived[field], value) << field.toStdString();
    EXPECT_EQ(Field("B").toDouble(), 25);
    EXPECT_EQ(Field("D").toDouble(), 30);
    EXPECT_EQ(Field("Alan").toDouble(), 750);
    EXPECT_TRUE(Dialogs().empty());

    // The limits are those of the working unit.
    reaction.Reset();
    OpenProjectIn("metre.dvk", "kN", "m");
    ASSERT_TRUE(designer->AddColumn());
    EXPECT_DOUBLE_EQ(Field("B").toDouble(), 0.25);
    EXPECT_DOUBLE_EQ(Field("D").toDouble(), 0.30);
    EXPECT_DOUBLE_EQ(Field("Paspayix").toDouble(), 0.04);
    EXPECT_DOUBLE_EQ(Field("Maxara_b").toDouble(), 0.20);
}

TEST_F(ColumnRecordsTest, SecondAddWhileTheDefaultNameExistsFails) {
    AddRectangle("K1", 40, 60);
    ASSERT_TRUE(designer->AddColumn());
    // A new column goes first in name order ("K1" < "KOLON?"): the table becomes current on K1.
    EXPECT_EQ(Field("Adi").toString(), "K1");
    const QStringList before = Names();
    messages.platform.dialogs.clear();

    EXPECT_FALSE(designer->AddColumn());
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].message, "HATA: Ekle başarısız oldu. Muhtemelen KOLON? adı zaten var");
    EXPECT_EQ(Dialogs()[0].caption, "HATA");
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(Columns().State(), TableState::Browse);
    EXPECT_EQ(Field("Adi").toString(), "K1");
}

TEST_F(ColumnRecordsTest, DeleteAskFirst) {
    AddRectangle("B", 40, 60);
    AddRectangle("C", 40, 60);
    AddRectangle("A", 40, 60);
    ASSERT_TRUE(Columns().Locate("Adi", "B"));

    messages.platform.Answer(DialogButton::No);
    EXPECT_FALSE(designer->DeleteColumn());
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].message, "B adlı kolonu sileyim mi?");
    EXPECT_EQ(Dialogs()[0].caption, "SORU:");
    EXPECT_EQ(Names(), QStringList({"A", "B", "C"}));

    messages.platform.Answer(DialogButton::Yes);
    EXPECT_TRUE(designer->DeleteColumn());
    EXPECT_EQ(Names(), QStringList({"A", "C"}));

    messages.platform.Answer(DialogButton::No);
    EXPECT_FALSE(designer->DeleteAllColumnsButLast());
    EXPECT_EQ(Dialogs().back().message, "Kolonların tümü silinecek, devam edeyim mi?");
    EXPECT_EQ(Dialogs().back().caption, "SORU");
    EXPECT_EQ(Names(), QStringList({"A", "C"}));
}

TEST_F(ColumnRecordsTest, DeleteAllLeavesTheLastInNameOrder) {
    for (const char* name : {"K3", "K10", "K2"}) AddRectangle(name, 40, 60);
    messages.platform.Answer(DialogButton::Yes);
    EXPECT_TRUE(designer->DeleteAllColumnsButLast());
    EXPECT_EQ(Names(), QStringList({"K3"}));
    EXPECT_EQ(Field("Adi").toString(), "K3");
    EXPECT_FALSE(Columns().ControlsDisabled());

    // One column stays as it is.
    messages.platform.Answer(DialogButton::Yes);
    EXPECT_TRUE(designer->DeleteAllColumnsButLast());
    EXPECT_EQ(Names(), QStringList({"K3"}));

    // An empty table asks nothing.
    ASSERT_TRUE(Columns().Delete().ok);
    messages.platform.dialogs.clear();
    EXPECT_FALSE(designer->DeleteAllColumnsButLast());
    EXPECT_FALSE(designer->DeleteColumn());
    EXPECT_TRUE(Dialogs().empty());
    designer->ChangePlan(202, "Daire");
    EXPECT_EQ(Columns().RecordCount(), 0);
}

TEST_F(ColumnRecordsTest, SamePlanAsksNothingYetClearsPlaysAndPrepares) {
    messages.state.soundsOn = false;
    AddRectangle("K1", 40, 20);
    ASSERT_TRUE(Columns().Edit().ok);
    Columns().SetValue("Aciklama", "HATA: eski");
    ASSERT_TRUE(Columns().Post().ok);

    designer->ChangePlan(110, u"Dikdörtgen"_qs);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(messages.platform.sounds, std::vector<QString>{ProjectorSound()});
    EXPECT_EQ(Field("Aciklama").toString(), "");
    EXPECT_EQ(Field("D").toDouble(), 25);  // raised by the preparation
    EXPECT_EQ(Columns().State(), TableState::Browse);
}

TEST_F(ColumnRecordsTest, AnsweredNoKeepsPlanAndTypeButStillClearsAndPrepares) {
    AddRectangle("K1", 40, 20);
    ASSERT_TRUE(Columns().Edit().ok);
    Columns().SetValue("Aciklama", "UYARI: eski");
    ASSERT_TRUE(Columns().Post().ok);

    messages.platform.Answer(DialogButton::No);
    designer->ChangePlan(403, u"Çokgen"_qs);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].message,
              "UYARI: Donatı planını değiştiriyorsunuz.\n\rKoordinatlar(varsa) değişebilir, "
              "kaybolabilir, devam edeyim mi?");
    EXPECT_EQ(Dialogs()[0].caption, "UYARI");
    EXPECT_EQ(Field("Donatiplani").toInt(), 110);
    EXPECT_EQ(Field("Kesittipi").toString(), u"Dikdörtgen"_qs);
    EXPECT_EQ(Field("Aciklama").toString(), "");
    EXPECT_EQ(Field("D").toDouble(), 25);
    EXPECT_EQ(messages.platform.sounds.back(), ProjectorSound());

    messages.platform.Answer(DialogButton::Yes);
    designer->ChangePlan(202, "Daire");
    EXPECT_EQ(Field("Donatiplani").toInt(), 202);
    EXPECT_EQ(Field("Kesittipi").toString(), "Daire");
    EXPECT_EQ(Field("B").toDouble(), Field("D").toDouble());
    EXPECT_EQ(designer->Section().currentPlan, 202);
}

TEST_F(ColumnRecordsTest, PolygonFrom403To401KeepsItsOutlineAndAsksForBars) {
    AddColumn({{"Adi", "P"},
               {"Kesittipi", u"Çokgen"_qs},
               {"Donatiplani", 403},
               {"Paspayix", 4},
               {"Paspayiy", 4},
               {"Maxara_b", 20},
               {"KesitXY", "0 0\r\n0 80\r\n30 80\r\n30 30\r\n80 30\r\n80 0"}});
    ASSERT_FALSE(designer->PrepareColumn());
    const QString outline = Field("KesitXY").toString();
    ASSERT_FALSE(outline.isEmpty());
    EXPECT_TRUE(Field("DonatiXY").toString().isEmpty());

    messages.platform.Answer(DialogButton::Yes);
    designer->ChangePlan(401, u"Çokgen"_qs);
    EXPECT_EQ(Field("Donatiplani").toInt(), 401);
    EXPECT_EQ(Field("KesitXY").toString(), outline);
    EXPECT_EQ(Field("Aciklama").toString(), "HATA: Donatı koordinatları verilmemiş");
    EXPECT_NE(designer->Failure(), 0);
    EXPECT_EQ(Dialogs().back().message, "HATA: Donatı koordinatları verilmemiş");
}

TEST_F(ColumnRecordsTest, RectangleFrom110To101StartsWithTheCornerBars) {
    AddRectangle("K1", 40, 60);
    ASSERT_FALSE(designer->PrepareColumn());
    ASSERT_TRUE(Field("DonatiXY").toString().isEmpty());

    messages.platform.Answer(DialogButton::Yes);
    designer->ChangePlan(101, u"Dikdörtgen"_qs);
    EXPECT_EQ(Field("Donatiplani").toInt(), 101);
    EXPECT_EQ(Field("Donatisayisi").toInt(), 4);
    QStringList bars = Field("DonatiXY").toString().split("\r\n", Qt::SkipEmptyParts);
    bars.sort();
    EXPECT_EQ(bars, QStringList({"36 4", "36 56", "4 4", "4 56"}));
    EXPECT_EQ(Field("Aciklama").toString(), "");
}

TEST_F(ColumnRecordsTest, RefusedStoreTellsTheStoresReasonAndBlamesTheNameOnlyForADuplicate) {
    AddRectangle("KOLONADI_UZUN", 40, 60);
    AddRectangle("K2", 40, 60);
    ASSERT_TRUE(Columns().Edit().ok);
    Columns().SetValue("Adi", "KOLONADI_UZUN");
    Columns().SetValue("B", 55.0);
    designer->PostRow();
    EXPECT_FALSE(Columns().SetValue("NoktaSayisi", 0.5));
    designer->PostRow();

    ASSERT_EQ(Dialogs().size(), 2u);
    EXPECT_EQ(Dialogs()[0].message,
              "KOLONADI_U->Bilgiler kaydedilirken hata oluştu. Muhtemelen KOLONADI_U kolonu "
              "zaten var");
    EXPECT_EQ(Dialogs()[0].caption, "HATA");
    EXPECT_EQ(Dialogs()[1].message,
              "K2->Bilgiler kaydedilirken hata oluştu. NoktaSayisi alanının değeri geçersiz: 0.5");
    EXPECT_EQ(Columns().State(), TableState::Browse);
    EXPECT_EQ(Field("Adi").toString(), "K2");
    EXPECT_EQ(Field("B").toDouble(), 40);
    ASSERT_TRUE(Columns().Refresh().ok);
    EXPECT_EQ(Names(), QStringList({"K2", "KOLONADI_UZUN"}));

    // A window that reports refusals through its postError listener is not told twice.
    const Subscription window = Columns().postError.Subscribe([](Table&, const TableResult&) {});
    ASSERT_TRUE(Columns().Edit().ok);
    Columns().SetValue("Adi", "KOLONADI_UZUN");
    designer->PostRow();
    EXPECT_EQ(Dialogs().size(), 2u);
}
