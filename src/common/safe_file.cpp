#include "common/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

namespace dorvek {

namespace {

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

}  // namespace

QString FileErrorReason(int error) {
    switch (error) {
        case ENOSPC:
            return QStringLiteral("diskte yer kalmadı");
        case EDQUOT:
            return QStringLiteral("disk kotası doldu");
        case EROFS:
            return QStringLiteral("dosya sistemi salt okunur");
        case EACCES:
        case EPERM:
            return QStringLiteral("yazma izni yok");
        case EIO:
            return QStringLiteral("giriş/çıkış hatası");
        case ENOENT:
            return QStringLiteral("klasörü yok");
        case ELOOP:
            return QStringLiteral("bir bağlantı (link)");
        default:
            return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString UnwritableTargetReason(const QString& file, const SafeWriteOptions& options) {
    struct stat info {};
    const QByteArray path = Native(file);
    if (::lstat(path.constData(), &info) != 0) return QString();  // a new file
    if (S_ISLNK(info.st_mode)) {
        if (options.refuseLinks) return QStringLiteral("bir bağlantı (link), dosya değil");
        if (::stat(path.constData(), &info) != 0) return QString();  // a link to a new file
    }
    if (S_ISDIR(info.st_mode)) return QStringLiteral("bir klasör, dosya değil");
    if (!S_ISREG(info.st_mode)) return QStringLiteral("düzenli bir dosya değil (aygıt, FIFO)");
    return QString();
}

SafeFileWriter::SafeFileWriter(QString file, SafeWriteOptions options)
    : file_(std::move(file)), options_(options) {}

SafeFileWriter::~SafeFileWriter() {
    Cancel();
}

bool SafeFileWriter::Fail(const QString& reason) {
    reason_ = reason;
    error_ = QDir::toNativeSeparators(file_) + QStringLiteral(": ") + reason;
    Cancel();
    return false;
}

bool SafeFileWriter::FailErrno(int error) {
    return Fail(FileErrorReason(error));
}

bool SafeFileWriter::Open() {
    Cancel();
    error_.clear();
    reason_.clear();
    written_ = 0;
    const QString reason = UnwritableTargetReason(file_, options_);
    if (!reason.isEmpty()) return Fail(reason);
    // A link to a regular file is written through: its target is replaced, the link stays.
    QFileInfo target(file_);
    if (!options_.refuseLinks && target.isSymLink()) target = QFileInfo(target.symLinkTarget());
    const QString folder = target.absolutePath();
    unsigned mode = options_.mode;
    struct stat existing {};
    const bool replaces = ::stat(Native(target.absoluteFilePath()).constData(), &existing) == 0;
    if (replaces) mode = existing.st_mode & 07777;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = QDir(folder).filePath(
            QStringLiteral(".") + target.fileName() + QStringLiteral(".") +
            QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp"));
        fd_ = ::open(Native(candidate).constData(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            temporary_ = candidate;
            // The umask applies at creation; a replaced file keeps exactly its mode.
            if (replaces) (void)::fchmod(fd_, mode);
            renameTo_ = options_.refuseLinks ? file_ : target.absoluteFilePath();
            return true;
        }
        if (errno != EEXIST) return FailErrno(errno);
    }
    return FailErrno(EEXIST);
}

bool SafeFileWriter::Write(const char* data, qint64 size) {
    if (fd_ < 0) return error_.isEmpty() ? Fail(QStringLiteral("dosya açık değil")) : false;
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return FailErrno(errno);
        }
        if (n == 0) return FailErrno(ENOSPC);
        data += n;
        size -= n;
        written_ += n;
    }
    return true;
}

bool SafeFileWriter::Commit() {
    if (fd_ < 0) return error_.isEmpty() ? Fail(QStringLiteral("dosya açık değil")) : false;
    if (::fsync(fd_) != 0 && errno != EINVAL) return FailErrno(errno);
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return FailErrno(errno);
    if (info.st_size != written_)
        return Fail(QStringLiteral("yazılan %1 bayt yerine %2 bayt kaldı")
                        .arg(written_)
                        .arg(static_cast<qint64>(info.st_size)));
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return FailErrno(errno);
    if (::rename(Native(temporary_).constData(), Native(renameTo_).constData()) != 0)
        return FailErrno(errno);
    temporary_.clear();
    // The rename itself is on disk once the folder is synced; a failure here loses nothing.
    const int folder =
        ::open(Native(QFileInfo(renameTo_).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return true;
}

void SafeFileWriter::Cancel() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(Native(temporary_).constData());
        temporary_.clear();
    }
}

QString WriteFileSafely(const QString& file, const QByteArray& bytes,
                        const SafeWriteOptions& options) {
    SafeFileWriter writer(file, options);
    if (writer.Open() && writer.Write(bytes) && writer.Commit()) return QString();
    return writer.Error();
}

QString CopyFileSafely(const QString& source, const QString& target,
                       const SafeWriteOptions& options) {
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return QDir::toNativeSeparators(source) + QStringLiteral(": okunamadı: ") +
               input.errorString();
    SafeFileWriter writer(target, options);
    if (!writer.Open()) return writer.Error();
    QByteArray chunk;
    while (!(chunk = input.read(1 << 20)).isEmpty())
        if (!writer.Write(chunk)) return writer.Error();
    if (input.error() != QFileDevice::NoError)
        return QDir::toNativeSeparators(source) + QStringLiteral(": okunamadı: ") +
               input.errorString();
    return writer.Commit() ? QString() : writer.Error();
}

}  // namespace dorvek
