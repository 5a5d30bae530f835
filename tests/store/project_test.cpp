/*
 * Tests Project, which opens the tables Table1 to Table5 of a project folder under the program
 * folder, together with CopyFolderContents. ProgramFolderFixture supplies a shared state, a
 * platform that records dialogs and replays queued answers, and a message shower. SetUp opens the
 * start-up project, so each test begins with test.dvk open. A typed name goes through OpenProject;
 * when the folder is missing the first call only asks, and the Open helper repeats the call with
 * creation allowed once the user answers "E". The Yol field of the default project's settings
 * table decides which project the next start opens.
 */
#include "store/project.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ostream>
#include <string>

#include "store/store_outcome.h"
#include "store_fixture.h"

namespace dorvek {
namespace {

using testing::ProgramFolderFixture;

class ProjectTest : public ProgramFolderFixture {
  protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        // Every later check that the current folder is still test.dvk relies on this start-up open
        // having succeeded.
        ASSERT_TRUE(project.OpenAtStartup().ok);
    }

    // It uses EXPECT rather than ASSERT because ASSERT only works in functions returning void; on
    // a failed open it still reads the field of a closed table.
    QString StoredYol(const QString& folder) {
        Table settings;
        EXPECT_TRUE(OpenTable(settings, folder, AnaVerilerSchema()).ok);
        return settings.FieldByName("Yol").AsText();
    }

    // SetStoredYol returns void, so here ASSERT can stop the test when the settings table cannot
    // be opened or the change is not stored.
    void SetStoredYol(const QString& folder, const QString& yol) {
        Table settings;
        ASSERT_TRUE(OpenTable(settings, folder, AnaVerilerSchema()).ok);
        settings.FieldByName("Yol").SetText(yol);
        ASSERT_TRUE(settings.Post().ok);
    }

    // Every table of the project is open on files of this folder.
    void ExpectTablesOn(const QString& folder) {
        // ASSERT stops at the first closed table and the object name says which one, so the
        // comparison below never reads the path of a closed table.
        for (Table* table : {&project.Table1(), &project.Table2(), &project.Table3(),
                             &project.Table4(), &project.Table5()}) {
            ASSERT_TRUE(table->IsOpen()) << table->ObjectName().toStdString();
            // Comparing the folder of each table's file catches a table left open on the previous
            // project after a switch.
            EXPECT_EQ(QFileInfo(table->FilePath()).absolutePath(), folder);
        }
    }

    // The reference lets tests clear the recorded dialogs between cases, so each case counts only
    // its own notices.
    std::vector<DialogRequest>& Dialogs() { return fixture.platform.dialogs; }

    // Opens a typed project as the settings window does: the outcome's notice is shown, and
    // an "E" to the question about a missing folder opens it again, creating the folder.
    OpenProjectOutcome Open(const QString& typed) {
        OpenProjectOutcome outcome = project.OpenProject(typed);
        // The answer is the text of the chosen button, or empty when the outcome carries no
        // notice.
        const QString answer = outcome.notice ? fixture.messages.Show(*outcome.notice) : QString();
        // Only an "E" to a ConfirmCreate question leads to the second call; the helper then
        // returns the second outcome, so callers see Opened or a refusal rather than the question.
        if (outcome.result == OpenProjectResult::ConfirmCreate && answer == "E") {
            outcome = project.OpenProject(typed, true);
            ShowNotice(fixture.messages, outcome.notice);
        }
        return outcome;
    }

    // The project works on fixture.state, so the tests read state.projectFolder to see which
    // folder it switched to.
    Project project{fixture.state};
};

// With an empty Yol the default project opens on its first column record, K101, and Table4 is
// sorted by Cap.
TEST_F(ProjectTest, StartUpOpensTheDefaultProjectWhenYolIsEmpty) {
    EXPECT_EQ(fixture.state.projectFolder, Folder("test.dvk"));
    ExpectTablesOn(Folder("test.dvk"));
    EXPECT_EQ(project.Table5().RecNo(), 1);
    EXPECT_EQ(project.Table5().FieldByName("Adi").AsText(), "K101");
    EXPECT_EQ(project.Table4().SortField(), "Cap");
}

TEST_F(ProjectTest, StartUpFollowsYolOnlyToAFolderHoldingAProject) {
    // CopyFolderContents returns false on success, as the last test shows, so ASSERT_FALSE checks
    // that the copy worked.
    ASSERT_FALSE(CopyFolderContents(Folder("bos.dvk"), Folder("proje.dvk")));
    ASSERT_TRUE(QDir().mkpath(Folder("bos_klasor.dvk")));
    struct Case {
        QString yol;
        QString expected;
    };
    // Yol is followed only to proje.dvk, which holds the template's files; a deleted folder, a
    // folder without data and an empty Yol all fall back to test.dvk.
    const Case cases[] = {
        {Folder("proje.dvk"), Folder("proje.dvk")},
        {Folder("silinmis.dvk"), Folder("test.dvk")},
        {Folder("bos_klasor.dvk"), Folder("test.dvk")},
        {QString(), Folder("test.dvk")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yol.toStdString());
        // Each case closes the tables first, so OpenAtStartup opens them anew from the Yol just
        // written.
        project.CloseTables();
        SetStoredYol(Folder("test.dvk"), c.yol);
        ASSERT_TRUE(project.OpenAtStartup().ok);
        EXPECT_EQ(fixture.state.projectFolder, c.expected);
        ExpectTablesOn(c.expected);
    }
}

// The queued Yes answers the creation question for proje.dvk. Closing stores the current folder in
// the Yol of test.dvk, and a new Project on the same state then starts in proje.dvk.
TEST_F(ProjectTest, ClosingRemembersTheProjectForTheNextStart) {
    fixture.platform.Answer(DialogButton::Yes);
    ASSERT_EQ(Open("Proje").result, OpenProjectResult::Opened);
    ASSERT_TRUE(project.CloseProject().ok);
    EXPECT_FALSE(project.Table5().IsOpen());
    EXPECT_EQ(StoredYol(Folder("test.dvk")), Folder("proje.dvk"));

    Project next(fixture.state);
    ASSERT_TRUE(next.OpenAtStartup().ok);
    EXPECT_EQ(fixture.state.projectFolder, Folder("proje.dvk"));
}

// Listed names come back lower-cased and sorted by letter rather than by code unit: "çam.dvk"
// falls between "b.dvk" and "d.dvk", although ç has a higher code than every ASCII letter. The
// expected list leaves out bos.dvk and xbos.dvk, the folder without data, the folder without the
// .dvk ending and the plain file.
TEST_F(ProjectTest, ListsProjectFoldersSortedWithoutTheTemplate) {
    for (const char* name : {"b.dvk", "çam.dvk", "D.dvk", "xbos.dvk"})
        ASSERT_FALSE(CopyFolderContents(Folder("bos.dvk"), Folder(QString::fromUtf8(name))));
    // A folder whose file name differs in case is still a project.
    ASSERT_TRUE(QDir().mkpath(Folder("A.dvk")));
    // The settings file is copied under an upper-case name, and A.dvk is still listed as "a.dvk".
    ASSERT_TRUE(QFile::copy(Folder("bos.dvk/Anaveriler.mdb"), Folder("A.dvk/ANAVERILER.MDB")));
    ASSERT_TRUE(QDir().mkpath(Folder("bos_klasor.dvk")));
    ASSERT_TRUE(QDir().mkpath(Folder("baska")));
    // dosya.dvk is a file rather than a folder, so it must not be listed.
    QFile file(Folder("dosya.dvk"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(project.ListProjects(),
              QStringList({"a.dvk", "b.dvk", "çam.dvk", "d.dvk", "test.dvk"}));
}

// One typed name, the folder it must open under the program folder, and whether opening it needed
// the creation question.
struct NameCase {
    const char* name;  // of the test
    const char* typed;
    const char* relativePath;  // of the folder that is opened
    bool created;              // the folder was missing and the user agreed to create it
};

// GoogleTest calls PrintTo to show a parameter in failure messages, here as the typed text and its
// folder.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << '"' << c.typed << "\" opens " << c.relativePath;
}

// Deriving from ProjectTest gives each parameter the same start-up project, test.dvk.
class OpenProjectNameTest : public ProjectTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(OpenProjectNameTest, TypedNameOpensOrCreatesItsFolder) {
    const NameCase c = GetParam();
    const QString path = Folder(QString::fromUtf8(c.relativePath));
    // The Yes is only consumed when the folder is missing; the other cases check that no dialog
    // appeared.
    fixture.platform.Answer(DialogButton::Yes);

    const OpenProjectOutcome outcome = Open(QString::fromUtf8(c.typed));

    EXPECT_EQ(outcome.result, OpenProjectResult::Opened);
    EXPECT_EQ(outcome.path, path);
    EXPECT_EQ(outcome.folderText, path);
    EXPECT_EQ(fixture.state.projectFolder, path);
    ExpectTablesOn(path);
    if (c.created) {
        // A created folder produces exactly one dialog, the question naming the full path.
        ASSERT_EQ(Dialogs().size(), 1u);
        EXPECT_EQ(Dialogs()[0].message, path + " klasörü yok, oluşturayım mı?");
        EXPECT_EQ(Dialogs()[0].caption, "UYARI");
        // The counts 15 and 30 are those of the template bos.dvk, so they show the new folder was
        // filled from it.
        EXPECT_EQ(project.Table2().RecordCount(), 15);  // copied from the template
        EXPECT_EQ(project.Table4().RecordCount(), 30);
    } else {
        EXPECT_TRUE(Dialogs().empty());
    }
    // The project open before the switch remembers the new one.
    EXPECT_EQ(StoredYol(Folder("test.dvk")), path);
}

// Names are lower-cased by Turkish rules: "İSTANBUL" gives "istanbul" and "KIRIKKALE" gives
// "kırıkkale". ".dvk" is added unless the name already contains it, so "Yeni.dvk.eski" gains no
// ending. Both slash kinds split parts, and up to four leading parts are dropped:
// "c:\a\b\c\proje.dvk" has five parts and keeps "proje.dvk", and "c:\a\b\c\d\proje.dvk" has six
// and keeps "d/proje.dvk". Blank text keeps the current project.
INSTANTIATE_TEST_SUITE_P(
    Names, OpenProjectNameTest,
    ::testing::Values(NameCase{"LowerCased", "Proje", "proje.dvk", true},
                      NameCase{"DottedCapitalI", "İSTANBUL", "istanbul.dvk", true},
                      NameCase{"DotlessCapitalI", "KIRIKKALE", "kırıkkale.dvk", true},
                      NameCase{"BlankKeepsTheCurrent", "  ", "test.dvk", false},
                      NameCase{"Existing", "bos", "bos.dvk", false},
                      NameCase{"DvkInsideTheName", "Yeni.dvk.eski", "yeni.dvk.eski", true},
                      // Four cuts: a path of four levels keeps its last part, a deeper one more.
                      NameCase{"FourLevels", "c:\\a\\b\\c\\proje.dvk", "proje.dvk", true},
                      NameCase{"FiveLevels", "c:\\a\\b\\c\\d\\proje.dvk", "d/proje.dvk", true},
                      NameCase{"ForwardSlashes", "c:/dorvek/proje", "proje.dvk", true},
                      NameCase{"RelativeFiveLevels", "a\\b\\c\\d\\e\\x.dvk", "e/x.dvk", true},
                      NameCase{"Absolute", "/etc", "etc.dvk", true}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(ProjectTest, AnsweringNoCreatesNothing) {
    // No answer is queued, so the dialog returns its default button and the folder text and stored
    // Yol stay as they were.
    const OpenProjectOutcome outcome = Open("Proje");  // the default button is Hayır
    EXPECT_EQ(outcome.result, OpenProjectResult::ConfirmCreate);
    EXPECT_EQ(outcome.folderText, Folder("test.dvk"));
    EXPECT_FALSE(QFileInfo::exists(Folder("proje.dvk")));
    EXPECT_EQ(fixture.state.projectFolder, Folder("test.dvk"));
    ExpectTablesOn(Folder("test.dvk"));
    EXPECT_EQ(StoredYol(Folder("test.dvk")), "");
}

// Names that climb out with "..", an absolute path of many slashes, and a link bag.dvk to a folder
// outside the program folder all get one notice and no creation question, and
// ProjectPathOfTypedName gives an empty path for each.
TEST_F(ProjectTest, NamesLeadingOutsideTheProgramFolderAreRefused) {
    ASSERT_TRUE(QDir().mkpath(temp.path() + "/disarisi.dvk"));
    ASSERT_TRUE(QFile::link(temp.path() + "/disarisi.dvk", Folder("bag.dvk")));
    for (const char* typed : {"..\\..\\x", "..", "a/../../x", "/////etc", "bag"}) {
        SCOPED_TRACE(typed);
        Dialogs().clear();
        const OpenProjectOutcome outcome = Open(QString::fromUtf8(typed));
        EXPECT_EQ(outcome.result, OpenProjectResult::NotAProject);
        EXPECT_EQ(outcome.folderText, Folder("test.dvk"));
        ASSERT_EQ(Dialogs().size(), 1u);  // no question about creating anything
        EXPECT_TRUE(Dialogs()[0].message.endsWith(" klasörü Dorvek bilgileri içermiyor"));
        EXPECT_EQ(Dialogs()[0].caption, "UYARI");
        EXPECT_EQ(fixture.state.projectFolder, Folder("test.dvk"));
        EXPECT_EQ(project.ProjectPathOfTypedName(QString::fromUtf8(typed)), QString());
    }
    Dialogs().clear();
    // The notice names the lower-cased path, so "..\..\X" appears as Folder("../../x").
    static_cast<void>(Open("..\\..\\X"));
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].message, Folder("../../x klasörü Dorvek bilgileri içermiyor"));
    // Only the program folder and disarisi.dvk sit in the temporary root, and disarisi.dvk stays
    // empty, so none of the refused names created anything.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"Dorvek", "disarisi.dvk"}));
    EXPECT_TRUE(QDir(temp.path() + "/disarisi.dvk").isEmpty());
}

TEST_F(ProjectTest, DatabasesLinkedToAnotherProjectAreRefusedAndNothingIsWritten) {
    // A real folder holding copies of the template, one database replaced by a link: directly
    // to the other project's file, or through a linked subfolder.
    ASSERT_TRUE(QDir().mkpath(Folder("kopya.dvk")));
    ASSERT_FALSE(CopyFolderContents(Folder("test.dvk"), Folder("kopya.dvk")));
    const QString linked = Folder("kopya.dvk/") + kKolonlarFile;
    const QString target = Folder("test.dvk/") + kKolonlarFile;
    // The bytes of the real Kolonlar file are kept to prove at the end that no refused attempt
    // wrote to it.
    QFile original(target);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    // The link ic lets the second case reach test.dvk's file through a linked subfolder instead of
    // directly.
    ASSERT_TRUE(QFile::link(Folder("test.dvk"), Folder("kopya.dvk/ic")));
    for (const QString& link : {target, Folder("kopya.dvk/ic/") + kKolonlarFile}) {
        SCOPED_TRACE(link.toStdString());
        Dialogs().clear();
        // QFile::link does not overwrite an existing entry, so the previous file or link is
        // removed first.
        ASSERT_TRUE(QFile::remove(linked));
        ASSERT_TRUE(QFile::link(link, linked));
        const OpenProjectOutcome outcome = Open("kopya");
        EXPECT_EQ(outcome.result, OpenProjectResult::NotAProject);
        ASSERT_EQ(Dialogs().size(), 1u);
        EXPECT_EQ(Dialogs()[0].message, linked + " dosyası proje klasörünün kendi dosyası değil");
        EXPECT_EQ(fixture.state.projectFolder, Folder("test.dvk"));
        ExpectTablesOn(Folder("test.dvk"));
        // kopya.dvk's Yol stays empty, so its settings were not written either.
        EXPECT_EQ(StoredYol(Folder("kopya.dvk")), QString());

        // The batch command opens the tables directly and is refused the same way.
        ProcessState state;
        // Setting projectFolder directly skips OpenProject, showing that OpenTables checks the
        // linked file by itself.
        state.programFolder = programFolder;
        state.projectFolder = Folder("kopya.dvk");
        Project other(state);
        EXPECT_FALSE(other.OpenTables().ok);
        EXPECT_FALSE(other.Table1().IsOpen());
    }
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);
}

TEST_F(ProjectTest, NamesWithControlCharactersAreRefusedWithoutCreatingAFolder) {
    // The listing taken before is compared at the end to show that no folder was created.
    const QStringList before = QDir(programFolder).entryList(QDir::AllEntries);
    for (const QString& typed :
         {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("x\x1b[31m"),
          QStringLiteral("yeni\n"), QStringLiteral("sekme\t.dvk")}) {
        SCOPED_TRACE(typed.toStdString());
        Dialogs().clear();
        // A Yes is queued so that a creation question, if asked, would create a folder and the
        // listing check would catch it.
        fixture.platform.Answer(DialogButton::Yes);
        const OpenProjectOutcome outcome = Open(typed);
        EXPECT_EQ(outcome.result, OpenProjectResult::NotAProject);
        ASSERT_EQ(Dialogs().size(), 1u);
        EXPECT_EQ(Dialogs()[0].message, "Klasör adında denetim karakteri olamaz");
        EXPECT_EQ(project.ProjectPathOfTypedName(typed), QString());
    }
    EXPECT_EQ(QDir(programFolder).entryList(QDir::AllEntries), before);
    ExpectTablesOn(Folder("test.dvk"));
}

TEST_F(ProjectTest, FolderWithoutProjectDataIsRefused) {
    ASSERT_TRUE(QDir().mkpath(Folder("bos_klasor.dvk")));
    const OpenProjectOutcome outcome = Open("bos_klasor");
    EXPECT_EQ(outcome.result, OpenProjectResult::NotAProject);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].message,
              Folder("bos_klasor.dvk") + " klasörü Dorvek bilgileri içermiyor");
    // A folder without project data gets a notice with only an Ok button.
    EXPECT_EQ(Dialogs()[0].style.buttons, std::vector<DialogButton>({DialogButton::Ok}));
    ExpectTablesOn(Folder("test.dvk"));
}

// With the template gone the agreed folder is created but left empty, refused as NotAProject, and
// test.dvk stays current.
TEST_F(ProjectTest, MissingTemplateLeavesTheNewFolderEmptyAndRefusesIt) {
    ASSERT_TRUE(QDir(Folder("bos.dvk")).removeRecursively());
    fixture.platform.Answer(DialogButton::Yes);
    EXPECT_EQ(Open("yeni").result, OpenProjectResult::NotAProject);
    EXPECT_TRUE(QFileInfo(Folder("yeni.dvk")).isDir());
    EXPECT_TRUE(QDir(Folder("yeni.dvk")).isEmpty());
    EXPECT_EQ(fixture.state.projectFolder, Folder("test.dvk"));
}

TEST_F(ProjectTest, FolderNamesAreMatchedWithoutRegardToCase) {
    // The folder on disk is "Proje.dvk"; it is listed as "proje.dvk", opened without a question,
    // and the state keeps its real spelling.
    ASSERT_FALSE(CopyFolderContents(Folder("bos.dvk"), Folder("Proje.dvk")));
    EXPECT_TRUE(project.ListProjects().contains("proje.dvk"));
    EXPECT_EQ(Open("proje.dvk").result, OpenProjectResult::Opened);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(fixture.state.projectFolder, Folder("Proje.dvk"));
}

TEST_F(ProjectTest, OpeningAProjectWithAnEmptyBarTableGeneratesIt) {
    ASSERT_FALSE(CopyFolderContents(Folder("bos.dvk"), Folder("p.dvk")));
    {
        // The block ends the bars table's life before the project opens the same file.
        Table bars;
        ASSERT_TRUE(OpenTable(bars, Folder("p.dvk"), CelikCubuklarSchema()).ok);
        while (!bars.IsEmpty()) ASSERT_TRUE(bars.Delete().ok);
    }
    ASSERT_EQ(Open("p").result, OpenProjectResult::Opened);
    EXPECT_EQ(project.Table4().RecordCount(), 30);
}

// yarim.dvk holds only two of the databases. The state already points at it, Table2 opens, Table3
// fails, and the later tables stay closed, with one HATA notice.
TEST_F(ProjectTest, FailedSwitchReportsAndLeavesLaterTablesClosed) {
    ASSERT_TRUE(QDir().mkpath(Folder("yarim.dvk")));
    ASSERT_TRUE(QFile::copy(Folder("bos.dvk/Anaveriler.mdb"), Folder("yarim.dvk/Anaveriler.mdb")));
    ASSERT_TRUE(
        QFile::copy(Folder("bos.dvk/BetonSiniflari.mdb"), Folder("yarim.dvk/BetonSiniflari.mdb")));
    const OpenProjectOutcome outcome = Open("yarim");
    EXPECT_EQ(outcome.result, OpenProjectResult::OpenFailed);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].message, Folder("yarim.dvk") + " klasörü açılamadı!");
    EXPECT_EQ(Dialogs()[0].caption, "HATA");
    EXPECT_EQ(fixture.state.projectFolder, Folder("yarim.dvk"));
    EXPECT_TRUE(project.Table2().IsOpen());
    EXPECT_FALSE(project.Table3().IsOpen());
    EXPECT_FALSE(project.Table5().IsOpen());

    // The user can still switch to a sound project afterwards.
    EXPECT_EQ(Open("test").result, OpenProjectResult::Opened);
    ExpectTablesOn(Folder("test.dvk"));
}

// Table5PostError shortens the column name to its first ten characters: "UZUNKOLONADI1" gives
// "UZUNKOLONA" and the 26 K's give ten. Only a Duplicate failure guesses that the column exists;
// other failures name the field and its limit or value.
TEST_F(ProjectTest, RefusedColumnStoreTellsTheDuplicateNameOnlyForADuplicate) {
    Table& columns = project.Table5();
    QStringList told;
    const Subscription reaction = columns.postError.Subscribe(
        [&](Table& t, const TableResult& failure) { told << Table5PostError(t, failure).message; });
    ASSERT_TRUE(columns.Locate("Adi", "K202"));
    columns.FieldByName("Adi").SetText("UZUNKOLONADI1");
    // The first rename is stored, so giving K302 the same name is a duplicate.
    ASSERT_TRUE(columns.Post().ok);

    ASSERT_TRUE(columns.Locate("Adi", "K302"));
    columns.FieldByName("Adi").SetText("UZUNKOLONADI1");
    const TableResult duplicate = columns.Post();
    EXPECT_EQ(duplicate.failure, TableFailure::Duplicate);
    // Twenty-six characters exceed the 25 that the Adi field allows.
    columns.FieldByName("Adi").SetText(QString(26, u'K'));
    const TableResult tooLong = columns.Post();
    EXPECT_EQ(tooLong.failure, TableFailure::InvalidValue);
    columns.FieldByName("NoktaSayisi").SetValue(0.5);
    EXPECT_EQ(columns.Post().failure, TableFailure::InvalidValue);

    EXPECT_EQ(told, QStringList({"UZUNKOLONA->Bilgiler kaydedilirken hata oluştu. Muhtemelen "
                                 "UZUNKOLONA kolonu zaten var",
                                 "KKKKKKKKKK->Bilgiler kaydedilirken hata oluştu. Adi alanına en "
                                 "çok 25 karakter yazılabilir",
                                 "K302->Bilgiler kaydedilirken hata oluştu. NoktaSayisi alanının "
                                 "değeri geçersiz: 0.5"}));
    const MessageNotice notice = Table5PostError(QStringLiteral("K1"), duplicate);
    EXPECT_EQ(notice.caption, "HATA");
    EXPECT_EQ(notice.specification, "TamamHata1");
    // After the refused posts the field reads K302, and no dialog was shown because the store only
    // builds the message.
    EXPECT_EQ(columns.FieldByName("Adi").AsText(), "K302");
    EXPECT_TRUE(Dialogs().empty());  // the store itself shows nothing
}

// CopyFolderContents copies nested folders and overwrites existing files, returns false when it
// succeeds, and returns true when the source folder does not exist.
TEST(CopyFolderContentsTest, CopiesFilesAndFoldersOverwritingOldOnes) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("kaynak/alt")));
    auto write = [](const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(dir.filePath("kaynak/a.mdb"), "yeni");
    write(dir.filePath("kaynak/alt/b.txt"), "b");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("hedef")));
    write(dir.filePath("hedef/a.mdb"), "eski");

    EXPECT_FALSE(CopyFolderContents(dir.filePath("kaynak"), dir.filePath("hedef")));
    QFile copied(dir.filePath("hedef/a.mdb"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "yeni");
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("hedef/alt/b.txt")));
    EXPECT_TRUE(CopyFolderContents(dir.filePath("yok"), dir.filePath("hedef2")));
}

}  // namespace
}  // namespace dorvek
