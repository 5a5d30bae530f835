/*
 * Checks the field lists, types, sizes and order of the table schemas, the form of the Jet
 * connection text and how it is parsed back, and how files are found and tables opened when a file
 * name differs in letter case.
 */
#include "store/schemas.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "qt_printers.h"
#include "store/connection.h"
#include "store/table.h"

namespace dorvek {
namespace {

// The 108 forces are 9 load cases × 6 quantities for the top ("_ust") and then the bottom
// ("_alt"). The bottom list puts Wy after H, and its first Mbk is spelled "Mbk_G_Alt". For
// example, c=1 (Q) and q=2 (Myk) give forces[8] "Myk_Q_ust" and forces[62] "Myk_Q_alt".
TEST(SchemasTest, CharacteristicForcesStandLastInTheirOrder) {
    const QStringList& forces = CharacteristicForceFields();
    ASSERT_EQ(forces.size(), 108);
    const QStringList quantities = {"Nk", "Mxk", "Myk", "Vxk", "Vyk", "Mbk"};
    const QStringList topCases = {"G", "Q", "Ex", "Ey", "Wx", "Wy", "T", "H", "S"};
    const QStringList bottomCases = {"G", "Q", "Ex", "Ey", "Wx", "T", "H", "Wy", "S"};
    for (int c = 0; c < 9; ++c) {
        for (int q = 0; q < 6; ++q) {
            EXPECT_EQ(forces[c * 6 + q], quantities[q] + "_" + topCases[c] + "_ust");
            const QString bottom = quantities[q] + "_" + bottomCases[c] + "_alt";
            EXPECT_EQ(forces[54 + c * 6 + q],
                      bottom == "Mbk_G_alt" ? QStringLiteral("Mbk_G_Alt") : bottom);
        }
    }
    EXPECT_EQ(forces.front(), "Nk_G_ust");
    // Index 59 is 54 + 0×6 + 5, the bottom Mbk of case G, the one field with a capital A.
    EXPECT_EQ(forces[59], "Mbk_G_Alt");
    EXPECT_EQ(forces.back(), "Mbk_S_alt");

    const TableSchema& kolonlar = KolonlarSchema();
    // The forces are the last 108 Kolonlar fields, each a Real, and Aciklama comes right before
    // them.
    const int first = static_cast<int>(kolonlar.fields.size()) - 108;
    EXPECT_EQ(kolonlar.fields[first - 1].name, "Aciklama");
    for (int i = 0; i < 108; ++i) {
        EXPECT_EQ(kolonlar.fields[first + i].name, forces[i]);
        EXPECT_EQ(kolonlar.fields[first + i].type, FieldType::Real);
    }
}

TEST(SchemasTest, FieldsHaveTheirTypesSizesAndPrecisions) {
    struct Case {
        const TableSchema& schema;
        const char* field;
        FieldType type;
        int size;
        int precision;
        bool unique;
    };
    // Text fields carry their length as size, while Integer, Memo and Real fields have size 0; a
    // precision other than 15 appears only on Real fields. Only the class names and the column
    // name Adi are unique.
    const Case cases[] = {
        {AnaVerilerSchema(), "KuvvetbirimiKOL", FieldType::Text, 21, 15, false},
        {AnaVerilerSchema(), "UzunlukbirimiKOL", FieldType::Text, 15, 15, false},
        {AnaVerilerSchema(), "MaxDonatiaraligi", FieldType::Integer, 0, 15, false},
        {AnaVerilerSchema(), "Fk9", FieldType::Text, 3, 15, false},
        {AnaVerilerSchema(), "YukBirlesimleriOzel", FieldType::Memo, 0, 15, false},
        {BetonSiniflariSchema(), "BetonSinifi", FieldType::Text, 10, 15, true},
        {BetonSiniflariSchema(), "Fcd", FieldType::Real, 0, 4, false},
        {BetonSiniflariSchema(), "Ec", FieldType::Real, 0, 5, false},
        {CelikSiniflariSchema(), "CelikSinifi", FieldType::Text, 10, 15, true},
        {CelikSiniflariSchema(), "Es", FieldType::Real, 0, 6, false},
        {CelikCubuklarSchema(), "Kullan", FieldType::Text, 5, 15, false},
        {CelikCubuklarSchema(), "Alan", FieldType::Real, 0, 5, false},
        {KolonlarSchema(), "Adi", FieldType::Text, 25, 15, true},
        {KolonlarSchema(), "Kesittipi", FieldType::Text, 10, 15, false},
        {KolonlarSchema(), "Donatiplani", FieldType::Integer, 0, 15, false},
        {KolonlarSchema(), "DonatiXY", FieldType::Memo, 0, 15, false},
        {KolonlarSchema(), "Secilendonati", FieldType::Text, 255, 15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const int index = c.schema.IndexOf(c.field);
        ASSERT_GE(index, 0);
        const FieldDef& field = c.schema.fields[index];
        EXPECT_EQ(field.type, c.type);
        EXPECT_EQ(field.size, c.size);
        EXPECT_EQ(field.precision, c.precision);
        EXPECT_EQ(field.unique, c.unique);
    }
}

TEST(SchemasTest, FieldOrderOfTheSmallTables) {
    auto names = [](const TableSchema& schema) {
        QStringList list;
        for (const FieldDef& field : schema.fields) list << field.name;
        return list;
    };
    EXPECT_EQ(names(BetonSiniflariSchema()),
              QStringList({"No", "BetonSinifi", "Fck", "Fctk", "Gmc", "Fcd", "Ec", "Fctd", "Ecu",
                           "K3", "K1", "Aciklama"}));
    EXPECT_EQ(names(CelikSiniflariSchema()), QStringList({"No", "CelikSinifi", "Fyk", "Esu", "Es",
                                                          "Gms", "Fyd", "Esd", "Aciklama"}));
    EXPECT_EQ(names(CelikCubuklarSchema()),
              QStringList({"Cap", "Alan", "Cevre", "Kutle", "Kullan"}));
    const QStringList anaVeriler = names(AnaVerilerSchema());
    // The slices overlap at index 5: MinRO ends the first six names and also opens the 26 limit
    // fields (5 to 30). Fk1 to Fk9 fill 31 to 39, and the two load-combination fields follow from
    // 40.
    EXPECT_EQ(anaVeriler.mid(0, 6), QStringList({"Yol", "Aciklama", "Kuvvetbirimi",
                                                 "KuvvetbirimiKOL", "UzunlukbirimiKOL", "MinRO"}));
    EXPECT_EQ(anaVeriler.mid(5, 26), LimitFields());
    EXPECT_EQ(anaVeriler.mid(31, 9),
              QStringList({"Fk1", "Fk2", "Fk3", "Fk4", "Fk5", "Fk6", "Fk7", "Fk8", "Fk9"}));
    EXPECT_EQ(anaVeriler.mid(40), QStringList({"YukBirlesimleri", "YukBirlesimleriOzel"}));
    const QStringList kolonlar = names(KolonlarSchema());
    EXPECT_EQ(kolonlar.mid(0, 6),
              QStringList({"Adi", "BetonSinifi", "Celikboyuna", "Kesittipi", "NoktaSayisi", "B"}));
    // Kolonlar has 42 fields of its own before the 108 forces.
    EXPECT_EQ(kolonlar.size(), 42 + 108);
}

TEST(ConnectionTest, ConnectionTextKeepsItsFormAndNamesFolderAndFile) {
    const QString text = JetConnectionString("/opt/Dorvek/test.dvk", "Kolonlar.mdb");
    // The connection text joins folder and file with "/" in Data Source.
    EXPECT_EQ(text,
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/opt/Dorvek/test.dvk/Kolonlar.mdb;"
              "Persist Security Info=False");
    const auto source = ParseJetConnectionString(text);
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(source->folder, "/opt/Dorvek/test.dvk");
    EXPECT_EQ(source->file, "Kolonlar.mdb");

    // A folder name holding ";" survives.
    const auto odd = ParseJetConnectionString(JetConnectionString("/tmp/a;b", "Anaveriler.mdb"));
    ASSERT_TRUE(odd.has_value());
    EXPECT_EQ(odd->folder, "/tmp/a;b");
    EXPECT_FALSE(ParseJetConnectionString("Provider=x").has_value());
}

TEST(ConnectionTest, FilesAreFoundWithoutRegardToLetterCase) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"AnaVeriler.mdb", "ŞİŞLİ.mdb", "Kolonlar.mdb", "kolonlar.mdb"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The search matches Turkish letter pairs too: "şişli.mdb" finds "ŞİŞLİ.mdb". When
    // "Kolonlar.mdb" and "kolonlar.mdb" both exist, the exact spelling wins. A missing name and
    // ".." give an empty path.
    EXPECT_EQ(FindFileNoCase(dir.path(), "Anaveriler.mdb"), dir.filePath("AnaVeriler.mdb"));
    EXPECT_EQ(FindFileNoCase(dir.path(), "şişli.mdb"), dir.filePath("ŞİŞLİ.mdb"));
    EXPECT_EQ(FindFileNoCase(dir.path(), "kolonlar.mdb"),
              dir.filePath("kolonlar.mdb"));  // exact first
    EXPECT_EQ(FindFileNoCase(dir.path(), "Yok.mdb"), QString());
    EXPECT_EQ(FindFileNoCase(dir.path(), ".."), QString());
}

TEST(ConnectionTest, TableOpensAFileWhoseNameDiffersInCase) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // CreateEmptyTableFile returns an empty text on success and a non-empty one when the file
    // already exists, as the last line checks.
    ASSERT_EQ(CreateEmptyTableFile(dir.filePath("ANAVERILER.MDB"), AnaVerilerSchema()), QString());
    Table table;
    EXPECT_TRUE(
        table.Open(JetConnectionString(dir.path(), kAnaVerilerFile), kAnaVerilerTable, "").ok);
    // The table asks for kAnaVerilerFile but opens the upper-case file that is actually on disk.
    EXPECT_EQ(table.FilePath(), dir.filePath("ANAVERILER.MDB"));
    EXPECT_NE(CreateEmptyTableFile(dir.filePath("ANAVERILER.MDB"), AnaVerilerSchema()), QString());
}

}  // namespace
}  // namespace dorvek
