#pragma once
// A small file system of its own (a 64 KiB tmpfs) for tests of full disks: mounted on a
// temporary folder and unmounted at the end. Mounting needs root; tests skip without it.
#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace dorvek::testing {

class SmallDisk {
  public:
    explicit SmallDisk(const char* size = "size=64k") {
        if (!folder_.isValid()) return;
        mounted_ =
            ::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0, size) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    QString Path() const { return folder_.path(); }
    QString FilePath(const QString& name) const { return folder_.filePath(name); }

    // Takes every free block with a file of zeros.
    void Fill() const {
        QFile fill(FilePath(QStringLiteral("doldurma")));
        if (!fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
        const QByteArray block(4096, '\0');
        while (fill.write(block) == block.size()) {
        }
    }

  private:
    QTemporaryDir folder_;
    bool mounted_ = false;
};

}  // namespace dorvek::testing

#define DORVEK_REQUIRE_SMALL_DISK(disk) \
    if (!(disk).Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (not root)"
