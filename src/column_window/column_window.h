#pragma once
// The column design window TDorvKolon (form name "DorvKolon"): the columns of the project in a
// grid, their sections, coordinates, characteristic and design forces, materials, units and
// plans. Every control shows a field of the main window's tables; the engineering goes through
// the column designer, which this window serves as its view.
#include <QDialog>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "column_window/section_view.h"
#include "common/events.h"
#include "design/column_designer.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTextEdit;
class QToolButton;

namespace dorvek {

class FieldBindings;
class InteractionView;
class ColumnGridModel;

class TDorvKolon : public QDialog, public DesignerView {
  public:
    // The row-change reaction that FormShow installs on Kolonlar: the main window's
    // Table5AfterScroll, which hands the column to this window. Without one the window
    // installs its own TakeColumn.
    TDorvKolon(Project& project, MessageService& messages,
               std::function<void()> rowChangeReaction = {}, QWidget* parent = nullptr);
    ~TDorvKolon() override;

    ColumnDesigner& Designer() { return *designer_; }

    // Creation, each show, closing.
    void FormCreate();
    void FormShow();
    void FormClose();

    void FillCombinationList();
    void SetUnitCaptions();
    // The section-type filter of the grid from the ticked types of CheckListBox3.
    void CheckListBox3ClickCheck();
    // Ticks a section type that the filter hides and applies the filter again; the current
    // row stays current, without a hand-over (the caller hands it over).
    void ListSectionType(const QString& type);
    void ConfigurePlanControls();
    void ShowPlanButton();

    // The hand-over of a new current column: plan button, preparation, design forces, plan
    // controls and the redraw.
    void TakeColumn();
    // The full redraw through the drawing panel's zoom handler: the column prepared again and
    // drawn at the zoom position's scale for its own size and units.
    void TrackBar1Change();
    // The drawing panel "Cizim".
    SectionView* DrawingPanel() const { return cizim_; }
    // The report window is opened through this when set (tests); else modally on the project.
    void SetReportOpener(std::function<void(const QString& title)> opener) {
        reportOpener_ = std::move(opener);
    }

    // "Ekle", "Sil", "Tümünü sil" and the plan buttons.
    void BitBtn1Click();
    void DeleteClick(const QString& caption);
    void PlanButtonClick(QToolButton* button);
    void BitBtn10Click();
    // "Temizle": the characteristic forces of the current column, after a question.
    void BitBtn11Click();
    // Both "Yardım" buttons: the help document.
    void BitBtn13Click();
    void PageControl3Change(int page);
    // The interaction diagram of the current column, drawn while its tab is the one shown.
    void ShowInteraction();
    static constexpr int kInteractionPage = 4;
    // The design forces grid selects the combination of its current row in ListBox1.
    void StringGrid1RowChange(int row);
    // The mouse over the design forces grid: the combination of the row under it is selected
    // and shown as the hint.
    void StringGrid1MouseMove(QPoint position);
    // The design triple boxes DBEdit1 … DBEdit5: their texts go to the design-force boxes.
    void DBEdit1Change();
    // A key released in a design triple box: a minus before Nd is dropped; an editing key
    // redraws with the typed text kept; Enter, Up and Down walk Nd, Mxd, Myd.
    void DBEdit1KeyUp(QLineEdit* box, int key);
    // Leaving an empty Nd, Mxd or Myd box is refused: the focus goes back to it.
    void DBEdit1Exit(QLineEdit* box);
    // Entering a coordinate memo: only the texts the current plan takes from the user are
    // writable.
    void DBMemo2Enter();
    // Leaving a coordinate memo (its text is stored by its binding): "ÇİZİMİ YENİLE".
    void DBMemo1Exit(QPlainTextEdit* memo);
    // "ÇİZİMİ YENİLE": the explanation, the bar stresses, the error list and the iteration memo
    // cleared, then the full redraw.
    void BitBtn16Click();
    // The picture of the current row's plan in the drawing panel; false when there is none.
    bool ShowPlanPicture();
    // DBGrid1: a mouse release shows the plan's controls (and with the right button its
    // picture); leaving a grid column unticks "Rapor", stores the row and toggles the panel.
    void DBGrid1MouseUp(Qt::MouseButton button);
    void DBGrid1ColExit();
    // "Hesapla": the design run of the current column, or of every column with "Rapor".
    void BitBtn9Click();
    // "Tek" (0) or "Çok" (1).
    void RadioGroup1Click(int mode);

    // DesignerView
    void DrawSection() override;
    void Redraw() override { TrackBar1Change(); }
    void DrawCompressionZone() override;
    void ShowReport(const QString& title) override;
    void SectionTypeChanged(const QString& type) override { ListSectionType(type); }

  protected:
    void showEvent(QShowEvent* event) override;
    // The keys of the characteristic force boxes.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void BuildDrawingRegion();
    void BuildLeftTabs();
    void BuildRightTabs();
    void BuildDesignForceBoxes();
    void BuildPlansGroup();
    void BuildMessageRegion();
    // The places of the groups: layouts that follow the window's size.
    void ArrangeControls();
    QWidget* BuildNavigator(QWidget* parent, const QString& name);
    void ColumnNameLabel(QWidget* parent, const QString& name);
    void ConnectControls();

    void SyncGridToTable(int row);
    void ShowDesignForces();
    void ShowMaterialWarnings();
    void ShowExplanation();
    void ShowErrorList();
    void ClearErrorList();
    // ShowResultFace: the face of the drawing's last result on BitBtn6.
    void ShowResultFace(const QString& face);
    void ReadOptionsFromControls();
    void ShowTripleRow(bool dataAware);
    void TickType(const QString& type);
    void UnitClicked();
    void ShowForceBoxes();
    void ShowIterationMemo();
    // Runs a step of the window; an error of the program is shown in the error box.
    void Guarded(const std::function<void()>& step);

    Project& project_;
    MessageService& messages_;
    std::function<void()> rowChangeReaction_;
    std::unique_ptr<ColumnDesigner> designer_;
    std::unique_ptr<FieldBindings> columnFields_;
    std::unique_ptr<FieldBindings> settingsFields_;
    Subscription afterScroll_;
    bool redrawAttached_ = false;
    // The lines of the error and warning list box RichEdit1; the drawing adds to them.
    QStringList drawingMessages_;
    bool syncingGrid_ = false;
    bool takePending_ = false;
    bool closed_ = false;
    // A double click on a plan button: the click that ends it is not taken again.
    bool planDoubleClick_ = false;

    QWidget* content_ = nullptr;
    SectionView* cizim_ = nullptr;
    std::function<void(const QString&)> reportOpener_;
    QTabWidget* pagecontrol1_ = nullptr;
    QTabWidget* pageControl3_ = nullptr;
    InteractionView* etkilesim_ = nullptr;
    QListWidget* checkListBox1_ = nullptr;
    QListWidget* checkListBox3_ = nullptr;
    QListWidget* listBox1_ = nullptr;
    QComboBox* dbComboBox1_ = nullptr;
    QComboBox* dbComboBox2_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label24_ = nullptr;
    QButtonGroup* forceUnits_ = nullptr;
    QButtonGroup* lengthUnits_ = nullptr;
    QTableView* dbGrid1_ = nullptr;
    ColumnGridModel* gridModel_ = nullptr;
    QTableWidget* stringGrid1_ = nullptr;
    QPlainTextEdit* dbMemo1_ = nullptr;
    QPlainTextEdit* dbMemo2_ = nullptr;
    QGroupBox* outlineGroup_ = nullptr;
    QGroupBox* plansGroup_ = nullptr;
    QGroupBox* barGroup_ = nullptr;
    QLabel* forceUnitLine_ = nullptr;
    std::array<QLineEdit*, 5> dbEdits_{};
    std::array<QLineEdit*, 108> forceBoxes_{};  // DBEdit6 … DBEdit113
    std::array<QLineEdit*, 5> edits_{};
    std::array<QLabel*, 5> unitLabels_{};
    QPushButton* bitBtn9_ = nullptr;
    QCheckBox* checkBox1_ = nullptr;
    QPushButton* bitBtn6_ = nullptr;
    QButtonGroup* radioGroup1_ = nullptr;
    std::vector<QToolButton*> planButtons_;
    QLineEdit* dbEdit02_ = nullptr;
    QLineEdit* dbEdit03_ = nullptr;
    QLabel* label13_ = nullptr;
    QLabel* label29_ = nullptr;
    QComboBox* comboBox1_ = nullptr;
    QComboBox* comboBox2_ = nullptr;
    QCheckBox* capacityFallback_ = nullptr;
    QTextEdit* richEdit1_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
    QPlainTextEdit* memo1_ = nullptr;
    QLabel* label14_ = nullptr;
    QLabel* image2_ = nullptr;
    QLabel* memo1Caption_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
    QPushButton* bitBtn2_ = nullptr;
    QPushButton* bitBtn12_ = nullptr;
    QPushButton* bitBtn10_ = nullptr;
};

}  // namespace dorvek
