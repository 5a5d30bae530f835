/*
 * Tests the error and warning list window against the column messages the designer collects from
 * the Kolonlar table. The fixture builds the window over the Columns table and the scripted
 * message sink. Each test adds columns with an Aciklama text, hands CollectColumnMessages to
 * ShowColumnMessages, then checks the counters, list rows, visibility, the row a click reaches,
 * and printing. Clicks are real mouse events sent to the list's viewport, so the window's own
 * handlers run. Printing is steered through choosePrinter, which lets the test write a PDF and
 * read it back.
 */
#include "app/error_list_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <memory>

#include "design/row_access.h"
#include "support/designer_fixture.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

// The list window over the Kolonlar table of a template project, filled by the designer's
// collection as a design run fills it.
class ErrorListWindowTest : public DesignerFixture {
  protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        // The window is tied to the current Columns table, so a test that opens another project
        // must build a new window, as the case loop below does.
        window = std::make_unique<TfHataUyari>(Columns(), messages.messages);
    }

    void AddExplained(const char* name, const char* type, const QString& explanation) {
        // The list keys each entry as name, hyphen and section type, so the name "K1-2" with type
        // "Daire" shows as "K1-2-Daire".
        AddColumn(
            {{"Adi", name}, {"Kesittipi", QString::fromUtf8(type)}, {"Aciklama", explanation}});
    }

    QTableWidget* List() {
        return window->findChild<QTableWidget*>(QStringLiteral("ValueListEditor1"));
    }
    QString LabelText(const char* name) {
        return window->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    // A real click on the middle of an entry row.
    void ClickRow(int row) {
        QTableWidget* list = List();
        // Aims at the centre of the explanation cell in column 1; the point is in viewport
        // coordinates and is mapped to global coordinates for the event.
        const QPoint at = list->visualItemRect(list->item(row, 1)).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The press carries the left button among the held buttons and the release carries
            // none, as a real click does, so a handler that acts on release sees a complete click.
            QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &event);
        }
    }

    std::unique_ptr<TfHataUyari> window;
};

TEST_F(ErrorListWindowTest, EveryGivenControlExistsWithAnAccessibleName) {
    for (const char* name : {"ValueListEditor1", "BitBtn1", "BitBtn4", "Label1", "Label2", "Label3",
                             "Label4", "Label5", "Label6", "Label7"}) {
        auto* widget = window->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << name;
    }
    // Fixed layout: 265x276, no close button and always on top, so BitBtn4 is the way to close it;
    // the window stays hidden until messages arrive.
    EXPECT_EQ(window->objectName(), "fHataUyari");
    EXPECT_EQ(window->windowTitle(), "HATA/UYARI");
    EXPECT_EQ(window->size(), QSize(265, 276));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(List()->horizontalHeaderItem(0)->text(), "Kolon adı");
    EXPECT_EQ(List()->horizontalHeaderItem(1)->text(), "AÇIKLAMA");
    EXPECT_EQ(window->findChild<QPushButton*>("BitBtn1")->toolTip(), "Yazdır");
    EXPECT_EQ(window->findChild<QPushButton*>("BitBtn4")->toolTip(), "Bu pencere kapanır");
    EXPECT_FALSE(window->isVisible());
}

// K2 is added last, so it is the current row while messages are collected. The window shows only
// when K2 has an entry. Label2 counts every column (3), not the entries. In "both in one column",
// a single text holding HATA and UYARI is one entry that counts once as an error and once as a
// warning.
TEST_F(ErrorListWindowTest, CountsEntriesAndShowsOnlyForAnEntryOfTheCurrentColumn) {
    const struct {
        const char* name;
        const char* k1;  // explanations of K1, K2 and K3; K2 is current
        const char* k2;
        const char* k3;
        int entries, errors, warnings;
        bool shown;
    } cases[] = {
        {"error and warning", "", "HATA: Donatı koordinatları verilmemiş", "UYARI: Max oran aşıldı",
         2, 1, 1, true},
        {"nothing to show", "", "", "Tamam", 0, 0, 0, false},
        {"current without entry", "HATA: Kesit verileri yetersiz", "", "UYARI: x", 2, 1, 1, false},
        {"both in one column", "", "HATA: a UYARI: b", "", 1, 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own project folder named from the case without blanks, such as
        // "errorandwarning.dvk", so rows from earlier cases do not carry over.
        OpenProjectIn(QString::fromUtf8(c.name).remove(' ') + ".dvk", "kN", "m");
        window = std::make_unique<TfHataUyari>(Columns(), messages.messages);
        // Showing the window first lets "nothing to show" and "current without entry" prove that
        // the collection hides it.
        window->show();  // a new collection hides the window first
        AddExplained("K1", "Dikdörtgen", QString::fromUtf8(c.k1));
        AddExplained("K3", "Daire", QString::fromUtf8(c.k3));
        AddExplained("K2", "Halka", QString::fromUtf8(c.k2));

        window->ShowColumnMessages(designer->CollectColumnMessages());
        EXPECT_EQ(window->EntryCount(), c.entries);
        EXPECT_EQ(List()->rowCount(), c.entries);
        EXPECT_EQ(LabelText("Label2"), "3");
        EXPECT_EQ(LabelText("Label4"), QString::number(c.errors));
        EXPECT_EQ(LabelText("Label6"), QString::number(c.warnings));
        // A screen reader reads each counter with the number the screen shows.
        for (const auto& [name, read] :
             {std::pair{"Label2", QStringLiteral("Kolon sayısı: 3")},
              std::pair{"Label4", QStringLiteral("Hata: ") + QString::number(c.errors)},
              std::pair{"Label6", QStringLiteral("Uyarı: ") + QString::number(c.warnings)}}) {
            // The accessible name joins the label's caption with the number, so a screen reader
            // hears "Hata: 1" instead of a bare "1".
            QAccessibleInterface* counter = QAccessible::queryAccessibleInterface(
                window->findChild<QLabel*>(QString::fromLatin1(name)));
            ASSERT_NE(counter, nullptr);
            EXPECT_EQ(counter->text(QAccessible::Name), read) << name;
        }
        EXPECT_EQ(window->isVisible(), c.shown);
        // Collecting walks the table but leaves the row that was current.
        EXPECT_EQ(RowText(Columns(), "Adi"), "K2");
    }
}

// Only the three columns with an explanation become entries: A1 at row 0, K1-2 at row 1 and K2 at
// row 2; K1 is left out. Clicking "K1-2-Daire" must reach K1-2, not K1, so the name is the whole
// text before the type suffix. The rows are clicked out of order, so every click is a real move.
TEST_F(ErrorListWindowTest, ClickLocatesTheColumnByTheNameBeforeItsType) {
    AddExplained("A1", "Dikdörtgen", "UYARI: Min oran");
    AddExplained("K1", "Dikdörtgen", "");
    AddExplained("K1-2", "Daire", "HATA: Donatı koordinatları verilmemiş");
    AddExplained("K2", "Halka", "UYARI: Max oran aşıldı");
    window->ShowColumnMessages(designer->CollectColumnMessages());
    ASSERT_EQ(window->EntryCount(), 3);
    EXPECT_TRUE(window->isVisible());
    int handed = 0;
    // The subscription counts each afterScroll the table raises. It lives until the end of the
    // test, so all three clicks are counted.
    const Subscription watching = Columns().afterScroll.Subscribe([&](Table&) { ++handed; });

    const struct {
        int row;
        const char* key;
        const char* reached;
    } cases[] = {{1, "K1-2-Daire", "K1-2"}, {2, "K2-Halka", "K2"}, {0, "A1-Dikdörtgen", "A1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(List()->item(c.row, 0)->text(), QString::fromUtf8(c.key));
        ClickRow(c.row);
        EXPECT_EQ(RowText(Columns(), "Adi"), c.reached);
    }
    EXPECT_EQ(handed, 3);  // each move hands the column on

    // The hint is the key, three blanks, then the explanation without its "HATA: " prefix. An
    // index past the last entry gives an empty string.
    EXPECT_EQ(window->HintOf(1), u"K1-2-Daire   Donatı koordinatları verilmemiş"_qs);
    EXPECT_EQ(List()->item(1, 1)->toolTip(), window->HintOf(1));
    EXPECT_EQ(window->HintOf(3), QString());

    window->findChild<QPushButton*>("BitBtn4")->click();
    EXPECT_FALSE(window->isVisible());
}

// Shown while a modal dialog is open, the window becomes that dialog's child and transient window,
// so it stays usable above it.
TEST_F(ErrorListWindowTest, OpensOverTheModalWindowAndOutlivesIt) {
    AddExplained("K1", "Dikdörtgen", "HATA: Donatı koordinatları verilmemiş");
    auto owner = std::make_unique<QDialog>();
    owner->setModal(true);
    owner->show();
    window->ShowColumnMessages(designer->CollectColumnMessages());
    ASSERT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->parentWidget(), owner.get());
    EXPECT_EQ(window->windowHandle()->transientParent(), owner->windowHandle());

    // The owner closes and is freed: the list hides and stays, a window of its own again.
    owner->done(QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), nullptr);
    // The window was reparented to null when the owner finished, so freeing the owner leaves it
    // alive, and the next collection shows it again.
    owner.reset();
    window->ShowColumnMessages(designer->CollectColumnMessages());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->EntryCount(), 1);
}

TEST_F(ErrorListWindowTest, PrintsTheListPageAfterPage) {
    // 120 entries, the first an error: PrintLines gives a blank line, the title, a rule, then one
    // line per entry, 3 + 120 = 123, with key and text joined by two blanks.
    ColumnMessages collected;
    for (int i = 1; i <= 120; ++i)
        collected.entries.push_back({QString("K%1-Daire").arg(i), "UYARI: Min oran"});
    collected.entries[0].value = "HATA: Kesit verileri yetersiz";
    collected.columnCount = 120;
    window->ShowColumnMessages(collected);
    const QStringList lines = window->PrintLines();
    ASSERT_EQ(lines.size(), 123);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"", "HATA/UYARI:", "----------------------",
                                            "K1-Daire  HATA: Kesit verileri yetersiz"}));

    QTemporaryDir folder;
    const QString pdf = folder.filePath("liste.pdf");
    // Replacing choosePrinter skips the print dialog; returning true goes on to print into the
    // PDF.
    window->choosePrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    window->findChild<QPushButton*>("BitBtn1")->click();
    EXPECT_TRUE(messages.platform.dialogs.empty());
    QPdfDocument document;
    ASSERT_EQ(document.load(pdf), QPdfDocument::Error::None);
    // 120 lines do not fit on one page, so the last entry appears on the final page.
    EXPECT_GT(document.pageCount(), 1);
    const QString first = document.getAllText(0).text();
    EXPECT_TRUE(first.contains("HATA/UYARI:")) << first.toStdString();
    // The reader of the document gives the two blanks back as one.
    EXPECT_TRUE(first.contains("K1-Daire HATA: Kesit verileri yetersiz")) << first.toStdString();
    EXPECT_TRUE(document.getAllText(document.pageCount() - 1).text().contains("K120-Daire"));

    // Cancelled in the dialog: nothing printed, nothing said.
    window->choosePrinter = [](QPrinter&) { return false; };
    window->PrintList();
    EXPECT_TRUE(messages.platform.dialogs.empty());

    // A printer that cannot be written to is told.
    window->choosePrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folder "yok" does not exist, so the file cannot be written; this yields one HATA
        // dialog and no file.
        printer.setOutputFileName(folder.filePath("yok/liste.pdf"));
        return true;
    };
    window->PrintList();
    ASSERT_EQ(messages.platform.dialogs.size(), 1u);
    EXPECT_EQ(messages.platform.dialogs[0].caption, "HATA");
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("yok/liste.pdf")));
}

}  // namespace
