#pragma once
// The engineering state of the column design window and the operations on the current
// Kolonlar row: preparation, materials, checks, the design of a triple, the design over the
// load combinations and the design runs. The window fills the options from its controls and
// shows the results; the batch command drives it without widgets.
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "combinations/design_forces.h"
#include "common/dorvek_error.h"
#include "common/message_service.h"
#include "design/column_record.h"
#include "design/design_steps.h"
#include "design/material_record.h"
#include "design/solver.h"
#include "design/units.h"
#include "section/section_model.h"
#include "store/project.h"

namespace dorvek {

// What the window does for the designer: drawing and redrawing. The batch command leaves them
// empty.
class DesignerView {
  public:
    virtual ~DesignerView() = default;
    // DrawSection: the section with its bars (no compression zone).
    virtual void DrawSection() {}
    // The redraw through the zoom handler (prepares the column again and draws it).
    virtual void Redraw() {}
    // Draws the compression zone after a successful solve in drawing mode.
    virtual void DrawCompressionZone() {}
    // A column of a run is done, before its row is stored (column index from 1).
    virtual void ColumnDone(int /*index*/, int /*count*/) {}
    // Shows the results report of a run in report mode, with its title.
    virtual void ShowReport(const QString& /*title*/) {}
    // The current column's section type changed to `type`: the window lists columns of that
    // type (ticks it in its type filter), the current row kept.
    virtual void SectionTypeChanged(const QString& /*type*/) {}
};

// The project file refused the run's transaction (a full disk, a read-only file): the whole run
// was rolled back and the project is as it was before the run.
class RunRolledBack : public StoreError {
  public:
    using StoreError::StoreError;
};

// A column row that cannot be stored (a value its field refuses, a name already taken): an
// error of that column, which a run counts and goes on from.
class ColumnNotStored : public DorvekError {
  public:
    explicit ColumnNotStored(const QString& explanation)
        : DorvekError(explanation.toStdString()), explanation_(explanation) {}
    // "HATA: ..." as the column's explanation would hold it.
    const QString& Explanation() const { return explanation_; }

  private:
    QString explanation_;
};

// A run, or a change of the columns, asked for while a run is in progress.
class RunRefused : public DorvekError {
  public:
    RunRefused() : DorvekError(u"Bir hesap sürerken yenisi başlatılamaz"_qs.toStdString()) {}
};

class RunProgress;

// One entry of the error/warning list: key "Adi-Kesittipi", value the Aciklama.
struct ColumnMessage {
    QString key;
    QString value;
};

struct ColumnMessages {
    std::vector<ColumnMessage> entries;
    int columnCount = 0;
    int errors = 0;
    int warnings = 0;
    int unstored = 0;   // columns whose rows could not be stored; counted among the errors
    bool show = false;  // the current column has an entry and there is something to show
};

class ColumnDesigner {
  public:
    ColumnDesigner(Project& project, MessageService& messages, DesignerView* view = nullptr);
    ~ColumnDesigner();

    Project& project() { return project_; }
    Table& Columns() { return project_.Table5(); }
    // The state the window shows; changed only through the operations below.
    const SectionModel& Section() const { return *section_; }
    const SolverState& Solver() const { return solver_; }
    const MaterialRecord& Material() const { return material_; }
    const WorkingUnits& Units() const { return units_; }
    // The options the window's controls hold; the window and the batch command fill them.
    DesignerOptions& Options() { return options_; }
    const DesignForcesGrid& Grid() const { return grid_; }
    const QStringList& CombinationLines() const { return combinationLines_; }
    // Not 0 when the current column cannot be designed.
    int Failure() const { return section_->failure; }
    // The three design-force boxes: Nd, Mxd, Myd as texts.
    const ForceTexts& ForceBoxes() const { return forceBoxes_; }
    void SetForceBoxes(const ForceTexts& boxes) { forceBoxes_ = boxes; }
    // The current Kolonlar row as a record.
    ColumnRecord CurrentRecord() { return ReadColumnRecord(Columns()); }
    // Warning labels and hints of the material lists.
    const QString& ConcreteWarning() const { return concreteWarning_; }
    const QString& SteelWarning() const { return steelWarning_; }
    const QString& ConcreteHint() const { return concreteHint_; }
    const QString& SteelHint() const { return steelHint_; }

    // Show-time set-up: unit texts and working limits from AnaVeriler, diameters ticked from
    // the bar table, combination list from both memos.
    void RefreshUnits();
    void TickDiametersFromBarTable();
    void RefreshCombinationList();

    // Materials of the current column; false when even the fallback class is missing (the
    // column is then refused with an error in Aciklama).
    bool LoadDesignMaterials();
    // True when the section cannot be used.
    bool PrepareColumn();
    // The row-change reaction without a window: the per-bar lists cleared, the current column
    // prepared again and the failure indicator set from it.
    void PrepareCurrentColumn();
    int ResolvePlan();
    void BuildSection();

    int CheckDesignForces();
    void SelectBars(long double requiredMm2);
    void DesignTriple(QString& resultText, SolveMode mode);

    void FillCombinationForces();
    void DesignEachCombination();
    void DesignGoverningCombination();

    // The design run of "Hesapla": the current column, or every column with "Rapor".
    // Each column's posts form one transaction; an error leaves every column designed before
    // it stored and the column it stopped in as it was.
    // Reports each column to `progress` and stops before a column when it asks to or Escape
    // is held. RunRefused while a run is in progress.
    void RunDesign(RunProgress* progress = nullptr);
    // True while a run works; the window keeps its controls disabled meanwhile.
    bool Running() const { return inRun_; }
    // Throws RunRefused while a run is in progress.
    void RefuseWhileRunning() const {
        if (inRun_) throw RunRefused();
    }
    void RunSingleDesign(RunProgress* progress = nullptr);
    void RunMultiDesign(RunProgress* progress = nullptr);
    void DesignColumnSingle();
    // "Tek" clears the results of every column (also those the type filter hides), without
    // handing any column over; "Çok" refills the grid of the current column.
    void SwitchMode(TripleMode mode);
    // True when a column, shown by the type filter or not, holds a design result or an
    // explanation that the switch to "Tek" would clear.
    bool ColumnsHaveResults();
    ColumnMessages CollectColumnMessages();
    // The messages collected at the end of the last run.
    const ColumnMessages& LastMessages() const { return lastMessages_; }
    // The errors of the last run's columns whose rows could not be stored, by row id
    // (Bookmark::rowId): "HATA: ..." texts standing in for the explanation the row lacks.
    const std::map<qint64, QString>& UnstoredColumns() const { return unstored_; }

    // Marks a run over many columns for a scope: a refused post of a column's row then ends
    // that column (ColumnNotStored) or the run (StoreError) instead of being only told. Each
    // column of such a run ends with a post of its row or a rollback of its posts.
    class RunScope {
      public:
        explicit RunScope(ColumnDesigner& designer) : flag_(designer.inRun_) { flag_ = true; }
        ~RunScope() { flag_ = false; }
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;

      private:
        bool& flag_;
    };

    // Column records of the "Kesit" tab. Each action ends with the row-change reaction of
    // Kolonlar (the window's, or a preparation of the current row when none is attached).
    // "Ekle": a new column with the defaults; false, after the failure message, when a column
    // still carries the default name "KOLON?" or the insertion is refused.
    bool AddColumn();
    // Writes the defaults of a new column into the current row and posts it.
    TableResult FillNewColumn();
    // "Sil": the current column after a question; true when it was deleted. A refused delete
    // reopens Kolonlar and throws StoreError with the store's text.
    bool DeleteColumn();
    // "Tümünü sil": every column but the last in name order, after a question.
    bool DeleteAllColumnsButLast();
    // A plan button: its plan number and its caption, the section type. A change of the type
    // asks ConfirmTypeChange first, lists the type (DesignerView::SectionTypeChanged) and
    // ends with the spacing box step.
    void ChangePlan(int newPlan, const QString& newType);
    // Before the section type of the current column changes: when its plan takes its bars from
    // the user's coordinates and they gave bars, asks whether they may be lost. True to go on.
    bool ConfirmTypeChange();
    // The step of leaving the spacing boxes, on the current row: a spacing out of the project's
    // bounds puts the warning into Aciklama, and one not greater than 0 becomes
    // MinDonatiaraligi. The row is stored; true when the step changed it.
    bool LeaveSpacingBoxes();

    // Stores the pending edit of the current Kolonlar row. A refusal shows the store's reason
    // (unless a postError listener already did) and the row keeps its stored values. Inside a
    // run it also ends the column: ColumnNotStored for a row that cannot be stored, StoreError
    // naming the column and the file when the file refused the write.
    // Returns false when the row was refused.
    bool PostRow();

  private:
    // When the project row was changed by another program since it was read: the refusal to
    // tell, saying what was not done; empty otherwise.
    QString ProjectRowChangedElsewhere(const QString& notDone);
    // Shows the notices in order; before a redraw the record is written into the row, and it
    // is read again after it.
    void Tell(const DesignNotices& notices, ColumnRecord& record);
    // Writes the record into the row and stores it; after a refusal the record holds the row's
    // stored values again. Inside a run a post certain to succeed is left to the column's last.
    void StoreRecord(ColumnRecord& record);
    // Runs a step on the current row's record and writes the record back, also when the step
    // throws.
    template <typename Step>
    auto OnCurrentRecord(Step step);
    bool LoadMaterials(ColumnRecord& record);
    bool PrepareRecord(ColumnRecord& record);
    void BuildRecordSection(ColumnRecord& record);
    TripleWork Work();
    LoadCaseFields LoadCasePresence();
    template <typename RowAction>
    void ForEachRowOfRun(RunProgress* progress, RowAction action);

    Project& project_;
    MessageService& messages_;
    DesignerView* view_;
    DesignerView nullView_;
    std::unique_ptr<SectionModel> section_;
    SolverState solver_;
    MaterialRecord material_;
    // The error of a number or coordinate the last preparation refused; it stands in the
    // column's explanation instead of the general "section data insufficient".
    QString inputError_;
    WorkingUnits units_;
    DesignerOptions options_;
    DesignForcesGrid grid_;
    QStringList combinationLines_;
    ForceTexts forceBoxes_;
    QString concreteWarning_, steelWarning_, concreteHint_, steelHint_;
    ColumnMessages lastMessages_;
    // The design forces grid of each column designed over the combinations, by row id, with
    // the column's row as the design left it: shown again for that column while its row is
    // unchanged.
    struct DesignedGrid {
        ColumnRecord record;
        DesignForcesGrid grid;
    };
    std::map<qint64, DesignedGrid> gridResults_;
    std::map<qint64, QString> unstored_;
    bool inRun_ = false;
};

// Throws StoreError "<subject>: <file> dosyasına yazılamadı: <reason>" for a failed result.
void RequireWritten(const TableResult& result, const Table& table, const QString& subject);

}  // namespace dorvek
