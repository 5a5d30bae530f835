/*
 * Tests drive the column design window through its widgets, much as a user or a screen reader
 * would, and check the project's column table, the drawing panel, the widgets and the dialogs the
 * scripted message platform records. ColumnWindowTest writes a template project and an example
 * project into a temporary program folder, the example one with standard combinations generated
 * for the load cases G, Q and T, and then builds the main window on that folder. Open creates the
 * column window from the main window, sends report openings into reportTitles and clears the
 * dialogs recorded so far, so each test counts only what its own steps show. The fixture helpers
 * find widgets by object name, move the grid to a named column, read the visible grid titles and
 * set the type ticks without signals. Free helpers read the table, the stored file or the shown
 * picture for comparison. ColumnWindowLayoutTest resizes the window to screen sizes and checks
 * where its areas lie.
 */
#include "column_window/column_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

#include "app/main_window.h"
#include "column_window/interaction_view.h"
#include "combinations/combination_lists.h"
#include "common/number_format.h"
#include "common/number_text.h"
#include "design/row_access.h"
#include "drawing/column_drawing.h"
#include "section/section_types.h"
#include "store/connection.h"
#include "store/schemas.h"
#include "store/template_project.h"
#include "support/scripted_messages.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

// The default project with its example columns in a program folder, the main window on it and
// the column design window opened from it.
class ColumnWindowTest : public ::testing::Test {
  protected:
    // Builds the files before the main window exists, because TDorv is handed the program folder
    // and opens its project from there. A failing ASSERT returns from SetUp, and GoogleTest then
    // skips the test body, so no test runs on a half-built folder.
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        programFolder = temp.path() + QStringLiteral("/Dorvek");
        ASSERT_TRUE(QDir().mkpath(programFolder));
        // The template project is written first with default options; only the example project
        // below gets the generated combinations.
        ASSERT_TRUE(WriteTemplateProject(programFolder + QStringLiteral("/bos.dvk"), {}).ok);
        ProjectWriteOptions options;
        // The combinations of the shipped projects: G, Q and T present.
        CombinationSettings settings;
        // Every load case starts marked "Yok"; the loop then marks only G, Q and T as "Var", so
        // the generated list depends on exactly these three cases.
        settings.presence.fill(QStringLiteral("Yok"));
        for (LoadCase present : {LoadCase::G, LoadCase::Q, LoadCase::T})
            settings.presence[LoadCaseIndex(present)] = QStringLiteral("Var");
        options.standardCombinations =
            GenerateStandardCombinations(settings, std::nullopt).standardCombinations;
        // The generated text holds one combination per line. standardCount counts the non-empty
        // lines, and the tests use it as n: ListBox1 must hold n items and StringGrid1 must hold
        // 2n+1 rows, one heading row plus an upper and a lower row for each combination.
        standardCount = static_cast<int>(
            options.standardCombinations.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
        ASSERT_TRUE(WriteExampleProject(programFolder + QStringLiteral("/test.dvk"), options).ok);
        // The main window gets the program folder and a 1920 by 1080 screen size; it shares
        // fixture.state and fixture.messages, so the dialogs it raises land in fixture.platform.
        main = std::make_unique<TDorv>(fixture.state, fixture.messages,
                                       ShellOptions{programFolder, QSize(1920, 1080)});
    }

    // The report opener is set before show, so a run that opens a report records its title instead
    // of opening a window. Dialogs raised while the window opened are then cleared, so every count
    // starts at zero. Tests that need messages during opening set writtenMessages themselves
    // before calling Open.
    void Open() {
        window = main->CreateColumnWindow();
        window->SetReportOpener([this](const QString& title) { reportTitles.push_back(title); });
        window->show();
        // Messages are shown from here on, so the tests see them.
        fixture.state.writtenMessages = true;
        fixture.platform.dialogs.clear();
    }

    // Table5 of the current project is the column table the window works on. RecordCount, and so
    // Rows, counts only the rows that the type filter lets through, which the filter tests rely
    // on.
    Table& Columns() { return main->CurrentProject().Table5(); }
    // Reads a field of the current row as text; whichever row the window or the test last moved to
    // is the one read.
    QString Current(const char* field) { return RowText(Columns(), QString::fromLatin1(field)); }
    int Rows() { return Columns().RecordCount(); }

    // Uses EXPECT rather than ASSERT, so a missing widget is recorded as a failure but the test
    // goes on with a null pointer. Callers that dereference the result must ASSERT on it
    // themselves, as the characteristic force check does.
    template <typename W = QWidget>
    W* Find(const QString& name) {
        auto* widget = window->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    // Searches column 0 of the grid, the name, and makes column 1 of the matching row current;
    // setting the current index is what moves the table row and starts the window's hand-over.
    // FAIL inside a void helper only returns from the helper, so the calling test goes on after
    // it.
    void GoTo(const QString& name) {
        auto* grid = Find<QTableView>(QStringLiteral("DBGrid1"));
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, 0).data().toString() == name) {
                grid->setCurrentIndex(grid->model()->index(row, 1));
                return;
            }
        FAIL() << "no column " << name.toStdString();
    }

    // Walks the header in visual order and maps each position to its logical column, so moved
    // columns are reported where they are shown and hidden ones are skipped. For K202 the result
    // joins to "Adı,Kesit tipi,d,Px".
    QStringList VisibleGridTitles() {
        auto* grid = Find<QTableView>(QStringLiteral("DBGrid1"));
        QStringList titles;
        for (int visual = 0; visual < grid->model()->columnCount(); ++visual) {
            const int logical = grid->horizontalHeader()->logicalIndex(visual);
            if (!grid->isColumnHidden(logical))
                titles << grid->model()->headerData(logical, Qt::Horizontal).toString();
        }
        return titles;
    }

    // The QSignalBlocker keeps the list from emitting while items change, so no filter runs here.
    // Tests call CheckListBox3ClickCheck afterwards to apply the ticks. An empty list unticks
    // every type.
    void SetTypeTicks(const QStringList& ticked) {
        auto* list = Find<QListWidget>(QStringLiteral("CheckListBox3"));
        const QSignalBlocker quiet(list);
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(ticked.contains(list->item(i)->text()) ? Qt::Checked
                                                                                : Qt::Unchecked);
    }

    // Members are destroyed in reverse order: reportTitles, then window, then main, then fixture
    // and the temporary folder. The column window therefore goes before the main window that
    // created it, and both go before the fixture they hold references into.
    QTemporaryDir temp;
    QString programFolder;
    int standardCount = 0;
    MessageFixture fixture;
    std::unique_ptr<TDorv> main;
    std::unique_ptr<TDorvKolon> window;
    std::vector<QString> reportTitles;
};

// Checks that the window builds every widget the other tests look up by name, and that the
// controls carry names and hints.
TEST_F(ColumnWindowTest, EveryGivenControlExistsUnderItsName) {
    Open();
    QStringList names = {
        "Cizim",         "pagecontrol1", "PageControl3", "GroupBox1",    "GroupBox2",
        "GroupBox3",     "RadioGroup1",  "RichEdit1",    "ProgressBar1", "Memo1",
        "Image2",        "Label8",       "Label14",      "BitBtn14",     "BitBtn10",
        "CheckListBox1", "DBComboBox1",  "DBComboBox2",  "Label4",       "Label24",
        "ListBox1",      "BitBtn1",      "BitBtn2",      "BitBtn12",     "DBGrid1",
        "CheckListBox3", "BitBtn13",     "DBMemo1",      "DBMemo2",      "BitBtn11",
        "StringGrid1",   "BitBtn9",      "CheckBox1",    "BitBtn6",      "DBEdit01",
        "DBEdit02",      "DBEdit03",     "Label13",      "Label29",      "ComboBox1",
        "ComboBox2"};
    // DBEdit1 to DBEdit5 are the data-aware design boxes; Edit1 to Edit5 are the boxes shown in
    // their place in the "Çok" mode.
    for (int i = 1; i <= 5; ++i)
        names << QStringLiteral("DBEdit%1").arg(i) << QStringLiteral("Edit%1").arg(i);
    // DBEdit6 to DBEdit113 are the 108 characteristic force boxes, twelve rows of nine columns.
    for (int i = 6; i <= 113; ++i) names << QStringLiteral("DBEdit%1").arg(i);
    // One tool button for each plan, named as PlanButtonName gives it.
    for (const PlanInfo& plan : Plans())
        names << QString::fromStdString(PlanButtonName(plan.number));
    // Find alone does the check here: each missing name is recorded as one failure.
    for (const QString& name : names) Find(name);

    // Boxes of the characteristic force panel: number = 6 + 9 × row + column.
    const struct {
        int number;
        const char* field;
        const char* hint;
    } boxes[] = {{6, "Nk_G_ust", "Kalıcı yük etkileri(üst uçta)"},
                 {30, "Myk_T_ust",
                  "Sıcaklık, büzülme, sünme, farklı oturma, ... yükü "
                  "etkileri(üst uçta)"},
                 {105, "Mbk_G_Alt", "Kalıcı yük etkileri(alt uçta)"},
                 {113, "Mbk_S_alt", "Sıvı yükü etkileri(alt uçta)"}};
    for (const auto& box : boxes) {
        auto* edit = Find<QLineEdit>(QStringLiteral("DBEdit%1").arg(box.number));
        ASSERT_NE(edit, nullptr);
        // A box's accessible name is its field name and its tooltip the hint for that field.
        EXPECT_EQ(edit->accessibleName(), QString::fromUtf8(box.field));
        EXPECT_EQ(edit->toolTip(), QString::fromUtf8(box.hint));
    }
    // Every button, check box, list and input has a name a screen reader reads.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // Only these widget kinds must carry an accessible name; labels, group boxes and
        // containers are not checked.
        const bool named =
            qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
            qobject_cast<QAbstractItemView*>(control) || qobject_cast<QComboBox*>(control) ||
            qobject_cast<QPlainTextEdit*>(control);
        if (!named || control->objectName().isEmpty()) continue;  // parts of Qt's own widgets
        EXPECT_FALSE(control->accessibleName().isEmpty())
            << control->objectName().toStdString() << " " << control->metaObject()->className();
    }
    // The polygon plan's button shows its section type as its caption.
    EXPECT_EQ(Find<QToolButton>("Donatiplani403")->text(), QStringLiteral("Çokgen"));
    EXPECT_FALSE(Find("BitBtn15")->isVisibleTo(window.get()));  // "Ayarlar" never shows
}

// The drawing panel shows the current row: its name, and a picture sized by the zoom rule
// for the row's own size and length unit.
void ExpectCurrentRowDrawn(TDorvKolon& window, Table& columns, const QString& lengthUnit) {
    SectionView* panel = window.DrawingPanel();
    // Label36 on the panel must show the row's name, so a drawing left over from another row
    // fails.
    const QString name = RowText(columns, "Adi");
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("Label36"))->text(), name);
    const long double b = RowReal(columns, "B"), d = RowReal(columns, "D");
    const long double scale =
        ZoomScale(panel->ZoomPosition(), std::max(b, d), lengthUnit.toStdString());
    EXPECT_EQ(panel->Drawing().Scale(), scale) << name.toStdString();
    // The width takes the margins, or more where the Mxd text needs it.
    EXPECT_GE(panel->ShownPicture().width(), static_cast<int>(RoundHalfEven(b * scale)) + 150)
        << name.toStdString();
    EXPECT_EQ(panel->ShownPicture().height(), static_cast<int>(RoundHalfEven(d * scale)) + 100)
        << name.toStdString();
}

// K304 is made current before the window opens, yet RecNo must be 1 afterwards, so opening starts
// on the first row.
TEST_F(ColumnWindowTest, OpeningFillsListsCaptionsAndShowsTheFirstColumn) {
    ASSERT_TRUE(Columns().Locate("Adi", "K304"));
    Open();
    // The title is the caption, a fixed run of spaces and the project's path.
    EXPECT_TRUE(window->windowTitle().startsWith(u"Kolon boyuna donatı hesabı          "_qs));
    EXPECT_TRUE(window->windowTitle().endsWith(programFolder + QStringLiteral("/test.dvk")));
    EXPECT_EQ(Columns().RecNo(), 1);
    EXPECT_EQ(Find<QLineEdit>("DBText1")->text(), Current("Adi"));
    EXPECT_EQ(Find<QTableView>("DBGrid1")->currentIndex().row(), 0);

    const int n = standardCount;
    ASSERT_GT(n, 1);
    EXPECT_EQ(Find<QListWidget>("ListBox1")->count(), n);
    auto* forces = Find<QTableWidget>("StringGrid1");
    EXPECT_EQ(forces->rowCount(), 2 * n + 1);
    // With n combinations, the rows 2n-1 and 2n are the last combination's upper and lower rows;
    // for n = 3 they are rows 5 and 6, "3-üst" and "3-alt".
    EXPECT_EQ(forces->item(2 * n - 1, 0)->text(), QStringLiteral("%1-üst").arg(n));
    EXPECT_EQ(forces->item(2 * n, 0)->text(), QStringLiteral("%1-alt").arg(n));
    // Row 0 holds the headings, and column 1 is Nd in the default force unit.
    EXPECT_EQ(forces->item(0, 1)->text(), QStringLiteral("Nd(kN)"));
    EXPECT_EQ(Find<QGroupBox>("GroupBox4")->title(), u"Kesit koordinatları(m)"_qs);
    EXPECT_EQ(Find<QLabel>("LabelBirim2")->text(), QStringLiteral("(kN.m)"));
    EXPECT_EQ(Find<QLabel>("LabelKuvvetBirimi")->text(),
              QStringLiteral("Kuvvet birimi: kN  Moment birimi: kN.m"));

    // The concrete class box must list more than three classes and show the current row's class.
    auto* concrete = Find<QComboBox>("DBComboBox1");
    EXPECT_GT(concrete->count(), 3);
    EXPECT_EQ(concrete->currentText(), Current("BetonSinifi"));
    EXPECT_TRUE(Find<QPushButton>("BitBtn9")->isEnabled());
    EXPECT_TRUE(Find("DBEdit1")->isVisibleTo(window.get()));
    // In the default "Tek" mode the data-aware DBEdit1 shows and Edit1 stays hidden.
    EXPECT_FALSE(Find("Edit1")->isVisibleTo(window.get()));
    EXPECT_EQ(
        Find<QTabWidget>("PageControl3")->tabText(Find<QTabWidget>("PageControl3")->currentIndex()),
        QStringLiteral("Kesit"));
    EXPECT_EQ(
        Find<QTabWidget>("pagecontrol1")->tabText(Find<QTabWidget>("pagecontrol1")->currentIndex()),
        QStringLiteral("Malzeme"));
    EXPECT_TRUE(fixture.platform.dialogs.empty());
}

// Walks every row in each length unit; the forward walk checks each drawing, and the walk back
// only moves rows, so any fault it raises shows up as a recorded dialog.
TEST_F(ColumnWindowTest, WalkingEveryColumnInEveryUnitDrawsItWithoutAFalseBarMessage) {
    Open();
    auto* grid = Find<QTableView>("DBGrid1");
    ASSERT_GT(Rows(), 10);
    // The unit buttons rewrite the project; the drawing's scale follows the new unit.
    for (const char* unit : {"m", "mm", "cm", "m"}) {
        SCOPED_TRACE(unit);
        // Each unit button rewrites the project in that unit; the list ends on "m" again so the
        // later tests find metres.
        Find<QRadioButton>(QStringLiteral("UzunlukBirimi") + QLatin1String(unit))->click();
        for (int row = 0; row < Rows(); ++row) {
            // Rows are chosen in column 0 here, unlike GoTo, and RecNo is 1-based, so row r of the
            // grid must be record r + 1.
            grid->setCurrentIndex(grid->model()->index(row, 0));
            ASSERT_EQ(Columns().RecNo(), row + 1);
            ExpectCurrentRowDrawn(*window, Columns(), QString::fromLatin1(unit));
            // Each stored explanation is checked so that a drawing in a new unit does not report a
            // bar wrongly.
            EXPECT_FALSE(Current("Aciklama").contains(u"koordinatlarındaki donatı"_qs))
                << Current("Adi").toStdString() << ": " << Current("Aciklama").toStdString();
        }
        // Backwards too: a large column before a small one.
        for (int row = Rows() - 1; row >= 0; --row)
            grid->setCurrentIndex(grid->model()->index(row, 0));
    }
    // Every dialog shown during the whole walk is a failure, since a clean walk shows none.
    for (const DialogRequest& dialog : fixture.platform.dialogs)
        ADD_FAILURE() << dialog.message.toStdString();
    // RichEdit1 must be empty at the end, since none of these rows should have a message to show.
    EXPECT_TRUE(Find<QTextEdit>("RichEdit1")->toPlainText().isEmpty());
}

// The bar messages among the dialogs shown so far.
QStringList BarMessages(const ScriptedMessagePlatform& platform) {
    QStringList found;
    for (const DialogRequest& dialog : platform.dialogs)
        if (dialog.message.contains(u"koordinatlarındaki donatı"_qs)) found << dialog.message;
    return found;
}

// Runs the editing steps one after another, adding, changing the plan, deleting, filtering and
// designing, and checks the drawing after each; none of them may report a bar.
TEST_F(ColumnWindowTest, EditingTheListAndDesigningDrawWithoutAFalseBarMessage) {
    Open();
    Find<QPushButton>("BitBtn1")->click();  // "Ekle"
    GoTo("KOLON?");
    ExpectCurrentRowDrawn(*window, Columns(), QStringLiteral("m"));
    // The Yes is queued before the click, so the plan question it raises is answered at once.
    fixture.platform.Answer(DialogButton::Yes);
    Find<QToolButton>("Donatiplani202")->click();
    ASSERT_EQ(Current("Donatiplani"), QStringLiteral("202"));
    ExpectCurrentRowDrawn(*window, Columns(), QStringLiteral("m"));
    fixture.platform.Answer(DialogButton::Yes);
    Find<QPushButton>("BitBtn2")->click();  // "Sil"
    ASSERT_FALSE(Columns().Locate("Adi", "KOLON?"));
    ExpectCurrentRowDrawn(*window, Columns(), QStringLiteral("m"));
    // Ticking only "Halka" narrows the list; the handler is called directly, since SetTypeTicks
    // blocks the list's signals.
    SetTypeTicks({"Halka"});
    window->CheckListBox3ClickCheck();
    ExpectCurrentRowDrawn(*window, Columns(), QStringLiteral("m"));
    SetTypeTicks({});
    window->CheckListBox3ClickCheck();
    GoTo("K304");
    Find<QPushButton>("BitBtn9")->click();  // "Hesapla"
    EXPECT_FALSE(Current("Secilendonati").isEmpty());
    EXPECT_EQ(BarMessages(fixture.platform), QStringList());
    EXPECT_FALSE(Current("Aciklama").contains(u"koordinatlarındaki"_qs));
}

// The hook makes a row change happen while the bars are being drawn, as a click let through during
// the loop would.
TEST_F(ColumnWindowTest, ARowChangeDuringTheBarLoopWaitsForTheDrawing) {
    Open();
    GoTo("K304");
    // A click let through while the bars are painted moves the row.
    SectionDrawing& drawing = window->DrawingPanel()->Drawing();
    // The window's own hook is copied first and still called, so the drawing carries on as usual.
    // The moved flag keeps the GoTo to a single call, because the redraw of K202 runs the hook
    // again.
    const std::function<void()> own = drawing.barsStarting;
    bool moved = false;
    drawing.barsStarting = [&] {
        own();
        if (moved) return;
        moved = true;
        GoTo("K202");
    };
    // Starts a redraw of K304 by calling the zoom handler directly.
    window->TrackBar1Change();
    ASSERT_TRUE(moved);
    // The drawing must end on K202 with plan 202; neither row may get an explanation, since a row
    // change in the middle must not report bars across rows.
    EXPECT_EQ(Current("Adi"), QStringLiteral("K202"));
    ExpectCurrentRowDrawn(*window, Columns(), QStringLiteral("m"));
    EXPECT_EQ(window->Designer().Section().currentPlan, 202);
    EXPECT_EQ(BarMessages(fixture.platform), QStringList());
    for (const char* name : {"K304", "K202"}) {
        ASSERT_TRUE(Columns().Locate("Adi", QString::fromLatin1(name)));
        EXPECT_TRUE(Current("Aciklama").isEmpty()) << name;
    }
}

// Appends one bar line to K101 before the window opens; the expected message names exactly that
// position once, so the line must match a bar already given.
TEST_F(ColumnWindowTest, ABarGivenTwiceIsReportedOnce) {
    ASSERT_TRUE(Columns().Locate("Adi", "K101"));
    const QString bars = Current("DonatiXY");
    SetRowText(Columns(), "DonatiXY", bars + QStringLiteral("\r\n0.04 0.56"));
    ASSERT_TRUE(Columns().Post().ok);
    Open();
    // Moving away first and clearing the dialogs makes the second GoTo a fresh hand-over, whose
    // dialogs are the only ones counted.
    GoTo("K110");
    fixture.platform.dialogs.clear();
    GoTo("K101");
    const QString message = u"HATA:0.04 0.56 koordinatlarındaki donatı tekrar verilmiş."_qs;
    EXPECT_EQ(BarMessages(fixture.platform), QStringList{message});
    EXPECT_EQ(Current("Aciklama"), message);
    EXPECT_EQ(Find<QTextEdit>("RichEdit1")->toPlainText(), message);
    // The pixel at the bar's mapped position is ORed with an opaque alpha so only its colour is
    // compared with kFaultyBarColour.
    EXPECT_EQ(window->DrawingPanel()->ShownPicture().pixel(
                  window->DrawingPanel()->Drawing().Map({0.04L, 0.56L})) |
                  0xff000000u,
              kFaultyBarColour);
    EXPECT_TRUE(window->DrawingPanel()->ResultFace().endsWith(QStringLiteral("uzgun.bmp")));
}

// A bar is given again when its circle overlaps another's, whatever the zoom.
TEST_F(ColumnWindowTest, ABarGivenAgainIsFoundWhateverTheZoom) {
    const struct {
        const char* line;
        bool repeated;
    } cases[] = {{"0.045 0.56", true}, {"0.06 0.56", false}};
    ASSERT_TRUE(Columns().Locate("Adi", "K101"));
    const QString bars = Current("DonatiXY");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(Columns().Locate("Adi", "K101"));
        SetRowText(Columns(), "DonatiXY", bars + QStringLiteral("\r\n") + QLatin1String(c.line));
        // Each case clears the explanation and sets a result before posting, so the message of the
        // first case cannot carry over into the second.
        SetRowText(Columns(), "Aciklama", QString());
        SetRowText(Columns(), "Ast", QStringLiteral("1219"));
        SetRowText(Columns(), "Secilendonati", u"6Ø24"_qs);
        ASSERT_TRUE(Columns().Post().ok);
        // Open again for each case; assigning the new window destroys the one before it.
        Open();
        auto* zoom = window->DrawingPanel()->findChild<QSlider*>(QStringLiteral("TrackBar1"));
        ASSERT_NE(zoom, nullptr);
        for (int position : {6, 16, 4}) {
            SCOPED_TRACE(position);
            // The zoom is set before the row change, so the hand-over checks the bars at that
            // zoom.
            zoom->setValue(position);
            GoTo("K110");
            GoTo("K101");
            EXPECT_EQ(Current("Aciklama").contains(u"tekrar verilmiş"_qs), c.repeated)
                << Current("Aciklama").toStdString();
        }
        if (c.repeated) {
            EXPECT_EQ(Current("Aciklama"),
                      u"HATA:0.045 0.56 koordinatlarındaki donatı tekrar verilmiş."_qs);
        }
    }
}

// Open is not used here: it would clear the dialogs raised by show, and any dialog at show counts
// as a failure in this test.
TEST_F(ColumnWindowTest, AProjectWithoutColumnsGetsOneDrawnAtShow) {
    while (Rows() > 0) ASSERT_TRUE(Columns().Delete().ok);
    fixture.state.writtenMessages = true;
    window = main->CreateColumnWindow();
    window->show();
    // Showing the window adds one row named "KOLON?" and draws it.
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Current("Adi"), QStringLiteral("KOLON?"));
    ExpectCurrentRowDrawn(*window, Columns(), QStringLiteral("m"));
    for (const DialogRequest& dialog : fixture.platform.dialogs)
        ADD_FAILURE() << dialog.message.toStdString();
}

// The middle line carries the marker "<-HATA" and must be left out; the two valid lines follow the
// standard ones.
TEST_F(ColumnWindowTest, CustomCombinationMarkedInvalidIsReportedAndLeftOut) {
    // Table1 holds the project settings, including the custom combinations.
    Table& settings = main->CurrentProject().Table1();
    SetRowText(settings, "YukBirlesimleriOzel",
               QStringLiteral("Fd=G+2Q\r\nFd=G+xQ<-HATA\r\nFd=G+3Q"));
    ASSERT_TRUE(settings.Post().ok);
    fixture.state.writtenMessages = true;
    Open();
    // The dialog was shown while the window opened (the fixture clears the list afterwards).
    const QStringList items = [&] {
        QStringList texts;
        auto* list = Find<QListWidget>("ListBox1");
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }();
    const int n = standardCount;
    ASSERT_EQ(items.size(), n + 2);
    // Numbering goes on after the standard ones: with n = 3 the custom lines read "4)Fd=G+2Q" and
    // "5)Fd=G+3Q".
    EXPECT_EQ(items[n], QStringLiteral("%1)Fd=G+2Q").arg(n + 1));
    EXPECT_EQ(items[n + 1], QStringLiteral("%1)Fd=G+3Q").arg(n + 2));
    // The forces grid grows with the list: two rows for each of the n + 2 combinations plus the
    // heading row.
    EXPECT_EQ(Find<QTableWidget>("StringGrid1")->rowCount(), 2 * (n + 2) + 1);
}

// A grid row change must reach the name boxes, the spacing box, the plan buttons and the
// designer's section.
TEST_F(ColumnWindowTest, ChoosingARowInTheGridHandsTheColumnOver) {
    Open();
    GoTo("K202");
    EXPECT_EQ(Current("Adi"), QStringLiteral("K202"));
    EXPECT_EQ(Find<QLineEdit>("DBText3")->text(), QStringLiteral("K202"));
    EXPECT_EQ(Find<QLineEdit>("DBEdit02")->text(), Columns().FieldByName("Maxara_b").DisplayText());
    EXPECT_TRUE(Find<QToolButton>("Donatiplani202")->isChecked());
    EXPECT_FALSE(Find<QToolButton>("Donatiplani110")->isChecked());
    EXPECT_EQ(window->Designer().Section().currentPlan, 202);
    // The designer must hold bars for K202 after the hand-over.
    EXPECT_GT(window->Designer().Section().bars.count, 0);

    // The navigator moves the same row.
    Find<QToolButton>("DBNavigator1_Sonraki")->click();
    // The navigator's next button moves the table row, and the grid follows; RecNo is 1-based,
    // hence the - 1.
    EXPECT_EQ(Find<QTableView>("DBGrid1")->currentIndex().row(), Columns().RecNo() - 1);
    EXPECT_EQ(Find<QLineEdit>("DBText1")->text(), Current("Adi"));
}

// Each row of the table names a column of the example project, its plan and what that plan shows.
TEST_F(ColumnWindowTest, EveryPlanShowsItsOwnControls) {
    Open();
    const struct {
        const char* column;
        int plan;
        const char* titles;  // visible grid columns
        bool spacingD;
        bool outlineMemo, barMemo;
    } cases[] = {
        {"K101", 101, "Adı,Kesit tipi,b,d,Px,Py", false, false, true},
        {"K110", 110, "Adı,Kesit tipi,b,d,Px,Py", true, false, false},
        {"K202", 202, "Adı,Kesit tipi,d,Px", false, false, false},
        {"K302", 302, "Adı,Kesit tipi,d,d1,Px", false, false, false},
        {"K304", 304, "Adı,Kesit tipi,d,d1,Px", false, false, false},
        {"K401", 401, "Adı,Kesit tipi,Px", false, true, true},
        {"K403", 403, "Adı,Kesit tipi,Px", false, true, false},
        {"K501", 501, "Adı,Kesit tipi,b1,b2,b3,b4,b5,d1,d2,d3,Px,Py", false, false, true},
        {"K502", 502, "Adı,Kesit tipi,b1,b2,b3,b4,b5,d1,d2,d3,Px,Py", false, false, false},
        {"K602", 602, "Adı,Kesit tipi,b1,b2,b3,d1,d2,d3,Px,Py", false, false, false},
        {"K604", 604, "Adı,Kesit tipi,b1,b2,b3,d1,d2,d3,Px,Py", false, false, false},
        {"K702", 702, "Adı,Kesit tipi,d,Px", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        GoTo(QString::fromLatin1(c.column));
        ASSERT_EQ(Current("Adi"), QString::fromLatin1(c.column));
        EXPECT_EQ(VisibleGridTitles().join(','), QString::fromUtf8(c.titles));
        EXPECT_TRUE(Find("DBEdit02")->isVisibleTo(window.get()));
        EXPECT_EQ(Find("DBEdit03")->isVisibleTo(window.get()), c.spacingD);
        EXPECT_EQ(Find("Label29")->isVisibleTo(window.get()), c.spacingD);
        // Label13 names the b side only when a d-side spacing box shows beside it.
        EXPECT_EQ(Find<QLabel>("Label13")->text(),
                  c.spacingD ? u"b kenarında Max donatı aralığı"_qs : u"Max donatı aralığı"_qs);
        EXPECT_EQ(Find("DBMemo1")->isEnabled(), c.outlineMemo);
        EXPECT_EQ(Find("DBMemo2")->isEnabled(), c.barMemo);
        EXPECT_TRUE(Find<QToolButton>(QStringLiteral("Donatiplani%1").arg(c.plan))->isChecked());
    }
}

// ConfigurePlanControls is called after each Post, so the spacing box is checked against the
// stored value.
TEST_F(ColumnWindowTest, SpacingOutsideTheLimitsTurnsItsBoxRed) {
    Open();
    GoTo("K110");
    auto* spacing = Find<QLineEdit>("DBEdit03");
    const ColumnLimits& limits = window->Designer().Units().limits;
    // A value equal to the bound counts as inside, so the box shows its normal hint.
    SetRowReal(Columns(), "Maxara_d", limits.MaxDonatiaraligi);  // the bound itself is inside
    ASSERT_TRUE(Columns().Post().ok);
    window->ConfigurePlanControls();
    EXPECT_EQ(spacing->toolTip(), u"Verdiğiniz değer ile kenardaki çubuk sayısı değişir"_qs);
    // 5 metres lies far above any spacing limit, so the box must turn red and show the warning
    // hint.
    SetRowReal(Columns(), "Maxara_d", 5.0);  // metres, far above the largest spacing
    ASSERT_TRUE(Columns().Post().ok);
    window->ConfigurePlanControls();
    EXPECT_EQ(spacing->toolTip(), u"UYARI: Donatı aralığı alt-üst sınırlar dışında"_qs);
    EXPECT_TRUE(spacing->styleSheet().contains(QStringLiteral("red")));
}

// The box columns are deleted before Open so "Kutu" matches no row, which tests the fall-back when
// a filter matches nothing.
TEST_F(ColumnWindowTest, TypeFilterShowsTheTickedTypesAndFallsBackToAll) {
    // No box columns: a filter on "Kutu" alone matches nothing.
    for (const char* name : {"K602", "K604"}) {
        ASSERT_TRUE(Columns().Locate("Adi", QString::fromLatin1(name)));
        ASSERT_TRUE(Columns().Delete().ok);
    }
    Open();
    const int all = Rows();
    // For each tick set: the rows left after filtering, and whether the list ticks every type
    // again afterwards.
    const struct {
        const char* name;
        QStringList ticked;
        int rows;
        bool allTickedAfter;
    } cases[] = {
        {"circles only", {"Daire"}, 1, false},
        {"rings and polygons", {"Halka", u"Çokgen"_qs}, 4, false},
        {"nothing ticked", {}, all, true},
        {"a type without columns", {"Kutu"}, all, true},
    };
    auto* list = Find<QListWidget>("CheckListBox3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetTypeTicks(c.ticked);
        // A real click on the last item's check mark runs the handler.
        const QString last = list->item(list->count() - 1)->text();
        // The last item is set without the signal blocker, so its change reaches the list as a
        // click would.
        list->item(list->count() - 1)
            ->setCheckState(c.ticked.contains(last) ? Qt::Checked : Qt::Unchecked);
        // The handler is called directly as well, so the filter runs on the ticks just set.
        window->CheckListBox3ClickCheck();
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(Find<QTableView>("DBGrid1")->model()->rowCount(), c.rows);
        // Each filter makes the first row current.
        EXPECT_EQ(Columns().RecNo(), 1);
        int ticked = 0;
        for (int i = 0; i < list->count(); ++i)
            ticked += list->item(i)->checkState() == Qt::Checked;
        // When nothing matches, or nothing is ticked, every type is ticked again and the whole
        // table shows.
        if (c.allTickedAfter)
            EXPECT_EQ(ticked, list->count());
        else
            EXPECT_EQ(ticked, c.ticked.size());
    }
}

// The type is changed through the table, not a plan button; the list must tick the new type, so
// the filtered view still shows the row.
TEST_F(ColumnWindowTest, ATypeChangedElsewhereIsListedAgain) {
    Open();
    SetTypeTicks({"Daire"});
    window->CheckListBox3ClickCheck();
    ASSERT_EQ(Current("Adi"), QStringLiteral("K202"));
    SetRowText(Columns(), "Kesittipi", QStringLiteral("Sekizgen"));  // not through a plan button
    auto* list = Find<QListWidget>("CheckListBox3");
    EXPECT_EQ(list->findItems(QStringLiteral("Sekizgen"), Qt::MatchExactly)[0]->checkState(),
              Qt::Checked);
    // Two rows show afterwards: K202, now "Sekizgen", and K702, the other circle.
    EXPECT_EQ(Rows(), 2);  // K202, now an octagon, and K702
    // Browse state means the change left no edit open on the table.
    EXPECT_EQ(Columns().State(), TableState::Browse);
}

// Checks the add and delete buttons with their questions, and that the table stays in Browse state
// between them.
TEST_F(ColumnWindowTest, AddDeleteAndDeleteAllAskAndKeepTheTableWhole) {
    Open();
    const int start = Rows();
    SetTypeTicks({"Daire"});
    window->CheckListBox3ClickCheck();
    ASSERT_EQ(Rows(), 1);

    // "Ekle" lists the rectangles again; the first column in name order becomes current.
    Find<QPushButton>("BitBtn1")->click();
    EXPECT_TRUE(fixture.platform.dialogs.empty());
    EXPECT_EQ(Rows(), 4);  // K101, K110, K202 and the new one
    // K101 comes first in name order and becomes current; the plan button and the name box follow
    // it.
    EXPECT_EQ(Current("Adi"), QStringLiteral("K101"));
    EXPECT_TRUE(Find<QToolButton>("Donatiplani101")->isChecked());
    EXPECT_EQ(Find<QLineEdit>("DBText1")->text(), QStringLiteral("K101"));
    ASSERT_TRUE(Columns().Locate("Adi", "KOLON?"));
    EXPECT_EQ(Current("Kesittipi"), u"Dikdörtgen"_qs);
    // A new column is a "Dikdörtgen" with plan 110.
    EXPECT_EQ(Current("Donatiplani"), QStringLiteral("110"));

    // A second "Ekle" while "KOLON?" exists fails with its message and adds nothing.
    Find<QPushButton>("BitBtn1")->click();
    ASSERT_EQ(fixture.platform.dialogs.size(), 1u);
    EXPECT_EQ(fixture.platform.dialogs[0].message,
              u"HATA: Ekle başarısız oldu. Muhtemelen KOLON? adı zaten var"_qs);
    EXPECT_EQ(Rows(), 4);
    EXPECT_EQ(Columns().State(), TableState::Browse);

    // "Sil": "Hayır" keeps the column, "Evet" deletes it.
    SetTypeTicks({});
    window->CheckListBox3ClickCheck();
    // With the filter cleared, start + 1 rows show, because "KOLON?" was added.
    ASSERT_EQ(Rows(), start + 1);
    GoTo("K202");
    fixture.platform.dialogs.clear();
    // The No answer is queued first; the question must name the column being deleted.
    fixture.platform.Answer(DialogButton::No);
    Find<QPushButton>("BitBtn2")->click();
    ASSERT_EQ(fixture.platform.dialogs.size(), 1u);
    EXPECT_TRUE(fixture.platform.dialogs[0].message.startsWith(u"K202 adlı kolonu sileyim mi?"_qs));
    EXPECT_EQ(Rows(), start + 1);
    fixture.platform.Answer(DialogButton::Yes);
    Find<QPushButton>("BitBtn2")->click();
    EXPECT_EQ(Rows(), start);
    EXPECT_FALSE(Columns().Locate("Adi", "K202"));
    EXPECT_EQ(Find<QLineEdit>("DBText1")->text(), Current("Adi"));

    // "Tümünü sil": "Hayır" keeps all, "Evet" leaves the last column in name order.
    fixture.platform.Answer(DialogButton::No);
    Find<QPushButton>("BitBtn12")->click();
    EXPECT_EQ(Rows(), start);
    fixture.platform.Answer(DialogButton::Yes);
    Find<QPushButton>("BitBtn12")->click();
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Current("Adi"), QStringLiteral("KOLON?"));
    EXPECT_EQ(Find<QTableView>("DBGrid1")->model()->rowCount(), 1);
}

// Every row the Kolonlar file holds, read apart from the window's table and its filter: the
// name (or "<boş>" for a row without one) and the display texts of all its fields.
std::multimap<std::string, std::string> StoredColumns(const QString& projectFolder) {
    Table file;
    EXPECT_TRUE(file.Open(JetConnectionString(projectFolder, kKolonlarFile), "Kolonlar", "Adi").ok);
    std::multimap<std::string, std::string> rows;
    for (file.First(); !file.Eof(); file.Next()) {
        QStringList values;
        for (int i = 0; i < file.FieldCount(); ++i) values << file.Fields(i).DisplayText();
        const QString name = RowText(file, "Adi");
        // Each value is the row's field display texts joined by '|', so any change to any field
        // shows up as a different string.
        rows.emplace(name.isEmpty() ? "<boş>" : name.toStdString(),
                     values.join(QLatin1Char('|')).toStdString());
    }
    return rows;
}

// "Ekle" as a user gives it: the grid has the focus with its editor open on the current
// column's name, and the click on the button takes the focus away from it.
TEST_F(ColumnWindowTest, EkleFromTheGridAddsOneRowAndTouchesNoOther) {
    Open();
    // As the main window opens it: written messages off.
    fixture.state.writtenMessages = false;
    // Makes the window active, so the focus changes from the click reach the grid's editor.
    QApplication::setActiveWindow(window.get());
    const QString folder = programFolder + QStringLiteral("/test.dvk");
    auto* grid = Find<QTableView>("DBGrid1");
    auto* ekle = Find<QPushButton>("BitBtn1");
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        GoTo("K202");
        grid->setFocus();
        // Opens the editor on the current cell, column 1 of K202, as GoTo left it.
        grid->edit(grid->currentIndex());
        const auto before = StoredColumns(folder);
        fixture.platform.dialogs.clear();
        QTest::mouseClick(ekle, Qt::LeftButton);
        const auto after = StoredColumns(folder);
        if (attempt == 0) {
            // One row more, the new column with its defaults; every other row as it was.
            ASSERT_EQ(after.size(), before.size() + 1);
            EXPECT_EQ(after.count("KOLON?"), 1u);
            EXPECT_EQ(after.count("<boş>"), 0u);
            auto rest = after;
            rest.erase("KOLON?");
            EXPECT_EQ(rest, before);
            EXPECT_TRUE(fixture.platform.dialogs.empty());
            // The grid's model must count the same rows as the table.
            EXPECT_EQ(grid->model()->rowCount(), Rows());
        } else {
            // The second, with "KOLON?" still there, is refused aloud and changes nothing.
            EXPECT_EQ(after, before);
            ASSERT_EQ(fixture.platform.dialogs.size(), 1u);
            EXPECT_EQ(fixture.platform.dialogs[0].message,
                      u"HATA: Ekle başarısız oldu. Muhtemelen KOLON? adı zaten var"_qs);
        }
        // Browse state after each attempt: neither the commit nor the refusal leaves an edit open.
        EXPECT_EQ(Columns().State(), TableState::Browse);
    }
}

// The unit change reaches every column, also those the type filter hides; the filter stays.
TEST_F(ColumnWindowTest, UnitChangeConvertsTheColumnsTheFilterHides) {
    // Reads B and Paspayix of every stored row, by name, straight from the file.
    const auto widths = [this] {
        Table file;
        EXPECT_TRUE(file.Open(JetConnectionString(programFolder + QStringLiteral("/test.dvk"),
                                                  kKolonlarFile),
                              "Kolonlar", "Adi")
                        .ok);
        std::map<QString, std::pair<long double, long double>> found;
        for (file.First(); !file.Eof(); file.Next())
            found[RowText(file, "Adi")] = {RowReal(file, "B"), RowReal(file, "Paspayix")};
        return found;
    };
    Open();
    const auto before = widths();
    SetTypeTicks({"Daire"});
    window->CheckListBox3ClickCheck();
    ASSERT_EQ(Rows(), 1);
    // Metres to centimetres multiplies each length by 100, so 0.4 m must be stored as 40 within
    // 1e-9.
    Find<QRadioButton>("UzunlukBirimicm")->click();
    // The project setting must hold the new length unit.
    EXPECT_EQ(RowText(main->CurrentProject().Table1(), "UzunlukbirimiKOL"), QStringLiteral("cm"));
    EXPECT_EQ(Rows(), 1);  // the filter is the user's, and stays
    const auto after = widths();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, value] : before) {
        EXPECT_NEAR(static_cast<double>(after.at(name).first),
                    static_cast<double>(value.first * 100), 1e-9)
            << name.toStdString();
        EXPECT_NEAR(static_cast<double>(after.at(name).second),
                    static_cast<double>(value.second * 100), 1e-9)
            << name.toStdString();
    }
    // Shown again, a rectangle keeps its converted size: nothing is raised to the minima.
    SetTypeTicks({});
    window->CheckListBox3ClickCheck();
    GoTo("K101");
    EXPECT_NEAR(static_cast<double>(RowReal(Columns(), "B")),
                static_cast<double>(before.at("K101").first * 100), 1e-9);
}

// A plan button that changes the section type of a column with bars the user gave asks before
// they are lost; once changed, the type is listed by the filter, the column stays current and
// its spacing is checked as on leaving its box.
TEST_F(ColumnWindowTest, ATypeChangeAsksForTheUsersBarsAndListsTheType) {
    ASSERT_TRUE(Columns().Locate("Adi", "K101"));
    // A spacing of 9 is set so the circle afterwards is out of the spacing limits and is warned
    // about.
    SetRowText(Columns(), "Maxara_b", QStringLiteral("9"));
    ASSERT_TRUE(Columns().Post().ok);
    Open();
    // Only rectangles are listed before the change, so the circle type is not ticked yet.
    SetTypeTicks({u"Dikdörtgen"_qs});
    window->CheckListBox3ClickCheck();
    GoTo("K101");
    const QString bars = Current("DonatiXY");
    ASSERT_FALSE(bars.isEmpty());
    const QString question =
        u"K101: Donatı planını değiştirirseniz vermiş olduğunuz donatı koordinatları "
        u"kaybolacak!\n\r\rDevam edeyim mi?"_qs;

    // The plan question answered "Evet", the bars question "Hayır": nothing changes.
    fixture.platform.dialogs.clear();
    // Answers are queued in the order the questions come: the plan question gets Yes, the bars
    // question No.
    fixture.platform.Answer(DialogButton::Yes);
    fixture.platform.Answer(DialogButton::No);
    Find<QToolButton>("Donatiplani202")->click();
    // Two dialogs, the second the bars question; plan, type and bars stay as they were and the old
    // plan button stays checked.
    ASSERT_EQ(fixture.platform.dialogs.size(), 2u);
    EXPECT_EQ(fixture.platform.dialogs[1].message, question);
    EXPECT_EQ(fixture.platform.dialogs[1].caption, QStringLiteral("UYARI"));
    EXPECT_EQ(Current("Donatiplani"), QStringLiteral("101"));
    EXPECT_EQ(Current("Kesittipi"), u"Dikdörtgen"_qs);
    EXPECT_EQ(Current("DonatiXY"), bars);
    EXPECT_TRUE(Find<QToolButton>("Donatiplani101")->isChecked());

    // Both answered "Evet": a circle, listed, still current, its spacing out of bounds told.
    fixture.platform.Answer(DialogButton::Yes);
    fixture.platform.Answer(DialogButton::Yes);
    Find<QToolButton>("Donatiplani202")->click();
    EXPECT_EQ(Current("Adi"), QStringLiteral("K101"));
    EXPECT_EQ(Current("Donatiplani"), QStringLiteral("202"));
    EXPECT_EQ(Current("Kesittipi"), QStringLiteral("Daire"));
    auto* list = Find<QListWidget>("CheckListBox3");
    EXPECT_EQ(list->findItems(QStringLiteral("Daire"), Qt::MatchExactly)[0]->checkState(),
              Qt::Checked);
    // Three rows show: K101 and K202, circles, and K110, since K110 is still listed as a
    // rectangle.
    EXPECT_EQ(Rows(), 3);  // K101 and K202, circles, and K110
    // The spacing set above is checked on the new type, as on leaving its box: the warning is
    // stored and shown on DBEdit02.
    EXPECT_EQ(Current("Aciklama"), u"UYARI: Donatı aralığı alt-üst sınırlar dışında"_qs);
    EXPECT_EQ(Find<QLineEdit>("DBEdit02")->toolTip(),
              u"UYARI: Donatı aralığı alt-üst sınırlar dışında"_qs);
    EXPECT_EQ(Columns().State(), TableState::Browse);
}

// K110 gets one queued answer, for the plan question only. No keeps plan 110 and its button
// checked; Yes turns it into a circle with plan 202 and the grid columns of that plan.
TEST_F(ColumnWindowTest, PlanButtonChangesPlanAndTypeOnlyWhenConfirmed) {
    Open();
    GoTo("K110");
    fixture.platform.Answer(DialogButton::No);
    Find<QToolButton>("Donatiplani202")->click();
    EXPECT_EQ(Current("Donatiplani"), QStringLiteral("110"));
    EXPECT_TRUE(Find<QToolButton>("Donatiplani110")->isChecked());
    EXPECT_FALSE(Find<QToolButton>("Donatiplani202")->isChecked());

    fixture.platform.Answer(DialogButton::Yes);
    Find<QToolButton>("Donatiplani202")->click();
    EXPECT_EQ(Current("Adi"), QStringLiteral("K110"));
    EXPECT_EQ(Current("Kesittipi"), QStringLiteral("Daire"));
    EXPECT_EQ(Current("Donatiplani"), QStringLiteral("202"));
    EXPECT_TRUE(Find<QToolButton>("Donatiplani202")->isChecked());
    EXPECT_EQ(VisibleGridTitles().join(','), QStringLiteral("Adı,Kesit tipi,d,Px"));
}

// Each case types into the Nd box and ends the edit as leaving it would: setModified and then
// editingFinished.
TEST_F(ColumnWindowTest, BoundBoxesWriteTheRowAndRefuseTextThatIsNoNumber) {
    Open();
    GoTo("K110");
    auto* nd = Find<QLineEdit>("DBEdit1");
    const QString before = nd->text();
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"1250.5", true}, {"12,5", false}, {"abc", false}, {"", true}};
    // A decimal comma is refused with the hint to type a point.
    const auto hint = u"ondalık işareti olarak nokta yazın (12.5)"_qs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fixture.platform.dialogs.clear();
        nd->setFocus();
        nd->setText(QString::fromLatin1(c.typed));
        nd->setModified(true);
        emit nd->editingFinished();
        // Each refusal raises one dialog; accepted text raises none.
        EXPECT_EQ(fixture.platform.dialogs.size(), c.accepted ? 0u : 1u);
        if (!c.accepted && !fixture.platform.dialogs.empty()) {
            EXPECT_EQ(fixture.platform.dialogs[0].message.contains(hint),
                      QString::fromLatin1(c.typed) == u"12,5"_qs)
                << fixture.platform.dialogs[0].message.toStdString();
        }
        EXPECT_EQ(Columns().State(), TableState::Browse);
        if (c.accepted) {
            EXPECT_EQ(Current("Nd"), QString::fromLatin1(c.typed));
        }
        // After every case the box shows the stored value again, so refused text does not stay in
        // it.
        EXPECT_EQ(nd->text(), Columns().FieldByName("Nd").DisplayText());
    }
    // before is only read here to mark it as used.
    Q_UNUSED(before);

    // The characteristic force boxes show and store their own fields.
    auto* box = Find<QLineEdit>("DBEdit30");
    box->setText(QStringLiteral("7.5"));
    box->setModified(true);
    emit box->editingFinished();
    EXPECT_EQ(Columns().FieldByName("Myk_T_ust").AsReal(), 7.5L);
    GoTo("K202");
    // After a row change the box shows K202's own value, not the one typed for K110.
    EXPECT_EQ(box->text(), Columns().FieldByName("Myk_T_ust").DisplayText());
}

// Sets two characteristic forces, then presses "Temizle" once with No and once with Yes.
TEST_F(ColumnWindowTest, TemizleEmptiesTheCharacteristicForcesOnlyWhenConfirmed) {
    Open();
    GoTo("K110");
    SetRowReal(Columns(), "Nk_G_ust", 100);
    SetRowReal(Columns(), "Mbk_G_Alt", 3);
    ASSERT_TRUE(Columns().Post().ok);
    const QString nd = Current("Nd");
    fixture.platform.Answer(DialogButton::No);
    Find<QPushButton>("BitBtn11")->click();
    EXPECT_EQ(Columns().FieldByName("Nk_G_ust").AsReal(), 100);
    fixture.platform.Answer(DialogButton::Yes);
    Find<QPushButton>("BitBtn11")->click();
    ASSERT_EQ(fixture.platform.dialogs.size(), 2u);
    // The question's caption is "SORU:", with the colon, unlike other questions.
    EXPECT_EQ(fixture.platform.dialogs[1].caption, QStringLiteral("SORU:"));
    EXPECT_TRUE(Columns().FieldByName("Nk_G_ust").IsNull());
    EXPECT_TRUE(Columns().FieldByName("Mbk_G_Alt").IsNull());
    // The cleared box shows empty text, not a zero.
    EXPECT_EQ(Find<QLineEdit>("DBEdit6")->text(), QString());
    // Nd, one of the design forces, is left as it was.
    EXPECT_EQ(Current("Nd"), nd);  // the design triple is no characteristic force
    EXPECT_EQ(Columns().State(), TableState::Browse);
}

// The upper tabs choose the lower tab: pages 2 and 3 show the combinations tab, page 0 shows the
// material tab.
TEST_F(ColumnWindowTest, TabsDesignTripleAndForcesGridFollowEachOther) {
    Open();
    auto* tabs = Find<QTabWidget>("PageControl3");
    auto* lower = Find<QTabWidget>("pagecontrol1");
    const struct {
        int page;
        const char* lowerTab;
    } cases[] = {{3, "Yük birleşimleri"}, {0, "Malzeme"}, {2, "Yük birleşimleri"}};
    for (const auto& c : cases) {
        tabs->setCurrentIndex(c.page);
        EXPECT_EQ(lower->tabText(lower->currentIndex()), QString::fromUtf8(c.lowerTab)) << c.page;
    }
    // A row of the design forces grid selects its combination.
    tabs->setCurrentIndex(3);
    auto* forces = Find<QTableWidget>("StringGrid1");
    // Row 4 of the forces grid is "2-alt". The list row comes from (row - 1) / 2 = (4 - 1) / 2 =
    // 1, the second combination.
    forces->setCurrentCell(4, 1);  // "2-alt"
    EXPECT_EQ(Find<QListWidget>("ListBox1")->currentRow(), 1);

    // A minus before Nd is dropped; the design-force boxes follow the data-aware ones.
    auto* nd = Find<QLineEdit>("DBEdit1");
    nd->setText(QString());
    // Typed keys arrive one by one: the leading minus of Nd is dropped, so "-120" ends as "120",
    // and Edit1 mirrors it.
    QTest::keyClicks(nd, "-120");
    EXPECT_EQ(nd->text(), QStringLiteral("120"));
    EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), QStringLiteral("120"));
    auto* mx = Find<QLineEdit>("DBEdit2");
    mx->setText(QString());
    // Mxd keeps its sign; Edit2 shows the same text.
    QTest::keyClicks(mx, "-35");
    EXPECT_EQ(mx->text(), QStringLiteral("-35"));
    EXPECT_EQ(Find<QLineEdit>("Edit2")->text(), QStringLiteral("-35"));
}

// Typing and moving between the three design boxes; key events need the window active.
TEST_F(ColumnWindowTest, DesignTripleBoxesRedrawOnDigitsAndWalkNdMxdMyd) {
    Open();
    GoTo("K110");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* nd = Find<QLineEdit>("DBEdit1");
    auto* mx = Find<QLineEdit>("DBEdit2");
    auto* my = Find<QLineEdit>("DBEdit3");
    const QString storedMxd = Current("Mxd");

    // A lone sign is left as it is; a minus before Nd is dropped.
    for (const char* sign : {"-", "+"}) {
        nd->setText(QString());
        QTest::keyClicks(nd, sign);
        EXPECT_EQ(nd->text(), QString::fromLatin1(sign));
    }
    // Every digit redraws with the typed text, which stays in the box with its caret.
    mx->setFocus();
    mx->setText(QString());
    SectionView* panel = window->DrawingPanel();
    // "-35" is three keys with two digits, so the count must grow by exactly 2, one redraw per
    // digit.
    const int redraws = panel->RedrawCount();
    QTest::keyClicks(mx, "-35");
    EXPECT_EQ(panel->RedrawCount(), redraws + 2);
    EXPECT_EQ(mx->text(), QStringLiteral("-35"));
    // The caret stays at the end of the text after each redraw.
    EXPECT_EQ(mx->cursorPosition(), 3);
    // The designer uses the typed text right away, while the row keeps the old Mxd until the box
    // is left.
    EXPECT_EQ(window->Designer().ForceBoxes()[1], QStringLiteral("-35"));
    EXPECT_EQ(Find<QLineEdit>("Edit2")->text(), QStringLiteral("-35"));
    EXPECT_EQ(Current("Mxd"), storedMxd);  // stored when the box is left

    nd->setText(QStringLiteral("1500"));
    const struct {
        QLineEdit* from;
        Qt::Key key;
        QLineEdit* to;
    } walks[] = {{nd, Qt::Key_Return, mx},
                 {nd, Qt::Key_Down, mx},
                 {mx, Qt::Key_Down, my},
                 {mx, Qt::Key_Up, nd},
                 {my, Qt::Key_Up, my}};
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.from->objectName().toStdString() + " " + std::to_string(walk.key));
        walk.from->setFocus();
        QTest::keyClick(walk.from, walk.key);
        EXPECT_EQ(QApplication::focusWidget(), walk.to);
        EXPECT_EQ(walk.to->cursorPosition(), walk.to->text().size());
    }
    // Leaving Mxd during the walk stored its text in the row.
    EXPECT_EQ(Current("Mxd"), QStringLiteral("-35"));

    // An empty Nd box cannot be left.
    nd->setFocus();
    nd->clear();
    mx->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), nd);
}

// The memos are writable only for some plans; a FocusIn is sent directly to the memo expected to
// be writable, and both read-only states are then read.
TEST_F(ColumnWindowTest, CoordinateMemosAreWritableByPlanAndRedrawWhenLeft) {
    Open();
    auto* outline = Find<QPlainTextEdit>("DBMemo1");
    auto* bars = Find<QPlainTextEdit>("DBMemo2");
    const struct {
        const char* column;
        bool outlineWritable, barsWritable;
    } cases[] = {{"K101", false, true}, {"K401", true, true},   {"K403", true, false},
                 {"K501", false, true}, {"K110", false, false}, {"K202", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        GoTo(QString::fromLatin1(c.column));
        QFocusEvent enter(QEvent::FocusIn);
        QApplication::sendEvent(c.barsWritable ? bars : outline, &enter);
        EXPECT_EQ(!outline->isReadOnly(), c.outlineWritable);
        EXPECT_EQ(!bars->isReadOnly(), c.barsWritable);
    }

    // Leaving the bar memo of K101 stores its text and starts the drawing afresh.
    GoTo("K101");
    SetRowText(Columns(), "Aciklama", QStringLiteral("UYARI: eski"));
    ASSERT_TRUE(Columns().Post().ok);
    // The added bar line is appended with a plain newline, as the editor holds it.
    const QString text = bars->toPlainText() + QStringLiteral("\n0.2 0.3");
    bars->setPlainText(text);
    // The memo is marked modified, as typing would leave it, before the FocusOut is sent.
    bars->document()->setModified(true);
    const int redraws = window->DrawingPanel()->RedrawCount();
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(bars, &leave);
    // The designer now holds seven bars, the added line among them.
    EXPECT_EQ(window->Designer().Section().bars.count, 7);
    // Stored with CR LF line ends, as the stored texts have them; shown with plain lines.
    EXPECT_EQ(Current("DonatiXY"),
              QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    EXPECT_EQ(bars->toPlainText(), text);
    EXPECT_EQ(Current("Aciklama"), QString());
    EXPECT_GT(window->DrawingPanel()->RedrawCount(), redraws);
    EXPECT_EQ(BarMessages(fixture.platform), QStringList());
}

// Pixels of a colour in the picture the drawing panel shows.
int PixelsOf(TDorvKolon& window, QRgb colour) {
    const QImage& image = window.DrawingPanel()->ShownPicture();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) | 0xff000000u) == colour;
    return count;
}

// After "Hesapla" the drawing shows the design colours; "BitBtn16" removes them and the messages,
// but keeps the stored result.
TEST_F(ColumnWindowTest, TheDesignStaysDrawnUntilRefreshClearsIt) {
    Open();
    GoTo("K110");
    Find<QPushButton>("BitBtn9")->click();
    // The run's collection of messages walks the rows without redrawing the column.
    EXPECT_GT(PixelsOf(*window, kCompressionColour), 0);
    EXPECT_GT(PixelsOf(*window, kYieldedBarColour), 0);
    ASSERT_FALSE(Find<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    SetRowText(Columns(), "Aciklama", QStringLiteral("UYARI: eski"));
    ASSERT_TRUE(Columns().Post().ok);
    Find<QPushButton>("BitBtn16")->click();
    EXPECT_EQ(PixelsOf(*window, kCompressionColour), 0);
    EXPECT_EQ(PixelsOf(*window, kYieldedBarColour), 0);
    EXPECT_EQ(Current("Aciklama"), QString());
    EXPECT_TRUE(Find<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    EXPECT_TRUE(Find<QTextEdit>("RichEdit1")->toPlainText().isEmpty());
    EXPECT_FALSE(Current("Secilendonati").isEmpty());  // the result itself stays
}

// Only plan 110 gets a picture file in the Yardim folder: 40 by 30 and all blue.
TEST_F(ColumnWindowTest, PlanPictureShowsUntilTheNextRedraw) {
    ASSERT_TRUE(QDir().mkpath(programFolder + QStringLiteral("/Yardim")));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(programFolder + u"/Yardim/DonatıPlanı110.bmp"_qs, "BMP"));
    Open();
    SectionView* panel = window->DrawingPanel();
    // Builds and sends one mouse event of the given type and button at (5, 5) of the target.
    const auto send = [](QWidget* target, QEvent::Type type, Qt::MouseButton button) {
        QMouseEvent event(type, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    auto* grid = Find<QTableView>("DBGrid1");
    const struct {
        const char* name;
        std::function<void()> trigger;
    } triggers[] = {
        {"double click on a plan button",
         [&] {
             send(Find<QToolButton>("Donatiplani202"), QEvent::MouseButtonDblClick, Qt::LeftButton);
         }},
        {"right button on a plan button",
         [&] {
             send(Find<QToolButton>("Donatiplani604"), QEvent::MouseButtonRelease, Qt::RightButton);
         }},
        {"right button on the grid",
         [&] { send(grid->viewport(), QEvent::MouseButtonRelease, Qt::RightButton); }},
        {"click on Image2",
         [&] { send(Find("Image2"), QEvent::MouseButtonRelease, Qt::LeftButton); }},
    };
    for (const auto& t : triggers) {
        SCOPED_TRACE(t.name);
        GoTo("K110");
        // Before each trigger the panel must not already show the picture, or the checks after it
        // would prove nothing.
        ASSERT_NE(panel->ShownPicture().size(), picture.size());
        t.trigger();
        EXPECT_EQ(panel->ShownPicture().size(), picture.size());
        // The pixel near the corner, with alpha ignored, must be the blue of the file.
        EXPECT_EQ(panel->ShownPicture().pixel(1, 1) | 0xff000000u, QColor(Qt::blue).rgb());
        // A redraw through the zoom handler replaces the picture with the drawing again.
        window->TrackBar1Change();
        EXPECT_NE(panel->ShownPicture().size(), picture.size());
    }
    // No picture of the plan: the drawing stays.
    GoTo("K202");
    const QImage drawn = panel->ShownPicture();
    send(Find("Image2"), QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(panel->ShownPicture(), drawn);
}

// Each plan button shows its plan's picture (the section of its help picture) beside one
// caption, its type; a double click is a click that also shows the picture, which stays.
TEST_F(ColumnWindowTest, PlanButtonsShowTheirPictureAndADoubleClickKeepsIt) {
    ASSERT_TRUE(QDir().mkpath(programFolder + QStringLiteral("/Yardim")));
    QImage help(120, 100, QImage::Format_RGB32);
    help.fill(Qt::white);
    {
        QPainter p(&help);
        // The section is filled in kSectionColour, the colour by which the section part of the
        // picture is told apart from the rest.
        p.fillRect(QRect(30, 20, 40, 60), QColor(kSectionColour));  // the section, 40 × 60
        p.drawText(QPoint(2, 96), u"K110"_qs);
    }
    for (const PlanInfo& plan : Plans())
        ASSERT_TRUE(help.save(
            programFolder + u"/Yardim/DonatıPlanı"_qs + QString::number(plan.number) + u".bmp"_qs,
            "BMP"));
    Open();
    for (const PlanInfo& plan : Plans()) {
        auto* button = Find<QToolButton>(QString::fromStdString(PlanButtonName(plan.number)));
        SCOPED_TRACE(plan.number);
        const std::string_view type = SectionTypeText(plan.kind);
        // The caption is the plan's section type, converted from UTF-8 with its length given.
        EXPECT_EQ(button->text(), QString::fromUtf8(type.data(), std::ssize(type)));
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        ASSERT_FALSE(button->icon().isNull());
        // The picture is the section with a small margin: tall as the section is. The button
        // holds it and its caption whole.
        const QSize shown = button->icon().pixmap(button->iconSize()).size();
        // The section is taller than wide, 60 against 40, so an icon cut to it must be taller than
        // wide.
        EXPECT_GT(shown.height(), shown.width());
        // The button's rectangle must hold its size hint, so the icon and caption are not cut.
        EXPECT_TRUE(
            QRect(QPoint(0, 0), button->size()).contains(QRect(QPoint(0, 0), button->sizeHint())));
    }

    GoTo("K110");
    SectionView* panel = window->DrawingPanel();
    auto* button = Find<QToolButton>("Donatiplani110");
    const auto send = [button](QEvent::Type type) {
        // Press and double click carry the left button as held; releases carry no held button, as
        // a real mouse gives them.
        QMouseEvent event(type, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    };
    // What a double click delivers: press, release, double click, release.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
        send(type);
    // After the double click the panel shows the whole help picture at its size, and plan 110
    // stays chosen.
    EXPECT_EQ(panel->ShownPicture().size(), help.size());
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(Current("Donatiplani"), u"110"_qs);
    // The next single click is a click again.
    fixture.platform.dialogs.clear();
    fixture.platform.Answer(DialogButton::No);
    auto* other = Find<QToolButton>("Donatiplani202");
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(fixture.platform.dialogs.size(), 1u);
    EXPECT_EQ(Current("Donatiplani"), u"110"_qs);
    EXPECT_TRUE(button->isChecked());
}

// Moving over the forces grid selects and hints its combination; changing the grid's column
// unticks "Rapor".
TEST_F(ColumnWindowTest, ForcesGridHintsTheCombinationAndLeavingAGridColumnUnticksRapor) {
    Open();
    GoTo("K110");
    Find<QTabWidget>("PageControl3")->setCurrentIndex(3);
    auto* forces = Find<QTableWidget>("StringGrid1");
    auto* list = Find<QListWidget>("ListBox1");
    // Sends a bare mouse move two pixels below the top of the given row.
    const auto moveOver = [&](int row) {
        const QPoint at(5, forces->rowViewportPosition(row) + 2);
        QMouseEvent move(QEvent::MouseMove, QPointF(at),
                         forces->viewport()->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(forces->viewport(), &move);
    };
    // Row 4 is "2-alt", so list row 1 is selected and the grid's tooltip is that item's text.
    moveOver(4);  // "2-alt"
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_TRUE(list->item(1)->isSelected());
    EXPECT_EQ(forces->toolTip(), list->item(1)->text());
    EXPECT_EQ(forces->currentRow(), 4);
    // Row 0 is the heading row and must clear the list's selection.
    moveOver(0);  // the headings select nothing
    EXPECT_TRUE(list->selectedItems().isEmpty());
    // The explanation column is written in red, and no row is lower than its text.
    EXPECT_EQ(forces->item(1, 9)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(forces->item(1, 1)->foreground().color(), QColor(Qt::black));
    const QFontMetrics metrics(forces->font());
    // Each row is at least as high as one line of the grid's font.
    EXPECT_GE(forces->rowHeight(1), metrics.height());

    // Leaving a column of the grid unticks "Rapor" and toggles the drawing panel.
    auto* rapor = Find<QCheckBox>("CheckBox1");
    rapor->setChecked(true);
    auto* grid = Find<QTableView>("DBGrid1");
    // The drawing panel's "tag" property is read before the move and must differ after it.
    const int tag = window->DrawingPanel()->property("tag").toInt();
    const QModelIndex here = grid->currentIndex();
    // Moves to the other grid column on the same row: 2 when the current column is 1, else 1.
    grid->setCurrentIndex(grid->model()->index(here.row(), here.column() == 1 ? 2 : 1));
    EXPECT_FALSE(rapor->isChecked());
    EXPECT_NE(window->DrawingPanel()->property("tag").toInt(), tag);
}

// Keys walk the force boxes by number = 6 + 9 × row + column. Return goes one box on and wraps:
// 14, row 0 column 8, goes to 15, row 1 column 0. Down adds 9 and Up subtracts 9. Each key stops
// at the panel's edges: 113 on Return, 105 on Down, 10 on Up. Tab moves on, and a letter does not
// move.
TEST_F(ColumnWindowTest, KeysWalkTheCharacteristicForceBoxes) {
    Open();
    Find<QTabWidget>("PageControl3")->setCurrentIndex(2);
    // Key events need the window active.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const struct {
        int from;
        Qt::Key key;
        int to;
    } cases[] = {{6, Qt::Key_Return, 7}, {14, Qt::Key_Return, 15}, {113, Qt::Key_Return, 113},
                 {6, Qt::Key_Down, 15},  {105, Qt::Key_Down, 105}, {30, Qt::Key_Up, 21},
                 {10, Qt::Key_Up, 10},   {20, Qt::Key_Tab, 21},    {20, Qt::Key_A, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        auto* from = Find<QLineEdit>(QStringLiteral("DBEdit%1").arg(c.from));
        from->setFocus();
        QTest::keyClick(from, c.key);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName(), QStringLiteral("DBEdit%1").arg(c.to));
    }
}

// The stored results of every column: name -> Secilendonati.
std::map<QString, QString> Results(Table& columns) {
    std::map<QString, QString> results;
    for (int row = 1; row <= columns.RecordCount(); ++row) {
        columns.MoveTo(row);
        results[RowText(columns, "Adi")] = RowText(columns, "Secilendonati");
    }
    return results;
}

// A plain "Hesapla" designs only the current column; with "Rapor" every column is designed and one
// report is opened.
TEST_F(ColumnWindowTest, HesaplaDesignsTheCurrentColumnOrEveryColumnWithRapor) {
    Open();
    GoTo("K110");
    Find<QPushButton>("BitBtn9")->click();
    EXPECT_EQ(Current("Adi"), QStringLiteral("K110"));
    EXPECT_GT(Columns().FieldByName("Ast").AsReal(), 0);
    EXPECT_FALSE(Current("Secilendonati").isEmpty());
    EXPECT_TRUE(Find("pagecontrol1")->isEnabled());
    EXPECT_FALSE(Find("ProgressBar1")->isVisibleTo(window.get()));
    std::map<QString, QString> results = Results(Columns());
    int designed = 0;
    for (const auto& [name, bars] : results) designed += !bars.isEmpty();
    // Exactly one column, K110, has a result after the single run.
    EXPECT_EQ(designed, 1);

    // "Rapor": every column, then the report window with the run's title.
    Find<QCheckBox>("CheckBox1")->setChecked(true);
    Find<QPushButton>("BitBtn9")->click();
    results = Results(Columns());
    designed = 0;
    for (const auto& [name, bars] : results) designed += !bars.isEmpty();
    EXPECT_GT(designed, 1);
    // The report opener set by Open must have been called once, with a non-empty title.
    ASSERT_EQ(reportTitles.size(), 1u);
    EXPECT_FALSE(reportTitles[0].isEmpty());

    // Switching to "Tek" empties every result, once confirmed.
    Find<QRadioButton>("RadioGroup1_Çok")->click();
    EXPECT_TRUE(Find("Edit1")->isVisibleTo(window.get()));
    fixture.platform.Answer(DialogButton::Yes);
    Find<QRadioButton>("RadioGroup1_Tek")->click();
    EXPECT_TRUE(Find("DBEdit1")->isVisibleTo(window.get()));
    for (const auto& [name, bars] : Results(Columns()))
        EXPECT_TRUE(bars.isEmpty()) << name.toStdString();
}

// "Tek" asks before it clears every column's results, also those the type filter hides, and
// hands only the first column over afterwards, however many columns it cleared.
TEST_F(ColumnWindowTest, TekAsksThenClearsEveryColumnWithOneHandOver) {
    ASSERT_TRUE(Columns().Locate("Adi", "K202"));
    Columns().FieldByName("Ast").SetReal(1234);
    Columns().FieldByName("Secilendonati").SetText(u"4Ø20"_qs);
    ASSERT_TRUE(Columns().Post().ok);
    Open();
    // Only rectangles are listed, so K202 is hidden during the switch.
    SetTypeTicks({u"Dikdörtgen"_qs});
    window->CheckListBox3ClickCheck();
    Find<QRadioButton>("RadioGroup1_Çok")->click();
    fixture.platform.dialogs.clear();

    // "Hayır": "Çok" stays, and so does every result.
    fixture.platform.Answer(DialogButton::No);
    Find<QRadioButton>("RadioGroup1_Tek")->click();
    ASSERT_EQ(fixture.platform.dialogs.size(), 1u);
    EXPECT_EQ(fixture.platform.dialogs[0].caption, QStringLiteral("SORU"));
    EXPECT_TRUE(Find<QRadioButton>("RadioGroup1_Çok")->isChecked());
    EXPECT_TRUE(Find("Edit1")->isVisibleTo(window.get()));

    // "Evet": cleared with one hand-over, that of the first row.
    int reactions = 0;
    // Counts the table's afterScroll notifications while the subscription object lives: however
    // many rows are cleared, exactly one hand-over must follow, on row 1.
    const Subscription counted = Columns().afterScroll.Subscribe([&](Table&) { ++reactions; });
    fixture.platform.Answer(DialogButton::Yes);
    Find<QRadioButton>("RadioGroup1_Tek")->click();
    EXPECT_EQ(reactions, 1);
    EXPECT_EQ(Columns().RecNo(), 1);
    EXPECT_TRUE(Find("DBEdit1")->isVisibleTo(window.get()));
    // The filter is cleared, so the hidden K202 can be checked too; its Ast is 0 as well.
    SetTypeTicks({});
    window->CheckListBox3ClickCheck();
    for (const auto& [name, bars] : Results(Columns()))
        EXPECT_TRUE(bars.isEmpty()) << name.toStdString();
    ASSERT_TRUE(Columns().Locate("Adi", "K202"));
    EXPECT_EQ(RowReal(Columns(), "Ast"), 0);

    // With nothing left to clear the switch asks nothing.
    Find<QRadioButton>("RadioGroup1_Çok")->click();
    fixture.platform.dialogs.clear();
    Find<QRadioButton>("RadioGroup1_Tek")->click();
    EXPECT_TRUE(fixture.platform.dialogs.empty());
}

// The cells of one column of the design forces grid, below the headings.
QStringList GridColumn(QTableWidget* grid, int column) {
    QStringList cells;
    for (int row = 1; row < grid->rowCount(); ++row)
        cells << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return cells;
}

// "Çok" + "Hesapla": the results reach the design forces grid and stay through the refreshes of
// the column; another column, one with an error too, shows its own forces and no results.
TEST_F(ColumnWindowTest, ManyTripleResultsReachTheForcesGridAndStay) {
    ASSERT_TRUE(Columns().Locate("Adi", "K401"));
    SetRowText(Columns(), "Nk_G_ust", QStringLiteral("777"));
    ASSERT_TRUE(Columns().Post().ok);
    Open();
    GoTo("K101");
    Find<QRadioButton>("RadioGroup1_Çok")->click();
    Find<QPushButton>("BitBtn9")->click();
    auto* grid = Find<QTableWidget>("StringGrid1");
    // Columns 7 to 9 of the forces grid hold area, bars and explanation; the result list joins all
    // three.
    const auto results = [grid] {
        return GridColumn(grid, 7) + GridColumn(grid, 8) + GridColumn(grid, 9);
    };
    const QStringList explanations = GridColumn(grid, 9);
    // The governing row's explanation ends with the fixed text; its bars must be the stored result
    // and its area the stored Ast rounded to a whole number.
    const qsizetype governing = explanations.indexOf(
        QRegularExpression(QStringLiteral(".* EN BÜYÜK DONATI ALANI VEREN ÇÖZÜM$")));
    ASSERT_GE(governing, 0) << explanations.join(u'|').toStdString();
    EXPECT_EQ(GridColumn(grid, 8)[governing], Current("Secilendonati"));
    EXPECT_EQ(GridColumn(grid, 7)[governing].toDouble(),
              std::round(Columns().FieldByName("Ast").AsReal()));
    // Every combination row gets an area in a "Çok" run.
    for (const QString& area : GridColumn(grid, 7)) EXPECT_FALSE(area.isEmpty());
    const QStringList designed = results();

    // Switching tabs, pressing "ÇİZİMİ YENİLE" and coming back from another column must all leave
    // the same results in the grid.
    auto* tabs = Find<QTabWidget>("PageControl3");
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(3);
    EXPECT_EQ(results(), designed);
    Find<QPushButton>("BitBtn16")->click();  // "ÇİZİMİ YENİLE"
    EXPECT_EQ(results(), designed);
    GoTo("K110");
    // K110 was not designed, so its area cells are empty.
    for (const QString& area : GridColumn(grid, 7)) EXPECT_TRUE(area.isEmpty());
    const QStringList forcesOfK110 = GridColumn(grid, 1);
    GoTo("K101");
    EXPECT_EQ(results(), designed);

    // An explanation holding an error does not leave the column before it in the grid.
    GoTo("K401");
    const QStringList forcesOfK401 = GridColumn(grid, 1);
    ASSERT_NE(forcesOfK401, forcesOfK110);
    // An explanation starting with "HATA" is stored for K401; after moving away and back the grid
    // must show K401's own forces with no results, not K110's.
    SetRowText(Columns(), "Aciklama", QStringLiteral("HATA: Kesit verileri yetersiz"));
    ASSERT_TRUE(Columns().Post().ok);
    GoTo("K110");
    GoTo("K401");
    EXPECT_EQ(GridColumn(grid, 1), forcesOfK401);
    for (const QString& area : GridColumn(grid, 7)) EXPECT_TRUE(area.isEmpty());
}

// With "Rapor" the run ends on the column it started from, and the drawing shows that one.
TEST_F(ColumnWindowTest, ARunOverEveryColumnEndsOnTheColumnItStartedFrom) {
    Open();
    GoTo("K304");
    Find<QCheckBox>("CheckBox1")->setChecked(true);
    Find<QPushButton>("BitBtn9")->click();
    EXPECT_EQ(Current("Adi"), QStringLiteral("K304"));
    EXPECT_EQ(Find<QLineEdit>("DBText1")->text(), QStringLiteral("K304"));
    ExpectCurrentRowDrawn(*window, Columns(), QStringLiteral("m"));
}

// A column whose section cannot be prepared tells why once when it becomes current, however
// often the hand-over prepares it.
TEST_F(ColumnWindowTest, APreparationErrorIsToldOncePerRowChange) {
    // A bar line naming a bar that does not exist.
    ASSERT_TRUE(Columns().Locate("Adi", "K101"));
    SetRowText(Columns(), "DonatiXY", Current("DonatiXY") + QStringLiteral("\r\nT 1 99"));
    ASSERT_TRUE(Columns().Post().ok);
    Open();
    // The interaction page is open, so the hand-over also prepares the column for the interaction
    // view.
    Find<QTabWidget>("PageControl3")->setCurrentIndex(TDorvKolon::kInteractionPage);
    GoTo("K110");
    fixture.platform.dialogs.clear();
    GoTo("K101");
    // One dialog with caption "HATA" for the row change, and the explanation stored.
    ASSERT_EQ(fixture.platform.dialogs.size(), 1u);
    EXPECT_EQ(fixture.platform.dialogs[0].caption, QStringLiteral("HATA"));
    EXPECT_TRUE(Current("Aciklama").startsWith(QStringLiteral("HATA")));
    // Each row change tells it again.
    GoTo("K110");
    GoTo("K101");
    EXPECT_EQ(fixture.platform.dialogs.size(), 2u);
}

// The interaction tab shows nothing before a design; after "Hesapla" it holds the result for K110
// and its chosen bars, and it follows a row change to K202.
TEST_F(ColumnWindowTest, EtkilesimTabDrawsTheDesignedColumnAndFollowsTheRow) {
    Open();
    GoTo("K110");
    auto* tabs = Find<QTabWidget>("PageControl3");
    auto* view = Find<InteractionView>("Etkilesim");
    ASSERT_EQ(tabs->tabText(TDorvKolon::kInteractionPage), u"Etkileşim"_qs);
    tabs->setCurrentIndex(TDorvKolon::kInteractionPage);
    EXPECT_FALSE(view->Result().has_value());  // no bars chosen yet
    Find<QPushButton>("BitBtn9")->click();
    // On a missing result the message prints the view's problem text.
    ASSERT_TRUE(view->Result().has_value()) << view->Column().problem.toStdString();
    EXPECT_EQ(view->Column().name, QStringLiteral("K110"));
    EXPECT_EQ(view->Column().chosenText, Current("Secilendonati"));
    GoTo("K202");
    EXPECT_EQ(view->Column().name, QStringLiteral("K202"));
    EXPECT_TRUE(fixture.platform.dialogs.empty());
}

// The window laid out at the size a screen gives it: every area in its own place, the drawing
// panel's lines whole and the unit labels as wide as their texts.
class ColumnWindowLayoutTest : public ColumnWindowTest {
  protected:
    // The window as a maximised window on a screen of that size (a title bar taken off).
    void LayOut(QSize screen) {
        // The height is the screen's less 28 pixels for a title bar; processEvents lets the layout
        // settle.
        window->resize(screen.width(), screen.height() - 28);
        QApplication::processEvents();
    }
    // Gives a widget's rectangle in window coordinates. A missing widget gives an empty QRect,
    // which intersects nothing, so it adds no false overlap; Find has already recorded it.
    QRect Place(const QString& name) {
        QWidget* widget = Find(name);
        return widget ? QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size()) : QRect();
    }
};

// Checks both screen sizes in turn; the second, larger one must give a larger panel, picture and
// diagram.
TEST_F(ColumnWindowLayoutTest, NothingOverlapsAndTheDrawingGrowsWithTheWindow) {
    Open();
    // The longest unit texts: "(kgf.mm)".
    Find<QRadioButton>("KuvvetBirimikgf")->click();
    Find<QRadioButton>("UzunlukBirimimm")->click();
    GoTo("K110");
    SectionView* panel = window->DrawingPanel();
    // At the maximum zoom the picture is larger than the panel, so it must be shrunk to fit.
    panel->SetZoomPosition(kZoomMaximum);  // a picture larger than the panel
    const QStringList areas = {"Cizim",       "pagecontrol1", "PageControl3", "GroupBox2",
                               "RadioGroup1", "GroupBox3",    "GroupBox1",    "Memo1",
                               "Image2",      "Label8",       "Label14",      "BitBtn14",
                               "BitBtn10"};
    // These start invalid, so the comparisons run only on the second screen, against the values
    // kept from the first.
    QSize drawn, panelSize, diagram;
    for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(screen.width());
        LayOut(screen);
        // The whole window is in sight, nothing to scroll to.
        const QWidget* content = Find<QScrollArea>("ScrollBox1")->widget();
        // The scroll area's content is exactly its viewport's size, so nothing can be scrolled.
        EXPECT_EQ(content->size(), Find<QScrollArea>("ScrollBox1")->viewport()->size());
        // Every pair of areas is checked once, i before j.
        for (qsizetype i = 0; i < areas.size(); ++i)
            for (qsizetype j = i + 1; j < areas.size(); ++j)
                EXPECT_FALSE(Place(areas[i]).intersects(Place(areas[j])))
                    << areas[i].toStdString() << " " << areas[j].toStdString();
        // The lower tabs' row in sight, beside no other control.
        auto* lower = Find<QTabWidget>("pagecontrol1");
        const QRect tabRow(lower->tabBar()->mapTo(window.get(), QPoint(0, 0)),
                           lower->tabBar()->size());
        // The lower tab bar lies inside the window and outside the drawing panel.
        EXPECT_TRUE(window->rect().contains(tabRow));
        EXPECT_FALSE(tabRow.intersects(Place("Cizim")));
        // The result lines and the explanation lie whole inside the panel.
        for (const char* name : {"Label2", "Label34", "Label30", "Label32", "Label33"}) {
            auto* line = panel->findChild<QLabel*>(QString::fromLatin1(name));
            EXPECT_TRUE(panel->rect().contains(line->geometry())) << name;
            // Each label is at least as high as its text needs at its width, so no line is cut.
            EXPECT_GE(line->height(), line->heightForWidth(line->width())) << name;
        }
        EXPECT_TRUE(panel->findChild<QLabel*>("Label32")->text().startsWith(u"Hesaplanan Ast="_qs));
        // The picture is shrunk to the room it has, under the controls and above the lines.
        auto* picture = panel->findChild<QLabel*>("Image3");
        // The shown picture fits inside Image3, the room left for it.
        EXPECT_LE(panel->ShownSize().width(), picture->width());
        EXPECT_LE(panel->ShownSize().height(), picture->height());
        for (int i = 1; i <= 5; ++i) {
            auto* unit = Find<QLabel>(QStringLiteral("LabelBirim%1").arg(i));
            EXPECT_TRUE(unit->text().startsWith(u"(kgf"_qs)) << unit->text().toStdString();
            // Each unit label is at least as wide as its text and lies inside its parent.
            EXPECT_GE(unit->width(), unit->sizeHint().width()) << unit->text().toStdString();
            EXPECT_TRUE(unit->parentWidget()->rect().contains(unit->geometry()));
        }
        // The interaction diagram, shown whole at the tab's width.
        auto* tabs = Find<QTabWidget>("PageControl3");
        tabs->setCurrentIndex(TDorvKolon::kInteractionPage);
        QApplication::processEvents();
        // On the interaction page GroupBox3 is hidden and the diagram shows whole at least 700
        // pixels wide.
        EXPECT_FALSE(Find("GroupBox3")->isVisible());  // its room goes to the pictures
        auto* scroll = Find<QScrollArea>("EtkilesimKaydirma");
        QWidget* canvas = Find("EtkilesimCizimi");
        EXPECT_TRUE(scroll->viewport()->rect().contains(
            QRect(canvas->mapTo(scroll->viewport(), QPoint(0, 0)), canvas->size())));
        const QSize shownDiagram = canvas->size();
        EXPECT_GE(shownDiagram.width(), 700);
        tabs->setCurrentIndex(0);
        QApplication::processEvents();
        EXPECT_TRUE(Find("GroupBox3")->isVisible());
        if (drawn.isValid()) {
            // The larger window: a larger panel, a larger picture and diagram.
            EXPECT_GT(Place("Cizim").width(), panelSize.width());
            EXPECT_GT(Place("Cizim").height(), panelSize.height());
            EXPECT_GT(panel->ShownSize().height(), drawn.height());
            EXPECT_GT(shownDiagram.width(), diagram.width());
        }
        drawn = panel->ShownSize();
        panelSize = Place("Cizim").size();
        diagram = shownDiagram;
    }
    // No dialog is expected during the whole layout test.
    for (const DialogRequest& dialog : fixture.platform.dialogs)
        ADD_FAILURE() << dialog.message.toStdString();
}

// What a run stores of each column: bars, area and explanation.
std::map<QString, QString> Outcomes(Table& columns) {
    std::map<QString, QString> outcomes;
    for (int row = 1; row <= columns.RecordCount(); ++row) {
        columns.MoveTo(row);
        outcomes[RowText(columns, "Adi")] = RowText(columns, "Secilendonati") + " | " +
                                            columns.FieldByName("Ast").DisplayText() + " | " +
                                            RowText(columns, "Aciklama");
    }
    return outcomes;
}

// Designs each column alone, then all in one "Rapor" run; every column must get the same stored
// outcome both ways.
TEST_F(ColumnWindowTest, EveryColumnOfARunGetsWhatItGetsDesignedAlone) {
    Open();
    std::map<QString, QString> alone;
    // Results returns a copy in name order, so moving rows inside the loop does not change what is
    // walked.
    for (const auto& [name, bars] : Results(Columns())) {
        GoTo(name);
        Find<QPushButton>("BitBtn9")->click();
        // Outcomes walks every row, but only the column just designed is kept.
        alone[name] = Outcomes(Columns())[name];
    }
    Find<QCheckBox>("CheckBox1")->setChecked(true);
    Find<QPushButton>("BitBtn9")->click();
    const std::map<QString, QString> inRun = Outcomes(Columns());
    ASSERT_EQ(inRun.size(), alone.size());
    for (const auto& [name, outcome] : alone)
        EXPECT_EQ(inRun.at(name), outcome) << name.toStdString();
}

// Escape held from the first poll stops a "Rapor" run before any column is designed; -1 then turns
// the held escape off.
TEST_F(ColumnWindowTest, HesaplaStopsOnEscapeAndWithoutCombinationsInCok) {
    Open();
    Find<QCheckBox>("CheckBox1")->setChecked(true);
    fixture.platform.escapeAfterPolls = 0;  // held from the start: no column is designed
    Find<QPushButton>("BitBtn9")->click();
    for (const auto& [name, bars] : Results(Columns()))
        EXPECT_TRUE(bars.isEmpty()) << name.toStdString();
    fixture.platform.escapeAfterPolls = -1;

    Table& settings = main->CurrentProject().Table1();
    // Empties the project's standard combinations and rebuilds the list; in "Çok", "Hesapla" must
    // then stop with one "HATA" dialog and design nothing.
    SetRowText(settings, "YukBirlesimleri", QString());
    ASSERT_TRUE(settings.Post().ok);
    window->FillCombinationList();
    Find<QRadioButton>("RadioGroup1_Çok")->click();
    fixture.platform.dialogs.clear();
    Find<QPushButton>("BitBtn9")->click();
    ASSERT_EQ(fixture.platform.dialogs.size(), 1u);
    EXPECT_EQ(fixture.platform.dialogs[0].caption, QStringLiteral("HATA"));
    EXPECT_TRUE(fixture.platform.dialogs[0].message.startsWith(u"Projede yük birleşimi yok"_qs));
    for (const auto& [name, bars] : Results(Columns()))
        EXPECT_TRUE(bars.isEmpty()) << name.toStdString();
}

// The capacity fall-back box decides whether the design still finds a solution when the search
// itself does not.
TEST_F(ColumnWindowTest, RunFollowsTheCapacityFallbackBox) {
    // Five iterations at the finest tolerance: no start point of the search reaches a solution.
    Open();
    auto* fallback = Find<QCheckBox>("CheckBoxKapasiteYontemi");
    // The box is read by its own caption and starts ticked.
    EXPECT_EQ(fallback->accessibleName(), fallback->text());
    EXPECT_TRUE(fallback->isChecked());
    // Five iterations and a tolerance of 1e-6 are chosen so that no starting point of the search
    // reaches a solution.
    Find<QComboBox>("ComboBox1")->setCurrentText(QStringLiteral("5"));
    Find<QComboBox>("ComboBox2")->setCurrentText(QStringLiteral("0.000001"));
    const struct {
        bool ticked;
        bool solved;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticked);
        GoTo("K110");
        // Clicks only when the box differs from the case, so each case runs with the wanted state.
        if (fallback->isChecked() != c.ticked) fallback->click();
        fixture.platform.dialogs.clear();
        Find<QPushButton>("BitBtn9")->click();
        // Unticked, the explanation is "HATA: Çözüm bulunamadı" and the result is "?"; ticked,
        // neither holds.
        EXPECT_EQ(Current("Aciklama") == u"HATA: Çözüm bulunamadı"_qs, !c.solved)
            << Current("Aciklama").toStdString();
        EXPECT_EQ(Current("Secilendonati") != QStringLiteral("?"), c.solved);
    }
}

// Closing hides the window and lifts the filter, so every column shows again.
TEST_F(ColumnWindowTest, ClosingShowsEveryColumnAgainAndStopsTheHandOver) {
    Open();
    SetTypeTicks({"Daire"});
    window->CheckListBox3ClickCheck();
    ASSERT_EQ(Rows(), 1);
    Find<QPushButton>("BitBtn10")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(Columns().Filtered());
    EXPECT_GT(Rows(), 1);
    // Moving the table after closing, and again after the window is destroyed, must reach no
    // window.
    Columns().Last();  // no window reacts any more
    window.reset();
    Columns().First();
}

// ------------------------------------------------------------- what a screen reader does

QAccessibleInterface* Accessible(QObject* object) {
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(found, nullptr);
    return found;
}

// ASSERTs on the target and its action interface, then runs the action; a name missing from the
// list is only recorded, and the action is still tried.
void DoAction(QAccessibleInterface* target, const QString& action) {
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->actionInterface(), nullptr) << target->text(QAccessible::Name).toStdString();
    EXPECT_TRUE(target->actionInterface()->actionNames().contains(action))
        << target->text(QAccessible::Name).toStdString();
    target->actionInterface()->doAction(action);
}

// The child of an accessible list or menu read under `name`.
QAccessibleInterface* ChildNamed(QAccessibleInterface* parent, const QString& name) {
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (QAccessibleInterface* child = parent->child(i);
            child && child->text(QAccessible::Name) == name)
            return child;
    ADD_FAILURE() << "no child " << name.toStdString();
    return nullptr;
}

// The "Toggle" of an assistive technology on the mode and unit buttons does what a click does:
// the mode switches with its question, the units are converted, and where the window ticks a
// button back itself nothing runs a second time.
TEST_F(ColumnWindowTest, AssistiveToggleOnModeAndUnitButtonsRunsTheirHandlers) {
    ASSERT_TRUE(Columns().Locate("Adi", "K202"));
    Columns().FieldByName("Ast").SetReal(1234);
    ASSERT_TRUE(Columns().Post().ok);
    Open();
    const QString toggle = QAccessibleActionInterface::toggleAction();
    auto* tek = Find<QRadioButton>("RadioGroup1_Tek");
    auto* cok = Find<QRadioButton>("RadioGroup1_Çok");

    // Toggling "Çok" switches the mode, shows Edit1 and the design forces page, and asks nothing.
    DoAction(Accessible(cok), toggle);
    EXPECT_TRUE(cok->isChecked());
    EXPECT_TRUE(Accessible(cok)->state().checked);
    EXPECT_EQ(window->Designer().Options().tripleMode, TripleMode::kMulti);
    EXPECT_TRUE(Find("Edit1")->isVisibleTo(window.get()));
    EXPECT_EQ(Find<QTabWidget>("PageControl3")->currentIndex(), 3);  // the design forces show
    EXPECT_TRUE(fixture.platform.dialogs.empty());

    // "Tek" asks; "Hayır" ticks "Çok" back and nothing else runs.
    fixture.platform.Answer(DialogButton::No);
    DoAction(Accessible(tek), toggle);
    ASSERT_EQ(fixture.platform.dialogs.size(), 1u);
    EXPECT_EQ(fixture.platform.dialogs[0].caption, QStringLiteral("SORU"));
    EXPECT_TRUE(cok->isChecked());
    EXPECT_FALSE(Accessible(tek)->state().checked);
    EXPECT_EQ(window->Designer().Options().tripleMode, TripleMode::kMulti);
    // With Yes, the second dialog is shown, the mode becomes kSingle and K202's Ast is 0.
    fixture.platform.Answer(DialogButton::Yes);
    DoAction(Accessible(tek), toggle);
    EXPECT_EQ(fixture.platform.dialogs.size(), 2u);
    EXPECT_EQ(window->Designer().Options().tripleMode, TripleMode::kSingle);
    EXPECT_TRUE(Find("DBEdit1")->isVisibleTo(window.get()));
    ASSERT_TRUE(Columns().Locate("Adi", "K202"));
    EXPECT_EQ(RowReal(Columns(), "Ast"), 0);  // the results went with the question's "Evet"

    // A unit button: the project's unit changes once and the captions follow.
    fixture.platform.dialogs.clear();
    const long double width = RowReal(Columns(), "B");
    // A unit toggle converts the table once: B times 100 for cm, with the group title following.
    DoAction(Accessible(Find("UzunlukBirimicm")), toggle);
    EXPECT_EQ(RowText(main->CurrentProject().Table1(), "UzunlukbirimiKOL"), QStringLiteral("cm"));
    EXPECT_TRUE(Find<QRadioButton>("UzunlukBirimicm")->isChecked());
    EXPECT_DOUBLE_EQ(static_cast<double>(RowReal(Columns(), "B")),
                     static_cast<double>(width * 100));
    EXPECT_EQ(Find<QGroupBox>("GroupBox4")->title(), QStringLiteral("Kesit koordinatları(cm)"));
    // The force unit changes to N and the unit label follows; neither unit change raises a dialog.
    DoAction(Accessible(Find("KuvvetBirimiN")), toggle);
    EXPECT_EQ(RowText(main->CurrentProject().Table1(), "KuvvetbirimiKOL"), QStringLiteral("N"));
    EXPECT_EQ(Find<QLabel>("LabelBirim1")->text(), QStringLiteral("(N)"));
    EXPECT_TRUE(fixture.platform.dialogs.empty())
        << fixture.platform.dialogs[0].message.toStdString();

    // The drawing's check boxes redraw and their menu entries follow.
    SectionView* panel = window->DrawingPanel();
    const int redraws = panel->RedrawCount();
    // The dimensions box redraws exactly once and its menu entry unchecks with it.
    DoAction(Accessible(panel->findChild<QCheckBox*>("olculer")), toggle);
    EXPECT_EQ(panel->RedrawCount(), redraws + 1);
    EXPECT_FALSE(panel->findChild<QAction*>("Olculer1")->isChecked());
    // The spoken message box turns sounds on and ticks its menu entry.
    DoAction(Accessible(panel->findChild<QCheckBox*>("SesliMesaj")), toggle);
    EXPECT_TRUE(fixture.state.soundsOn);
    EXPECT_TRUE(panel->findChild<QAction*>("Seslimesaj1")->isChecked());
}

// A plan button's "Toggle" asks and changes the plan as a click does; refused, the ticks
// show the row's plan again.
TEST_F(ColumnWindowTest, AssistiveToggleOnAPlanButtonAsksAndChangesThePlan) {
    Open();
    GoTo("K110");
    const QString toggle = QAccessibleActionInterface::toggleAction();
    fixture.platform.Answer(DialogButton::No);
    DoAction(Accessible(Find("Donatiplani202")), toggle);
    EXPECT_EQ(fixture.platform.dialogs.size(), 1u);
    EXPECT_EQ(Current("Donatiplani"), QStringLiteral("110"));
    EXPECT_TRUE(Accessible(Find("Donatiplani110"))->state().checked);
    EXPECT_FALSE(Accessible(Find("Donatiplani202"))->state().checked);

    fixture.platform.Answer(DialogButton::Yes);
    DoAction(Accessible(Find("Donatiplani202")), toggle);
    EXPECT_EQ(Current("Adi"), QStringLiteral("K110"));
    EXPECT_EQ(Current("Donatiplani"), QStringLiteral("202"));
    EXPECT_EQ(window->Designer().Section().currentPlan, 202);
    EXPECT_TRUE(Find<QToolButton>("Donatiplani202")->isChecked());
    EXPECT_FALSE(Find<QToolButton>("Donatiplani110")->isChecked());
}

// The type and diameter lists expose their items as check boxes: an assistive toggle, or a
// tick set through the model, filters and chooses as a click does.
TEST_F(ColumnWindowTest, TypeAndDiameterItemsAreTickedThroughAccessibility) {
    Open();
    const int all = Rows();
    auto* types = Find<QListWidget>("CheckListBox3");
    QAccessibleInterface* list = Accessible(types);
    ASSERT_EQ(list->childCount(), types->count());
    QAccessibleInterface* circle = ChildNamed(list, QStringLiteral("Daire"));
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->role(), QAccessible::CheckBox);
    EXPECT_TRUE(circle->state().checkable);
    // Every type is ticked when the window opens, so "Daire" starts checked.
    EXPECT_TRUE(circle->state().checked);
    EXPECT_EQ(circle->parent(), list);
    // The accessible child's index is the same as the list row of that item.
    EXPECT_EQ(list->indexOfChild(circle),
              types->row(types->findItems("Daire", Qt::MatchExactly)[0]));

    // Unticking every type but "Daire" leaves one row, the circle.
    for (int i = 0; i < list->childCount(); ++i)
        if (list->child(i) != circle)
            DoAction(list->child(i), QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Current("Kesittipi"), QStringLiteral("Daire"));
    EXPECT_FALSE(ChildNamed(list, QStringLiteral("Dikdörtgen"))->state().checked);

    // A tick set through the model filters too.
    const QModelIndex rectangle = types->model()->index(
        types->row(types->findItems(u"Dikdörtgen"_qs, Qt::MatchExactly)[0]), 0);
    ASSERT_TRUE(types->model()->setData(rectangle, Qt::Checked, Qt::CheckStateRole));
    EXPECT_GT(Rows(), 1);
    EXPECT_LT(Rows(), all);
    EXPECT_TRUE(ChildNamed(list, u"Dikdörtgen"_qs)->state().checked);

    // A diameter ticked by "Press" is one the design may use.
    auto* diameters = Find<QListWidget>("CheckListBox1");
    QAccessibleInterface* twenty = ChildNamed(Accessible(diameters), QStringLiteral("20"));
    ASSERT_NE(twenty, nullptr);
    // The diameter's accessible index is the index into the designer's ticked options; pressing it
    // flips that option and the item's checked state.
    const int row = Accessible(diameters)->indexOfChild(twenty);
    const bool before = window->Designer().Options().ticked[static_cast<std::size_t>(row)];
    DoAction(twenty, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(window->Designer().Options().ticked[static_cast<std::size_t>(row)], !before);
    EXPECT_EQ(twenty->state().checked, !before);
}

// The drawing's popup menu is reached from the keyboard and read by its names; its entries
// do what a click on them does.
TEST_F(ColumnWindowTest, TheDrawingsPopupMenuOpensByKeyAndIsNamed) {
    Open();
    SectionView* panel = window->DrawingPanel();
    EXPECT_EQ(Accessible(panel)->text(QAccessible::Name), QStringLiteral("Çizim"));
    EXPECT_TRUE(panel->focusPolicy() & Qt::TabFocus);
    QMenu* menu = panel->PopupMenu();
    // The menu key and Shift+F10 both open the menu with an entry active; F10 alone must not.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
        QTest::keyClick(panel, key, modifiers);
        ASSERT_TRUE(menu->isVisible());
        EXPECT_NE(menu->activeAction(), nullptr);
        menu->hide();
    }
    QTest::keyClick(panel, Qt::Key_F10);
    EXPECT_FALSE(menu->isVisible());

    QTest::keyClick(panel, Qt::Key_Menu);
    // The open menu reads as a popup menu with its own name and its entries in order.
    QAccessibleInterface* popup = Accessible(menu);
    EXPECT_EQ(popup->role(), QAccessible::PopupMenu);
    EXPECT_EQ(popup->text(QAccessible::Name), u"Çizim menüsü"_qs);
    QStringList entries;
    for (int i = 0; i < popup->childCount(); ++i)
        entries << popup->child(i)->text(QAccessible::Name);
    EXPECT_EQ(entries, QStringList({u"Font"_qs, u"Büyült"_qs, u"Küçült"_qs, u"Normal boyut"_qs,
                                    u"Çizimi kaydet"_qs, u"Eksenler"_qs, u"Ölçüler"_qs,
                                    u"Alan-atalet"_qs, u"Sesli mesaj"_qs, u"Yazılı mesaj"_qs}));
    const int zoom = panel->ZoomPosition();
    // Pressing "Büyült" raises the zoom position by exactly one.
    DoAction(ChildNamed(popup, u"Büyült"_qs), QAccessibleActionInterface::pressAction());
    EXPECT_EQ(panel->ZoomPosition(), zoom + 1);
    menu->hide();
}

// An outline of more than 500 points is refused for what it is, and no bar of the shortened
// outline is blamed for it, neither on the row change nor by "Hesapla".
TEST_F(ColumnWindowTest, AnOutlineOfTooManyPointsIsToldAsSuch) {
    ASSERT_TRUE(Columns().Locate("Adi", "K101"));
    QStringList outline;
    for (int i = 0; i < 501; ++i) {
        const long double angle = 2 * std::numbers::pi_v<long double> * i / 501;
        outline << FormatGeneral(0.3L + 0.3L * std::cos(angle)) + QLatin1Char(' ') +
                       FormatGeneral(0.3L + 0.3L * std::sin(angle));
    }
    SetRowText(Columns(), "Kesittipi", u"Çokgen"_qs);
    // Plan 401 and the polygon type make the row use the outline just given.
    Columns().FieldByName("Donatiplani").SetInteger(401);
    SetRowText(Columns(), "KesitXY", outline.join(QStringLiteral("\r\n")));
    SetRowText(Columns(), "DonatiXY",
               QStringLiteral("0.3 0.05\r\n0.55 0.3\r\n0.3 0.55\r\n0.05 0.3"));
    ASSERT_TRUE(Columns().Post().ok);
    Open();
    GoTo("K110");
    fixture.platform.dialogs.clear();
    GoTo("K101");
    // The row change stores the point-count message itself.
    EXPECT_EQ(Current("Aciklama"), u"HATA: Kesit nokta sayısı en fazla 500 olabilir"_qs);
    Find<QPushButton>("BitBtn9")->click();
    // Lets queued events run after "Hesapla", so any message they raise is counted.
    QApplication::processEvents();
    EXPECT_TRUE(Current("Aciklama").startsWith(u"HATA: Kesit"_qs))
        << Current("Aciklama").toStdString();
    // No dialog may blame a bar of the shortened outline.
    for (const DialogRequest& dialog : fixture.platform.dialogs)
        EXPECT_FALSE(dialog.message.contains(u"koordinatlarındaki donatı"_qs))
            << dialog.message.toStdString();
}

}  // namespace
