/*
 * Checks the settings window over a project opened from a temporary program folder, which holds
 * the template project, an example project and section pictures in its help folder. SetUp builds
 * that folder and opens the project; Show then builds the window for a given screen size. Helpers
 * find controls by object name, drive them with synthetic key and mouse events, and read values
 * back through a separately opened table on the example project's file. Message boxes and sounds
 * are captured by MessageFixture, whose scripted answer must be set before the action that asks.
 * Two tests stand apart: one checks the class-grid key rules as free functions, and one opens the
 * window from the main window's settings button.
 */
#include "app/settings_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "app/help_viewer.h"
#include "app/main_window.h"
#include "app/section_pictures.h"
#include "app/settings_grid.h"
#include "store/connection.h"
#include "store/project_limits.h"
#include "store/qt_printers.h"
#include "store/schemas.h"
#include "store/template_project.h"
#include "support/scripted_messages.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

// The message expected when a typed folder name has not been opened and the user tries to leave
// the folder page or close.
const QString kFolderChanged =
    QStringLiteral("Dosya adını değiştirdiniz, fakat açmadınız. AÇ düğmesini tıklayınız");

// A program folder with the template, the default project and the pictures of the help
// folder; the project open on test.dvk and the settings window shown over it.
class SettingsWindowTest : public ::testing::Test {
  protected:
    // The example project "test.dvk" becomes the opened project. Each picture is saved under its
    // listed file name and is drawn from that name without its last four characters, so
    // "Halka.bmp" is drawn from "Halka".
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        programFolder = temp.path() + QStringLiteral("/Dorvek");
        ASSERT_TRUE(QDir().mkpath(programFolder + QStringLiteral("/Yardim")));
        ASSERT_TRUE(WriteTemplateProject(Folder("bos.dvk"), {}).ok);
        ASSERT_TRUE(WriteExampleProject(Folder("test.dvk"), {}).ok);
        for (const QString& name : LimitPictureFileNames())
            ASSERT_TRUE(SectionTypePicture(name.chopped(4))
                            .save(programFolder + QStringLiteral("/Yardim/") + name, "BMP"));
        // The program folder has to be in the shared state before the Project is built from that
        // state.
        fixture.state.programFolder = programFolder;
        project = std::make_unique<Project>(fixture.state);
        ASSERT_TRUE(project->OpenAtStartup().ok);
    }

    // The window is released first because it was built over *project.
    void TearDown() override {
        window.reset();
        project.reset();
    }

    QString Folder(const char* name) const {
        return programFolder + QLatin1Char('/') + QString::fromUtf8(name);
    }

    // Processing events after show lets the window handle its show-time work before the test
    // inspects it.
    void Show(QSize screen = {1920, 1080}) {
        window = std::make_unique<TDorvAna>(fixture.state, fixture.messages, *project,
                                            SettingsOptions{screen});
        window->show();
        QApplication::processEvents();
    }

    template <typename W = QWidget>
    W* Control(const QString& name) {
        // A missing control records a failure that names it and yields nullptr.
        auto* widget = window->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QPushButton* Button(const char* name) {
        return Control<QPushButton>(QString::fromLatin1(name));
    }
    QTabWidget* Pages() { return Control<QTabWidget>(QStringLiteral("PageControl1")); }
    // The grid's column showing a field.
    static int GridColumnOf(QTableView* grid, const QString& field) {
        const int column = static_cast<SettingsGridModel*>(grid->model())->ColumnOfField(field);
        EXPECT_GE(column, 0) << field.toStdString();
        return column;
    }
    // Changes the page through the tab bar, so the window's own handling of a page change runs and
    // can refuse it, as the typed-folder test relies on.
    void ClickTab(int index) { Pages()->tabBar()->setCurrentIndex(index); }

    // The message texts of every captured dialog, in the order they were shown.
    std::vector<QString> Messages() const {
        std::vector<QString> texts;
        for (const DialogRequest& dialog : fixture.platform.dialogs)
            texts.push_back(dialog.message);
        return texts;
    }

    // A value of the default project as stored in its file, read with a table of its own.
    QVariant Stored(const QString& file, const QString& tableName, const QString& sort,
                    const QString& field, int row = 1) {
        // Always opens test.dvk, whatever project folder is open at the time. Rows are counted
        // from 1, so 16 reads the sixteenth record.
        Table table;
        EXPECT_TRUE(table.Open(JetConnectionString(Folder("test.dvk"), file), tableName, sort).ok);
        EXPECT_TRUE(table.MoveTo(row));
        return table.Value(field);
    }
    QVariant StoredSetting(const QString& field) {
        return Stored(kAnaVerilerFile, kAnaVerilerTable, QString(), field);
    }

    // Sends a key press only, with no release, which is enough for the handlers tested here.
    static void Key(QWidget* target, Qt::Key key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
    }
    static void Type(QWidget* target, const QString& text) {
        // Each character goes as Key_unknown carrying its text, so a filter can only judge the
        // text.
        for (QChar c : text) Key(target, Qt::Key_unknown, QString(c));
    }
    // By default sends only a left press at (3, 3), which is the event the limit-picture test
    // needs.
    static void Click(QWidget* target, QEvent::Type type = QEvent::MouseButtonPress,
                      QPoint at = {3, 3}) {
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void DoubleClickRow(QTableView* grid, int row) {
        // Uses the column at visual position 0 and scrolls to it first, so that visualRect gives a
        // point inside the viewport.
        const QModelIndex index =
            grid->model()->index(row, grid->horizontalHeader()->logicalIndex(0));
        grid->scrollTo(index);
        const QPoint at = grid->visualRect(index).center();
        // The press, release, double-click and release sequence that a real double click delivers.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
            Click(grid->viewport(), type, at);
    }
    // Types into a cell of a grid through its editor and confirms with Enter.
    void EditCell(QTableView* grid, int row, const QString& field, const QString& text) {
        const QModelIndex index = grid->model()->index(row, GridColumnOf(grid, field));
        grid->setCurrentIndex(index);
        grid->edit(index);
        QLineEdit* line = nullptr;
        // The last visible editor is taken as the one just opened.
        for (QLineEdit* editor : grid->findChildren<QLineEdit*>())
            if (editor->isVisible()) line = editor;  // closed editors are hidden until deleted
        ASSERT_NE(line, nullptr) << field.toStdString();
        line->setText(text);
        Key(line, Qt::Key_Return, QStringLiteral("\r"));
        QApplication::processEvents();  // the editor commits through a queued call
    }

    // The whole program folder lives here and is removed when the fixture ends.
    QTemporaryDir temp;
    QString programFolder;
    MessageFixture fixture;
    std::unique_ptr<Project> project;
    std::unique_ptr<TDorvAna> window;
};

TEST_F(SettingsWindowTest, EveryGivenControlExistsWithAnAccessibleName) {
    Show();
    QStringList names = {"ComboBox1", "BitBtn9", "BitBtn3", "BitBtn10", "DBMemo1",
                         "DBGrid1",   "DBGrid2", "DBGrid3", "DBGrid4",  "Button1",
                         "BitBtn1",   "BitBtn2", "BitBtn6", "BitBtn7",  "PageControl1",
                         "DBMemo2",   "DBMemo3", "Image1",  "Image2",   "Image3"};
    // The numbered combo boxes 1..9 and line edits 1..27 are added to the fixed names.
    for (int i = 1; i <= 9; ++i) names << QStringLiteral("DBComboBox%1").arg(i);
    for (int i = 1; i <= 27; ++i) names << QStringLiteral("DBEdit%1").arg(i);
    for (const QString& name : names) {
        QWidget* widget = Control(name);
        ASSERT_NE(widget, nullptr);
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(window->objectName(), QStringLiteral("DorvAna"));
    const QStringList tabs = {"Klasör",          "Beton sınıfları",
                              "Çelik sınıfları", "Çelik çubuklar",
                              "Kolon Min-Max",   "Yük katsayıları ve birleşimleri"};
    ASSERT_EQ(Pages()->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i) EXPECT_EQ(Pages()->tabText(i), tabs[i]);

    // The concrete grid shows its columns in the given order under the given titles.
    auto* grid = Control<QTableView>(QStringLiteral("DBGrid2"));
    QStringList titles;
    // Walks the header in visual order, maps each position to its model column, and skips hidden
    // columns, so the titles come out as the user sees them.
    for (int visual = 0; visual < grid->model()->columnCount(); ++visual) {
        const int logical = grid->horizontalHeader()->logicalIndex(visual);
        if (!grid->isColumnHidden(logical))
            titles << grid->model()->headerData(logical, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titles, QStringList({"Sınıf", "fck", "fctk", "Ec", "Malzeme katsayısı", "fcd", "fctd",
                                   "Kırılma birim kısalması", "k3", "k1"}));
}

// A screen reader meets the fields the grids show and no other: the content grid's six of the
// Kolonlar fields, the class and bar grids their listed ones, in the order shown.
TEST_F(SettingsWindowTest, GridsExposeOnlyTheirShownFieldsToAScreenReader) {
    Show();
    const struct {
        const char* grid;
        QStringList titles;
    } grids[] = {
        {"DBGrid1", {"Adı", "Kesit tipi", "b", "d", "Beton", "Çelik"}},
        {"DBGrid2",
         {"Sınıf", "fck", "fctk", "Ec", "Malzeme katsayısı", "fcd", "fctd",
          "Kırılma birim kısalması", "k3", "k1"}},
        {"DBGrid4", {"Çap (mm)", "Alan (mm2)", "Çevre (mm)", "Kütle(kg)", "Kullan"}},
    };
    for (const auto& g : grids) {
        SCOPED_TRACE(g.grid);
        auto* grid = Control<QTableView>(QString::fromLatin1(g.grid));
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
        ASSERT_NE(table, nullptr);
        ASSERT_NE(table->tableInterface(), nullptr);
        // The accessible table must report exactly as many columns as titles are shown, so hidden
        // fields are not exposed.
        EXPECT_EQ(table->tableInterface()->columnCount(), g.titles.size());
        EXPECT_EQ(table->tableInterface()->rowCount(), grid->model()->rowCount());
        QStringList read;
        // The titles are read at model columns 0 upward, so the shown fields have to come first in
        // the model and in shown order.
        for (int column = 0; column < table->tableInterface()->columnCount(); ++column)
            read << grid->model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_EQ(read, g.titles);
    }
    // The cells read the stored values of their fields.
    auto* content = Control<QTableView>(QStringLiteral("DBGrid1"));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(content);
    ASSERT_GT(table->tableInterface()->rowCount(), 0);
    // The first record of the columns table has to match the first grid row's accessible cell
    // texts.
    Table& columns = project->Table5();
    ASSERT_TRUE(columns.MoveTo(1));
    EXPECT_EQ(table->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
              columns.FieldByName(QStringLiteral("Adi")).AsText());
    EXPECT_EQ(table->tableInterface()->cellAt(0, 1)->text(QAccessible::Name),
              columns.FieldByName(QStringLiteral("Kesittipi")).AsText());
}

// The template-backed "diger.dvk" is listed, but "bos2.dvk" is not, because it has no databases,
// and neither is the template folder "bos.dvk". The title is "Ayarlar", 14 spaces and the project
// folder.
TEST_F(SettingsWindowTest, ShowingStartsOnTheFolderPageWithTheProjectsListed) {
    ASSERT_TRUE(WriteTemplateProject(Folder("diger.dvk"), {}).ok);
    ASSERT_TRUE(QDir().mkpath(Folder("bos2.dvk")));  // no databases: not a project
    Show();
    EXPECT_EQ(window->CurrentPage(), TDorvAna::kFolderPage);
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Ayarlar") + QString(14, u' ') + fixture.state.projectFolder);
    auto* folders = Control<QComboBox>(QStringLiteral("ComboBox1"));
    QStringList listed;
    for (int i = 0; i < folders->count(); ++i) listed << folders->itemText(i);
    EXPECT_EQ(listed, QStringList({"diger.dvk", "test.dvk"}));
    EXPECT_EQ(folders->currentText(), fixture.state.projectFolder);
    // The add button shows only on the concrete page and the delete button is hidden on the bars
    // page, so the button row follows the page.
    EXPECT_FALSE(Button("BitBtn1")->isVisible());
    ClickTab(TDorvAna::kConcretePage);
    EXPECT_TRUE(Button("BitBtn1")->isVisible());
    EXPECT_TRUE(Button("BitBtn2")->isVisible());
    ClickTab(TDorvAna::kBarsPage);
    EXPECT_FALSE(Button("BitBtn2")->isVisible());
    // gtest evaluates the streamed text only when the check fails, and then dialogs is not empty,
    // so front() has an element.
    EXPECT_TRUE(fixture.platform.dialogs.empty()) << Messages().front().toStdString();
}

TEST_F(SettingsWindowTest, ATypedFolderBlocksTheTabsUntilItIsOpened) {
    Show();
    auto* folders = Control<QComboBox>(QStringLiteral("ComboBox1"));
    // Typing a name without opening it sets the folder mark. The first attempt to leave the page
    // shows the HATA: box; later attempts are refused silently.
    folders->setEditText(QStringLiteral("Yeni"));
    ClickTab(TDorvAna::kConcretePage);
    EXPECT_EQ(Messages(), std::vector<QString>{kFolderChanged});
    EXPECT_EQ(fixture.platform.dialogs[0].caption, QStringLiteral("HATA:"));
    EXPECT_EQ(window->CurrentPage(), TDorvAna::kFolderPage);
    EXPECT_TRUE(window->FolderMark());
    ClickTab(TDorvAna::kLimitsPage);  // refused again, silently
    EXPECT_EQ(window->CurrentPage(), TDorvAna::kFolderPage);
    EXPECT_EQ(fixture.platform.dialogs.size(), 1u);

    // "AÇ" offers to create the folder from the template and opens it.
    fixture.platform.Answer(DialogButton::Yes);
    Button("BitBtn9")->click();
    // The typed "Yeni" becomes the lower-case "yeni.dvk" inside the program folder.
    const QString created = Folder("yeni.dvk");
    ASSERT_EQ(fixture.platform.dialogs.size(), 2u);
    EXPECT_EQ(fixture.platform.dialogs[1].message,
              created + QStringLiteral(" klasörü yok, oluşturayım mı?"));
    EXPECT_EQ(fixture.state.projectFolder, created);
    EXPECT_FALSE(window->FolderMark());
    EXPECT_EQ(folders->currentText(), created);
    // After opening, the title holds 10 spaces before the folder, where at startup it held 14.
    EXPECT_TRUE(window->windowTitle().endsWith(QString(10, u' ') + created));
    EXPECT_TRUE(project->Table5().IsOpen());
    EXPECT_GT(project->Table4().RecordCount(), 0);
    ClickTab(TDorvAna::kConcretePage);
    EXPECT_EQ(window->CurrentPage(), TDorvAna::kConcretePage);
}

TEST_F(SettingsWindowTest, PickingAFolderEmptiesTheContentUntilOpenedAndRefusedNamesStayOutside) {
    Show();
    auto* folders = Control<QComboBox>(QStringLiteral("ComboBox1"));
    auto* content = Control<QTableView>(QStringLiteral("DBGrid1"));
    EXPECT_GT(content->model()->rowCount(), 0);
    folders->setCurrentIndex(folders->findText(QStringLiteral("test.dvk")));
    // Emitted by hand because setCurrentIndex alone does not emit activated, which only user picks
    // raise.
    emit folders->activated(folders->currentIndex());
    // Picking a folder empties the content grid and disables the description until BitBtn3 opens
    // the folder.
    EXPECT_EQ(content->model()->rowCount(), 0);
    EXPECT_FALSE(Control(QStringLiteral("DBMemo1"))->isEnabled());
    EXPECT_TRUE(Button("BitBtn3")->isVisible());
    Button("BitBtn3")->click();
    EXPECT_GT(content->model()->rowCount(), 0);
    EXPECT_TRUE(Control(QStringLiteral("DBMemo1"))->isEnabled());

    // A name leading out of the program folder is no project; the open one stays.
    const QString before = fixture.state.projectFolder;
    // A name that climbs out of the program folder is refused with the "does not hold Dorvek data"
    // message, and the combo shows the open folder again.
    folders->setEditText(QStringLiteral("../disari"));
    Button("BitBtn10")->click();
    EXPECT_EQ(fixture.state.projectFolder, before);
    EXPECT_TRUE(fixture.platform.dialogs.back().message.endsWith(
        QStringLiteral(" klasörü Dorvek bilgileri içermiyor")));
    EXPECT_EQ(folders->currentText(), before);

    // "Hayır" to creating a folder puts the open project back.
    fixture.platform.Answer(DialogButton::No);
    // Answering No to creating "baska" creates no folder and puts the open project's name back.
    folders->setEditText(QStringLiteral("baska"));
    Button("BitBtn9")->click();
    EXPECT_FALSE(QDir(Folder("baska.dvk")).exists());
    EXPECT_EQ(folders->currentText(), before);
}

TEST_F(SettingsWindowTest, ClosingWithATypedFolderStaysOpenAndExitShowsTheLoadPage) {
    Show();
    Control<QComboBox>(QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("baska"));
    ClickTab(TDorvAna::kFolderPage);
    // The first close is refused with the typed-folder message and stays on the folder page.
    Button("BitBtn7")->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->CurrentPage(), TDorvAna::kFolderPage);
    EXPECT_EQ(Messages(), std::vector<QString>{kFolderChanged});

    Button("BitBtn7")->click();  // the mark is set: the load page, without a message
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->CurrentPage(), TDorvAna::kLoadPage);
    EXPECT_EQ(fixture.platform.dialogs.size(), 1u);
}

// For each answer a fresh window is shown and a store failure is caused on closing. OK lets it
// close; Cancel keeps it open and adds a second box for the failure.
TEST_F(SettingsWindowTest, AFailedStoreOnClosingAsksAndCancelKeepsTheWindowOpen) {
    const struct {
        const char* name;
        DialogButton answer;
        bool staysOpen;
    } cases[] = {{"Tamam closes", DialogButton::Ok, false},
                 {"İptal stays open", DialogButton::Cancel, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.platform.dialogs.clear();
        Show();
        Table& settings = project->Table1();
        ASSERT_TRUE(settings.Edit().ok);
        // A 300-character path is written into the settings record being edited; the expected
        // message shows that storing it fails when the window closes.
        settings.FieldByName(QStringLiteral("Yol")).SetText(QString(300, u'y'));
        fixture.platform.Answer(c.answer);
        window->close();
        ASSERT_GE(fixture.platform.dialogs.size(), 1u);
        EXPECT_EQ(fixture.platform.dialogs[0].message,
                  QStringLiteral("Bilgiler dosyaya yazılırken hata oluştu !"));
        EXPECT_EQ(fixture.platform.dialogs[0].caption, QStringLiteral("HATA"));
        EXPECT_EQ(window->isVisible(), c.staysOpen);
        // İptal passes the failure on to the error box.
        EXPECT_EQ(fixture.platform.dialogs.size(), c.staysOpen ? 2u : 1u);
        // In both cases the file does not hold the 300-character value.
        EXPECT_NE(StoredSetting(QStringLiteral("Yol")).toString().size(), 300);
        window.reset();
    }
}

TEST_F(SettingsWindowTest, LimitEditsStoreAtOnceAndRefuseWhatIsNoNumber) {
    Show();
    ClickTab(TDorvAna::kLimitsPage);
    auto* minRo = Control<QLineEdit>(QStringLiteral("DBEdit1"));
    auto* minSpacing = Control<QLineEdit>(QStringLiteral("DBEdit3"));
    EXPECT_EQ(minRo->text(), QStringLiteral("0.01"));
    // A valid value is stored as soon as editing finishes, without waiting for the window to
    // close.
    minRo->setText(QStringLiteral("0.015"));
    emit minRo->editingFinished();
    EXPECT_DOUBLE_EQ(StoredSetting(QStringLiteral("MinRO")).toDouble(), 0.015);

    const struct {
        QLineEdit* edit;
        const char* typed;
        const char* field;
        const char* shown;
    } refused[] = {{minRo, "0,02", "MinRO", "0.015"},
                   {minSpacing, "5.5", "MinDonatiaraligi", "5"},
                   {minSpacing, "abc", "MinDonatiaraligi", "5"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.typed);
        fixture.platform.dialogs.clear();
        r.edit->setText(QString::fromLatin1(r.typed));
        emit r.edit->editingFinished();
        ASSERT_EQ(fixture.platform.dialogs.size(), 1u);
        EXPECT_EQ(fixture.platform.dialogs[0].caption, QStringLiteral("HATA"));
        EXPECT_EQ(r.edit->text(), QString::fromLatin1(r.shown));
        EXPECT_EQ(StoredSetting(QString::fromLatin1(r.field)).toString(),
                  QString::fromLatin1(r.shown));
    }
    EXPECT_EQ(Control<QLabel>(QStringLiteral("Label25"))->text(),
              QStringLiteral("Min kesit alanı Ac(cm²)"));
    // A screen reader reads the caption as shown, on the label and on its box.
    for (const char* name : {"Label25", "DBEdit6"})
        EXPECT_EQ(QAccessible::queryAccessibleInterface(Control(QString::fromLatin1(name)))
                      ->text(QAccessible::Name),
                  QStringLiteral("Min kesit alanı Ac(cm²)"))
            << name;
}

TEST_F(SettingsWindowTest, ClickingALimitControlShowsThePictureOfItsSectionType) {
    Show();
    ClickTab(TDorvAna::kLimitsPage);
    const struct {
        const char* control;
        const char* picture;
    } cases[] = {{"Label20", "Çokgen.bmp"},   // "Min donatı oranı" of "Genel:"
                 {"GroupBox5", "Halka.bmp"},  // "Halka kesitler:"
                 {"DBEdit7", "Dikdörtgen.bmp"},
                 {"DBEdit27", "Sekizgen.bmp"}};
    // A press on a label, a group box or an edit selects the picture of its section type in the
    // Yardim folder, and the picture is shown in Image3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        Click(Control(QString::fromLatin1(c.control)));
        EXPECT_EQ(window->LimitPicturePath(),
                  programFolder + QStringLiteral("/Yardim/") + QString::fromUtf8(c.picture));
        EXPECT_FALSE(Control<QLabel>(QStringLiteral("Image3"))->pixmap().isNull());
    }
    // The clicked group box is highlighted in (236, 236, 0), while another group box is not.
    Click(Control(QStringLiteral("GroupBox5")));
    EXPECT_EQ(Control(QStringLiteral("GroupBox5"))->palette().color(QPalette::Window),
              QColor(236, 236, 0));
    EXPECT_NE(Control(QStringLiteral("GroupBox2"))->palette().color(QPalette::Window),
              QColor(236, 236, 0));
    EXPECT_EQ(Control<QLabel>(QStringLiteral("Label20"))->text(),
              QStringLiteral("Min donatı oranı"));
}

TEST_F(SettingsWindowTest, DefaultsButtonWritesTheLimitsOnlyWhenConfirmed) {
    Show();
    ClickTab(TDorvAna::kLimitsPage);
    auto* minRo = Control<QLineEdit>(QStringLiteral("DBEdit1"));
    auto* box = Control<QLineEdit>(QStringLiteral("DBEdit26"));  // Mind3KUtu
    // Both limits are first set to 3 so that a refused reset can be told from an applied one.
    for (QLineEdit* edit : {minRo, box}) {
        edit->setText(QStringLiteral("3"));
        emit edit->editingFinished();
    }
    // Answering No leaves the 3 in the file.
    fixture.platform.Answer(DialogButton::No);
    Button("Button1")->click();
    ASSERT_EQ(fixture.platform.dialogs.size(), 1u);
    EXPECT_EQ(fixture.platform.dialogs[0].message,
              QStringLiteral("Min-Max değerler DORVEK'nin ön değerleri olarak alınacak\n\rDevam "
                             "edeyim mi?"));
    EXPECT_EQ(StoredSetting(QStringLiteral("MinRO")).toDouble(), 3);

    // Yes writes the standard value of every listed limit and refreshes the edits, e.g. 0.01 and
    // 12.
    fixture.platform.Answer(DialogButton::Yes);
    Button("Button1")->click();
    for (const ProjectLimit& limit : kProjectLimits)
        EXPECT_DOUBLE_EQ(StoredSetting(QString::fromLatin1(limit.name)).toDouble(), limit.standard)
            << limit.name;
    EXPECT_EQ(minRo->text(), QStringLiteral("0.01"));
    EXPECT_EQ(box->text(), QStringLiteral("12"));
}

// With an empty name, B passes both grids, C only the concrete grid, and S and Ç only the steel
// grid. Rows named C25/30, c30, S420 or D1 refuse the key tried, while B30 takes 'x' on the
// concrete grid and ç500 and Ç500 take keys on the steel grid.
TEST(SettingsKeyRules, ClassGridKeysFollowTheStoredClassName) {
    const struct {
        const char* name;
        char16_t key;
        bool concrete;
        bool steel;
    } cases[] = {
        {"", u'B', true, true},      {"", u'C', true, false},      {"", u'S', false, true},
        {"", u'Ç', false, true},     {"", u'x', false, false},     {"C25/30", u'5', false, false},
        {"c30", u'5', false, false}, {"B30", u'x', true, false},   {"S420", u'1', false, false},
        {"ç500", u'1', false, true}, {"Ç500", u'\b', false, true}, {"D1", u'1', false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + QString(QChar(c.key)).toStdString());
        EXPECT_EQ(ConcreteGridKeyPasses(QString::fromUtf8(c.name), QChar(c.key)), c.concrete);
        EXPECT_EQ(SteelGridKeyPasses(QString::fromUtf8(c.name), QChar(c.key)), c.steel);
    }
}

TEST_F(SettingsWindowTest, StandardConcreteRowsIgnoreKeysAndUserRowsAreDerived) {
    Show();
    ClickTab(TDorvAna::kConcretePage);
    EXPECT_TRUE(fixture.platform.dialogs.empty());
    auto* grid = Control<QTableView>(QStringLiteral("DBGrid2"));
    const int fck = GridColumnOf(grid, QStringLiteral("Fck"));
    Table& concrete = project->Table2();

    // C25/30, row 5: a typed key starts no editor and changes nothing.
    grid->setCurrentIndex(grid->model()->index(4, fck));
    EXPECT_EQ(concrete.FieldByName(QStringLiteral("BetonSinifi")).AsText(),
              QStringLiteral("C25/30"));
    Key(grid, Qt::Key_9, QStringLiteral("9"));
    for (QLineEdit* editor : grid->findChildren<QLineEdit*>()) EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(concrete.FieldByName(QStringLiteral("Fck")).AsReal(), 25);

    // "Ekle" adds BETON? with its derivation's message; the user row then takes values.
    Button("BitBtn1")->click();
    ASSERT_EQ(Messages(),
              std::vector<QString>{QStringLiteral("fck veya malzeme katsayısı hatalı")});
    ASSERT_EQ(concrete.RecordCount(), 16);
    EXPECT_EQ(grid->currentIndex().row(), 15);
    // The lower-case "b30" is stored as "B30". With fck 30 and factor 1.5 the derived fcd is 30 /
    // 1.5 = 20.
    EditCell(grid, 15, QStringLiteral("BetonSinifi"), QStringLiteral("b30"));
    EditCell(grid, 15, QStringLiteral("Fck"), QStringLiteral("30"));
    EditCell(grid, 15, QStringLiteral("Gmc"), QStringLiteral("1.5"));
    fixture.platform.dialogs.clear();
    grid->setCurrentIndex(grid->model()->index(15, fck));  // leaving the column derives the row
    EXPECT_TRUE(fixture.platform.dialogs.empty());
    concrete.MoveTo(16);
    EXPECT_EQ(concrete.FieldByName(QStringLiteral("BetonSinifi")).AsText(), QStringLiteral("B30"));
    EXPECT_DOUBLE_EQ(concrete.FieldByName(QStringLiteral("Fcd")).AsReal(), 20);
    EXPECT_NEAR(concrete.FieldByName(QStringLiteral("K1")).AsReal(), 0.82, 1e-12);
    EXPECT_EQ(Control<QLabel>(QStringLiteral("DBText1"))->text(), kUserConcreteRemark);
    EXPECT_EQ(Stored(kBetonSiniflariFile, kBetonSiniflariTable, kBetonSiniflariSort,
                     QStringLiteral("BetonSinifi"), 16)
                  .toString(),
              QStringLiteral("B30"));

    // Refused values are told and leave the stored row.
    const struct {
        const char* field;
        const char* typed;
        const char* message;
    } refused[] = {
        {"BetonSinifi", "D30", "D30 adının ilk harfı C veya B olmalı"},
        {"Fck", "otuz", "'otuz' geçerli bir sayı değil"},
        {"Fck", "32,5", "'32,5' geçerli bir sayı değil: ondalık işareti olarak nokta yazın (32.5)"},
        {"Fck", "1e400",
         "'1e400' geçerli bir sayı değil: bir sayı en çok ±1.79769313486232E308 "
         "olabilir"},
        {"Fck", "1e-400",
         "'1e-400' geçerli bir sayı değil: bu kadar küçük bir sayı 0 olarak "
         "saklanırdı; 0 ise 0 yazın"},
        {"Fck", "-30", "fck veya malzeme katsayısı hatalı"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.field);
        fixture.platform.dialogs.clear();
        EditCell(grid, 15, QString::fromLatin1(r.field), QString::fromUtf8(r.typed));
        EXPECT_EQ(Messages(), std::vector<QString>{QString::fromUtf8(r.message)});
        EXPECT_EQ(concrete.FieldByName(QStringLiteral("BetonSinifi")).AsText(),
                  QStringLiteral("B30"));
        EXPECT_EQ(concrete.FieldByName(QStringLiteral("Fck")).AsReal(), 30);
    }

    // "Sil" removes the user row but never a standard one.
    Button("BitBtn2")->click();
    EXPECT_EQ(concrete.RecordCount(), 15);
    concrete.MoveTo(15);
    Button("BitBtn2")->click();
    EXPECT_EQ(concrete.RecordCount(), 15);
}

TEST_F(SettingsWindowTest, ShowingAClassPageDerivesEveryRowAgain) {
    // A derived value of one concrete and one steel row is zeroed in the file before the window is
    // shown. Opening the page must compute it again, e.g. fcd 30 / 1.5 = 20 for C30/37 and fyd 420
    // / 1.15 for S420.
    const struct {
        TDorvAna::Page page;
        Table* table;
        const char* name;
        const char* derived;
        double expected;
    } cases[] = {{TDorvAna::kConcretePage, &project->Table2(), "C30/37", "Fcd", 20.0},
                 {TDorvAna::kSteelPage, &project->Table3(), "S420", "Fyd", 420.0 / 1.15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table& table = *c.table;
        const QString nameField = c.page == TDorvAna::kConcretePage ? QStringLiteral("BetonSinifi")
                                                                    : QStringLiteral("CelikSinifi");
        ASSERT_TRUE(table.Locate(nameField, QString::fromLatin1(c.name)));
        ASSERT_TRUE(table.Edit().ok);
        table.SetValue(QString::fromLatin1(c.derived), 0.0);
        ASSERT_TRUE(table.Post().ok);
    }
    Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClickTab(c.page);
        // Showing a class page leaves its table on the first record.
        EXPECT_EQ(c.table->RecNo(), 1);
        const QString nameField = c.page == TDorvAna::kConcretePage ? QStringLiteral("BetonSinifi")
                                                                    : QStringLiteral("CelikSinifi");
        ASSERT_TRUE(c.table->Locate(nameField, QString::fromLatin1(c.name)));
        EXPECT_NEAR(c.table->FieldByName(QString::fromLatin1(c.derived)).AsReal(), c.expected,
                    1e-9);
    }
    EXPECT_TRUE(fixture.platform.dialogs.empty());
}

TEST_F(SettingsWindowTest, BarsAreGeneratedWhenEmptyAndSwitchedByDoubleClickOnly) {
    Table& bars = project->Table4();
    bars.First();
    while (bars.RecordCount() > 0) ASSERT_TRUE(bars.Delete().ok);
    Show();
    ClickTab(TDorvAna::kBarsPage);
    ASSERT_EQ(bars.RecordCount(), 30);
    auto* grid = Control<QTableView>(QStringLiteral("DBGrid4"));
    const int kullan = CelikCubuklarSchema().IndexOf(QStringLiteral("Kullan"));
    ASSERT_TRUE(bars.MoveTo(1));
    ASSERT_TRUE(bars.Edit().ok);
    // The first bar's use flag is emptied to check the first double click from a blank value.
    bars.FieldByName(QStringLiteral("Kullan")).SetText(QString());
    ASSERT_TRUE(bars.Post().ok);

    const auto use = [&](int row) { return bars.ValueAt(row, kullan).toString(); };
    const auto colour = [&](int row) {
        return grid->model()
            ->index(row, GridColumnOf(grid, QStringLiteral("Kullan")))
            .data(Qt::ForegroundRole)
            .value<QColor>();
    };
    // From blank a double click sets "evet". Each further double click toggles between "HAYIR" in
    // red and "evet" in green (0, 128, 0), and the value reaches the file.
    DoubleClickRow(grid, 0);
    EXPECT_EQ(use(0), QStringLiteral("evet"));
    DoubleClickRow(grid, 0);
    EXPECT_EQ(use(0), QStringLiteral("HAYIR"));
    EXPECT_EQ(colour(0), QColor(Qt::red));
    DoubleClickRow(grid, 0);
    EXPECT_EQ(use(0), QStringLiteral("evet"));
    EXPECT_EQ(colour(0), QColor(0, 128, 0));
    EXPECT_EQ(Stored(kCelikCubuklarFile, kCelikCubuklarTable, kCelikCubuklarSort,
                     QStringLiteral("Kullan"), 1)
                  .toString(),
              QStringLiteral("evet"));

    // Typing "e" and a backspace on another row opens no editor and leaves its flag as it was.
    grid->setCurrentIndex(grid->model()->index(1, kullan));
    Key(grid, Qt::Key_E, QStringLiteral("e"));
    Key(grid, Qt::Key_Backspace, QStringLiteral("\b"));
    for (QLineEdit* editor : grid->findChildren<QLineEdit*>()) EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(use(1), QStringLiteral("HAYIR"));
}

TEST_F(SettingsWindowTest, PresenceListsPairTheDirectionsAndRegenerateTheStandardList) {
    Show();
    ClickTab(TDorvAna::kLoadPage);
    auto* standard = Control<QPlainTextEdit>(QStringLiteral("DBMemo2"));
    auto* ex = Control<QComboBox>(QStringLiteral("DBComboBox3"));
    auto* ey = Control<QComboBox>(QStringLiteral("DBComboBox4"));
    // With no earthquake directions the standard list has two lines.
    EXPECT_EQ(standard->toPlainText().split(u'\n').size(), 2);

    // Choosing "Var" for one direction sets the other as well, stores it in Fk3, and grows the
    // list to ten lines ending with the 0.9G - 1.0Ey combination.
    ey->setCurrentText(QStringLiteral("Var"));
    EXPECT_EQ(ex->currentText(), QStringLiteral("Var"));
    EXPECT_EQ(StoredSetting(QStringLiteral("Fk3")).toString(), QStringLiteral("Var"));
    QStringList lines = standard->toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[9], QStringLiteral("10)Fd=0.9G-1.0Ey"));
    EXPECT_TRUE(
        StoredSetting(QStringLiteral("YukBirlesimleri")).toString().contains(u"10)Fd=0.9G-1.0Ey"));

    // "Yok" likewise clears both and returns to two lines.
    ex->setCurrentText(QStringLiteral("Yok"));
    EXPECT_EQ(ey->currentText(), QStringLiteral("Yok"));
    EXPECT_EQ(standard->toPlainText().split(u'\n').size(), 2);

    // An older file with Ex but not Ey: the page shows the four Ex lines only.
    ClickTab(TDorvAna::kFolderPage);
    // Fk3 alone set to Var, as an older file would have it, gives 2 + 4 = 6 lines with no Ey term.
    ASSERT_TRUE(project->Table1().Edit().ok);
    project->Table1().SetValue(QStringLiteral("Fk3"), QStringLiteral("Var"));
    ASSERT_TRUE(project->Table1().Post().ok);
    ClickTab(TDorvAna::kLoadPage);
    lines = standard->toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[2], QStringLiteral(" 3)Fd=1.0G+1.0Q+1.0Ex"));
    EXPECT_FALSE(standard->toPlainText().contains(u"Ey"));
}

TEST_F(SettingsWindowTest, TheUserListFiltersKeysAndAFaultyLineKeepsTheWindowOpen) {
    Show();
    ClickTab(TDorvAna::kLoadPage);
    auto* user = Control<QPlainTextEdit>(QStringLiteral("DBMemo3"));
    user->clear();
    // Typed letters are upper-cased and the space is dropped, so "fd= 1.4g+1.6q+" becomes
    // "Fd=1.4G+1.6Q+".
    Type(user, QStringLiteral("fd= 1.4g+1.6q+"));
    EXPECT_EQ(user->toPlainText(), QStringLiteral("Fd=1.4G+1.6Q+"));

    // A trailing plus makes the line faulty. The close is refused with the line and "hatalı" in
    // the message, and the line is marked "<-HATA" both in the editor and in the file.
    Button("BitBtn7")->click();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(Messages(), std::vector<QString>{QStringLiteral("Fd=1.4G+1.6Q+\rhatalı")});
    EXPECT_EQ(user->toPlainText(), QStringLiteral("Fd=1.4G+1.6Q+<-HATA"));
    EXPECT_EQ(StoredSetting(QStringLiteral("YukBirlesimleriOzel")).toString(),
              QStringLiteral("Fd=1.4G+1.6Q+<-HATA"));

    // A valid list with an empty line closes the window, and it is stored with CR-LF line breaks.
    user->setPlainText(QStringLiteral("Fd=1.4G+1.6Q\n\nFd=0.9G+1.2T"));
    Button("BitBtn7")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(StoredSetting(QStringLiteral("YukBirlesimleriOzel")).toString(),
              QStringLiteral("Fd=1.4G+1.6Q\r\n\r\nFd=0.9G+1.2T"));
}

TEST_F(SettingsWindowTest, LeavingTheMemosStoresTheDescriptionAndChecksTheUserList) {
    Show();
    // The window is activated so that moving focus delivers the focus-out events the memos store
    // on.
    window->activateWindow();
    QApplication::processEvents();
    auto* description = Control<QPlainTextEdit>(QStringLiteral("DBMemo1"));
    description->setFocus();
    // Leaving the description stores it at once, with its line break turned into CR-LF.
    description->setPlainText(QStringLiteral("Okul binası\nB blok"));
    Control(QStringLiteral("ComboBox1"))->setFocus();
    EXPECT_EQ(StoredSetting(QStringLiteral("Aciklama")).toString(),
              QStringLiteral("Okul binası\r\nB blok"));

    ClickTab(TDorvAna::kLoadPage);
    auto* user = Control<QPlainTextEdit>(QStringLiteral("DBMemo3"));
    user->setFocus();
    // The list is checked when it loses focus. A line already marked "<-HATA" is reported without
    // its mark, and the text is not marked a second time.
    user->setPlainText(QStringLiteral("Fd=1.4G+1.6Q+<-HATA\nFd=0.9G+1.0Ex"));
    Control(QStringLiteral("DBComboBox1"))->setFocus();
    EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("Fd=1.4G+1.6Q+\rhatalı")});
    EXPECT_EQ(user->toPlainText(), QStringLiteral("Fd=1.4G+1.6Q+<-HATA\nFd=0.9G+1.0Ex"));
}

TEST_F(SettingsWindowTest, HelpShowsTheShortManualInAViewerThatTakesInputBesideTheWindow) {
    // The manual is copied from the build's help directory into the program's Yardim folder, where
    // the help button looks for it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(DORVEK_HELP_DIR "/Yardim.PDF"),
                            programFolder + QStringLiteral("/Yardim/Yardim.PDF")));
    Show();
    Button("BitBtn6")->click();
    // The viewer is found among the visible top-level windows by its title and must be parented to
    // the settings window. CloseHelpViewers must then hide it.
    QWidget* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Yardim.PDF - Dorvek")) viewer = w;
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->parentWidget(), window.get());
    CloseHelpViewers();
    EXPECT_FALSE(viewer->isVisible());
}

TEST_F(SettingsWindowTest, ALowScreenKeepsTheWidthScrollsAndKeepsTheButtonsInSight) {
    // On a 1366 by 768 screen the window is placed at (20, 20) with a fixed size. Its page content
    // needs more height than the scroll area shows, while the help and close buttons stay outside
    // the scroll area and inside the window.
    Show({1366, 768});
    // Below its corner at 20, 20 and a title bar, the window fits the screen.
    EXPECT_EQ(window->size(), QSize(1247, 708));
    EXPECT_EQ(window->pos(), QPoint(20, 20));
    auto* scroll = Control<QScrollArea>(QStringLiteral("ScrollBox1"));
    EXPECT_GT(scroll->widget()->minimumHeight(), scroll->viewport()->height());
    for (const char* name : {"BitBtn6", "BitBtn7"}) {
        QWidget* button = Button(name);
        EXPECT_FALSE(scroll->isAncestorOf(button)) << name;
        EXPECT_TRUE(window->rect().contains(
            QRect(button->mapTo(window.get(), QPoint(0, 0)), button->size())))
            << name;
    }
}

TEST_F(SettingsWindowTest, TheMainWindowsSettingsButtonShowsItModally) {
    // The fixture's project is released, and the settings window is built over the main window's
    // CurrentProject.
    project.reset();
    // Both message switches start off, and while the window is shown they are expected on.
    fixture.state.writtenMessages = fixture.state.soundsOn = false;
    TDorv mainWindow(fixture.state, fixture.messages,
                     ShellOptions{programFolder, QSize(1920, 1080)});
    TDorvAna settings(fixture.state, fixture.messages, mainWindow.CurrentProject(),
                      SettingsOptions{QSize(1920, 1080)});
    mainWindow.SetSettingsWindow(&settings);
    bool shownModally = false;
    QTimer poll;
    // The settings window is shown modally, so the click below returns only after it closes. The
    // timer fires inside that modal loop, records whether the window is modal, and closes it with
    // BitBtn7.
    QObject::connect(&poll, &QTimer::timeout, &settings, [&] {
        if (!settings.isVisible()) return;
        poll.stop();
        shownModally = settings.isModal();
        EXPECT_TRUE(fixture.state.writtenMessages);
        EXPECT_TRUE(fixture.state.soundsOn);
        settings.findChild<QPushButton*>(QStringLiteral("BitBtn7"))->click();
    });
    poll.start(5);
    mainWindow.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    EXPECT_TRUE(shownModally);
    EXPECT_FALSE(settings.isVisible());
    // Once the window is closed the main window's folder panel shows the current project folder.
    EXPECT_EQ(mainWindow.FolderPanelText(), fixture.state.projectFolder);
}

}  // namespace
