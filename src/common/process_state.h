#pragma once
// Process-wide state shared by the windows and the core; one object, passed to whoever needs it.
#include <QString>

namespace dorvek {

struct ProcessState {
    QString programFolder;  // the projects' folder, no trailing separator
    QString dataFolder;     // the shipped Ses, Yardim, DepremHaritalari; empty: programFolder
    QString projectFolder;  // full path of the open project folder
    bool writtenMessages = false;  // false: dialogs whose specification holds "1" are skipped
    bool soundsOn = false;         // false: message dialogs play no sounds
    QString pendingExtraSound;     // file name inside the sound folder, played by the next dialog

    QString DataFolder() const { return dataFolder.isEmpty() ? programFolder : dataFolder; }
    QString SoundFolder() const { return DataFolder() + QStringLiteral("/Ses/"); }
};

}  // namespace dorvek
