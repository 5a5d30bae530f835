#pragma once
// The main window TDorv (form name "Dorv"): a small launcher that stays on top. It owns the open
// project with its five tables, opens the other windows and the help documents, shows the
// project folder and a clock, and runs the closing sequence.
#include <QSize>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/update_check.h"
#include "common/events.h"
#include "common/message_service.h"
#include "common/process_state.h"
#include "store/project.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTimer;

class QDialog;

namespace dorvek {

class TDorvAna;
class TDorvKolon;

struct ShellOptions {
    QString programFolder;            // empty: the folder of the executable
    std::optional<QSize> screenSize;  // empty: the size of the primary screen
    // The program folder is the user's own, made because the install folder cannot be written.
    bool perUserFolder = false;
};

inline const QString kVersionText = QStringLiteral("Sürüm:2000-10 Mayıs 2014");

class TDorv : public QWidget {
  public:
    // Runs the start-up sequence: resolution advice, banner, the project and its tables, the
    // start sound. A table that fails to open is reported; the window is built all the same.
    TDorv(ProcessState& state, MessageService& messages, ShellOptions options = {},
          QWidget* parent = nullptr);
    ~TDorv() override;

    Project& CurrentProject() { return *project_; }
    // The settings window that "Ayarlar" shows modally; it lives as long as this window.
    void SetSettingsWindow(TDorvAna* settings) { settings_ = settings; }
    // The publisher's addresses for the update check at exit; without them there is none.
    void SetUpdateSettings(UpdateSettings updates) { updates_ = std::move(updates); }
    QSize ScreenSize() const { return screen_; }

    // Creates the column design window with this window's row-change reaction; "Kolon" shows
    // it modally.
    std::unique_ptr<TDorvKolon> CreateColumnWindow();

    // Reactions to Kolonlar; each acts only while the column design window is open.
    void Table5AfterScroll();
    void Table5KesittipiChange();
    void Table5PostError(Table& columns, const TableResult& failure);

    // Closes every help viewer window of the three documents.
    static void CloseHelpViewers();

    // Opens the address of the contact label; QDesktopServices by default.
    std::function<void(const QUrl&)> openUrl;

    // The texts shown in the two panels of the status bar.
    QString FolderPanelText() const;
    QString ClockPanelText() const;
    bool ClockRunning() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void ConnectControls();
    void ShowResolutionAdvice();
    void DrawBanner();
    void OpenProjectAtStartup();
    // The folder lies in the program folder (an empty one counts as inside).
    bool InsideProgramFolder(const QString& folder) const;
    void ShowFolder();
    void Tick();

    // Opens a child window the modal way: help viewers closed, the clock stopped meanwhile.
    void OpenChildWindow(const std::function<void()>& show);
    // Shows the window and waits until it closes, the main window disabled meanwhile.
    void RunBesideDisabledMain(QDialog& window);
    void OpenSettings();
    void OpenColumnDesign();
    void OpenEarthquakeMaps();
    void NotReady(const QString& windowName);
    void OpenHelpDocumentOf(const QString& caption);
    void OpenContact();
    void Exit();
    void RunClosingSequence();
    void RunUpdateCheck();

    ProcessState& state_;
    MessageService& messages_;
    QSize screen_;
    std::unique_ptr<Project> project_;
    TDorvAna* settings_ = nullptr;
    std::vector<Subscription> subscriptions_;
    bool closed_ = false;
    QString startupError_;  // the failure start-up reported, not repeated at exit
    TDorvKolon* columnWindow_ = nullptr;
    std::optional<UpdateSettings> updates_;

    QPushButton* bitBtn1_ = nullptr;
    QPushButton* bitBtn3_ = nullptr;
    QPushButton* bitBtn4_ = nullptr;
    QPushButton* bitBtn5_ = nullptr;
    QPushButton* bitBtn6_ = nullptr;
    QPushButton* bitBtn7_ = nullptr;
    QPushButton* bitBtn8_ = nullptr;
    QLabel* image2_ = nullptr;
    QLabel* label8_ = nullptr;
    QLabel* urlAdres_ = nullptr;
    QStatusBar* statusBar1_ = nullptr;
    QLabel* folderPanel_ = nullptr;
    bool perUserFolder_ = false;
    QLabel* clockPanel_ = nullptr;
    QTimer* timer1_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
    QPushButton* downloadCancel_ = nullptr;  // ends the update check's download
    bool downloadCancelled_ = false;
};

}  // namespace dorvek
