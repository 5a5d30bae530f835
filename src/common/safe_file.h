#pragma once
// Every file the program writes goes through here: the bytes go into a new temporary file in the
// target's folder (created without following links, never over an existing file), every write
// and the final sync are checked, the size on disk is compared with what was written, and only
// then is the temporary renamed over the target. A full disk, a quota or an I/O error therefore
// leaves the old file (or none) and an error text naming the file and the reason, never a cut
// file reported as written.
#include <QByteArray>
#include <QString>

namespace dorvek {

struct SafeWriteOptions {
    // An existing target that is a symbolic link is refused instead of being replaced by the
    // new file (downloads into a folder others may write to).
    bool refuseLinks = false;
    // The mode of the new file before the umask; a replaced file keeps its own.
    unsigned mode = 0666;
};

// Why `file` cannot take a new content: an existing target that is not a regular file (a folder,
// a FIFO, a device), or a link when the options refuse links. Empty when it can.
QString UnwritableTargetReason(const QString& file, const SafeWriteOptions& options = {});

// Writes a file in pieces, for contents that arrive over time. Nothing appears under the target
// name until Commit succeeds; a writer destroyed before that removes its temporary file.
class SafeFileWriter {
  public:
    explicit SafeFileWriter(QString file, SafeWriteOptions options = {});
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    bool Open();
    bool Write(const char* data, qint64 size);
    bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
    // Syncs, checks the size and renames the temporary over the target.
    bool Commit();
    // Removes the temporary; the target stays as it was.
    void Cancel();

    qint64 Written() const { return written_; }
    const QString& FileName() const { return file_; }
    // "<file>: <reason>" after a failure.
    const QString& Error() const { return error_; }
    // The reason alone.
    const QString& Reason() const { return reason_; }

  private:
    bool Fail(const QString& reason);
    bool FailErrno(int error);

    QString file_;
    SafeWriteOptions options_;
    QString temporary_;
    QString renameTo_;  // the target, or the file a link to it names
    int fd_ = -1;
    qint64 written_ = 0;
    QString error_;
    QString reason_;
};

// The whole content at once; the error text ("<file>: <reason>"), empty when written.
QString WriteFileSafely(const QString& file, const QByteArray& bytes,
                        const SafeWriteOptions& options = {});
// Copies a file's content through WriteFileSafely.
QString CopyFileSafely(const QString& source, const QString& target,
                       const SafeWriteOptions& options = {});

// The reason of a failed system call as the program says it ("diskte yer kalmadı", ...).
QString FileErrorReason(int error);

}  // namespace dorvek
