/*
 * Tests the report window TDorvQR5 against an example project written to a temporary folder. The
 * fixture writes the project and opens the window over it with a FakePrinterDialogs that answers
 * paper, printer and PDF questions without showing anything. Each test then drives the window
 * through its named child widgets. Printing and PDF saving go to PDF files whose page texts are
 * read back with PdfPageTexts. Progress dialogs and the modal window are answered from zero-delay
 * timers that run inside their event loops. Errors appear as dialogs recorded by the messages
 * fixture.
 */
#include "app/report_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "store/connection.h"
#include "store/schemas.h"
#include "store/table.h"
#include "store/template_project.h"
#include "support/pdf_text.h"
#include "support/scripted_messages.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

// Answers the printer dialogs as a user would, without showing them.
class FakePrinterDialogs : public ReportPrinterDialogs {
  public:
    // Decides the paper the window shows in Label4.
    QPageSize::PageSizeId DefaultPaper() override { return paper; }
    bool SetUpPrinter(QPrinter&, QWidget*) override {
        // Only counts calls and accepts, so the setup button can be checked without a dialog.
        ++setUps;
        return true;
    }
    bool AskPrint(QPrinter& printer, int pageCount, QWidget*) override {
        // Records the page count the window offers even when the answer is no; -1 means the window
        // never asked.
        offeredPages = pageCount;
        // A refusal must leave no output file behind.
        if (!confirm) return false;
        // Sends the print to a PDF file so the printed pages can be read back and counted.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        printer.setPrintRange(range);
        printer.setFromTo(from, to);
        return true;
    }
    QString AskPdfFile(const QString&, QWidget*) override { return pdfFile; }

    QPageSize::PageSizeId paper = QPageSize::A4;
    int setUps = 0;
    bool confirm = true;
    QString printFile;
    QPrinter::PrintRange range = QPrinter::AllPages;
    int from = 0, to = 0;
    int offeredPages = -1;
    QString pdfFile;
};

class ReportWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        fixture.state.projectFolder = temp.filePath(QStringLiteral("test.dvk"));
        ASSERT_TRUE(WriteExampleProject(fixture.state.projectFolder, {}).ok);
        dialogs = std::make_shared<FakePrinterDialogs>();
    }

    // Columns enough for several pages.
    void AddColumns(int count) {
        // Opens the columns table of the project, keyed by Adi.
        Table columns;
        ASSERT_TRUE(columns
                        .Open(JetConnectionString(fixture.state.projectFolder, kKolonlarFile),
                              kKolonlarTable, QStringLiteral("Adi"))
                        .ok);
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(columns.Append().ok);
            // Names are zero-padded to three digits, so i = 7 gives S007 and 120 columns run from
            // S000 to S119.
            columns.SetValue(QStringLiteral("Adi"),
                             QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')));
            ASSERT_TRUE(columns.Post().ok);
        }
    }

    void Open(QWidget* owner = nullptr) {
        // Replacing an open window destroys the previous one, which lets a test call Open several
        // times.
        window = std::make_unique<TDorvQR5>(fixture.state, fixture.messages, owner, dialogs);
        // The header is set before showing, so the first preparation already has it.
        window->SetHeader(kReportCredit, ReportTitle(fixture.state.projectFolder, false));
        window->show();
        // Lets the work that runs on showing finish, including any error reported then.
        QApplication::processEvents();
    }

    template <typename W = QPushButton>
    W* Find(const char* name) {
        W* widget = window->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Members are destroyed in reverse order, so the window goes first, before the fixture and
    // dialogs it was given, and the folder goes last.
    QTemporaryDir temp;
    MessageFixture fixture;
    std::shared_ptr<FakePrinterDialogs> dialogs;
    std::unique_ptr<TDorvQR5> window;
};

TEST_F(ReportWindowTest, EveryControlExistsWithItsName) {
    Open();
    EXPECT_EQ(window->objectName(), QStringLiteral("DorvQR5"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Hesap sonuçları"));
    struct Control {
        const char* name;
        const char* caption;
    };
    const Control buttons[] = {{"BitBtn1", "1"},
                               {"BitBtn3", "Yenile"},
                               {"BitBtn4", "Büyült"},
                               {"BitBtn5", "Küçült"},
                               {"BitBtn6", "kunaklı"},
                               {"BitBtn7", "Tam sayfa"},
                               {"BitBtn8", "Windows yazıcı ayarla"},
                               {"BitBtn9", "Yaz"},
                               {"BitBtn10", "ÇIK"},
                               {"BitBtn11", "PDF"}};
    for (const Control& c : buttons) {
        QPushButton* button = Find(c.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_FALSE(button->accessibleName().isEmpty()) << c.name;
        EXPECT_FALSE(button->toolTip().isEmpty()) << c.name;
    }
    // BitBtn2's caption is the page count, checked in the page test, so only its presence is
    // checked here.
    EXPECT_NE(Find("BitBtn2"), nullptr);
    const Control labels[] = {{"Label1", "İlk"}, {"Label2", "Sayfa no"}, {"Label3", "Son"}};
    for (const Control& c : labels) {
        QLabel* label = Find<QLabel>(c.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.caption));
    }
    // Label4's text depends on the paper from the dialogs, checked in the paper test.
    EXPECT_NE(Find<QLabel>("Label4"), nullptr);
    QSpinBox* spinner = Find<QSpinBox>("SpinEdit1");
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->accessibleName(), QStringLiteral("Sayfa no"));
    EXPECT_NE(Find<QPrintPreviewWidget>("QRPreview1"), nullptr);
    QCheckBox* diagrams = Find<QCheckBox>("DiyagramCheckBox");
    ASSERT_NE(diagrams, nullptr);
    EXPECT_EQ(diagrams->text(), u"Etkileşim diyagramları"_qs);
    EXPECT_EQ(diagrams->accessibleName(), diagrams->text());
    EXPECT_FALSE(diagrams->isChecked());
    QCheckBox* steps = Find<QCheckBox>("AdimlarCheckBox");
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->text(), u"Çözüm adımları"_qs);
    EXPECT_EQ(steps->accessibleName(), steps->text());
    EXPECT_FALSE(steps->isChecked());
    // Closed only with "ÇIK": no close button in the title bar.
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
}

// A dialog of the window that opened it: over it and transient for it, not a free window.
TEST_F(ReportWindowTest, IsADialogTransientForItsOwner) {
    QWidget owner;
    owner.show();
    Open(&owner);
    EXPECT_EQ(window->windowType(), Qt::Dialog);
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), owner.windowHandle());
    // Destroys the window while its local owner still exists, before the owner goes out of scope.
    window.reset();
}

// Ticked, the report gets a page of diagrams per column after the table; unticked, none.
TEST_F(ReportWindowTest, DiagramBoxAddsAPagePerColumn) {
    Open();
    // Page count of the table alone, before any diagrams.
    const int table = window->PageCount();
    const int columns = static_cast<int>(window->Content().rows.size());
    ASSERT_GT(columns, 0);
    Find<QCheckBox>("DiyagramCheckBox")->click();
    QApplication::processEvents();
    EXPECT_EQ(window->PageCount(), table + columns);
    EXPECT_EQ(static_cast<int>(window->Content().diagrams.size()), columns);
    // An activation reads the report again but keeps the diagrams of the unchanged project.
    const int computed = window->DiagramCache().Computations();
    // One computation covers all columns.
    EXPECT_EQ(computed, 1);
    window->Refresh();
    // Refresh reuses the cached diagrams of the unchanged project.
    EXPECT_EQ(window->DiagramCache().Computations(), computed);
    EXPECT_EQ(window->PageCount(), table + columns);
    Find<QCheckBox>("DiyagramCheckBox")->click();
    QApplication::processEvents();
    EXPECT_EQ(window->PageCount(), table);
}

// An activation prepares the preview again only when the project was written since.
TEST_F(ReportWindowTest, ActivationRebuildsOnlyAfterTheProjectChanged) {
    Open();
    Find<QCheckBox>("DiyagramCheckBox")->click();
    QApplication::processEvents();
    window->activateWindow();
    QApplication::processEvents();
    // On platforms that never activate windows, activation events prove nothing, so the test is
    // skipped.
    if (!window->isActiveWindow()) GTEST_SKIP() << "the platform does not activate windows";
    const auto activate = [&] {
        QEvent change(QEvent::ActivationChange);
        // Sends the activation change by hand so the test does not depend on a window manager.
        QApplication::sendEvent(window.get(), &change);
        QApplication::processEvents();
    };
    // PageStarts is a static counter, so only its change over this test is compared.
    const int starts = TDorvQR5::PageStarts();
    activate();
    // Without a change to the project, activation does not prepare the preview again.
    EXPECT_EQ(TDorvQR5::PageStarts(), starts);

    Table columns;
    ASSERT_TRUE(columns
                    .Open(JetConnectionString(fixture.state.projectFolder, kKolonlarFile),
                          kKolonlarTable, QStringLiteral("Adi"))
                    .ok);
    // Edits the row the table opens on, which the report is expected to list first.
    ASSERT_TRUE(columns.Edit().ok);
    columns.SetValue(QStringLiteral("Aciklama"), QStringLiteral("UYARI: değişti"));
    ASSERT_TRUE(columns.Post().ok);
    // Closes the table so the write is complete before the window checks the project.
    columns.Close();
    activate();
    EXPECT_GT(TDorvQR5::PageStarts(), starts);
    // The diagrams were ticked, so the rebuild computes them a second time.
    EXPECT_EQ(window->DiagramCache().Computations(), 2);
    EXPECT_TRUE(window->Content().rows.front().join(u' ').contains(u"değişti"_qs));
}

// The diagrams are computed under a progress dialog of the window; "Vazgeç" leaves the report
// without them and the box cleared.
TEST_F(ReportWindowTest, DiagramComputationShowsProgressAndStopsOnCancel) {
    Open();
    const int table = window->PageCount();
    QWidget* owner = nullptr;
    // The timer fires inside the progress dialog's event loop; if no cancel button exists yet it
    // does nothing and owner stays null, which fails the next check.
    QTimer::singleShot(0, [&] {
        auto* cancel = window->findChild<QPushButton*>(QStringLiteral("DiyagramVazgec"));
        if (cancel == nullptr) return;
        // The progress dialog's parent must be the report window itself.
        owner = cancel->window()->parentWidget();
        cancel->click();
    });
    Find<QCheckBox>("DiyagramCheckBox")->click();
    QApplication::processEvents();
    EXPECT_EQ(owner, window.get());
    EXPECT_FALSE(Find<QCheckBox>("DiyagramCheckBox")->isChecked());
    EXPECT_TRUE(window->Content().diagrams.empty());
    EXPECT_EQ(window->DiagramCache().Computations(), 0);
    EXPECT_EQ(window->PageCount(), table);
    // The progress dialog is gone after cancelling.
    EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("DiyagramVazgec")), nullptr);
}

// The steps are computed under the same progress dialog: "Vazgeç" leaves the report as it was and
// the box cleared; let through, every column's steps follow the table.
TEST_F(ReportWindowTest, StepsBoxAddsEachColumnsStepsAndStopsOnCancel) {
    Open();
    const int table = window->PageCount();
    const int columns = static_cast<int>(window->Content().rows.size());
    ASSERT_GT(columns, 0);
    QWidget* owner = nullptr;
    // One-shot: it cancels only the first run, so the second tick is let through.
    QTimer::singleShot(0, [&] {
        auto* cancel = window->findChild<QPushButton*>(QStringLiteral("AdimVazgec"));
        if (cancel == nullptr) return;
        owner = cancel->window()->parentWidget();
        cancel->click();
    });
    QCheckBox* box = Find<QCheckBox>("AdimlarCheckBox");
    box->click();
    QApplication::processEvents();
    EXPECT_EQ(owner, window.get());
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(window->Content().steps.empty());
    EXPECT_EQ(window->PageCount(), table);

    box->click();
    QApplication::processEvents();
    EXPECT_TRUE(box->isChecked());
    ASSERT_EQ(static_cast<int>(window->Content().steps.size()), columns);
    // Every column adds at least one page of steps.
    EXPECT_GT(window->PageCount(), table + columns - 1);
    box->click();
    QApplication::processEvents();
    EXPECT_EQ(window->PageCount(), table);
}

TEST_F(ReportWindowTest, PagesAreReachedByTheButtonsAndTheSpinner) {
    // 120 extra columns give the report at least three pages.
    AddColumns(120);
    Open();
    const int count = window->PageCount();
    ASSERT_GE(count, 3);
    EXPECT_EQ(Find("BitBtn1")->text(), QStringLiteral("1"));
    // The two end buttons carry the first and last page numbers as their captions.
    EXPECT_EQ(Find("BitBtn2")->text(), QString::number(count));
    QSpinBox* spinner = Find<QSpinBox>("SpinEdit1");
    EXPECT_EQ(spinner->maximum(), count);
    Find("BitBtn2")->click();
    EXPECT_EQ(spinner->value(), count);
    EXPECT_EQ(window->CurrentPage(), count);
    spinner->setValue(2);
    EXPECT_EQ(window->CurrentPage(), 2);
    Find("BitBtn1")->click();
    EXPECT_EQ(window->CurrentPage(), 1);
    // Each page change restarts the preview page, so the static counter rises above 1.
    EXPECT_GT(TDorvQR5::PageStarts(), 1);
    EXPECT_EQ(spinner->singleStep(), 1);
}

TEST_F(ReportWindowTest, ZoomStepsStopAtTheirLimits) {
    Open();
    QPushButton* zoomIn = Find("BitBtn4");
    QPushButton* zoomOut = Find("BitBtn5");
    auto* preview = Find<QPrintPreviewWidget>("QRPreview1");
    EXPECT_EQ(window->ZoomPercent(), 100);
    for (int i = 0; i < 3; ++i) zoomIn->click();
    // Each click is one percent: three clicks take 100 to 103.
    EXPECT_EQ(window->ZoomPercent(), 103);
    EXPECT_NEAR(preview->zoomFactor(), 1.03, 1e-9);
    for (int i = 0; i < 450; ++i) zoomIn->click();
    // 450 more clicks would reach 553, but the zoom stops at 500.
    EXPECT_EQ(window->ZoomPercent(), 500);
    Find("BitBtn6")->click();  // "kunaklı"
    EXPECT_EQ(window->ZoomPercent(), 100);
    for (int i = 0; i < 150; ++i) zoomOut->click();
    // 150 clicks down from 100 would go below zero, but the zoom stops at 1 and the factor stays
    // positive.
    EXPECT_EQ(window->ZoomPercent(), 1);
    EXPECT_GT(preview->zoomFactor(), 0);
    Find("BitBtn7")->click();  // "Tam sayfa"
    EXPECT_EQ(preview->zoomMode(), QPrintPreviewWidget::FitInView);
    // In fit mode the percent follows the preview's factor, rounded.
    EXPECT_EQ(window->ZoomPercent(), qRound(preview->zoomFactor() * 100));
    Find("BitBtn3")->click();  // "Yenile"
    // Yenile also resets the zoom to 100.
    EXPECT_EQ(window->ZoomPercent(), 100);
}

TEST_F(ReportWindowTest, PaperLabelShowsTheDefaultPrintersPaper) {
    struct Case {
        QPageSize::PageSizeId paper;
        const char* label;
    };
    for (const Case& c :
         {Case{QPageSize::A3, "A3"}, Case{QPageSize::A4, "A4"}, Case{QPageSize::Letter, "A4"}}) {
        dialogs->paper = c.paper;
        // Opens a new window each time, because the paper is read when the window is built.
        Open();
        QLabel* paper = Find<QLabel>("Label4");
        EXPECT_EQ(paper->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(paper->toolTip(), QStringLiteral("Yazıcının ayarlandığı kağıt boyutu: ") +
                                        QString::fromUtf8(c.label));
    }
}

TEST_F(ReportWindowTest, PrintSendsTheChosenPages) {
    AddColumns(120);
    Open();
    const int count = window->PageCount();
    ASSERT_GE(count, 3);
    struct Case {
        QPrinter::PrintRange range;
        int from, to;
        int spinnerPage;
        int expectedPages;
    };
    for (const Case& c :
         {Case{QPrinter::AllPages, 0, 0, 1, count}, Case{QPrinter::PageRange, 2, 3, 1, 2},
          Case{QPrinter::CurrentPage, 0, 0, 3, 1}}) {
        SCOPED_TRACE(c.range);
        Find<QSpinBox>("SpinEdit1")->setValue(c.spinnerPage);
        dialogs->printFile = temp.filePath(QStringLiteral("yazici%1.pdf").arg(c.range));
        dialogs->range = c.range;
        dialogs->from = c.from;
        dialogs->to = c.to;
        Find("BitBtn9")->click();
        // The window offers every page whatever range is chosen afterwards.
        EXPECT_EQ(dialogs->offeredPages, count);
        const QStringList pages = PdfPageTexts(dialogs->printFile);
        ASSERT_EQ(pages.size(), c.expectedPages);
        if (c.range == QPrinter::CurrentPage) {
            // Page 3 printed alone must not contain kReportHeading.
            EXPECT_FALSE(pages[0].contains(kReportHeading));
        }
        EXPECT_TRUE(Find("BitBtn9")->isEnabled());
        // Focus moves to ÇIK after printing, which can only be seen while the window is active.
        EXPECT_TRUE(Find("BitBtn10")->hasFocus() || !window->isActiveWindow());
    }
    // A refused print dialog must write nothing.
    dialogs->confirm = false;
    dialogs->printFile = temp.filePath(QStringLiteral("iptal.pdf"));
    Find("BitBtn9")->click();
    EXPECT_FALSE(QFileInfo::exists(dialogs->printFile));
    Find("BitBtn8")->click();
    EXPECT_EQ(dialogs->setUps, 1);
    EXPECT_TRUE(Find("BitBtn8")->isEnabled());
}

TEST_F(ReportWindowTest, PdfButtonSavesTheReport) {
    Open();
    dialogs->pdfFile = temp.filePath(QStringLiteral("rapor.pdf"));
    Find("BitBtn11")->click();
    const QStringList pages = PdfPageTexts(dialogs->pdfFile);
    ASSERT_EQ(pages.size(), window->PageCount());
    // The first page carries the table heading.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("KOLON DONATILARI")));
    // A successful save shows no message.
    EXPECT_TRUE(fixture.platform.dialogs.empty());

    // The folder yok does not exist in the fresh temporary folder, so the save fails and is
    // reported under the caption HATA.
    dialogs->pdfFile = temp.filePath(QStringLiteral("yok/rapor.pdf"));
    Find("BitBtn11")->click();
    ASSERT_EQ(fixture.platform.dialogs.size(), 1u);
    EXPECT_EQ(fixture.platform.dialogs[0].caption, QStringLiteral("HATA"));
}

TEST_F(ReportWindowTest, OnlyTheExitButtonClosesTheWindow) {
    Open();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &escape);
    // Escape does not close the window.
    EXPECT_TRUE(window->isVisible());
    window->close();  // the window manager's close
    // A close request from outside is refused as well.
    EXPECT_TRUE(window->isVisible());
    Find("BitBtn10")->click();
    EXPECT_FALSE(window->isVisible());
    // ÇIK closes the window by accepting it.
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(ReportWindowTest, OpensModallyAndReturnsOnExit) {
    bool clicked = false;
    // The timer fires inside ShowReportWindow's modal loop, so the window it finds is the one just
    // opened.
    QTimer::singleShot(0, [&] {
        auto* shown = dynamic_cast<TDorvQR5*>(QApplication::activeModalWidget());
        if (!shown) return;
        EXPECT_EQ(shown->Content().title, QStringLiteral("/p (ÇOK tasarım üçlüsü)"));
        EXPECT_GE(shown->Content().rows.size(), 1u);
        shown->findChild<QPushButton*>(QStringLiteral("BitBtn10"))->click();
        clicked = true;
    });
    ShowReportWindow(fixture.state, fixture.messages, QStringLiteral("/p (ÇOK tasarım üçlüsü)"),
                     nullptr, dialogs);
    // Shows the timer ran and ÇIK ended the modal loop.
    EXPECT_TRUE(clicked);
}

TEST_F(ReportWindowTest, MissingColumnsFileIsReportedOnShow) {
    // Removes the columns file after the project is written, so opening the window meets a missing
    // file.
    ASSERT_TRUE(QFile::remove(QDir(fixture.state.projectFolder).filePath(kKolonlarFile)));
    Open();
    // Told once, on showing; the refreshes that follow stay silent.
    window->Refresh();
    ASSERT_EQ(fixture.platform.dialogs.size(), 1u);
    EXPECT_EQ(fixture.platform.dialogs[0].caption, QStringLiteral("HATA"));
    // Without the columns file the report has no pages.
    EXPECT_EQ(window->PageCount(), 0);
}

}  // namespace
