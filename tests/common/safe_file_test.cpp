#include "common/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/full_disk.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SafeFile, WritesWholeFilesAndLeavesNoTemporary) {
    QTemporaryDir temp;
    const QString file = temp.filePath(QStringLiteral("cikti.csv"));
    ASSERT_TRUE(WriteFileSafely(file, "eski\n").isEmpty());
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_TRUE(WriteFileSafely(file, QByteArray(100000, 'x')).isEmpty());
    EXPECT_EQ(ReadAll(file), QByteArray(100000, 'x'));
    // A replaced file keeps its permissions; no temporary stays behind.
    EXPECT_EQ(QFile::permissions(file),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("cikti.csv")});
}

// A full disk is told with the file's name and the reason, and the old content stays.
TEST(SafeFile, AFullDiskIsAFailureThatKeepsTheOldFile) {
    SmallDisk disk;
    DORVEK_REQUIRE_SMALL_DISK(disk);
    const QString file = disk.FilePath(QStringLiteral("sonuc.csv"));
    ASSERT_TRUE(WriteFileSafely(file, "eski\n").isEmpty());
    const QString error = WriteFileSafely(file, QByteArray(200000, 'x'));
    EXPECT_TRUE(error.contains(file)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("diskte yer kalmadı"))) << error.toStdString();
    EXPECT_EQ(ReadAll(file), QByteArray("eski\n"));
    EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("sonuc.csv")});

    // Filled up to the last block: even a small file fails instead of appearing empty.
    disk.Fill();
    const QString small = disk.FilePath(QStringLiteral("kucuk.png"));
    EXPECT_FALSE(WriteFileSafely(small, QByteArray(5000, 'p')).isEmpty());
    EXPECT_FALSE(QFile::exists(small));
}

TEST(SafeFile, OnlyRegularFilesAreReplaced) {
    QTemporaryDir temp;
    const QString fifo = temp.filePath(QStringLiteral("boru"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString outside = temp.filePath(QStringLiteral("disarida.txt"));
    ASSERT_TRUE(WriteFileSafely(outside, "dokunma").isEmpty());
    const QString link = temp.filePath(QStringLiteral("baglanti.zip"));
    ASSERT_TRUE(QFile::link(outside, link));
    const QString dangling = temp.filePath(QStringLiteral("sarkan.zip"));
    ASSERT_TRUE(QFile::link(temp.filePath(QStringLiteral("yok/hedef")), dangling));
    SafeWriteOptions noLinks;
    noLinks.refuseLinks = true;
    const struct {
        QString file;
        SafeWriteOptions options;
        bool refused;
    } cases[] = {
        {fifo, {}, true},          {QStringLiteral("/dev/null"), {}, true},
        {temp.path(), {}, true},   {link, noLinks, true},
        {dangling, noLinks, true}, {temp.filePath(QStringLiteral("yeni.csv")), {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!UnwritableTargetReason(c.file, c.options).isEmpty(), c.refused)
            << c.file.toStdString();
        if (c.refused) {
            EXPECT_FALSE(WriteFileSafely(c.file, "x", c.options).isEmpty());
        }
    }
    struct stat info {};
    ASSERT_EQ(::lstat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(ReadAll(outside), QByteArray("dokunma"));

    // Without the refusal a link to a file is written through: the link stays a link.
    EXPECT_TRUE(WriteFileSafely(link, "yeni").isEmpty());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(outside), QByteArray("yeni"));
}

}  // namespace
