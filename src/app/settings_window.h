#pragma once
// The settings window TDorvAna (form name "DorvAna"): the project folder and the project-wide
// data on six pages, the folder, the concrete and steel classes, the bars, the column limits and
// the load combinations. Every edit goes through the open project's tables and their checks.
#include <QDialog>
#include <QSize>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "common/events.h"
#include "common/message_service.h"
#include "common/process_state.h"
#include "store/material_classes.h"
#include "store/project.h"

class QComboBox;
class QModelIndex;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableView;

namespace dorvek {

class SettingsGridModel;

// Whether a key typed into a class grid passes, decided by the stored name of the current row:
// standard classes cannot be edited, user classes can, and an empty name may only start one.
bool ConcreteGridKeyPasses(const QString& storedName, QChar key);
bool SteelGridKeyPasses(const QString& storedName, QChar key);

// "Dikdörtgen", "Daire", "Halka", "Çokgen", "LITC", "Kutu", "Sekizgen" for the tags 1 ... 7.
QString SectionTypeOfTag(int tag);
// The seven pictures of the limits page, as they are named in the "Yardim" folder.
QStringList LimitPictureFileNames();

struct SettingsOptions {
    std::optional<QSize> screenSize;  // empty: the size of the primary screen
};

class TDorvAna : public QDialog {
  public:
    enum Page { kFolderPage, kConcretePage, kSteelPage, kBarsPage, kLimitsPage, kLoadPage };

    TDorvAna(ProcessState& state, MessageService& messages, Project& project,
             SettingsOptions options = {}, QWidget* parent = nullptr);
    ~TDorvAna() override;

    // The folder name was changed but not opened; no page change while it is set.
    bool FolderMark() const { return folderMark_; }
    int CurrentPage() const;
    // The file shown in the limits page's picture; empty before a group was clicked.
    const QString& LimitPicturePath() const { return limitPicturePath_; }

    // The closing sequence: false when the window must stay open.
    bool RunClosingSequence();

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildFrame();
    QWidget* BuildFolderPage();
    QWidget* BuildClassPage(Page page);
    QWidget* BuildBarsPage();
    QWidget* BuildLimitsPage();
    QWidget* BuildLoadPage();
    void ConnectControls();

    // Pages.
    void TabChanged(int index);
    void ShowPage(int index);
    bool PageChangeAllowed();
    void LeavePage(int index);
    void EnterPage(int index);
    void UpdateClassButtons();

    // Folder page.
    void FillFolderBox();
    void FolderPicked(int index);
    void OpenTypedProject();
    void ProjectOpened();
    void StoreDescription();
    void ShowSettingsRow();
    void ShowCombinationFields();

    // Class pages and bars.
    void DeriveAllRows(Page page);
    StoreOutcome DeriveCurrentRow(Page page);
    void ClassCellChanged(Page page, const QModelIndex& current, const QModelIndex& previous);
    void AddClass();
    void DeleteClass();
    bool FilterGridKey(QTableView* grid, QEvent* event);
    void ToggleBarUse(const QModelIndex& index);
    void UpdateRemark(Page page);

    // Limits page.
    void LimitEdited(QLineEdit* edit);
    void ShowLimitPicture(int tag);
    // The group that holds the focus is yellow, the others have the button face colour.
    void ColourLimitGroups(QGroupBox* active);
    void ResetLimits();

    // Load page.
    void PresenceChanged(int loadCase);
    void RegenerateStandardCombinations(std::optional<int> changedLoadCase);
    bool CheckUserCombinations();
    bool FilterCombinationKey(QEvent* event);

    void ShowHelp();
    void Exit();

    void FocusChanged(QWidget* old, QWidget* now);
    // Writes one field of the AnaVeriler row and stores the row, unless it holds the value.
    TableResult StoreSettingsValue(const QString& field, const QVariant& value);
    TableResult StoreSettingsField(const QString& field, const QString& text);
    void Report(const std::optional<MessageNotice>& notice);
    void ShowError(const QString& text);
    Table* TableOfPage(Page page);
    QTableView* GridOfPage(Page page);

    ProcessState& state_;
    MessageService& messages_;
    Project& project_;
    std::vector<Subscription> subscriptions_;
    bool folderMark_ = false;
    int page_ = kFolderPage;
    bool syncingGrid_ = false;
    QString limitPicturePath_;

    QScrollArea* scrollArea_ = nullptr;
    QTabWidget* pageControl1_ = nullptr;
    QLabel* creditLabel_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
    QPushButton* bitBtn2_ = nullptr;
    QPushButton* bitBtn6_ = nullptr;
    QPushButton* bitBtn7_ = nullptr;

    QComboBox* comboBox1_ = nullptr;
    QPushButton* bitBtn9_ = nullptr;
    QPushButton* bitBtn3_ = nullptr;
    QPushButton* bitBtn10_ = nullptr;
    QPlainTextEdit* dbMemo1_ = nullptr;
    QTableView* dbGrid1_ = nullptr;
    QTableView* dbGrid2_ = nullptr;
    QTableView* dbGrid3_ = nullptr;
    QTableView* dbGrid4_ = nullptr;
    QLabel* concreteRemark_ = nullptr;
    QLabel* steelRemark_ = nullptr;
    std::vector<SettingsGridModel*> gridModels_;

    QLabel* limitPicture_ = nullptr;
    QPushButton* button1_ = nullptr;
    QLabel* minAcLabel_ = nullptr;
    std::vector<QGroupBox*> limitGroups_;
    std::vector<QLineEdit*> limitEdits_;

    std::vector<QComboBox*> presenceLists_;
    QPlainTextEdit* standardList_ = nullptr;
    QPlainTextEdit* userList_ = nullptr;
};

}  // namespace dorvek
