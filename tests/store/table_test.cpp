/*
 * Tests the Table cursor against a single-table file: opening, sort order, positioning, posting
 * with its checks, nested groups, events, filters and the TableModel view. The fixture creates an
 * empty Kolonlar file in a temporary folder for each test and opens `table` on it sorted by name.
 * Rows are added through Append, field setters and Post, and what really reached the file is
 * checked by opening a second Table on the same file, which reads the stored rows rather than
 * `table`'s memory. Row positions are 1-based RecNo values, and rows posted since the last Refresh
 * stay where they were written. Some tests damage the file through a raw SQL connection to see how
 * reading and posting react.
 */
#include "store/table.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <vector>

#include "qt_printers.h"
#include "store/connection.h"
#include "store/schemas.h"
#include "store/sql_connection.h"
#include "store/table_model.h"

namespace dorvek {
namespace {

// An empty Kolonlar file in a temporary folder, opened sorted by name.
class TableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // CreateEmptyTableFile returns an empty string on success, so any other text it returns is
        // the error shown by the assertion.
        ASSERT_EQ(CreateEmptyTableFile(dir.filePath(kKolonlarFile), KolonlarSchema()), QString());
        ASSERT_TRUE(Reopen(table).ok);
    }

    // Opens any Table on the fixture's file with the Kolonlar table and sort field, so a second
    // object can read the file independently of `table`.
    TableResult Reopen(Table& t) {
        return t.Open(JetConnectionString(dir.path(), kKolonlarFile), kKolonlarTable,
                      kKolonlarSort);
    }

    void AddColumn(const QString& name, double b) {
        // An ASSERT inside this void helper returns only from the helper, and the test carries on.
        // The row name is streamed into the message so a failing post says which row it was.
        ASSERT_TRUE(table.Append().ok);
        table.FieldByName("Adi").SetText(name);
        table.FieldByName("B").SetReal(b);
        ASSERT_TRUE(table.Post().ok) << name.toStdString();
    }

    // The names of all rows in cursor order, walked as the program walks a table.
    QStringList Names(Table& t) {
        QStringList names;
        // The loop leaves the cursor at Eof, and some tests check that afterwards.
        for (t.First(); !t.Eof(); t.Next()) names << t.FieldByName("Adi").AsText();
        return names;
    }

    // What the file holds, read by a second table object.
    QStringList StoredNames() {
        Table other;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(Reopen(other).ok);
        return Names(other);
    }

    QTemporaryDir dir;
    Table table{QStringLiteral("Table5")};
};

TEST_F(TableTest, RowsAreReadInTurkishSortOrderAndAddressedByPosition) {
    // Mixed case and letters outside ASCII, added out of order: byte order would put the lowercase
    // and Turkish letters after "Zeytin", so only a Turkish, case-blind sort gives the expected
    // list.
    for (const char* name : {"Zeytin", "çam", "Ceviz", "ılgın", "İnci", "K2"})
        AddColumn(QString::fromUtf8(name), 1);
    // A static cursor: posted rows stay where they were written until the next refresh.
    EXPECT_EQ(Names(table).first(), "Zeytin");
    // Refresh reads the rows again in sort order. Before it, "Zeytin", the first one posted, is
    // still first.
    ASSERT_TRUE(table.Refresh().ok);
    // Turkish order puts C before ç and dotless ı before İ, and capitals sort with their lowercase
    // forms.
    const QStringList sorted = {"Ceviz", "çam", "ılgın", "İnci", "K2", "Zeytin"};
    EXPECT_EQ(Names(table), sorted);
    EXPECT_EQ(table.RecordCount(), 6);
    EXPECT_TRUE(table.Eof());

    // 1-based: row 3 of the sorted list is "ılgın". MoveTo(7) is past the six rows, so it fails
    // and leaves the cursor on row 3.
    ASSERT_TRUE(table.MoveTo(3));
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_EQ(table.FieldByName("Adi").AsText(), "ılgın");
    EXPECT_FALSE(table.MoveTo(7));
    EXPECT_EQ(table.RecNo(), 3);

    // Exact Locate finds K2 at row 5. Prefix "Ze" matches Zeytin at row 6, and a failed Locate
    // leaves the cursor where it was.
    EXPECT_TRUE(table.Locate("Adi", "K2"));
    EXPECT_EQ(table.RecNo(), 5);
    EXPECT_TRUE(table.Locate("Adi", "Ze", LocateMatch::Prefix));
    EXPECT_EQ(table.RecNo(), 6);
    EXPECT_FALSE(table.Locate("Adi", "Ze"));  // exact search finds no "Ze"
    EXPECT_EQ(table.RecNo(), 6);
    // Every row has B = 1, yet the cursor lands on row 1, not on row 6 where it stood, so Locate
    // searches from the top.
    EXPECT_TRUE(table.Locate("B", 1));
    EXPECT_EQ(table.RecNo(), 1);

    // A freshly opened table reads in sort order without needing a Refresh.
    Table reopened;
    ASSERT_TRUE(Reopen(reopened).ok);
    EXPECT_EQ(Names(reopened), sorted);
}

TEST_F(TableTest, NumbersSortByValueAndNullReadsAsZeroOrEmpty) {
    Table classes;
    ASSERT_EQ(CreateEmptyTableFile(dir.filePath(kBetonSiniflariFile), BetonSiniflariSchema()),
              QString());
    ASSERT_TRUE(
        classes
            .Open(JetConnectionString(dir.path(), kBetonSiniflariFile), kBetonSiniflariTable, "No")
            .ok);
    // Added as 10, 2, 1. A numeric sort gives 1, 2, 10, whereas sorting them as text would give 1,
    // 10, 2.
    for (int no : {10, 2, 1}) {
        ASSERT_TRUE(classes.Append().ok);
        classes.FieldByName("No").SetInteger(no);
        classes.FieldByName("BetonSinifi").SetText(QStringLiteral("C%1").arg(no));
        ASSERT_TRUE(classes.Post().ok);
    }
    ASSERT_TRUE(classes.Refresh().ok);
    QList<int> order;
    for (classes.First(); !classes.Eof(); classes.Next())
        order << classes.FieldByName("No").AsInteger();
    EXPECT_EQ(order, QList<int>({1, 2, 10}));

    // Fck was never set, so it is null. It reads as 0 as a real, and a null text reads as an empty
    // string.
    Field fck = classes.FieldByName("Fck");
    EXPECT_TRUE(fck.IsNull());
    EXPECT_EQ(fck.AsReal(), 0);
    EXPECT_EQ(classes.FieldByName("Aciklama").AsText(), "");
    EXPECT_EQ(fck.Precision(), 3);
}

TEST_F(TableTest, DuplicateNameIsRefusedWithoutLosingTheStoredRow) {
    AddColumn("K1", 0.4);
    AddColumn("K2", 0.5);
    QStringList errors;
    // The listener runs while the refused values are still in the fields, which is why errors[1]
    // begins with "K1: ".
    const Subscription reaction =
        table.postError.Subscribe([&](Table& t, const TableResult& failure) {
            // The listener still sees the refused text.
            errors << t.FieldByName("Adi").AsText() + ": " + failure.error;
        });

    // A new row with a name already present.
    ASSERT_TRUE(table.Append().ok);
    table.FieldByName("Adi").SetText("K1");
    table.FieldByName("B").SetReal(9);
    // The refusal is Duplicate, `reported` is set, the message names the field, the table drops
    // back to Browse and the unposted row is not counted.
    const TableResult added = table.Post();
    EXPECT_FALSE(added.ok);
    EXPECT_EQ(added.failure, TableFailure::Duplicate);
    EXPECT_TRUE(added.reported);
    EXPECT_TRUE(added.error.contains("Adi")) << added.error.toStdString();
    EXPECT_EQ(table.State(), TableState::Browse);
    EXPECT_EQ(table.RecordCount(), 2);

    // An existing row renamed to another row's name.
    ASSERT_TRUE(table.Locate("Adi", "K2"));
    // Both changes are rolled back together: after the refusal the row shows its stored name K2
    // and B 0.5, not just the untouched field.
    table.FieldByName("Adi").SetText("K1");
    table.FieldByName("B").SetReal(7);
    EXPECT_FALSE(table.Post().ok);
    EXPECT_EQ(table.FieldByName("Adi").AsText(), "K2");
    EXPECT_EQ(table.FieldByName("B").AsReal(), 0.5L);

    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[1].startsWith("K1: "));
    EXPECT_EQ(StoredNames(), QStringList({"K1", "K2"}));
    // A second table confirms that the file still holds B = 0.5 for K2.
    Table other;
    ASSERT_TRUE(Reopen(other).ok);
    ASSERT_TRUE(other.Locate("Adi", "K2"));
    EXPECT_DOUBLE_EQ(static_cast<double>(other.FieldByName("B").AsReal()), 0.5);
}

TEST_F(TableTest, TooLongTextAndWrongTypeAreRefusedAtPost) {
    AddColumn("K1", 0.4);
    int postErrors = 0;
    const Subscription reaction =
        table.postError.Subscribe([&](Table&, const TableResult&) { ++postErrors; });

    // After the failed post the field shows its stored value again, which for the freshly added
    // row is empty.
    table.FieldByName("Kesittipi").SetText("Dikdörtgen1");  // 11 characters in a text(10)
    const TableResult tooLong = table.Post();
    EXPECT_FALSE(tooLong.ok);
    EXPECT_EQ(tooLong.failure, TableFailure::InvalidValue);
    EXPECT_TRUE(tooLong.error.contains("Kesittipi"));
    EXPECT_EQ(table.FieldByName("Kesittipi").AsText(), "");

    // A refused SetValue still leaves the edit pending, so the next Post fails and raises
    // postError. That gives three failures in all, and B keeps its stored 0.4.
    EXPECT_FALSE(table.FieldByName("B").SetValue("12,5"));  // "," is no decimal separator
    EXPECT_FALSE(table.Post().ok);
    // Donatiplani holds integers (it is read with AsInteger below), so a fractional 110.5 is
    // refused.
    EXPECT_FALSE(table.FieldByName("Donatiplani").SetValue(110.5));
    EXPECT_FALSE(table.Post().ok);
    EXPECT_EQ(postErrors, 3);
    EXPECT_DOUBLE_EQ(static_cast<double>(table.FieldByName("B").AsReal()), 0.4);

    // Texts that are numbers are taken as numbers, written with ".".
    EXPECT_TRUE(table.FieldByName("B").SetValue("12.5"));
    EXPECT_TRUE(table.FieldByName("Donatiplani").SetValue("110"));
    // A number given to a text field is stored as its text written with ".".
    EXPECT_TRUE(table.FieldByName("Aciklama").SetValue(0.25));
    ASSERT_TRUE(table.Post().ok);
    EXPECT_EQ(table.FieldByName("B").AsReal(), 12.5L);
    EXPECT_EQ(table.FieldByName("Donatiplani").AsInteger(), 110);
    EXPECT_EQ(table.FieldByName("Aciklama").AsText(), "0.25");
}

TEST_F(TableTest, BeforePostRefusalCancelsTheChange) {
    AddColumn("K1", 0.4);
    const Subscription check = table.beforePost.Subscribe([](Table& t) {
        // Throwing PostCancelled and returning false both refuse the post. Either way the row goes
        // back to its stored K1.
        if (t.FieldByName("B").AsReal() < 0) throw PostCancelled();
        return t.FieldByName("Adi").AsText() != "YASAK";
    });
    table.FieldByName("Adi").SetText("YASAK");
    EXPECT_FALSE(table.Post().ok);
    table.FieldByName("B").SetReal(-1);
    EXPECT_FALSE(table.Post().ok);
    EXPECT_EQ(table.FieldByName("Adi").AsText(), "K1");
    EXPECT_EQ(StoredNames(), QStringList({"K1"}));
    ASSERT_TRUE(table.Append().ok);
    table.FieldByName("Adi").SetText("YASAK");
    // A refused new row is dropped entirely: the count stays at 1.
    EXPECT_FALSE(table.Post().ok);
    EXPECT_EQ(table.RecordCount(), 1);
}

TEST_F(TableTest, GroupRollbackDiscardsEveryPostOfTheGroup) {
    // Three rows with B = 1. The group then sets each to 2 and adds K4, and the rollback must undo
    // all four posts.
    for (const char* name : {"K1", "K2", "K3"}) AddColumn(name, 1);
    ASSERT_TRUE(table.Refresh().ok);

    ASSERT_TRUE(table.BeginGroup().ok);
    for (table.First(); !table.Eof(); table.Next()) {
        table.FieldByName("B").SetReal(2);
        ASSERT_TRUE(table.Post().ok);
    }
    AddColumn("K4", 2);
    ASSERT_TRUE(table.RollbackGroup().ok);
    EXPECT_EQ(table.RecordCount(), 3);
    for (table.First(); !table.Eof(); table.Next()) EXPECT_EQ(table.FieldByName("B").AsReal(), 1);

    // A refused post inside a group undoes only itself; the group still commits.
    ASSERT_TRUE(table.BeginGroup().ok);
    ASSERT_TRUE(table.MoveTo(1));
    table.FieldByName("B").SetReal(3);
    ASSERT_TRUE(table.Post().ok);
    ASSERT_TRUE(table.MoveTo(2));
    table.FieldByName("Adi").SetText("K1");
    // Renaming row 2 to K1 collides with row 1. Only this post is undone, so the commit still
    // stores row 1's B = 3.
    EXPECT_FALSE(table.Post().ok);
    ASSERT_TRUE(table.CommitGroup().ok);

    Table other;
    ASSERT_TRUE(Reopen(other).ok);
    EXPECT_EQ(Names(other), QStringList({"K1", "K2", "K3"}));
    other.First();
    EXPECT_EQ(other.FieldByName("B").AsReal(), 3);
}

TEST_F(TableTest, NestedGroupRollsBackAloneAndTheOuterGroupCommits) {
    for (const char* name : {"K1", "K2"}) AddColumn(name, 1);
    ASSERT_TRUE(table.Refresh().ok);
    // Two BeginGroup calls nest. The inner commit keeps row 1's B = 2 under the outer group, and a
    // second inner group is then opened for row 2.
    ASSERT_TRUE(table.BeginGroup().ok);
    ASSERT_TRUE(table.BeginGroup().ok);
    ASSERT_TRUE(table.MoveTo(1));
    table.FieldByName("B").SetReal(2);
    ASSERT_TRUE(table.Post().ok);
    ASSERT_TRUE(table.CommitGroup().ok);
    ASSERT_TRUE(table.BeginGroup().ok);
    ASSERT_TRUE(table.MoveTo(2));
    table.FieldByName("B").SetReal(3);
    ASSERT_TRUE(table.Post().ok);
    // Rolling back the inner group drops only row 2's B = 3. InGroup stays true until the outer
    // commit, after which the file holds K1 = 2 and K2 = 1.
    ASSERT_TRUE(table.RollbackGroup().ok);
    EXPECT_TRUE(table.InGroup());
    ASSERT_TRUE(table.CommitGroup().ok);
    EXPECT_FALSE(table.InGroup());

    Table other;
    ASSERT_TRUE(Reopen(other).ok);
    other.First();
    EXPECT_EQ(other.FieldByName("B").AsReal(), 2);
    other.Next();
    EXPECT_EQ(other.FieldByName("B").AsReal(), 1);
}

// A post may be left out only when it is certain to store the row: each case spoils one
// condition after K1 was written inside a group, and a post then finds what the answer says.
TEST_F(TableTest, PostIsCertainOnlyForAValidEditOfARowWrittenInTheOpenGroup) {
    struct Case {
        const char* what;
        std::function<void(Table&)> spoil;
        bool certain;
    };
    // Each case starts inside two nested groups, after K1's B = 1.5 was posted in the inner one.
    const std::vector<Case> cases = {
        {"a plain edit", [](Table& t) { t.FieldByName("B").SetReal(2); }, true},
        {"outside a group",
         [](Table& t) {
             // Two commits are needed to leave both open groups, which puts the table outside any
             // group.
             ASSERT_TRUE(t.CommitGroup().ok);
             ASSERT_TRUE(t.CommitGroup().ok);
             t.FieldByName("B").SetReal(2);
         },
         false},
        {"another row, not yet written",
         [](Table& t) {
             // Row 2 has not been written in the group, so its first post is not certain.
             ASSERT_TRUE(t.MoveTo(2));
             t.FieldByName("B").SetReal(2);
         },
         false},
        {"after a rollback of the inner group",
         [](Table& t) {
             // The rollback undoes K1's write, so even though the outer group is still open, the
             // row no longer counts as written in it.
             ASSERT_TRUE(t.RollbackGroup().ok);
             ASSERT_TRUE(t.MoveTo(1));
             t.FieldByName("B").SetReal(2);
         },
         false},
        {"a text too long", [](Table& t) { t.FieldByName("Kesittipi").SetText(QString(99, 'x')); },
         false},
        {"a value of the wrong type", [](Table& t) { t.FieldByName("B").SetText("iki"); }, false},
        {"a unique field changed", [](Table& t) { t.FieldByName("Adi").SetText("K2"); }, false},
        {"a new row",
         [](Table& t) {
             ASSERT_TRUE(t.Append().ok);
             t.FieldByName("Adi").SetText("K9");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is closed before its file is removed and created again empty.
        table.Close();
        ASSERT_TRUE(QFile::remove(dir.filePath(kKolonlarFile)));
        ASSERT_EQ(CreateEmptyTableFile(dir.filePath(kKolonlarFile), KolonlarSchema()), QString());
        ASSERT_TRUE(Reopen(table).ok);
        AddColumn("K1", 1);
        AddColumn("K2", 1);
        ASSERT_TRUE(table.Refresh().ok);
        ASSERT_TRUE(table.BeginGroup().ok);
        ASSERT_TRUE(table.BeginGroup().ok);
        ASSERT_TRUE(table.MoveTo(1));
        table.FieldByName("B").SetReal(1.5);
        // The first write of a row in a group is not certain. Once it has posted, a plain edit of
        // the same row is.
        EXPECT_FALSE(table.PostCertain());  // the first write of the row in the group
        ASSERT_TRUE(table.Post().ok);
        c.spoil(table);
        EXPECT_EQ(table.PostCertain(), c.certain);
        // Only the certain case is posted, to show that a certain answer really stores the row.
        if (c.certain) {
            EXPECT_TRUE(table.Post().ok);
        }
    }
    // A beforePost listener may refuse any row.
    table.FieldByName("B").SetReal(3);
    ASSERT_TRUE(table.Post().ok);
    table.FieldByName("B").SetReal(4);
    ASSERT_TRUE(table.PostCertain());
    // Any beforePost listener makes the answer false, even one that always accepts.
    const Subscription check = table.beforePost.Subscribe([](Table&) { return true; });
    EXPECT_FALSE(table.PostCertain());
}

TEST_F(TableTest, ClosingDiscardsAnOpenGroup) {
    AddColumn("K1", 1);
    ASSERT_TRUE(table.BeginGroup().ok);
    // K2 is posted inside the group, so closing without a commit leaves only K1 in the file.
    AddColumn("K2", 1);
    table.Close();
    EXPECT_EQ(StoredNames(), QStringList({"K1"}));
}

TEST_F(TableTest, InsertCancelDeleteAndBookmarks) {
    for (const char* name : {"K1", "K2", "K3"}) AddColumn(name, 1);
    ASSERT_TRUE(table.Refresh().ok);
    ASSERT_TRUE(table.MoveTo(2));
    const Bookmark k2 = table.GetBookmark();

    // Insert opens a row at the current position, 2. Cancel drops it and shows K2 there again.
    ASSERT_TRUE(table.Insert().ok);
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_EQ(table.RecordCount(), 3);  // the unposted row is not counted
    table.Cancel();
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_EQ(table.FieldByName("Adi").AsText(), "K2");

    table.Last();
    EXPECT_TRUE(table.GotoBookmark(k2));
    EXPECT_EQ(table.FieldByName("Adi").AsText(), "K2");
    // Deleting K2 moves the cursor to the following row, K3, and a bookmark of the deleted row no
    // longer resolves.
    ASSERT_TRUE(table.Delete().ok);
    EXPECT_EQ(table.FieldByName("Adi").AsText(), "K3");
    EXPECT_FALSE(table.GotoBookmark(k2));
    table.Last();
    // Deleting the last row, K3, moves the cursor back to the previous row, K1.
    ASSERT_TRUE(table.Delete().ok);
    EXPECT_EQ(table.FieldByName("Adi").AsText(), "K1");
    EXPECT_EQ(StoredNames(), QStringList({"K1"}));
    // Deleting the only row leaves RecNo 0 and Eof, and a Delete on the empty table fails.
    ASSERT_TRUE(table.Delete().ok);
    EXPECT_EQ(table.RecNo(), 0);
    EXPECT_TRUE(table.Eof());
    EXPECT_FALSE(table.Delete().ok);
}

TEST_F(TableTest, EditingAnEmptyTableStartsARow) {
    // With no row to edit, Edit starts an Insert instead, and the post then stores K1.
    ASSERT_TRUE(table.Edit().ok);
    EXPECT_EQ(table.State(), TableState::Insert);
    table.FieldByName("Adi").SetText("K1");
    ASSERT_TRUE(table.Post().ok);
    EXPECT_EQ(StoredNames(), QStringList({"K1"}));
}

TEST_F(TableTest, MovingPostsAPendingEdit) {
    AddColumn("K1", 1);
    AddColumn("K2", 1);
    table.First();
    table.FieldByName("B").SetReal(5);  // a change puts the row into edit
    EXPECT_EQ(table.State(), TableState::Edit);
    // Next posts the pending edit before it moves, which is why the state is back to Browse.
    table.Next();
    EXPECT_EQ(table.State(), TableState::Browse);
    Table other;
    ASSERT_TRUE(Reopen(other).ok);
    // A newly opened table stands on its first row, K1, without a First call.
    EXPECT_EQ(other.FieldByName("B").AsReal(), 5);
}

// An edit is written field by field as it differs from the row read; the file must still end up
// holding the row as it is in memory, and a row gone from the file is refused.
TEST_F(TableTest, AnEditedRowIsStoredAsInMemoryAndAMissingRowIsRefused) {
    AddColumn("K1", 0.4);
    table.FieldByName("Kesittipi").SetText("Daire");
    table.FieldByName("Donatiplani").SetInteger(110);
    table.FieldByName("Paspayix").SetReal(0);
    ASSERT_TRUE(table.Post().ok);

    // Clear sets the field to null. The loop compares every field, so the nulled, changed and
    // newly set values must all match what the other table reads.
    table.FieldByName("Kesittipi").Clear();
    table.FieldByName("Donatiplani").SetInteger(202);
    table.FieldByName("Paspayix").SetReal(0.05L);
    table.FieldByName("Aciklama").SetText("uzun açıklama");
    ASSERT_TRUE(table.Post().ok);
    Table other;
    ASSERT_TRUE(Reopen(other).ok);
    for (int i = 0; i < table.FieldCount(); ++i)
        EXPECT_EQ(other.CurrentValue(i), table.CurrentValue(i))
            << table.Fields(i).Name().toStdString();

    // The other table deletes the row from the file while `table` still holds it in memory.
    ASSERT_TRUE(other.Delete().ok);
    table.FieldByName("B").SetReal(1);
    const TableResult changed = table.Post();
    EXPECT_FALSE(changed.ok);
    // The message is expected to say the row was not found, and B returns to the 0.4 that `table`
    // last read.
    EXPECT_TRUE(changed.error.contains("bulunamadı")) << changed.error.toStdString();
    EXPECT_DOUBLE_EQ(static_cast<double>(table.FieldByName("B").AsReal()), 0.4);
    ASSERT_TRUE(table.Edit().ok);  // an unchanged row is written too, and found missing
    EXPECT_FALSE(table.Post().ok);
    EXPECT_EQ(StoredNames(), QStringList());
}

// A window and a batch run on one file: the batch (a second connection) stores the row's
// results after the window read it. The window's post then neither writes its changed fields
// beside the batch's others nor loses the batch's row: it is refused and shows the stored row.
TEST_F(TableTest, ARowChangedUnderneathIsReadAgainInsteadOfMixed) {
    AddColumn("K101", 0.4);
    table.FieldByName("Ast").SetReal(2410);
    // The window's copy now holds Ast 2410 and an empty explanation. The batch below changes both.
    table.FieldByName("Aciklama").SetText("");
    ASSERT_TRUE(table.Post().ok);

    Table batch;
    ASSERT_TRUE(Reopen(batch).ok);
    ASSERT_TRUE(batch.Edit().ok);
    batch.FieldByName("Ast").SetReal(1219);
    batch.FieldByName("Aciklama").SetText("Min donatı");
    ASSERT_TRUE(batch.Post().ok);

    // The window designs again: the same area as its stale copy, another explanation.
    ASSERT_TRUE(table.Edit().ok);
    // Ast matches the window's stale copy, so writing only the changed Aciklama would pair it with
    // the batch's 1219. The post is refused as Changed instead.
    table.FieldByName("Ast").SetReal(2410);
    table.FieldByName("Aciklama").SetText("UYARI: yeni");
    const TableResult posted = table.Post();
    EXPECT_FALSE(posted.ok);
    EXPECT_EQ(posted.failure, TableFailure::Changed);
    EXPECT_TRUE(posted.error.contains("dorvek-batch")) << posted.error.toStdString();
    // After the refusal the window shows the batch's stored row rather than its own values.
    EXPECT_DOUBLE_EQ(static_cast<double>(table.FieldByName("Ast").AsReal()), 1219);
    EXPECT_EQ(table.FieldByName("Aciklama").AsText(), QStringLiteral("Min donatı"));
    Table stored;
    ASSERT_TRUE(Reopen(stored).ok);
    EXPECT_DOUBLE_EQ(static_cast<double>(stored.FieldByName("Ast").AsReal()), 1219);
    EXPECT_EQ(stored.FieldByName("Aciklama").AsText(), QStringLiteral("Min donatı"));

    // Read again, the row takes the window's result whole; posts inside a group that wrote
    // the row, an empty text stored as null and -0 stored as 0 are no change of another writer.
    ASSERT_TRUE(table.Edit().ok);
    // A null text and -0 are posted over the stored empty text and 0. Per the comment above,
    // neither counts as another writer's change, so the post succeeds.
    table.FieldByName("Aciklama").SetText(QString());
    table.FieldByName("Paspayix").SetReal(-0.0L);
    ASSERT_TRUE(table.Post().ok);
    ASSERT_TRUE(table.BeginGroup().ok);
    // The second post in the group differs from the row as first read, yet it is accepted because
    // the group itself wrote that row.
    for (const double ast : {100.0, 200.0}) {
        ASSERT_TRUE(table.Edit().ok);
        table.FieldByName("Ast").SetReal(ast);
        ASSERT_TRUE(table.Post().ok);
    }
    ASSERT_TRUE(table.CommitGroup().ok);
    ASSERT_TRUE(stored.Refresh().ok);
    EXPECT_DOUBLE_EQ(static_cast<double>(stored.FieldByName("Ast").AsReal()), 200);
}

TEST_F(TableTest, EventsReachEveryListenerUntilItUnsubscribes) {
    AddColumn("K1", 1);
    AddColumn("K2", 1);
    QStringList events;
    Subscription first = table.afterScroll.Subscribe(
        [&](Table& t) { events << "1 scroll " + t.FieldByName("Adi").AsText(); });
    const Subscription second = table.afterScroll.Subscribe(
        [&](Table& t) { events << "2 scroll " + t.FieldByName("Adi").AsText(); });
    const Subscription change = table.fieldChanged.Subscribe(
        [&](Table&, const QString& field) { events << "change " + field; });
    table.First();
    table.Next();
    // Two Next calls from K1 reach K2 and then stop at the end. The listeners are called in the
    // order they subscribed.
    table.Next();  // at the end: no move, no event
    table.FieldByName("Kesittipi").SetText("Daire");
    // Cancel raises no scroll event, so the only fieldChanged entry comes from SetText.
    table.Cancel();
    EXPECT_EQ(events, QStringList({"1 scroll K1", "2 scroll K1", "1 scroll K2", "2 scroll K2",
                                   "change Kesittipi"}));

    events.clear();
    // Resetting `first` removes only that listener. `second` still hears the scroll to K1.
    first.Reset();
    table.First();
    EXPECT_EQ(events, QStringList({"2 scroll K1"}));

    // A listener that ends its own subscription while the event runs is not called again.
    events.clear();
    Subscription once;
    // `second` was subscribed earlier, so on Next it runs before `once`. After `once` resets
    // itself, First reaches only `second`.
    once = table.afterScroll.Subscribe([&](Table&) {
        events << "once";
        once.Reset();
    });
    table.Next();
    table.First();
    EXPECT_EQ(events, QStringList({"2 scroll K2", "once", "2 scroll K1"}));
}

TEST_F(TableTest, BeforePostListenersAllCheckAndTheFirstRefusalWins) {
    AddColumn("K1", 1);
    QStringList asked;
    const Subscription name = table.beforePost.Subscribe([&](Table& t) {
        asked << "name";
        return t.FieldByName("Adi").AsText() != "YASAK";
    });
    const Subscription width = table.beforePost.Subscribe([&](Table& t) {
        asked << "width";
        return t.FieldByName("B").AsReal() >= 0;
    });
    // B = -1 passes the name check and is refused by the width check, so both listeners are asked.
    table.FieldByName("B").SetReal(-1);
    EXPECT_EQ(table.Post().failure, TableFailure::Refused);
    // The refusal returned the row to B = 1. YASAK is now refused by the name check, and the width
    // check is not asked, which gives the recorded order name, width, name.
    table.FieldByName("Adi").SetText("YASAK");
    EXPECT_EQ(table.Post().failure, TableFailure::Refused);
    EXPECT_EQ(asked, QStringList({"name", "width", "name"}));
    EXPECT_EQ(StoredNames(), QStringList({"K1"}));
}

TEST_F(TableTest, ReactionBlockersNestAndTheEventsComeBackAfterTheLast) {
    AddColumn("K1", 1);
    AddColumn("K2", 1);
    int scrolls = 0, changes = 0, postErrors = 0;
    const Subscription scroll = table.afterScroll.Subscribe([&](Table&) { ++scrolls; });
    const Subscription change =
        table.fieldChanged.Subscribe([&](Table&, const QString&) { ++changes; });
    const Subscription error =
        table.postError.Subscribe([&](Table&, const TableResult&) { ++postErrors; });
    {
        const TableReactionBlocker outer(table);
        {
            const TableReactionBlocker inner(table);
            // Every scroll and change under the blockers goes unheard. The failed post still
            // reaches postError, giving 0, 0 and 1.
            table.Next();
        }
        // The outer blocker still holds after the inner one ends.
        table.First();
        table.FieldByName("B").SetReal(2);
        // Post checks and failures are no reactions: they still reach their listeners.
        table.FieldByName("Kesittipi").SetText("Dikdörtgen1");
        EXPECT_FALSE(table.Post().ok);
        EXPECT_TRUE(table.afterScroll.IsBlocked());
    }
    EXPECT_FALSE(table.afterScroll.IsBlocked());
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(postErrors, 1);
    // With the last blocker gone, one Next and one change produce exactly one event each.
    table.Next();
    table.FieldByName("B").SetReal(3);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(changes, 1);
}

TEST(EventTest, SubscriptionsAndBlockersOutliveTheirEvent) {
    Subscription subscription;
    std::optional<Event<void(int)>::Blocker> blocker;
    int calls = 0;
    {
        Event<void(int)> event;
        subscription = event.Subscribe([&](int) { ++calls; });
        event.Raise(1);
        // The blocker is made while the event exists, and Raise(2) does not reach the listener, so
        // only Raise(1) counts.
        blocker.emplace(event);
        event.Raise(2);
    }
    EXPECT_EQ(calls, 1);
    // Both the subscription and the blocker are released after the event is destroyed, and neither
    // call may fail.
    subscription.Reset();  // the event is gone: nothing to undo
    blocker.reset();
    EXPECT_FALSE(subscription.IsActive());
}

TEST_F(TableTest, StoredValuesThatNoPostWouldAcceptAreFoundWhenTheRowIsRead) {
    AddColumn("K1", 1);
    AddColumn("K2", 1);
    struct Case {
        const char* assignment;
        const char* problem;
    };
    // Each assignment stores a value a post would refuse. 9e999 overflows to infinity and is shown
    // as "inf", and the concatenation makes the name longer than the 25 characters the message
    // names.
    const Case cases[] = {
        {"NoktaSayisi = 0.5", "NoktaSayisi alanının değeri geçersiz: 0.5"},
        {"Nk_T_ust = 'abc'", "Nk_T_ust alanının değeri geçersiz: abc"},
        {"B = 9e999", "B alanının değeri geçersiz: inf"},
        {"Adi = 'K1' || printf('%.30c', 'X')", "Adi alanına en çok 25 karakter yazılabilir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignment);
        {
            // The raw connection lives only inside this block, so it is closed before the table
            // reads the file again.
            SqlConnection raw(dir.filePath(kKolonlarFile), true);
            QSqlQuery damage(raw.Database());
            // A file written by another program need not hold the table's own checks.
            ASSERT_TRUE(damage.exec("PRAGMA ignore_check_constraints = ON"));
            // LIKE 'K1%' still matches the name after the long-name case has extended it.
            ASSERT_TRUE(damage.exec(QStringLiteral("UPDATE Kolonlar SET %1 WHERE Adi LIKE 'K1%'")
                                        .arg(QString::fromUtf8(c.assignment))))
                << damage.lastError().text().toStdString();
        }
        // The damaged row still sorts first, so First lands on it and CurrentRowProblem reports
        // the stored fault.
        ASSERT_TRUE(table.Refresh().ok);
        table.First();
        EXPECT_EQ(table.CurrentRowProblem(), QString::fromUtf8(c.problem));
        // Any edit of the row is refused for the damaged value, and the row stays as stored.
        table.FieldByName("Aciklama").SetText("yeni");
        const TableResult stored = table.Post();
        EXPECT_EQ(stored.failure, TableFailure::InvalidValue);
        EXPECT_EQ(stored.error, QString::fromUtf8(c.problem));
        table.Next();
        EXPECT_EQ(table.CurrentRowProblem(), QString());

        SqlConnection raw(dir.filePath(kKolonlarFile), true);
        QSqlQuery repair(raw.Database());
        // Each case undoes all of its damage, so the next case starts from a clean K1.
        ASSERT_TRUE(
            repair.exec("UPDATE Kolonlar SET Adi = 'K1', NoktaSayisi = NULL, "
                        "Nk_T_ust = NULL, B = 1 WHERE Adi LIKE 'K1%'"));
    }
}

// A reader of the same file: it sees the rows, and every write it tries fails without a change.
TEST_F(TableTest, ReadOnlyTableReadsButNeverWrites) {
    // Added as K2 then K1, but the reader lists them sorted.
    AddColumn("K2", 1);
    AddColumn("K1", 2);
    Table reader;
    ASSERT_TRUE(reader
                    .Open(JetConnectionString(dir.path(), kKolonlarFile), kKolonlarTable,
                          kKolonlarSort, TableAccess::ReadOnly)
                    .ok);
    EXPECT_EQ(Names(reader), (QStringList{"K1", "K2"}));
    reader.First();
    // Edit and Append succeed in memory. Only the writes fail: Post reports Storage, and Delete
    // fails outright.
    ASSERT_TRUE(reader.Edit().ok);
    reader.FieldByName("Adi").SetText("K9");
    const TableResult edited = reader.Post();
    EXPECT_FALSE(edited.ok);
    EXPECT_EQ(edited.failure, TableFailure::Storage);
    ASSERT_TRUE(reader.Append().ok);
    reader.FieldByName("Adi").SetText("K3");
    EXPECT_FALSE(reader.Post().ok);
    reader.First();
    EXPECT_FALSE(reader.Delete().ok);
    EXPECT_EQ(StoredNames(), (QStringList{"K1", "K2"}));
}

TEST_F(TableTest, FieldsByNameAndPosition) {
    AddColumn("K1", 1);
    // The position is counted back from the end of the field list, so it depends on the schema's
    // layout.
    const int first = table.FieldCount() - 108;
    EXPECT_EQ(table.Fields(first).Name(), "Nk_G_ust");
    EXPECT_EQ(table.Fields(0).Name(), "Adi");
    table.Fields(first).SetReal(12.5);
    ASSERT_TRUE(table.Post().ok);
    EXPECT_EQ(table.FieldByName("Nk_G_ust").AsReal(), 12.5L);
    EXPECT_EQ(table.Value("Nk_G_ust").toDouble(), 12.5);
    // Unknown names and out-of-range positions throw StoreError, while FindField reports a missing
    // field as an empty optional.
    EXPECT_THROW(table.FieldByName("Yok"), StoreError);
    EXPECT_THROW(table.Fields(table.FieldCount()), StoreError);
    EXPECT_FALSE(table.FindField("Yok").has_value());
}

TEST_F(TableTest, OpenFailsOnMissingFileUnknownTableOrSortField) {
    Table other;
    // Opening a missing file fails without creating an empty one.
    EXPECT_FALSE(other.Open(JetConnectionString(dir.path(), "Yok.mdb"), kKolonlarTable, "Adi").ok);
    EXPECT_FALSE(QFile::exists(dir.filePath("Yok.mdb")));  // no empty database is made
    // A table name that is not in the file, a sort field the table lacks, and a table from another
    // schema are each refused, and the object stays closed.
    EXPECT_FALSE(
        other.Open(JetConnectionString(dir.path(), kKolonlarFile), "Kolon; DROP", "Adi").ok);
    EXPECT_FALSE(
        other.Open(JetConnectionString(dir.path(), kKolonlarFile), kKolonlarTable, "Yok").ok);
    EXPECT_FALSE(
        other.Open(JetConnectionString(dir.path(), kKolonlarFile), kBetonSiniflariTable, "No").ok);
    EXPECT_FALSE(other.IsOpen());
    EXPECT_FALSE(other.Append().ok);
}

TEST_F(TableTest, ADamagedFileIsRefusedWithItsFileName) {
    AddColumn("K1", 0.5);
    // The table is closed before the file is read and overwritten.
    table.Close();
    QFile file(dir.filePath(kKolonlarFile));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray intact = file.readAll();
    file.close();
    // The file must reach past the 512 bytes that are kept, so the spoiled part is not empty.
    ASSERT_GT(intact.size(), 1024);

    QByteArray notADatabase(intact.size(), 'x');
    QByteArray malformed = intact;  // the header is kept, every page after the first is garbage
    for (qsizetype i = 512; i < malformed.size(); ++i) malformed[i] = char(0xA5 ^ (i & 0x3F));
    for (const QByteArray& content : {notADatabase, malformed}) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        Table other;
        const TableResult result = Reopen(other);
        EXPECT_FALSE(result.ok);
        // Both kinds of damage fail at Open, and the error names the file's full path.
        EXPECT_TRUE(result.error.contains(dir.filePath(kKolonlarFile)))
            << result.error.toStdString();
        EXPECT_FALSE(other.IsOpen());
    }
}

TEST_F(TableTest, ModelShowsRowsAndHoldsEventsWhileControlsAreDisabled) {
    AddColumn("K1", 1.23456789);
    TableModel model(table);
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Adi");
    const int bColumn = KolonlarSchema().IndexOf("B");
    EXPECT_EQ(model.data(model.index(0, bColumn)).toString(), "1.23456789");

    // setData with a valid number posts at once and leaves the table in Browse. Text that is not a
    // number returns false, and B keeps 2.5.
    EXPECT_TRUE(model.setData(model.index(0, bColumn), "2.5"));
    EXPECT_EQ(table.State(), TableState::Browse);
    EXPECT_FALSE(model.setData(model.index(0, bColumn), "abc"));
    EXPECT_EQ(table.FieldByName("B").AsReal(), 2.5L);

    // While controls are disabled, the two appends cause no model reset. EnableControls then sends
    // one reset for both, and the model shows three rows.
    table.DisableControls();
    AddColumn("K2", 1);
    AddColumn("K3", 1);
    EXPECT_EQ(resets, 0);
    table.EnableControls();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(TableTest, ModelShowsRealsWithTheirPrecision) {
    Table classes;
    ASSERT_EQ(CreateEmptyTableFile(dir.filePath(kBetonSiniflariFile), BetonSiniflariSchema()),
              QString());
    ASSERT_TRUE(
        classes
            .Open(JetConnectionString(dir.path(), kBetonSiniflariFile), kBetonSiniflariTable, "No")
            .ok);
    ASSERT_TRUE(classes.Append().ok);
    classes.FieldByName("BetonSinifi").SetText("C30/37");
    classes.FieldByName("Fctk").SetReal(1.917028951268);  // precision 3
    classes.FieldByName("Ec").SetReal(31800.98311891);    // precision 5
    ASSERT_TRUE(classes.Post().ok);
    TableModel model(classes);
    const auto& schema = BetonSiniflariSchema();
    // Precision counts significant digits: 1.917028951268 to three digits is 1.92, and
    // 31800.98311891 to five digits is 31801. The null Fck shows as empty.
    EXPECT_EQ(model.data(model.index(0, schema.IndexOf("Fctk"))).toString(), "1.92");
    EXPECT_EQ(model.data(model.index(0, schema.IndexOf("Ec"))).toString(), "31801");
    EXPECT_EQ(model.data(model.index(0, schema.IndexOf("Fck"))).toString(), "");
}

TEST_F(TableTest, FilterShowsRowsWithOneOfTheValuesExactly) {
    const std::pair<const char*, const char*> columns[] = {
        {"K1", "Daire"}, {"K2", "Dikdörtgen"}, {"K3", "daire"}, {"K4", "Kutu"}, {"K5", "Daire"}};
    for (const auto& [name, type] : columns) {
        ASSERT_TRUE(table.Append().ok);
        table.FieldByName("Adi").SetText(QString::fromUtf8(name));
        table.FieldByName("Kesittipi").SetText(QString::fromUtf8(type));
        ASSERT_TRUE(table.Post().ok);
    }
    ASSERT_TRUE(table.Locate("Adi", "K5"));
    // Matching is exact and case-sensitive: K3's "daire" is left out. The current row K5 passes,
    // so the cursor stays on it.
    ASSERT_TRUE(
        table.SetFilter({"Kesittipi", {QStringLiteral("Daire"), QStringLiteral("Kutu")}}).ok);
    EXPECT_TRUE(table.Filtered());
    EXPECT_EQ(table.FieldByName("Adi").AsText(), "K5");  // the current row passes and stays
    EXPECT_EQ(Names(table), QStringList({"K1", "K4", "K5"}));
    EXPECT_EQ(table.RecordCount(), 3);

    // A filter that the current row fails moves to the first row; none passing leaves none.
    ASSERT_TRUE(table.SetFilter({"Kesittipi", {u"Dikdörtgen"_qs}}).ok);
    EXPECT_EQ(table.FieldByName("Adi").AsText(), "K2");
    ASSERT_TRUE(table.SetFilter({"Kesittipi", {QStringLiteral("LITC")}}).ok);
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_TRUE(table.Eof());

    // An unknown field is refused and the rows stay filtered as they were.
    EXPECT_FALSE(
        table.SetFilter({"Kesit tipi'; DROP TABLE Kolonlar;--", {QStringLiteral("x")}}).ok);
    EXPECT_EQ(table.RecordCount(), 0);

    // Clearing the filter shows all five rows again. The file was never changed by filtering.
    ASSERT_TRUE(table.ClearFilter().ok);
    EXPECT_FALSE(table.Filtered());
    EXPECT_EQ(Names(table), QStringList({"K1", "K2", "K3", "K4", "K5"}));
    EXPECT_EQ(StoredNames().size(), 5);
}

}  // namespace
}  // namespace dorvek
