#pragma once
// The update check at exit: fetches the publisher's page, reads the file name of the latest
// release from it, compares its date with the program's version text and offers to download
// the newer release into the user's download folder. A downloaded release is never run.
// Qt Core and Network only; the dialogs go through the message service and the progress bar and
// the busy cursor through callbacks of the window.
#include <QString>
#include <QUrl>
#include <functional>

#include "common/message_service.h"
#include "common/process_state.h"

class QSettings;

namespace dorvek {

struct UpdateSettings {
    QUrl pageAddress;        // the page that announces the latest release
    QUrl downloadAddress;    // the folder the release files are downloaded from
    QString siteAddress;     // the publisher's site as shown to the user
    QString downloadFolder;  // empty: the user's download folder
    int timeoutMs = 5000;    // a download ends after this long without data; the page after
                             // this long in all
    // The page and the release download together end after this long, however slowly the
    // data keep coming (the time the question waits for an answer does not count).
    int totalTimeoutMs = 10 * 60 * 1000;
    // Plain http to 127.0.0.1, for a test server of the tests; everything else is https only.
    bool allowLoopbackHttp = false;
};

// The publisher's addresses as shipped.
UpdateSettings DefaultUpdateSettings();
// Whether the user's settings name the announcing page ("SayfaAdresi" of "Guncelleme"). The
// shipped addresses are placeholders: without a configured page there is no check at all.
bool HasConfiguredUpdatePage(QSettings& settings);
// The defaults overridden by the keys of the "Guncelleme" group: "SayfaAdresi",
// "IndirmeAdresi", "SiteAdresi".
UpdateSettings LoadUpdateSettings(QSettings& settings);

// https, or http to 127.0.0.1 when the settings allow it.
bool IsAllowedAddress(const QUrl& address, const UpdateSettings& settings);
// A name without a folder separator, drive letter, parent-folder step, control character or
// invisible or direction-reversing character, not beginning with a dot (a hidden file such as
// ".profile").
bool IsPlainFileName(const QString& name);
// "Sürüm:2000-10 Mayıs 2014" → "10-Mayis-2014": the part after the first "-", blanks as "-",
// the months without their Turkish letters whatever their letter case.
QString ReleaseDateText(const QString& versionText);
// The text between the first "/" and the next double quote of the line after the first line
// holding "Son sürümü"; empty without that line.
QString LatestVersionNameIn(const QString& page);

// What the window shows while a download runs.
struct DownloadView {
    std::function<void(qint64 received, qint64 total)> progress;  // total -1 while unknown
    std::function<void(bool visible)> showProgress;
    std::function<void(bool busy)> busyCursor;
    // Asked while a download runs: true ends it (the window's cancel button). While it is set,
    // the download lets user input through so that the button can be pressed.
    std::function<bool()> cancelRequested;
};

class UpdateCheck {
  public:
    UpdateCheck(ProcessState& state, MessageService& messages, UpdateSettings settings,
                DownloadView view = {});

    // Downloads address into target, which appears only when the whole file arrived and was
    // written and checked (never through a link). Refuses an address the settings do not
    // allow, redirects included; false on any failure, with the reason in LastError.
    bool DownloadFile(const QUrl& address, const QString& target);
    // The release name from "info.txt" in the program folder, which is deleted; empty without
    // it.
    QString ReadLatestVersionName();
    // The whole check, run once at exit; silent unless a newer release is announced.
    void CheckForUpdate(const QString& versionText);

    // Where a release of this name is stored.
    QString ReleasePath(const QString& name) const;
    // Why the last download failed; empty after a success.
    const QString& LastError() const { return lastError_; }

  private:
    QString InfoPath() const;
    // DownloadFile, ended after totalMs in all (when positive) or past maxBytes (when positive).
    bool Download(const QUrl& address, const QString& target, int totalMs, qint64 maxBytes);

    ProcessState& state_;
    MessageService& messages_;
    UpdateSettings settings_;
    DownloadView view_;
    QString lastError_;
    qint64 budgetMs_ = -1;  // what is left of the total time of the check; -1 outside it
};

}  // namespace dorvek
