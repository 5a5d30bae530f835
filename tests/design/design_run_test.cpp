#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "common/number_format.h"
#include "design/column_runs.h"
#include "design/row_access.h"
#include "design/solver.h"
#include "design/strain_state.h"
#include "section/section_properties.h"
#include "store/sql_connection.h"
#include "support/designer_fixture.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

const QString kInsufficient = u"HATA: Kesit verileri yetersiz"_qs;

// Records what a run asks of the window and tells it.
struct RecordingView : DesignerView, RunProgress {
    void DrawCompressionZone() override { ++zonesDrawn; }
    void ShowReport(const QString& title) override { reportTitles.push_back(title); }
    void ColumnDone(int index, int /*count*/, const QString& name) override {
        doneNames.push_back(name);
        if (afterColumn) afterColumn(index);
    }
    bool CancelRequested() override {
        return cancelAfter >= 0 && int(doneNames.size()) >= cancelAfter;
    }
    int zonesDrawn = 0;
    std::vector<QString> reportTitles;
    std::function<void(int)> afterColumn;
    std::vector<QString> doneNames;
    int cancelAfter = -1;  // asks to stop once this many columns are done; -1 never
};

class DesignRunTest : public DesignerFixture {
  protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        Table& main = project->Table1();
        ASSERT_TRUE(main.Edit().ok);
        main.SetValue("YukBirlesimleri", " 1)Fd=1.0G+1.0Q\r\n 2)Fd=1.4G+1.6Q\r\n");
        ASSERT_TRUE(main.Post().ok);
        designer = std::make_unique<ColumnDesigner>(*project, messages.messages, &view);
        designer->RefreshUnits();
        designer->RefreshCombinationList();
    }
    void TearDown() override { designer.reset(); }

    // A 0.3 × 0.5 m C25/30 rectangle with four corner bars, its own triple and characteristic
    // forces G and Q at the top; earlier results in the row.
    void AddRectangle(const char* name, double nd = 1000, double mxd = 150, double myd = 90) {
        AddColumn({{"Adi", name},        {"Kesittipi", u"Dikdörtgen"_qs},
                   {"Donatiplani", 101}, {"B", 0.3},
                   {"D", 0.5},           {"Paspayix", 0.04},
                   {"Paspayiy", 0.04},   {"Maxara_b", 0.2},
                   {"Maxara_d", 0.2},    {"Nd", nd},
                   {"Mxd", mxd},         {"Myd", myd},
                   {"Nk_G_ust", 600},    {"Mxk_G_ust", 120},
                   {"Myk_G_ust", 60},    {"Nk_Q_ust", 200},
                   {"Mxk_Q_ust", 40},    {"Myk_Q_ust", 20},
                   {"Ast", 999},         {"Secilendonati", "eski"},
                   {"DonatiOrani", 0.5}, {"Aciklama", "UYARI: eski"}});
    }

    // The stored row of a column.
    QVariant Stored(const char* column, const char* field) {
        Table& k = Columns();
        EXPECT_TRUE(k.Locate("Adi", column)) << column;
        return k.Value(field);
    }
    bool Untouched(const char* column) {
        return Stored(column, "Ast").toDouble() == 999 &&
               Stored(column, "Secilendonati").toString() == "eski" &&
               Stored(column, "DonatiOrani").toDouble() == 0.5 &&
               Stored(column, "Aciklama").toString() == "UYARI: eski";
    }
    bool Designed(const char* column) {
        return Stored(column, "Ast").toDouble() > 0 &&
               Stored(column, "Secilendonati").toString().startsWith(u"4Ø"_qs) &&
               Stored(column, "NdHesaplanan").toDouble() > 0;
    }
    bool DialogShown(const QString& message) {
        return std::any_of(messages.platform.dialogs.begin(), messages.platform.dialogs.end(),
                           [&](const DialogRequest& d) { return d.message == message; });
    }

    RecordingView view;
};

TEST_F(DesignRunTest, NoColumnDoesNothing) {
    designer->RunDesign(&view);
    EXPECT_TRUE(messages.platform.dialogs.empty());
    EXPECT_TRUE(view.reportTitles.empty());
    EXPECT_EQ(designer->LastMessages().columnCount, 0);
}

TEST_F(DesignRunTest, WithoutReportOnlyTheCurrentColumnIsDesignedAndDrawn) {
    AddRectangle("K1");
    AddRectangle("K2");
    AddRectangle("K3");
    ASSERT_TRUE(Columns().Locate("Adi", "K2"));
    designer->RunDesign(&view);
    EXPECT_EQ(RowText(Columns(), "Adi"), "K2");
    EXPECT_TRUE(Designed("K2"));
    EXPECT_TRUE(Untouched("K1"));
    EXPECT_TRUE(Untouched("K3"));
    EXPECT_EQ(view.zonesDrawn, 1);
    EXPECT_TRUE(view.reportTitles.empty());
}

TEST_F(DesignRunTest, WithReportEveryColumnIsDesignedAndReported) {
    const struct {
        TripleMode mode;
        const char* title;
    } cases[] = {{TripleMode::kSingle, " (TEK tasarım üçlüsü)"},
                 {TripleMode::kMulti, " (ÇOK tasarım üçlüsü)"}};
    AddRectangle("K1");
    AddRectangle("K2");
    AddRectangle("K3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        designer->Options().tripleMode = c.mode;
        designer->Options().report = true;
        view.reportTitles.clear();
        designer->RunDesign(&view);
        for (const char* name : {"K1", "K2", "K3"}) EXPECT_TRUE(Designed(name)) << name;
        EXPECT_EQ(view.zonesDrawn, 0);
        EXPECT_EQ(view.reportTitles,
                  std::vector<QString>{messages.state.projectFolder + QString::fromUtf8(c.title)});
    }
    // The many-triple run leaves the governing combination's triple: 1.4G+1.6Q at the top.
    EXPECT_EQ(Stored("K1", "NdHesaplanan").toDouble(), 1160);
}

TEST_F(DesignRunTest, ColumnWithoutBarsIsRefused) {
    const struct {
        TripleMode mode;
        bool dialog;
    } cases[] = {{TripleMode::kSingle, false}, {TripleMode::kMulti, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        AddColumnWithoutBars(c.dialog ? "K2" : "K1");
        messages.platform.dialogs.clear();
        messages.platform.sounds.clear();
        designer->Options().tripleMode = c.mode;
        designer->RunDesign(&view);
        EXPECT_EQ(Field("Aciklama").toString(), kInsufficient);
        EXPECT_EQ(DialogShown(kInsufficient), c.dialog);
        if (c.dialog) {
            // The refusal is the last dialog, and its sound the last one played.
            EXPECT_EQ(messages.platform.dialogs.back().caption, "HATA");
            EXPECT_EQ(messages.platform.sounds.back(),
                      messages.state.programFolder + "/Ses/YDonatiKoordinatlariniVermelisiniz.wav");
        }
        EXPECT_EQ(designer->LastMessages().errors, 1);
        EXPECT_TRUE(designer->LastMessages().show);
        ASSERT_TRUE(Columns().Delete().ok);
    }
}

TEST_F(DesignRunTest, SwitchingModesClearsOrRefills) {
    AddRectangle("K1", 1200, 100, 50);
    AddRectangle("K2");
    designer->Options().report = true;
    designer->Options().tripleMode = TripleMode::kMulti;
    designer->RunDesign(&view);
    ASSERT_TRUE(Designed("K1") && Designed("K2"));

    designer->SwitchMode(TripleMode::kSingle);
    for (const char* name : {"K1", "K2"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Stored(name, "Ast").toDouble(), 0);
        EXPECT_EQ(Stored(name, "Secilendonati").toString(), "");
        EXPECT_EQ(Stored(name, "DonatiOrani").toDouble(), 0);
        EXPECT_EQ(Stored(name, "Aciklama").toString(), "");
    }
    Columns().First();
    EXPECT_EQ(designer->ForceBoxes(), (std::array<QString, 3>{"1200", "100", "50"}));

    // "Çok" puts the first row of the current column's combinations into the boxes.
    designer->SwitchMode(TripleMode::kMulti);
    EXPECT_EQ(designer->Grid().Cell(1, 1), "800");
    EXPECT_EQ(designer->ForceBoxes(), (std::array<QString, 3>{"800", "160", "80"}));
}

TEST_F(DesignRunTest, CancelRequestStopsBeforeTheNextColumnAndProgressNamesEachColumn) {
    AddRectangle("K1");
    AddRectangle("K2");
    AddRectangle("K3");
    ASSERT_TRUE(Columns().Locate("Adi", "K1"));  // the run empties the current Aciklama first
    designer->Options().report = true;
    view.cancelAfter = 2;
    designer->RunDesign(&view);
    EXPECT_EQ(view.doneNames, (std::vector<QString>{"K1", "K2"}));
    EXPECT_TRUE(Designed("K1"));
    EXPECT_TRUE(Designed("K2"));
    EXPECT_TRUE(Untouched("K3"));
}

// Events let through during a run may ask for another run or a change of the columns: each is
// refused and the run goes on to its end.
TEST_F(DesignRunTest, RunsAndColumnChangesAreRefusedWhileARunWorks) {
    AddRectangle("K1");
    AddRectangle("K2");
    designer->Options().report = true;
    int refused = 0;
    const auto tryAll = [&] {
        const std::function<void()> attempts[] = {
            [&] { designer->RunDesign(); },
            [&] { RunDesignOfAllColumns(*designer, {}); },
            [&] { static_cast<void>(PrepareAllColumns(*designer)); },
            [&] { designer->SwitchMode(TripleMode::kSingle); },
            [&] { designer->AddColumn(); },
            [&] { designer->DeleteColumn(); },
            [&] { designer->ChangePlan(202, u"Dikdörtgen"_qs); },
        };
        for (const auto& attempt : attempts) {
            try {
                attempt();
            } catch (const RunRefused&) {
                ++refused;
            }
        }
    };
    view.afterColumn = [&](int) {
        EXPECT_TRUE(designer->Running());
        tryAll();
    };
    designer->RunDesign(&view);
    EXPECT_EQ(refused, 14);
    EXPECT_FALSE(designer->Running());
    EXPECT_TRUE(Designed("K1"));
    EXPECT_TRUE(Designed("K2"));
    EXPECT_EQ(designer->LastMessages().columnCount, 2);
    EXPECT_TRUE(messages.platform.dialogs.empty());
}

TEST_F(DesignRunTest, EscapeStopsBeforeTheNextColumn) {
    AddRectangle("K1");
    AddRectangle("K2");
    AddRectangle("K3");
    ASSERT_TRUE(Columns().Locate("Adi", "K1"));  // the run empties the current Aciklama first
    designer->Options().report = true;
    view.afterColumn = [this](int index) {
        if (index == 1) messages.platform.escapeAfterPolls = messages.platform.escapePolls;
    };
    designer->RunDesign(&view);
    EXPECT_TRUE(Designed("K1"));
    EXPECT_TRUE(Untouched("K2"));
    EXPECT_TRUE(Untouched("K3"));
    EXPECT_EQ(designer->LastMessages().columnCount, 3);
}

TEST_F(DesignRunTest, MessagesOfAllColumnsAreCollected) {
    const struct {
        const char* name;
        const char* explanation;
    } columns[] = {{"K1", "HATA: Donatı koordinatları verilmemiş"},
                   {"K2", "UYARI: Max oran aşıldı"},
                   {"K3", "Min donatı"},
                   {"K4", ""}};
    for (const auto& c : columns)
        AddColumn({{"Adi", c.name},
                   {"Kesittipi", u"Dikdörtgen"_qs},
                   {"Aciklama", QString::fromUtf8(c.explanation)}});

    const struct {
        const char* current;
        bool show;
    } cases[] = {{"K1", true}, {"K2", true}, {"K3", false}, {"K4", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        ASSERT_TRUE(Columns().Locate("Adi", c.current));
        const ColumnMessages collected = designer->CollectColumnMessages();
        EXPECT_EQ(collected.columnCount, 4);
        EXPECT_EQ(collected.errors, 1);
        EXPECT_EQ(collected.warnings, 1);
        ASSERT_EQ(collected.entries.size(), 2u);
        EXPECT_EQ(collected.entries[0].key, u"K1-Dikdörtgen"_qs);
        EXPECT_EQ(collected.entries[0].value, u"HATA: Donatı koordinatları verilmemiş"_qs);
        EXPECT_EQ(collected.entries[1].key, u"K2-Dikdörtgen"_qs);
        EXPECT_EQ(collected.show, c.show);
        EXPECT_EQ(RowText(Columns(), "Adi"), c.current);
    }

    // One text with both counts once in each and is one entry.
    ASSERT_TRUE(Columns().Locate("Adi", "K3"));
    SetRowText(Columns(), "Aciklama", "HATA: a UYARI: b");
    const ColumnMessages both = designer->CollectColumnMessages();
    EXPECT_EQ(both.errors, 2);
    EXPECT_EQ(both.warnings, 2);
    EXPECT_EQ(both.entries.size(), 3u);
    EXPECT_TRUE(both.show);
}

// An error inside a column ends the run: the columns designed before it stay stored, the
// column it stopped in and those after it keep their earlier results.
TEST_F(DesignRunTest, ErrorInTheMiddleOfARunKeepsTheProjectConsistent) {
    AddRectangle("K1");
    AddRectangle("K2");
    AddRectangle("K3");
    ASSERT_TRUE(Columns().Locate("Adi", "K1"));  // the run empties the current Aciklama first
    designer->Options().report = true;
    view.afterColumn = [this](int index) {
        if (index == 1) designer->Options().toleranceText = "abc";
    };
    try {
        designer->RunDesign(&view);
        ADD_FAILURE() << "the run went on";
    } catch (const NewtonRaphsonError& error) {
        EXPECT_STREQ(error.what(), kNewtonRaphsonErrorText);
    }
    EXPECT_TRUE(view.reportTitles.empty());
    EXPECT_EQ(designer->LastMessages().columnCount, 3);

    designer.reset();
    project->CloseTables();
    ASSERT_TRUE(project->OpenTables().ok);
    EXPECT_TRUE(Designed("K1"));
    EXPECT_EQ(Stored("K1", "Aciklama").toString(), "");
    EXPECT_TRUE(Untouched("K2"));
    EXPECT_EQ(Stored("K2", "NdHesaplanan").toDouble(), 0);
    EXPECT_TRUE(Untouched("K3"));
}

// Runs SQL on the Kolonlar file through a connection of its own, as another program would.
static void ExecOnFile(const QString& path, const QStringList& statements) {
    SqlConnection other(path, true);
    QSqlQuery query(other.Database());
    // A file written by another program need not hold the table's own checks.
    ASSERT_TRUE(query.exec("PRAGMA ignore_check_constraints = ON"));
    for (const QString& sql : statements)
        ASSERT_TRUE(query.exec(sql))
            << sql.toStdString() << ": " << query.lastError().text().toStdString();
}

TEST_F(DesignRunTest, ColumnsWhoseRowsCannotBeStoredAreErrorsOfTheRun) {
    AddRectangle("K1");
    AddRectangle("K2");
    AddRectangle("K3");
    AddRectangle("K4");
    // K2 holds a value its field refuses; K3 is far too wide for a column.
    ExecOnFile(Columns().FilePath(), {"UPDATE Kolonlar SET NoktaSayisi = 0.5 WHERE Adi = 'K2'",
                                      "UPDATE Kolonlar SET B = 1e308 WHERE Adi = 'K3'"});
    ASSERT_TRUE(Columns().Refresh().ok);
    ASSERT_TRUE(Columns().Locate("Adi", "K2"));
    designer->Options().report = true;
    designer->RunDesign(&view);

    const ColumnMessages& result = designer->LastMessages();
    EXPECT_EQ(result.unstored, 1);
    EXPECT_EQ(result.errors, 2);
    const QString damaged =
        u"HATA: K2 kolonu kaydedilemez: NoktaSayisi alanının değeri geçersiz: 0.5"_qs;
    EXPECT_TRUE(DialogShown(damaged.mid(6)));  // the dialog's caption says "HATA"
    std::map<QString, QString> entries;
    for (const ColumnMessage& entry : result.entries) entries[entry.key] = entry.value;
    EXPECT_EQ(entries[u"K2-Dikdörtgen"_qs], damaged);
    EXPECT_TRUE(entries[u"K3-Dikdörtgen"_qs].startsWith(u"HATA: B değeri geçersiz"_qs))
        << entries[u"K3-Dikdörtgen"_qs].toStdString();
    for (const DialogRequest& dialog : messages.platform.dialogs)
        EXPECT_FALSE(dialog.message.contains("Muhtemelen")) << dialog.message.toStdString();

    designer.reset();
    project->CloseTables();
    ASSERT_TRUE(project->OpenTables().ok);
    EXPECT_TRUE(Designed("K1"));
    EXPECT_TRUE(Untouched("K2"));
    EXPECT_TRUE(Designed("K4"));
}

TEST_F(DesignRunTest, FileThatRefusesAWriteStopsTheRunNamingColumnAndFile) {
    AddRectangle("K1");
    AddRectangle("K2");
    AddRectangle("K3");
    ASSERT_TRUE(Columns().Locate("Adi", "K1"));
    // From the second column on the file takes no more writes, as a read-only file does.
    ExecOnFile(Columns().FilePath(),
               {"CREATE TRIGGER salt_okunur BEFORE UPDATE ON Kolonlar WHEN OLD.Adi <> 'K1' "
                "BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly database'); END"});
    designer->Options().report = true;
    try {
        designer->RunDesign(&view);
        ADD_FAILURE() << "the run went on";
    } catch (const DorvekError& error) {
        const QString text = QString::fromUtf8(error.what());
        EXPECT_TRUE(text.startsWith("K2 kolonu: ")) << text.toStdString();
        EXPECT_TRUE(text.contains(Columns().FilePath() + u" dosyasına yazılamadı"_qs))
            << text.toStdString();
        EXPECT_TRUE(text.contains("readonly")) << text.toStdString();
    }
    EXPECT_TRUE(view.reportTitles.empty());

    designer.reset();
    project->CloseTables();
    ASSERT_TRUE(project->OpenTables().ok);
    EXPECT_TRUE(Designed("K1"));
    EXPECT_TRUE(Untouched("K2"));
    EXPECT_TRUE(Untouched("K3"));
}

TEST_F(DesignRunTest, FailedCommitLosesTheRunAndSaysSo) {
    AddRectangle("K1");
    AddRectangle("K2");
    designer->Options().report = true;
    // A reader that holds the file from the middle of the run on keeps the commit from
    // writing it.
    SqlConnection reader(Columns().FilePath(), true);
    QSqlQuery hold(reader.Database());
    // The commit gives up on the held file after 50 ms instead of SQLite's 5 s.
    int shortened = 0;
    for (const QString& name : QSqlDatabase::connectionNames()) {
        QSqlDatabase connection = QSqlDatabase::database(name, false);
        if (connection.databaseName() == Columns().FilePath() &&
            name != reader.Database().connectionName())
            shortened += QSqlQuery(connection).exec("PRAGMA busy_timeout = 50");
    }
    ASSERT_EQ(shortened, 1);
    view.afterColumn = [&](int index) {
        if (index != 1) return;
        ASSERT_TRUE(hold.exec("BEGIN"));
        ASSERT_TRUE(hold.exec("SELECT count(*) FROM Kolonlar"));
        ASSERT_TRUE(hold.next());
    };
    try {
        designer->RunDesign(&view);
        ADD_FAILURE() << "the run was reported as done";
    } catch (const StoreError& error) {
        const QString text = error.Text();
        EXPECT_TRUE(text.startsWith(u"Tasarım sonuçları: "_qs + Columns().FilePath() +
                                    u" dosyasına yazılamadı: "_qs))
            << text.toStdString();
        EXPECT_TRUE(text.contains("database is locked")) << text.toStdString();
    }
    hold.finish();
    ASSERT_TRUE(hold.exec("COMMIT"));
    EXPECT_TRUE(view.reportTitles.empty());
    // Nothing of the run is stored.
    for (const char* column : {"K1", "K2"}) {
        EXPECT_EQ(Stored(column, "Ast").toDouble(), 999) << column;
        EXPECT_EQ(Stored(column, "Secilendonati").toString(), "eski") << column;
    }
}

// A window and dorvek-batch on one project: the batch (another connection) stores K1 after the
// window read it. The window's run stores no mix of the two results: K1 keeps the batch's row
// whole and is told as not stored, K2 is designed. A batch that changed the project's units
// keeps the window from designing with the old ones at all.
TEST_F(DesignRunTest, ARowStoredByAnotherProgramIsNeitherMixedNorLost) {
    AddRectangle("K1");
    AddRectangle("K2");
    ExecOnFile(Columns().FilePath(), {"UPDATE Kolonlar SET Ast = 1219, Aciklama = 'Min donatı' "
                                      "WHERE Adi = 'K1'"});
    designer->Options().report = true;
    designer->RunDesign(&view);
    EXPECT_EQ(designer->LastMessages().unstored, 1);
    EXPECT_EQ(Stored("K1", "Ast").toDouble(), 1219);
    EXPECT_EQ(Stored("K1", "Aciklama").toString(), u"Min donatı"_qs);
    EXPECT_EQ(Stored("K1", "Secilendonati").toString(), "eski");
    EXPECT_TRUE(Designed("K2"));
    const auto told = std::find_if(
        designer->LastMessages().entries.begin(), designer->LastMessages().entries.end(),
        [](const ColumnMessage& m) { return m.value.contains(u"başka bir yerde"_qs); });
    EXPECT_NE(told, designer->LastMessages().entries.end());

    ExecOnFile(project->Table1().FilePath(),
               {"UPDATE AnaVeriler SET KuvvetbirimiKOL = 'N', UzunlukbirimiKOL = 'mm'"});
    const QVariant k2Ast = Stored("K2", "Ast");
    try {
        designer->RunDesign(&view);
        ADD_FAILURE() << "the run used the old units";
    } catch (const StoreError& error) {
        EXPECT_TRUE(error.Text().contains(u"başka bir yerde (dorvek-batch) değiştirildi"_qs))
            << error.Text().toStdString();
    }
    EXPECT_EQ(Stored("K2", "Ast"), k2Ast);

    // Nor is a column added with the old units' sizes.
    const int columns = Columns().RecordCount();
    messages.platform.dialogs.clear();
    EXPECT_FALSE(designer->AddColumn());
    EXPECT_EQ(Columns().RecordCount(), columns);
    ASSERT_EQ(messages.platform.dialogs.size(), 1u);
    EXPECT_TRUE(messages.platform.dialogs[0].message.contains(u"kolon eklenmedi"_qs));
}

// Everything a run writes is inside its transaction: a run killed before its end leaves every
// column as it was, the current column's emptied explanation included.
TEST_F(DesignRunTest, KilledRunLeavesEveryColumnAsItWas) {
    AddRectangle("K1");
    AddRectangle("K2");
    ASSERT_TRUE(Columns().Locate("Adi", "K1"));
    designer->Options().report = true;
    view.afterColumn = [](int index) {
        if (index == 2) std::_Exit(0);
    };
    EXPECT_EXIT(designer->RunDesign(&view), ::testing::ExitedWithCode(0), "");
    // A new connection finds the killed run's journal and rolls it back.
    SqlConnection reader(Columns().FilePath(), true);
    QSqlQuery query(reader.Database());
    ASSERT_TRUE(query.exec("SELECT Adi, Ast, Secilendonati, Aciklama FROM Kolonlar ORDER BY Adi"));
    int rows = 0;
    while (query.next()) {
        ++rows;
        EXPECT_EQ(query.value(1).toDouble(), 999) << query.value(0).toString().toStdString();
        EXPECT_EQ(query.value(2).toString(), "eski");
        EXPECT_EQ(query.value(3).toString(), "UYARI: eski");
    }
    EXPECT_EQ(rows, 2);
}

// The solved state of a column carries its triple: the forces of (a, c, Ast) on the section
// in the solver frame equal the magnitudes of the triple within the tolerance.
TEST_F(DesignRunTest, SolvedStatesCarryTheirTriples) {
    const struct {
        const char* name;
        const char* type;
        double b, d;
        const char* outline;
        const char* barText;
        double nd, mxd, myd;
    } cases[] = {
        {"rectangle", "Dikdörtgen", 0.4, 0.6, "", "", 1500, 250, -120},
        {"circle", "Daire", 0.5, 0.5, "", "", 1200, -150, 100},
        {"octagon", "Sekizgen", 0.6, 0.6, "", "", 2000, 200, 200},
        {"L polygon", "Çokgen", 0.5, 0.6,
         "0 0\r\n0 0.6\r\n0.2 0.6\r\n0.2 0.2\r\n0.5 0.2\r\n0.5 0\r\n",
         "0.05 0.05\r\n0.05 0.55\r\n0.15 0.55\r\n0.45 0.05\r\n0.45 0.15\r\n0.15 0.15\r\n", 800,
         -250, -150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AddColumn({{"Adi", c.name},
                   {"Kesittipi", QString::fromUtf8(c.type)},
                   {"Donatiplani", *c.outline ? 401 : 0},
                   {"B", c.b},
                   {"D", c.d},
                   {"Paspayix", 0.04},
                   {"Paspayiy", 0.04},
                   {"Maxara_b", 0.15},
                   {"Maxara_d", 0.15},
                   {"KesitXY", c.outline},
                   {"DonatiXY", c.barText},
                   {"Nd", c.nd},
                   {"Mxd", c.mxd},
                   {"Myd", c.myd}});
        designer->RunDesign(&view);
        ASSERT_FALSE(Field("Aciklama").toString().contains("HATA"))
            << Field("Aciklama").toString().toStdString();
        ASSERT_GT(Field("Ast").toDouble(), 0);

        const SectionModel& model = designer->Section();
        const SolverState& solved = designer->Solver();
        auto outline = std::make_unique<Outline>(model.savedOutline);
        auto bars = std::make_unique<BarList>(model.savedBars);
        NormaliseSection(*outline, *bars, c.mxd, -c.myd, true);
        const AreaAndCentroid area = PolygonProperties(*outline);
        const StrainStateSection section{*outline,
                                         *bars,
                                         area.xg,
                                         area.yg,
                                         RowReal(Columns(), "Paspayix"),
                                         RowReal(Columns(), "Paspayiy")};
        auto scratch = std::make_unique<StrainState>();
        Forces forces;
        int noZone = 0;
        ASSERT_TRUE(StrainStateForces(section, designer->Material(), solved.a, solved.c, solved.ast,
                                      *scratch, forces, noZone));
        EXPECT_LE(std::hypot(forces.n - std::fabs(c.nd), forces.mx - std::fabs(c.mxd),
                             forces.my - std::fabs(c.myd)),
                  0.1L);
    }
}

}  // namespace
