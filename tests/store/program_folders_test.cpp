#include "store/program_folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "store/connection.h"
#include "store/schemas.h"
#include "store/table.h"
#include "store/template_project.h"

namespace dorvek {
namespace {

// A folder tree in a temporary folder: projects are folders holding an "Anaveriler.mdb".
class ProgramFoldersTest : public ::testing::Test {
  protected:
    QString Path(const QString& relative) const { return root.path() + '/' + relative; }

    void MakeFile(const QString& relative, const QByteArray& content = "tablo") {
        const QString path = Path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray Read(const QString& relative) const {
        QFile file(Path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<yok>");
    }

    QString StoredYol(const QString& relative) {
        Table settings;
        if (!settings.Open(JetConnectionString(Path(relative), kAnaVerilerFile), kAnaVerilerTable,
                           QString()))
            return QStringLiteral("<açılamadı>");
        return settings.FieldByName(QStringLiteral("Yol")).AsText();
    }

    // The shipped data of a system install: the two projects, written as the build writes
    // them, whose default project remembers a project of the shared folder, and the sounds.
    ProgramFolders SystemInstall() {
        EXPECT_TRUE(WriteExampleProject(Path("usr/share/dorvek/test.dvk"), {}).ok);
        EXPECT_TRUE(WriteTemplateProject(Path("usr/share/dorvek/bos.dvk"), {}).ok);
        Table settings;
        EXPECT_TRUE(
            settings
                .Open(JetConnectionString(Path("usr/share/dorvek/test.dvk"), kAnaVerilerFile),
                      kAnaVerilerTable, QString())
                .ok);
        EXPECT_TRUE(settings.Edit().ok);
        settings.FieldByName(QStringLiteral("Yol")).SetText(Path("usr/share/dorvek/ortak.dvk"));
        EXPECT_TRUE(settings.Post().ok);
        settings.Close();
        MakeFile("usr/share/dorvek/Ses/LOGOFF.wav");
        EXPECT_TRUE(QDir().mkpath(Path("usr/bin")));
        return LocateProgramFolders(Path("usr/bin"), "../share/dorvek", Path("home/.local/share"));
    }

    QTemporaryDir root;
};

TEST_F(ProgramFoldersTest, TheProjectsStayBesideAWritableExecutableOrGoToTheUsersFolder) {
    MakeFile("build/Dorvek/test.dvk/Anaveriler.mdb");
    const ProgramFolders build =
        LocateProgramFolders(Path("build/Dorvek"), "../share/dorvek", Path("home/.local/share"));
    EXPECT_EQ(build.programFolder, Path("build/Dorvek"));
    EXPECT_EQ(build.dataFolder, Path("build/Dorvek"));
    EXPECT_FALSE(build.perUser);

    const ProgramFolders system = SystemInstall();
    EXPECT_EQ(system.programFolder, Path("home/.local/share/Dorvek"));
    EXPECT_EQ(system.dataFolder, Path("usr/share/dorvek"));
    EXPECT_TRUE(system.perUser);
    EXPECT_TRUE(system.systemLayout);

    // Without a default project anywhere the executable's folder stays the program folder and
    // the start-up reports the missing project.
    ASSERT_TRUE(QDir().mkpath(Path("empty/bin")));
    const ProgramFolders empty =
        LocateProgramFolders(Path("empty/bin"), "../share/dorvek", Path("home/.local/share"));
    EXPECT_EQ(empty.programFolder, Path("empty/bin"));
    EXPECT_FALSE(empty.perUser);
}

TEST_F(ProgramFoldersTest, AProgramFolderTheUserCannotWriteSendsTheProjectsToTheUsersFolder) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes every folder; tests/install covers it";
    MakeFile("lab/dorvek/test.dvk/Anaveriler.mdb");
    QFile::setPermissions(Path("lab/dorvek"), QFile::ReadOwner | QFile::ExeOwner);
    const ProgramFolders lab =
        LocateProgramFolders(Path("lab/dorvek"), "../share/dorvek", Path("home/.local/share"));
    QFile::setPermissions(Path("lab/dorvek"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(lab.programFolder, Path("home/.local/share/Dorvek"));
    EXPECT_EQ(lab.dataFolder, Path("lab/dorvek"));
    EXPECT_TRUE(lab.perUser);
    EXPECT_FALSE(lab.systemLayout);
}

TEST_F(ProgramFoldersTest, TheFirstStartCopiesTheTemplatesAndLaterStartsKeepTheUsersProjects) {
    const ProgramFolders folders = SystemInstall();
    // Shipped files are read-only; the user's copies must be writable all the same.
    QFile::setPermissions(Path("usr/share/dorvek/test.dvk/Kolonlar.mdb"), QFile::ReadOwner);
    ASSERT_EQ(PreparePerUserFolder(folders), QString());
    const QString own = "home/.local/share/Dorvek/";
    EXPECT_EQ(Read(own + "test.dvk/Kolonlar.mdb"), Read("usr/share/dorvek/test.dvk/Kolonlar.mdb"));
    EXPECT_EQ(Read(own + "bos.dvk/Kolonlar.mdb"), Read("usr/share/dorvek/bos.dvk/Kolonlar.mdb"));
    EXPECT_TRUE(QFileInfo(Path(own + "test.dvk/Kolonlar.mdb")).permissions() & QFile::WriteOwner);
    // The user's default project remembers no project of the shared folder.
    EXPECT_EQ(StoredYol(own + "test.dvk"), QString());
    EXPECT_EQ(StoredYol("usr/share/dorvek/test.dvk"), Path("usr/share/dorvek/ortak.dvk"));
    // Sounds and help are read where they were installed, never copied.
    EXPECT_FALSE(QFileInfo::exists(Path(own + "Ses")));

    // The user's designs survive the next start; a template the user deleted comes back.
    MakeFile(own + "test.dvk/Kolonlar.mdb", "tasarlandı");
    ASSERT_TRUE(QDir(Path(own + "bos.dvk")).removeRecursively());
    ASSERT_EQ(PreparePerUserFolder(folders), QString());
    EXPECT_EQ(Read(own + "test.dvk/Kolonlar.mdb"), "tasarlandı");
    EXPECT_EQ(Read(own + "bos.dvk/Kolonlar.mdb"), Read("usr/share/dorvek/bos.dvk/Kolonlar.mdb"));
}

TEST_F(ProgramFoldersTest, AnInterruptedOrFailedCopyIsNeverTakenForAProject) {
    const ProgramFolders folders = SystemInstall();
    const QString own = "home/.local/share/Dorvek/";
    // What an interrupted first start leaves: a part copy beside the project's place.
    MakeFile(own + "test.dvk.kopyalaniyor/Anaveriler.mdb", "yarım");
    ASSERT_EQ(PreparePerUserFolder(folders), QString());
    EXPECT_EQ(Read(own + "test.dvk/Kolonlar.mdb"), Read("usr/share/dorvek/test.dvk/Kolonlar.mdb"));
    EXPECT_FALSE(QFileInfo::exists(Path(own + "test.dvk.kopyalaniyor")));

    // A template missing from the shipped data is named, and no half project appears.
    ASSERT_TRUE(QDir(Path("usr/share/dorvek/bos.dvk")).removeRecursively());
    ASSERT_TRUE(QDir(Path(own + "bos.dvk")).removeRecursively());
    EXPECT_TRUE(PreparePerUserFolder(folders).contains("bos.dvk"));
    EXPECT_FALSE(QFileInfo::exists(Path(own + "bos.dvk")));

    // A shipped default project that cannot be read as one is refused, and left out.
    ASSERT_TRUE(QDir(Path(own + "test.dvk")).removeRecursively());
    MakeFile("usr/share/dorvek/test.dvk/Anaveriler.mdb", "bozuk");
    EXPECT_FALSE(PreparePerUserFolder(folders).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Path(own + "test.dvk")));
    EXPECT_FALSE(QFileInfo::exists(Path(own + "test.dvk.kopyalaniyor")));
}

}  // namespace
}  // namespace dorvek
