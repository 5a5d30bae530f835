/*
 * Implements the results window TDorvQR5: a print preview of the column report with page
 * navigation, zoom, printing, PDF export and two optional extras, interaction diagrams and
 * solution steps. Showing or activating the window queues one refresh. The refresh reads the
 * report content from the project folder, takes the extras from their caches or computes them on a
 * worker thread behind a progress dialog, and repaints the preview. The preview's paintRequested
 * signal renders ColumnReport pages from content_ and resets the page controls. A stamp of the
 * project and of the two check boxes lets an activation skip the rebuild when nothing has changed.
 */
#include "app/report_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <thread>

#include "app/form_helpers.h"
#include "report/report_pdf.h"
#include "store/table.h"

namespace dorvek {

namespace {

// Zoom is kept in percent within 1..500; ZoomIn and ZoomOut step by one inside this range, and
// WholePage clamps to it.
constexpr int kMaxZoom = 500;
constexpr int kMinZoom = 1;  // a preview of no size shows nothing at all

// Every page start of every preview since the program started; never reset.
int pageStarts = 0;

}  // namespace

// Custom stands for "no default printer"; ReadPaperSize then leaves the label unchanged, as it
// does for any size other than A3 and A4.
QPageSize::PageSizeId ReportPrinterDialogs::DefaultPaper() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return printer.isNull() ? QPageSize::Custom : printer.defaultPageSize().id();
}

bool ReportPrinterDialogs::SetUpPrinter(QPrinter& printer, QWidget* parent) {
    // When accepted, the dialog writes its choices into the given printer; the return value only
    // tells whether it was accepted.
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool ReportPrinterDialogs::AskPrint(QPrinter& printer, int pageCount, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    // Any page from 1 to 9999 may be typed; the suggested range covers the whole report, and the
    // max makes an empty report still suggest 1 to 1.
    dialog.setMinMax(1, 9999);
    dialog.setFromTo(1, std::max(pageCount, 1));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCurrentPage |
                      QAbstractPrintDialog::PrintShowPageSize);
    // The copy count is set to 1 before every print dialog, so an earlier choice does not carry
    // over into it.
    printer.setCopyCount(1);
    return dialog.exec() == QDialog::Accepted;
}

QString ReportPrinterDialogs::AskPdfFile(const QString& suggestion, QWidget* parent) {
    // An empty string means the user cancelled; SavePdf returns on it.
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Raporu PDF olarak kaydet"),
                                        suggestion, QStringLiteral("PDF dosyaları (*.pdf)"));
}

// printer_ serves real output and the setup dialog, while previewPrinter_ holds the fixed report
// page layout, so changing the printer setup does not alter the preview's pages; a null dialogs
// argument is replaced by the default ReportPrinterDialogs.
TDorvQR5::TDorvQR5(ProcessState& state, MessageService& messages, QWidget* parent,
                   std::shared_ptr<ReportPrinterDialogs> dialogs)
    : QDialog(parent),
      state_(state),
      messages_(messages),
      dialogs_(dialogs ? std::move(dialogs) : std::make_shared<ReportPrinterDialogs>()),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      previewPrinter_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("DorvQR5"));
    setWindowTitle(QStringLiteral("Hesap sonuçları"));
    // A dialog of its owner, so that it opens over it and stays transient for it; minimise
    // and maximise only: the window is closed with "ÇIK".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinMaxButtonsHint);
    previewPrinter_->setPageLayout(ReportPageLayout());
    // The title starts as the project folder until SetHeader replaces it; IsMultiTripleTitle reads
    // it to choose the multi mode.
    content_.title = state_.projectFolder;
    BuildControls();
    ConnectControls();
    // 20 pixels from the left and top of the screen, no larger than the screen.
    const QRect screen = this->screen()->availableGeometry();
    move(screen.left() + 20, screen.top() + 20);
    resize(std::min(1200, screen.width() - 20), std::min(860, screen.height() - 20));
}

TDorvQR5::~TDorvQR5() = default;

void TDorvQR5::BuildControls() {
    auto* bar = new QHBoxLayout;
    // Auto-default is off, so Return in the dialog does not click whichever button has focus or
    // comes first.
    const auto button = [&](const QString& name, const QString& caption, const QString& hint) {
        auto* b = NameControl(new QPushButton(caption, this), name, caption);
        b->setToolTip(hint);
        b->setAutoDefault(false);
        return b;
    };
    const auto label = [&](const QString& name, const QString& caption) {
        return NameControl(new QLabel(caption, this), name, caption);
    };
    bar->addWidget(label(QStringLiteral("Label1"), QStringLiteral("İlk")));
    // The first-page and last-page buttons show their page numbers as captions; FirstPage and
    // LastPage read the number back from that text.
    firstPage_ = button(QStringLiteral("BitBtn1"), QStringLiteral("1"),
                        QStringLiteral("İlk sayfayı göster"));
    bar->addWidget(firstPage_);
    bar->addWidget(label(QStringLiteral("Label2"), QStringLiteral("Sayfa no")));
    pageSpinner_ =
        NameControl(new QSpinBox(this), QStringLiteral("SpinEdit1"), QStringLiteral("Sayfa no"));
    pageSpinner_->setToolTip(QStringLiteral("... nolu sayfayı göster"));
    // The range stays 1..1 until the first paint sets it from the page count.
    pageSpinner_->setRange(1, 1);
    bar->addWidget(pageSpinner_);
    bar->addWidget(label(QStringLiteral("Label3"), QStringLiteral("Son")));
    lastPage_ = button(QStringLiteral("BitBtn2"), QStringLiteral("1"),
                       QStringLiteral("Son sayfayı göster"));
    bar->addWidget(lastPage_);
    refresh_ = button(QStringLiteral("BitBtn3"), QStringLiteral("Yenile"),
                      QStringLiteral("Listeyi yeniler"));
    zoomIn_ = button(QStringLiteral("BitBtn4"), QStringLiteral("Büyült"),
                     QStringLiteral("Görünümü büyüt"));
    zoomOut_ = button(QStringLiteral("BitBtn5"), QStringLiteral("Küçült"),
                      QStringLiteral("Görünümü küçült"));
    readable_ = button(QStringLiteral("BitBtn6"), QStringLiteral("kunaklı"),
                       QStringLiteral("Okunaklı göster"));
    wholePage_ = button(QStringLiteral("BitBtn7"), QStringLiteral("Tam sayfa"),
                        QStringLiteral("Sayfaya sığdır"));
    printerSetup_ = button(QStringLiteral("BitBtn8"), QStringLiteral("Windows yazıcı ayarla"),
                           QStringLiteral("Windows varsayılan yazıcı seç-ayarla"));
    print_ = button(QStringLiteral("BitBtn9"), QStringLiteral("Yaz"),
                    QStringLiteral("Sonuçları yazıcıya gönder"));
    pdf_ = button(QStringLiteral("BitBtn11"), QStringLiteral("PDF"),
                  QStringLiteral("Sonuçları PDF dosyası olarak kaydet"));
    close_ = button(QStringLiteral("BitBtn10"), QStringLiteral("ÇIK"),
                    QStringLiteral("Bu sayfa kapanır"));
    for (QPushButton* b :
         {refresh_, zoomIn_, zoomOut_, readable_, wholePage_, printerSetup_, print_, pdf_, close_})
        bar->addWidget(b);
    // A4 stays shown until ReadPaperSize finds the default printer set to A3 or A4.
    paper_ = label(QStringLiteral("Label4"), QStringLiteral("A4"));
    paper_->setToolTip(QStringLiteral("Varsayılan yazıcının ayarlandığı kağıt formatı"));
    QFont bold = paper_->font();
    bold.setBold(true);
    paper_->setFont(bold);
    paper_->setStyleSheet(QStringLiteral("color: red;"));
    bar->addWidget(paper_);
    diagrams_ =
        NameControl(new QCheckBox(QStringLiteral("Etkileşim diyagramları"), this),
                    QStringLiteral("DiyagramCheckBox"), QStringLiteral("Etkileşim diyagramları"));
    diagrams_->setToolTip(QStringLiteral(
        "Her kolon için seçilen donatının etkileşim diyagramı ve gerinim durumu sayfası"));
    bar->addWidget(diagrams_);
    steps_ = NameControl(new QCheckBox(QStringLiteral("Çözüm adımları"), this),
                         QStringLiteral("AdimlarCheckBox"), QStringLiteral("Çözüm adımları"));
    steps_->setToolTip(QStringLiteral(
        "Her kolonun çözüm adımları; kolonlar projenin bir kopyasında yeniden hesaplanır"));
    bar->addWidget(steps_);
    bar->addStretch();

    // The preview paints on previewPrinter_ and asks for its content through paintRequested.
    preview_ =
        NameControl(new QPrintPreviewWidget(previewPrinter_.get(), this),
                    QStringLiteral("QRPreview1"), QStringLiteral("Hesap sonuçları önizleme"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(preview_, 1);
}

void TDorvQR5::ConnectControls() {
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, &TDorvQR5::PaintPreview);
    connect(firstPage_, &QPushButton::clicked, this, &TDorvQR5::FirstPage);
    connect(lastPage_, &QPushButton::clicked, this, &TDorvQR5::LastPage);
    connect(pageSpinner_, &QSpinBox::valueChanged, this, &TDorvQR5::ShowSpinnerPage);
    connect(refresh_, &QPushButton::clicked, this, &TDorvQR5::Refresh);
    connect(zoomIn_, &QPushButton::pressed, this, &TDorvQR5::ZoomIn);
    connect(zoomOut_, &QPushButton::pressed, this, &TDorvQR5::ZoomOut);
    connect(readable_, &QPushButton::clicked, this, &TDorvQR5::ReadableSize);
    connect(wholePage_, &QPushButton::clicked, this, &TDorvQR5::WholePage);
    connect(printerSetup_, &QPushButton::clicked, this, &TDorvQR5::SetUpPrinter);
    connect(print_, &QPushButton::clicked, this, &TDorvQR5::Print);
    connect(pdf_, &QPushButton::clicked, this, &TDorvQR5::SavePdf);
    connect(close_, &QPushButton::clicked, this, &TDorvQR5::Close);
    // Toggling either box refreshes, and the refresh computes that extra when it is not cached.
    connect(diagrams_, &QCheckBox::toggled, this, &TDorvQR5::DiagramsClick);
    connect(steps_, &QCheckBox::toggled, this, &TDorvQR5::StepsClick);
}

void TDorvQR5::SetHeader(const QString& credit, const QString& title) {
    content_.credit = credit;
    content_.title = title;
}

int TDorvQR5::PageStarts() {
    return pageStarts;
}
int TDorvQR5::PageCount() const {
    return preview_->pageCount();
}
int TDorvQR5::CurrentPage() const {
    return preview_->currentPage();
}

void TDorvQR5::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow reports a read failure; the refresh queued after it reads again without telling.
    FormShow();
    QueueRefresh();
}

void TDorvQR5::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Returning from a message box also activates the window; RefreshIfChanged turns such a
    // refresh into a paper and zoom update when the stamp is unchanged.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) QueueRefresh();
}

// Showing and activation come together: one refresh serves both.
void TDorvQR5::QueueRefresh() {
    // The flag is cleared inside the callback before refreshing, so an activation caused by the
    // refresh itself, such as the progress dialog closing, queues a new one.
    if (refreshQueued_) return;
    refreshQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshQueued_ = false;
        // Skipped once Close has begun, so a refresh queued earlier does not rebuild a window that
        // is closing.
        if (!closing_) RefreshIfChanged();
    });
}

void TDorvQR5::FormShow() {
    ReadPaperSize();
    ReadColumns(true);
}

// Only showing tells a failure: a refresh follows every activation, the closing of the error
// box among them.
void TDorvQR5::ReadColumns(bool tellFailure) {
    try {
        // A StoreError from reading ends in the catch below, which empties the report.
        ReadReportContent(state_.projectFolder, content_);
        const bool multi = IsMultiTripleTitle(content_.title);
        // A checked box whose cache does not hold this folder and mode computes that extra; a
        // stopped or failed computation unchecks the box, with its signal blocked so the uncheck
        // does not start another Refresh.
        if (diagrams_->isChecked() && !diagramCache_.Holds(state_.projectFolder, multi) &&
            !ComputeDiagrams()) {
            const QSignalBlocker quiet(diagrams_);
            diagrams_->setChecked(false);
        }
        if (diagrams_->isChecked())
            content_.diagrams = diagramCache_.Diagrams();
        else
            content_.diagrams.clear();
        if (steps_->isChecked() && !stepsCache_.Holds(state_.projectFolder, multi) &&
            !ComputeSteps()) {
            const QSignalBlocker quiet(steps_);
            steps_->setChecked(false);
        }
        if (steps_->isChecked())
            content_.steps = stepsCache_.Steps();
        else
            content_.steps.clear();
    } catch (const StoreError& error) {
        // Everything is emptied, the caches included, so the preview shows no stale columns and
        // the next successful read computes the extras again.
        content_.rows.clear();
        content_.diagrams.clear();
        content_.steps.clear();
        diagramCache_.Clear();
        stepsCache_.Clear();
        if (tellFailure)
            messages_.ShowMessageBox(error.Text(), QStringLiteral("HATA"),
                                     QStringLiteral("TamamHata"));
    }
}

// The worker computes on a copy of the project; this thread only shows how far it is, so no
// handler of this window runs in the middle of the work (the dialog is modal to the window).
// False when the user stopped it, the work failed (told) or did not complete.
bool TDorvQR5::RunWithProgress(const QString& text, const QString& name,
                               const std::function<bool(const DiagramProgress&)>& work) {
    // A second request while one runs returns false at once; Refresh also returns while computing_
    // is set.
    if (computing_) return false;
    computing_ = true;
    // The counters and flags shared with the worker are atomic; complete and failure are written
    // by the worker and read only after join.
    std::atomic<int> done{0}, total{0};
    std::atomic<bool> stop{false}, finished{false};
    bool complete = false;
    QString failure;
    std::thread worker([&] {
        try {
            // The progress callback stores the counts and returns false once stop is set, telling
            // the work to give up.
            complete = work([&](int columns, int all) {
                done = columns;
                total = all;
                return !stop;
            });
        } catch (const DorvekError& error) {
            failure = QString::fromUtf8(error.what());
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());  // a library's (std::bad_alloc)
        }
        finished = true;
    });

    // A minimum and maximum of 0 show a busy indicator until the first report of a total.
    QProgressDialog progress(text, QString(), 0, 0, this);
    progress.setObjectName(name + QStringLiteral("Ilerleme"));
    progress.setWindowTitle(QStringLiteral("Hesap sonuçları"));
    progress.setCancelButton(NameControl(new QPushButton(QStringLiteral("Vazgeç"), &progress),
                                         name + QStringLiteral("Vazgec"),
                                         QStringLiteral("Vazgeç")));
    progress.setWindowModality(Qt::WindowModal);
    // With auto reset and auto close off, reaching the maximum does not close the dialog before
    // the worker has finished; only the poll's accept closes it.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    QTimer poll;
    // Runs every 20 ms on this thread: it accepts once the worker has finished, and otherwise
    // copies the counts, so 3 done of 12 shows 25%.
    connect(&poll, &QTimer::timeout, &progress, [&] {
        if (finished) {
            progress.accept();
            return;
        }
        if (total > 0) {
            progress.setMaximum(total);
            progress.setValue(done);
        }
    });
    poll.start(20);
    // "Vazgeç", Escape and closing the dialog all reject it.
    const bool stopped = !finished && progress.exec() != QDialog::Accepted;
    poll.stop();
    // Set before join, so a worker that is still running sees the stop at its next progress call
    // and returns.
    stop = stopped;
    // The join comes before any of the locals the worker's lambda references leave scope.
    worker.join();
    computing_ = false;
    // A stop wins over any result or failure the worker produced meanwhile.
    if (stopped) return false;
    if (!failure.isEmpty()) {
        messages_.ShowMessageBox(failure, QStringLiteral("HATA"), QStringLiteral("TamamHata"));
        return false;
    }
    return complete;
}

bool TDorvQR5::ComputeDiagrams() {
    const QString folder = state_.projectFolder;
    const bool multi = IsMultiTripleTitle(content_.title);
    // The stamp is taken before computing, so the cache is keyed to the project as it was when the
    // work started.
    QByteArray stamp = ProjectDiagramStamp(folder, multi);
    ReportContent read;
    if (!RunWithProgress(QStringLiteral("Etkileşim diyagramları hesaplanıyor..."),
                         QStringLiteral("Diyagram"), [&](const DiagramProgress& progress) {
                             return ReadReportDiagrams(folder, multi, read, progress);
                         }))
        return false;
    // Only a successful run is kept; a stopped or failed one leaves the previous cache in place.
    diagramCache_.Keep(std::move(stamp), std::move(read.diagrams));
    return true;
}

bool TDorvQR5::ComputeSteps() {
    const QString folder = state_.projectFolder;
    const bool multi = IsMultiTripleTitle(content_.title);
    QByteArray stamp = ProjectDiagramStamp(folder, multi);
    ReportContent read;
    // A copy of the window's settings, with the triple mode taken from the title for this run.
    RunSettings settings = stepsSettings_;
    settings.mode = multi ? TripleMode::kMulti : TripleMode::kSingle;
    if (!RunWithProgress(QStringLiteral("Çözüm adımları hesaplanıyor..."), QStringLiteral("Adim"),
                         [&](const DiagramProgress& progress) {
                             return ReadReportSteps(folder, settings, read, progress);
                         }))
        return false;
    stepsCache_.Keep(std::move(stamp), std::move(read.steps));
    return true;
}

void TDorvQR5::DiagramsClick() {
    Refresh();
}

void TDorvQR5::StepsClick() {
    Refresh();
}

void TDorvQR5::ReadPaperSize() {
    const QPageSize::PageSizeId paper = dialogs_->DefaultPaper();
    if (paper == QPageSize::A3)
        paper_->setText(QStringLiteral("A3"));
    else if (paper == QPageSize::A4)
        paper_->setText(QStringLiteral("A4"));
    paper_->setAccessibleName(paper_->text());
    paper_->setToolTip(QStringLiteral("Yazıcının ayarlandığı kağıt boyutu: ") + paper_->text());
}

void TDorvQR5::Refresh() {
    // Skipped while ÇIK has focus, which FinishPrinterAction leaves there after its own refresh so
    // that the activation following a printer dialog does not rebuild again; also skipped while a
    // computation runs.
    if (close_->hasFocus() || computing_) return;
    ReadPaperSize();
    ReadColumns(false);
    // Every refresh resets the zoom to 100 percent.
    zoom_ = 100;
    ApplyZoom();
    // Recorded before repainting; RefreshIfChanged compares against it.
    shownStamp_ = ShownStamp();
    preview_->updatePreview();
}

QByteArray TDorvQR5::ShownStamp() const {
    // With both boxes checked, the stamp is the project's stamp followed by |diyagram|adim, so
    // toggling a box on its own changes the stamp.
    return ProjectDiagramStamp(state_.projectFolder, IsMultiTripleTitle(content_.title)) +
           (diagrams_->isChecked() ? "|diyagram" : "") + (steps_->isChecked() ? "|adim" : "");
}

void TDorvQR5::RefreshIfChanged() {
    // An empty stamp means no refresh has run yet, so the first activation always rebuilds.
    if (shownStamp_.isEmpty() || ShownStamp() != shownStamp_) {
        Refresh();
        return;
    }
    // Nothing to prepare again: the activation only reads the paper and sets the zoom.
    if (close_->hasFocus()) return;
    ReadPaperSize();
    zoom_ = 100;
    ApplyZoom();
}

void TDorvQR5::PaintPreview(QPrinter* printer) {
    // Each paint renders the whole report from content_ and then resets the page controls to page
    // 1 of the new count.
    ColumnReport report(content_);
    report.Print(*printer);
    // Adds this paint's pages to the process-wide count that PageStarts returns.
    pageStarts += report.PageCount();
    const int count = report.PageCount();
    firstPage_->setText(QStringLiteral("1"));
    lastPage_->setText(QString::number(count));
    lastPage_->setAccessibleName(lastPage_->text());
    const QSignalBlocker quiet(pageSpinner_);
    // Signals are blocked so that setting the range and value does not call ShowSpinnerPage during
    // the paint; the max keeps the range valid for an empty report.
    pageSpinner_->setRange(1, std::max(count, 1));
    pageSpinner_->setValue(1);
    pageSpinner_->setSingleStep(pageStarts > 1 ? 1 : 0);
}

void TDorvQR5::FirstPage() {
    pageSpinner_->setValue(firstPage_->text().toInt());
}
void TDorvQR5::LastPage() {
    pageSpinner_->setValue(lastPage_->text().toInt());
}

void TDorvQR5::ShowSpinnerPage(int page) {
    // The maximum follows the last-page caption again, and is at least 1.
    pageSpinner_->setMaximum(std::max(lastPage_->text().toInt(), 1));
    preview_->setCurrentPage(page);
}

void TDorvQR5::ApplyZoom() {
    preview_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    // Custom mode makes the factor apply; 100 percent maps to a factor of 1.0.
    preview_->setZoomFactor(zoom_ / 100.0);
}

void TDorvQR5::ZoomIn() {
    zoom_ = std::min(zoom_ + 1, kMaxZoom);
    ApplyZoom();
}

void TDorvQR5::ZoomOut() {
    zoom_ = std::max(zoom_ - 1, kMinZoom);
    ApplyZoom();
}

void TDorvQR5::ReadableSize() {
    zoom_ = 100;
    ApplyZoom();
}

void TDorvQR5::WholePage() {
    preview_->fitInView();
    // fitInView computes the factor, which is stored back rounded, so a fit of 0.734 becomes 73
    // and the next zoom step starts from there.
    zoom_ = std::clamp(static_cast<int>(preview_->zoomFactor() * 100 + 0.5), kMinZoom, kMaxZoom);
}

// Runs after either printer dialog: the button is enabled again and the preview refreshed, and
// focus moves to ÇIK last.
void TDorvQR5::FinishPrinterAction(QPushButton* button) {
    button->setEnabled(true);
    Refresh();
    close_->setFocus();
}

void TDorvQR5::SetUpPrinter() {
    // No setup dialog opens while a print job is active; the finishing steps run either way.
    if (printer_->printerState() != QPrinter::Active) {
        printerSetup_->setEnabled(false);
        dialogs_->SetUpPrinter(*printer_, this);
    }
    FinishPrinterAction(printerSetup_);
}

void TDorvQR5::Print() {
    // An active job returns before the button is disabled, so there is nothing to enable again.
    if (printer_->printerState() == QPrinter::Active) return;
    print_->setEnabled(false);
    const int count = preview_->pageCount();
    if (dialogs_->AskPrint(*printer_, count, this)) {
        // All pages keeps from 1 and to 0; a page range takes the dialog's numbers; current page
        // and selection both print the page shown in the spinner.
        int from = 1, to = 0;
        if (printer_->printRange() == QPrinter::PageRange) {
            from = printer_->fromPage();
            to = printer_->toPage();
        } else if (printer_->printRange() == QPrinter::CurrentPage ||
                   printer_->printRange() == QPrinter::Selection) {
            from = to = pageSpinner_->value();
        }
        ColumnReport report(content_);
        // A false return from Print is reported; a cancelled dialog prints and reports nothing.
        if (!report.Print(*printer_, from, to))
            messages_.ShowMessageBox(QStringLiteral("Yazıcıya gönderilemedi"),
                                     QStringLiteral("HATA"), QStringLiteral("TamamHata"));
    }
    FinishPrinterAction(print_);
}

void TDorvQR5::SavePdf() {
    const QFileInfo project(state_.projectFolder);
    // A project folder C:/Projeler/Bina1, for example, suggests C:/Projeler/Bina1.pdf beside it.
    const QString suggestion =
        project.dir().filePath(project.completeBaseName() + QStringLiteral(".pdf"));
    const QString file = dialogs_->AskPdfFile(suggestion, this);
    if (file.isEmpty()) return;
    const ReportPdfResult result = WriteReportPdf(content_, file);
    // A write error is reported with the file name; no error but nothing written means the report
    // had no columns.
    if (!result.error.isEmpty())
        messages_.ShowMessageBox(file + QStringLiteral(" yazılamadı: ") + result.error,
                                 QStringLiteral("HATA"), QStringLiteral("TamamHata"));
    else if (!result.written)
        messages_.ShowMessageBox(QStringLiteral("Projede kolon yok; PDF yazılmadı."),
                                 QStringLiteral("BİLGİ"), QStringLiteral("Tamamİnformasyon"));
}

void TDorvQR5::Close() {
    try {
        // closing_ is set before done, so a queued refresh that fires during closing is skipped.
        closing_ = true;
        done(QDialog::Accepted);
    } catch (const std::exception&) {
        closing_ = false;
        messages_.ShowMessageBox(QStringLiteral("Hata oluştu. Göster ve ÇIK tıklayın"),
                                 QStringLiteral("HATA"), QStringLiteral("TamamHata"));
    }
}

void ShowReportWindow(ProcessState& state, MessageService& messages, const QString& title,
                      QWidget* parent, std::shared_ptr<ReportPrinterDialogs> dialogs,
                      const RunSettings& settings) {
    // The window lives on the stack and runs its own event loop, and is destroyed when exec
    // returns.
    TDorvQR5 window(state, messages, parent, std::move(dialogs));
    window.SetHeader(kReportCredit, title);
    window.SetStepsSettings(settings);
    window.exec();
}

}  // namespace dorvek
