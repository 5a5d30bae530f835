#pragma once
// The results report window TDorvQR5 ("Hesap sonuçları"): a print preview of the report of
// every column of the project, read through a connection of its own, with page navigation,
// zoom, printer set-up, printing of a page range and saving as PDF.
#include <QDialog>
#include <QPageSize>
#include <QString>
#include <functional>
#include <memory>

#include "common/message_service.h"
#include "common/process_state.h"
#include "report/column_report.h"

class QCheckBox;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QSpinBox;

namespace dorvek {

// The printer dialogs and the default printer, so that tests answer them without blocking.
class ReportPrinterDialogs {
  public:
    virtual ~ReportPrinterDialogs() = default;
    // The paper size the default printer is set to; Custom when there is no printer.
    virtual QPageSize::PageSizeId DefaultPaper();
    // Printer set-up; false when cancelled.
    virtual bool SetUpPrinter(QPrinter& printer, QWidget* parent);
    // The print dialog with pages 1 ... pageCount offered; false when cancelled. The printer then
    // holds the chosen range: all pages, a page range or the current page.
    virtual bool AskPrint(QPrinter& printer, int pageCount, QWidget* parent);
    // The PDF file to save the report in; empty when cancelled.
    virtual QString AskPdfFile(const QString& suggestion, QWidget* parent);
};

class TDorvQR5 : public QDialog {
  public:
    // The report of the project folder of `state`; dialogs are the Qt ones unless given.
    TDorvQR5(ProcessState& state, MessageService& messages, QWidget* parent = nullptr,
             std::shared_ptr<ReportPrinterDialogs> dialogs = nullptr);
    ~TDorvQR5() override;

    // The two lines of the page header: the credit line and the title.
    void SetHeader(const QString& credit, const QString& title);
    // The solver options and diameters of the run whose results are shown, with which the
    // solution steps design the columns again; the mode is the title's.
    void SetStepsSettings(const RunSettings& settings) { stepsSettings_ = settings; }

    // FormShow: the default printer's paper, then the project's columns read again.
    void FormShow();
    // "Yenile": the report prepared again into the preview at 100 %.
    void Refresh();
    void FirstPage();
    void LastPage();
    void ShowSpinnerPage(int page);
    void ZoomIn();
    void ZoomOut();
    void ReadableSize();
    void WholePage();
    void SetUpPrinter();
    void Print();
    void SavePdf();
    void Close();
    // "Etkileşim diyagramları": a page of diagrams per column after the table, or none. The
    // diagrams are computed on a worker thread under a progress dialog with "Vazgeç"; stopped,
    // the box is cleared again.
    void DiagramsClick();
    // "Çözüm adımları": each column's solution steps after the table (and the diagrams), from
    // every column designed again on a copy of the project, computed as the diagrams are.
    void StepsClick();

    int ZoomPercent() const { return zoom_; }
    int PageCount() const;
    int CurrentPage() const;
    const ReportContent& Content() const { return content_; }
    const ReportDiagramCache& DiagramCache() const { return diagramCache_; }
    const ReportStepsCache& StepsCache() const { return stepsCache_; }
    // Page starts of every preview since the program started.
    static int PageStarts();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The window closes only with "ÇIK".
    void reject() override {}

  private:
    void BuildControls();
    void ConnectControls();
    void ReadPaperSize();
    void ReadColumns(bool tellFailure);
    bool ComputeDiagrams();
    bool ComputeSteps();
    // Runs `work` on a worker thread under a progress dialog named `name` + "Ilerleme" with
    // "Vazgeç"; false when stopped, failed (told) or incomplete.
    bool RunWithProgress(const QString& text, const QString& name,
                         const std::function<bool(const DiagramProgress&)>& work);
    // A refresh on activation: only when the project or the diagram box changed since the
    // preview was prepared.
    void RefreshIfChanged();
    QByteArray ShownStamp() const;
    void QueueRefresh();
    void PaintPreview(QPrinter* printer);
    void ApplyZoom();
    void FinishPrinterAction(QPushButton* button);

    ProcessState& state_;
    MessageService& messages_;
    std::shared_ptr<ReportPrinterDialogs> dialogs_;
    ReportContent content_;
    ReportDiagramCache diagramCache_;  // activations do not compute the diagrams again
    ReportStepsCache stepsCache_;      // nor the steps
    RunSettings stepsSettings_;
    std::unique_ptr<QPrinter> printer_;  // printing, separate from the preview's
    std::unique_ptr<QPrinter> previewPrinter_;
    int zoom_ = 100;
    bool closing_ = false;
    bool refreshQueued_ = false;
    bool computing_ = false;  // the diagrams' worker is running
    QByteArray shownStamp_;   // the project and the box as the preview was last prepared

    QPrintPreviewWidget* preview_ = nullptr;
    QPushButton* firstPage_ = nullptr;
    QPushButton* lastPage_ = nullptr;
    QSpinBox* pageSpinner_ = nullptr;
    QPushButton* refresh_ = nullptr;
    QPushButton* zoomIn_ = nullptr;
    QPushButton* zoomOut_ = nullptr;
    QPushButton* readable_ = nullptr;
    QPushButton* wholePage_ = nullptr;
    QPushButton* printerSetup_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* pdf_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* paper_ = nullptr;
    QCheckBox* diagrams_ = nullptr;
    QCheckBox* steps_ = nullptr;
};

// Opens the report window modally on the project of `state` with the title of a design run;
// returns when the user closes it with "ÇIK".
void ShowReportWindow(ProcessState& state, MessageService& messages, const QString& title,
                      QWidget* parent = nullptr,
                      std::shared_ptr<ReportPrinterDialogs> dialogs = nullptr,
                      const RunSettings& settings = {});

}  // namespace dorvek
