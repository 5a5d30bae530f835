#pragma once
// Where the program keeps its projects and where it reads the data it ships with.
//
// In a build tree, or an install whose program folder the user can write, both are the folder
// of the executable, as they always were. Otherwise (an install under /usr, or a program
// folder on a shared machine that only its administrator may change) every user gets a folder
// of their own under the XDG data home, "~/.local/share/Dorvek": the projects, the template
// and the last project remembered in Yol live there, made on the first start from the shipped
// templates, while the sounds, help documents and maps are read where they were installed.
#include <QString>
#include <functional>

namespace dorvek {

struct ProgramFolders {
    QString programFolder;  // the projects, test.dvk with its Yol, the template bos.dvk
    QString dataFolder;     // Ses, Yardim, DepremHaritalari and the shipped templates
    bool perUser = false;   // programFolder is the per-user folder, filled from dataFolder
    // The executables and the data lie apart, as a package installs them: updates come from
    // the package manager.
    bool systemLayout = false;
};

// The name of the per-user folder inside the XDG data home.
inline const QString kPerUserFolderName = QStringLiteral("Dorvek");

// Decides both folders. executableFolder holds the executable; a program folder holds the
// default project "test.dvk" beside it. Without one there, the shipped data is looked for at
// executableFolder + "/" + relativeDataFolder (an install with /usr/bin and /usr/share/dorvek).
// userDataHome is the XDG data home. With no shipped data found at all, both folders are the
// executable's, and the start-up reports the missing project as before.
ProgramFolders LocateProgramFolders(const QString& executableFolder,
                                    const QString& relativeDataFolder, const QString& userDataHome);

// The same for this process: the folder of its executable, the data folder of this build's
// install layout and the user's XDG data home.
ProgramFolders LocateProgramFolders();

// Makes the per-user folder when it is missing and copies into it each shipped template
// ("test.dvk", "bos.dvk") that it does not hold yet; a project already there is never touched.
// Does nothing when the program folder is not per user. Returns why it failed, empty on success.
QString PreparePerUserFolder(const ProgramFolders& folders);

// Copies the project folder source to target, which must not exist yet: the copy is made
// beside target and renamed into place when complete, so that an interrupted copy never
// leaves a half project behind; every copied file is writable by the user. prepare, when
// given, finishes the copy before it is renamed and returns why it failed. Returns why the
// copy failed, empty on success.
QString CopyShippedProject(const QString& source, const QString& target,
                           const std::function<QString(const QString&)>& prepare = nullptr);

}  // namespace dorvek
