#include "store/program_folders.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <functional>

#include "store/connection.h"
#include "store/project.h"
#include "store/schemas.h"
#include "store/table.h"

#ifndef DORVEK_RELATIVE_DATA_DIR
#define DORVEK_RELATIVE_DATA_DIR "../share/dorvek"
#endif

namespace dorvek {

namespace fs = std::filesystem;

namespace {

fs::path ToPath(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

// The default project of a program folder, empty when it holds none.
QString DefaultProjectIn(const QString& folder) {
    const QString project = FindFileNoCase(folder, kDefaultProjectName);
    if (project.isEmpty() || FindFileNoCase(project, kAnaVerilerFile).isEmpty()) return QString();
    return project;
}

// Whether this process may create and change files in folder (read-only mounts included).
bool CanWrite(const QString& folder) {
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

QString Reason(const QString& path, const std::error_code& ec) {
    return path + QStringLiteral(": ") + QString::fromLocal8Bit(ec.message().c_str());
}

// Empties Yol of the project's AnaVeriler row.
QString ForgetLastProject(const QString& project) {
    Table settings(QStringLiteral("Table1"));
    TableResult result =
        settings.Open(JetConnectionString(project, kAnaVerilerFile), kAnaVerilerTable, QString());
    if (result) result = settings.Edit();
    if (result) {
        settings.FieldByName(QStringLiteral("Yol")).SetText(QString());
        result = settings.Post();
    }
    settings.Close();
    return result ? QString() : project + QStringLiteral(": ") + result.error;
}

}  // namespace

ProgramFolders LocateProgramFolders(const QString& executableFolder,
                                    const QString& relativeDataFolder,
                                    const QString& userDataHome) {
    const QString executable = QDir::cleanPath(executableFolder);
    const QString perUser = QDir::cleanPath(userDataHome + QLatin1Char('/') + kPerUserFolderName);
    if (const QString project = DefaultProjectIn(executable); !project.isEmpty()) {
        // A program folder: kept as it is when its default project can be written.
        if (CanWrite(executable) && CanWrite(project)) return {executable, executable, false};
        return {perUser, executable, true};
    }
    const QString data = QDir::cleanPath(executable + QLatin1Char('/') + relativeDataFolder);
    if (!relativeDataFolder.isEmpty() && !DefaultProjectIn(data).isEmpty())
        return {perUser, data, true, true};
    return {executable, executable, false};
}

ProgramFolders LocateProgramFolders() {
    return LocateProgramFolders(
        QCoreApplication::applicationDirPath(), QStringLiteral(DORVEK_RELATIVE_DATA_DIR),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString CopyShippedProject(const QString& source, const QString& target,
                           const std::function<QString(const QString&)>& prepare) {
    const fs::path to = ToPath(target);
    fs::path partial = to;
    partial += ".kopyalaniyor";
    std::error_code ec;
    fs::remove_all(partial, ec);  // left by a copy that was interrupted
    if (ec) return Reason(target, ec);
    if (const std::error_code copied =
            CopyFolderContents(source, QFile::decodeName(partial.string().c_str()))) {
        fs::remove_all(partial, ec);
        return Reason(target, copied);
    }
    // The shipped files may be read-only; the user's copies are theirs to change.
    for (auto it = fs::recursive_directory_iterator(partial, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        fs::permissions(it->path(), fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, ec);
        if (it->is_directory())
            fs::permissions(it->path(), fs::perms::owner_exec, fs::perm_options::add, ec);
    }
    if (!ec && prepare) {
        if (const QString problem = prepare(QFile::decodeName(partial.string().c_str()));
            !problem.isEmpty()) {
            fs::remove_all(partial, ec);
            return problem;
        }
    }
    if (!ec) fs::rename(partial, to, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove_all(partial, ignored);
        return Reason(target, ec);
    }
    return QString();
}

QString PreparePerUserFolder(const ProgramFolders& folders) {
    if (!folders.perUser) return QString();
    std::error_code ec;
    fs::create_directories(ToPath(folders.programFolder), ec);
    if (ec) return Reason(folders.programFolder, ec);
    for (const QString& name : {kDefaultProjectName, kTemplateProjectName}) {
        if (!FindFileNoCase(folders.programFolder, name).isEmpty()) continue;
        const QString shipped = FindFileNoCase(folders.dataFolder, name);
        if (shipped.isEmpty())
            return folders.dataFolder + QLatin1Char('/') + name + QStringLiteral(": bulunamadı");
        // The user's default project starts without a last project: the shipped one may
        // remember a project of the shared folder, which this user cannot write.
        const QString problem =
            CopyShippedProject(shipped, folders.programFolder + QLatin1Char('/') + name,
                               name == kDefaultProjectName ? ForgetLastProject : nullptr);
        if (!problem.isEmpty()) return problem;
    }
    return QString();
}

}  // namespace dorvek
