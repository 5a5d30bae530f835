// The column window driven through the program's own message platform: its event passes, its
// Escape tracking and real input events, as a user meets them. Dialogs are recorded instead of
// shown, so that nothing waits for an answer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "app/qt_message_platform.h"
#include "column_window/column_window.h"
#include "design/row_access.h"
#include "drawing/section_drawing.h"
#include "store/template_project.h"

using namespace dorvek;

namespace {

// Records each dialog and, as a modal box does, runs an event loop of its own while it is up.
class RecordingQtPlatform : public QtMessagePlatform {
  public:
    std::optional<DialogButton> ShowDialog(const DialogRequest& request) override {
        dialogs.push_back(request);
        QEventLoop shown;
        QTimer::singleShot(0, &shown, &QEventLoop::quit);
        shown.exec();
        return std::nullopt;
    }
    std::vector<DialogRequest> dialogs;
};

void PostClick(QWidget* target, QPoint at) {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            target,
            new QMouseEvent(type, at, target->mapToGlobal(at), Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                            Qt::NoModifier));
}

class WindowEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        const QString programFolder = temp.path() + QStringLiteral("/Dorvek");
        ASSERT_TRUE(QDir().mkpath(programFolder));
        ASSERT_TRUE(WriteTemplateProject(programFolder + QStringLiteral("/bos.dvk"), {}).ok);
        ASSERT_TRUE(WriteExampleProject(programFolder + QStringLiteral("/test.dvk"), {}).ok);
        main = std::make_unique<TDorv>(state, messages,
                                       ShellOptions{programFolder, QSize(1920, 1080)});
        window = main->CreateColumnWindow();
        window->SetReportOpener([this](const QString&) { ++reports; });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        grid = window->findChild<QTableView*>(QStringLiteral("DBGrid1"));
        ASSERT_NE(grid, nullptr);
    }
    void TearDown() override {
        if (window) window->close();
        window.reset();
        main.reset();
    }

    Table& Columns() { return main->CurrentProject().Table5(); }
    QString Current(const char* field) { return RowText(Columns(), QString::fromLatin1(field)); }
    QPoint CellCentre(int row, int column) {
        return grid->visualRect(grid->model()->index(row, column)).center();
    }
    int Row(const QString& name) {
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, 0).data().toString() == name) return row;
        ADD_FAILURE() << "no column " << name.toStdString();
        return 0;
    }
    template <typename W>
    W* Find(const char* name) {
        auto* widget = window->findChild<W*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QTemporaryDir temp;
    ProcessState state;
    RecordingQtPlatform platform;
    MessageService messages{state, platform};
    std::unique_ptr<TDorv> main;
    std::unique_ptr<TDorvKolon> window;
    QTableView* grid = nullptr;
    int reports = 0;
};

// Clicking the "b" (then the "d") cell of one row after another changes the row each time;
// the cell editor that the previous row's redraw left behind is not used after it was freed.
TEST_F(WindowEventsTest, ClickingTheDimensionCellsOfThreeRowsInTurn) {
    for (const char* field : {"B", "D"}) {
        const int column = Columns().Schema().IndexOf(QString::fromLatin1(field));
        ASSERT_GE(column, 0);
        for (int row = 0; row < 3; ++row) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                              CellCentre(row, column));
            QApplication::processEvents();
            EXPECT_EQ(Columns().RecNo(), row + 1) << field;
            EXPECT_EQ(grid->currentIndex().row(), row) << field;
        }
    }
}

// Input that arrives while the section is drawn waits until the drawing is done: a click on
// another row posted during the bar loop moves the row only after it.
TEST_F(WindowEventsTest, AClickArrivingDuringARedrawIsHandledAfterIt) {
    SectionDrawing& drawing = window->DrawingPanel()->Drawing();
    const std::function<void()> own = drawing.barsStarting;
    const int third = Row(QStringLiteral("K202"));
    bool posted = false;
    drawing.barsStarting = [&] {
        own();
        if (posted) return;
        posted = true;
        PostClick(grid->viewport(), CellCentre(third, 0));
    };
    int rowWhenDrawn = -1;
    QObject::connect(window->DrawingPanel(), &SectionView::Drawn, window.get(), [&] {
        if (rowWhenDrawn < 0) rowWhenDrawn = Columns().RecNo();
    });
    window->TrackBar1Change();
    drawing.barsStarting = own;
    ASSERT_TRUE(posted);
    EXPECT_EQ(rowWhenDrawn, 1);
    EXPECT_EQ(Columns().RecNo(), 1);
    QApplication::processEvents();
    EXPECT_EQ(Columns().RecNo(), third + 1);
    EXPECT_EQ(window->DrawingPanel()->findChild<QLabel*>(QStringLiteral("Label36"))->text(),
              QStringLiteral("K202"));
}

// Escape tapped during a run over every column stops it before the next column; a click on
// "ÇIK" arriving meanwhile reaches nothing.
TEST_F(WindowEventsTest, EscapeStopsARunAndOtherInputWaitsOutsideIt) {
    window->RadioGroup1Click(0);  // "Tek": every column's results cleared
    Find<QCheckBox>("CheckBox1")->setChecked(true);
    auto* exit = Find<QPushButton>("BitBtn10");
    bool tapped = false;
    QObject::connect(Find<QProgressBar>("ProgressBar1"), &QProgressBar::valueChanged, window.get(),
                     [&](int done) {
                         if (done != 3 || tapped) return;
                         tapped = true;
                         for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                             QCoreApplication::postEvent(
                                 window.get(), new QKeyEvent(type, Qt::Key_Escape, Qt::NoModifier));
                         PostClick(exit, exit->rect().center());
                     });
    Find<QPushButton>("BitBtn9")->click();
    int designed = 0;
    for (int row = 1; row <= Columns().RecordCount(); ++row) {
        Columns().MoveTo(row);
        if (!Current("Secilendonati").isEmpty()) ++designed;
    }
    EXPECT_EQ(designed, 3);
    EXPECT_TRUE(window->isVisible());
    // Without Escape the next run designs every column.
    ASSERT_TRUE(tapped);
    Find<QPushButton>("BitBtn9")->click();
    for (int row = 1; row <= Columns().RecordCount(); ++row) {
        Columns().MoveTo(row);
        EXPECT_FALSE(Current("Secilendonati").isEmpty()) << Current("Adi").toStdString();
    }
}

// A new name for K110 typed into the grid and entered: a name in use or one longer than the
// field is refused, said once, and the cell and the row show K110 again.
TEST_F(WindowEventsTest, ARefusedRenameInTheGridIsToldAndTheNameGoesBack) {
    const QString tooLong(30, QLatin1Char('K'));
    for (const QString& typed : {QStringLiteral("K101"), tooLong}) {
        SCOPED_TRACE(typed.toStdString());
        const int row = Row(QStringLiteral("K110"));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(row, 0));
        QApplication::processEvents();
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->parentWidget(), grid->viewport());
        platform.dialogs.clear();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_EQ(platform.dialogs.size(), 1u);
        EXPECT_EQ(platform.dialogs[0].caption, QStringLiteral("HATA"));
        EXPECT_EQ(grid->model()->index(row, 0).data().toString(), QStringLiteral("K110"));
        ASSERT_TRUE(Columns().Locate("Adi", QStringLiteral("K110")));
        EXPECT_FALSE(Columns().Locate("Adi", tooLong));
    }
}

// Editing a "b" cell with the keys: entering selects the old text, so that typing replaces it;
// the list offers values in the project's length unit; a text that is no number is refused
// aloud; Down moves to the next row instead of stepping through the list.
TEST_F(WindowEventsTest, GridEditingReplacesTheTextRefusesAloudAndMovesWithArrows) {
    const int b = Columns().Schema().IndexOf(QStringLiteral("B"));
    const int row = Row(QStringLiteral("K101"));
    const auto enterCell = [&]() -> QComboBox* {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(row, b));
        QApplication::processEvents();
        for (QComboBox* editor : grid->viewport()->findChildren<QComboBox*>())
            if (editor->isVisible()) return editor;
        return nullptr;
    };
    const auto storedB = [&] {
        EXPECT_TRUE(Columns().Locate("Adi", QStringLiteral("K101")));
        return Current("B");
    };
    QComboBox* editor = enterCell();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->itemText(0), QStringLiteral("0.12"));
    EXPECT_EQ(editor->itemText(editor->count() - 1), QStringLiteral("1"));
    EXPECT_EQ(editor->lineEdit()->selectedText(), QStringLiteral("0.4"));
    QTest::keyClicks(editor, QStringLiteral("0.5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(storedB(), QStringLiteral("0.5"));

    platform.dialogs.clear();
    editor = enterCell();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("0.40.5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(platform.dialogs.size(), 1u);
    EXPECT_TRUE(platform.dialogs[0].message.contains(u"geçerli bir sayı değil"_qs));
    EXPECT_EQ(storedB(), QStringLiteral("0.5"));

    editor = enterCell();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(Columns().RecNo(), row + 2);
    EXPECT_EQ(storedB(), QStringLiteral("0.5"));
}

// "Hesapla" while a cell of the column is being edited designs that column and stays on it: the
// grid's reset at the end of the run does not move the row.
TEST_F(WindowEventsTest, HesaplaStaysOnTheRowWhoseCellIsEdited) {
    const int row = Row(QStringLiteral("K110"));
    const int b = Columns().Schema().IndexOf(QStringLiteral("B"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(row, b));
    QApplication::processEvents();
    ASSERT_EQ(Current("Adi"), QStringLiteral("K110"));
    Find<QPushButton>("BitBtn9")->click();
    QApplication::processEvents();
    EXPECT_EQ(Current("Adi"), QStringLiteral("K110"));
    EXPECT_FALSE(Current("Secilendonati").isEmpty());
    EXPECT_EQ(grid->currentIndex().row(), row);
}

// The drawing shows the current row with its own triple: from the first drawing on, after a
// change of the length unit, and after a run over every column.
TEST_F(WindowEventsTest, TheDrawingShowsTheCurrentRowAndItsTriple) {
    auto* name = window->DrawingPanel()->findChild<QLabel*>(QStringLiteral("Label36"));
    const auto expectCurrentRowDrawn = [&] {
        EXPECT_EQ(name->text(), Current("Adi"));
        const ForceTexts& boxes = window->Designer().ForceBoxes();
        EXPECT_EQ(boxes[0], Columns().FieldByName(QStringLiteral("Nd")).DisplayText());
        EXPECT_EQ(boxes[1], Columns().FieldByName(QStringLiteral("Mxd")).DisplayText());
        EXPECT_EQ(boxes[2], Columns().FieldByName(QStringLiteral("Myd")).DisplayText());
        EXPECT_FALSE(boxes[0].isEmpty());
    };
    expectCurrentRowDrawn();
    Find<QAbstractButton>("UzunlukBirimicm")->click();
    EXPECT_EQ(RowText(main->CurrentProject().Table1(), "UzunlukbirimiKOL"), QStringLiteral("cm"));
    expectCurrentRowDrawn();
    Find<QAbstractButton>("KuvvetBirimiN")->click();
    expectCurrentRowDrawn();
    EXPECT_EQ(window->Designer().ForceBoxes()[0], QStringLiteral("1500000"));
    Find<QCheckBox>("CheckBox1")->setChecked(true);
    Find<QPushButton>("BitBtn9")->click();
    EXPECT_EQ(reports, 1);
    expectCurrentRowDrawn();
}

}  // namespace
