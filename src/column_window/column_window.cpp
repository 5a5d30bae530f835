/*
 * Builds the column longitudinal reinforcement window, whose controls are bound to the project's
 * Table5 column rows and Table1 settings row, while a ColumnDesigner calculates and a SectionView
 * draws the current column. The constructor builds, wires and decorates the controls; a
 * non-spontaneous show runs FormShow, which fills the lists and only at its end subscribes to row
 * changes, so each later move reaches TakeColumn; FormClose ends that subscription.
 * ColumnGridModel and PickListDelegate give the row grid its colours, pick lists and immediate
 * storing. Flags such as redrawAttached_, syncingGrid_, takePending_ and planDoubleClick_ keep
 * handlers from reentering, and Guarded turns any std::exception into an error box.
 */
#include "column_window/column_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "app/check_list_accessible.h"
#include "app/error_list_window.h"
#include "app/form_helpers.h"
#include "app/help_viewer.h"
#include "app/report_window.h"
#include "column_window/field_binding.h"
#include "column_window/interaction_view.h"
#include "column_window/solution_steps_view.h"
#include "combinations/design_forces.h"
#include "common/dorvek_error.h"
#include "common/number_format.h"
#include "common/turkish_text.h"
#include "design/column_runs.h"
#include "design/row_access.h"
#include "design/unit_change.h"
#include "drawing/section_drawing.h"
#include "section/section_types.h"
#include "store/field_text.h"
#include "store/table_model.h"

namespace dorvek {

namespace {

// How long each tooltip stays up, in milliseconds; BuildControls hands it to every control that
// has a tooltip once all controls exist.
constexpr int kHintPause = 4000;
// The box a plan icon must fit in: PlanIcon scales each picture into it keeping its aspect ratio,
// and the plan buttons use it as their icon size.
const QSize kPlanIconSize(40, 26);
// The window title and accessible name; FormShow appends the project folder and, in theory mode, a
// note to the title.
const QString kCaption = QStringLiteral("Kolon boyuna donatı hesabı");
// Shown at the end of Label14's text by FormCreate.
const QString kVersion = QStringLiteral("Sürüm:2000-10 Mayıs 2014");
// The diameter captions of CheckListBox1 in list order: item i is read into and written from
// DesignerOptions::ticked[i], so list position and option position go together.
const QStringList kDiameters = {QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
                                QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"),
                                QStringLiteral("25"), QStringLiteral("26"), QStringLiteral("28"),
                                QStringLiteral("30"), QStringLiteral("32"), QStringLiteral("40"),
                                QStringLiteral("50")};
// Radio button ids are the indexes in this list: UnitClicked turns the checked id back into its
// text, and SetUnitCaptions finds the stored text's index to tick the matching button.
const QStringList kForceUnitTexts = {QStringLiteral("N"), QStringLiteral("kN"),
                                     QStringLiteral("kgf"), QStringLiteral("tf")};
// The same id-to-text rule for the length unit buttons.
const QStringList kLengthUnitTexts = {QStringLiteral("m"), QStringLiteral("cm"),
                                      QStringLiteral("mm")};
// The name column's background; the current-row colour below takes precedence over it in
// ColumnGridModel::data.
const QColor kNameBackground(207, 209, 186);
// The type column's background, also overridden on the current row.
const QColor kTypeBackground(255, 255, 217);
// Painted over every cell of the table's current row.
const QColor kCurrentRowBackground(201, 254, 252);

// Converts UTF-8 text with its explicit length, so the view need not end with a null character.
QString Qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A plan button's picture: the section of the plan's help picture (its light grey area with
// the bars in it), without the margins and texts around it, shrunk to the icon's size. Each
// icon pixel takes the darkest pixel it covers, so that the thin outline and the bars stay.
QIcon PlanIcon(const QString& file) {
    // Loaded from the file path; a missing or unreadable file gives a null image.
    const QImage picture(file);
    // Without a picture the button gets an empty icon and shows only its type text.
    if (picture.isNull()) return {};
    // RGB32 makes each scan line an array of QRgb words, which the scan below reads directly.
    QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QRect section;
    // Every pixel of the section colour, alpha forced to opaque, is united into one bounding
    // rectangle: pixels at (10,5) and (40,30) give x 10…40, y 5…30.
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xff000000u) == kSectionColour) section |= QRect(x, y, 1, 1);
    }
    // A three-pixel margin keeps the outline lying on the rectangle's edge; when no pixel matched,
    // the whole picture is used.
    if (!section.isEmpty()) image = image.copy(section.adjusted(-3, -3, 3, 3));
    // Fitted into 40×26 keeping the aspect ratio, e.g. 200×100 becomes 40×20; expandedTo keeps a
    // very thin picture from giving a zero side.
    const QSize size = image.size().scaled(kPlanIconSize, Qt::KeepAspectRatio).expandedTo({1, 1});
    // Filled pixel by pixel below, so its initial content does not matter.
    QImage icon(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // Each icon pixel covers source columns x0 up to x1 (exclusive): for width 200 shrunk
            // to 40, x = 3 covers 15…19.
            const int x0 = x * image.width() / size.width();
            // The max keeps at least one source column when the scaled width is not smaller, so
            // the block is never empty.
            const int x1 = std::max(x0 + 1, (x + 1) * image.width() / size.width());
            // The same integer block arithmetic for rows.
            const int y0 = y * image.height() / size.height();
            const int y1 = std::max(y0 + 1, (y + 1) * image.height() / size.height());
            // Starts from the block's first pixel and keeps whichever pixel has the lowest qGray
            // value.
            QRgb darkest = image.pixel(x0, y0);
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    if (qGray(image.pixel(sx, sy)) < qGray(darkest)) darkest = image.pixel(sx, sy);
            // The darkest pixel wins, so one-pixel outlines and bars survive the shrinking instead
            // of being averaged away.
            icon.setPixel(x, y, darkest);
        }
    return QIcon(QPixmap::fromImage(icon));
}

// A plain label placed at fixed coordinates; the parent owns and deletes it.
QLabel* Caption(QWidget* parent, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

// The grid of the Kolonlar rows: titles of the window, the type read-only, the name and type
// columns and the current row painted in their colours.
struct GridColumn {
    // The field name as it appears in the Kolonlar schema.
    const char* field;
    // The header caption shown for that field.
    const char* title;
    // The column width in pixels set by BuildRightTabs.
    int width;
};
// Listed fields are shown in this order, from left to right; every other field of the schema stays
// hidden, and the dimension columns are later shown or hidden per plan by ConfigurePlanControls.
constexpr GridColumn kGridColumns[] = {{"Adi", "Adı", 108},    {"Kesittipi", "Kesit tipi", 66},
                                       {"B", "b", 50},         {"D", "d", 50},
                                       {"B1", "b1", 50},       {"B2", "b2", 50},
                                       {"B3", "b3", 50},       {"B4", "b4", 50},
                                       {"B5", "b5", 50},       {"D1", "d1", 50},
                                       {"D2", "d2", 50},       {"D3", "d3", 50},
                                       {"Paspayix", "Px", 50}, {"Paspayiy", "Py", 50}};

}  // namespace

// The table model of the Kolonlar grid: captions, bold type header, colours, a read-only type
// column and setData that stores each edit into the row at once.
class ColumnGridModel : public TableModel {
  public:
    // Keeps the message service so refusals can be shown later from the event loop.
    ColumnGridModel(Table& table, MessageService& messages, QObject* parent)
        : TableModel(table, parent), messages_(messages) {}

    // Horizontal headers of fields listed in kGridColumns take their caption from there, the type
    // column's header is bold; everything else is answered by TableModel.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Guards against sections past the schema, which the view may still ask about.
        if (orientation == Qt::Horizontal && section >= 0 && section < SourceTable().FieldCount()) {
            const QString& name = SourceTable().Schema().fields[section].name;
            for (const GridColumn& column : kGridColumns) {
                if (name != QLatin1String(column.field)) continue;
                // Only the first match is used, as field names are unique in kGridColumns.
                if (role == Qt::DisplayRole) return QString::fromUtf8(column.title);
                if (role == Qt::FontRole && name == QLatin1String("Kesittipi")) {
                    QFont bold;
                    bold.setBold(true);
                    return bold;
                }
            }
        }
        return TableModel::headerData(section, orientation, role);
    }
    // Only the background role is decided here; other roles come from TableModel.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::BackgroundRole && index.isValid()) {
            // RecNo is 1-based and the model row 0-based: RecNo 3 paints model row 2.
            if (index.row() + 1 == SourceTable().RecNo()) return kCurrentRowBackground;
            // Column colours apply only to rows other than the current one.
            const QString& name = SourceTable().Schema().fields[index.column()].name;
            if (name == QLatin1String("Adi")) return kNameBackground;
            if (name == QLatin1String("Kesittipi")) return kTypeBackground;
        }
        return TableModel::data(index, role);
    }
    // The type column is never editable in the grid; all other flags stay as TableModel gives
    // them.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags result = TableModel::flags(index);
        if (index.isValid() &&
            SourceTable().Schema().fields[index.column()].name == QLatin1String("Kesittipi"))
            result &= ~Qt::ItemIsEditable;
        return result;
    }
    // An edited cell is stored at once. A refusal (a text that is no number, a name in use or
    // too long) leaves the row as stored and is told once the view has finished with its
    // editor: a message box shown from here would run its event loop under the view's key or
    // mouse handling, which frees the editor the view is still using.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        // The edit works on the table's current record, so the table must first be moved to the
        // edited row.
        Table& table = SourceTable();
        // Only edit-role writes to an open table are stored; anything else is refused without a
        // message.
        if (!index.isValid() || role != Qt::EditRole || !table.IsOpen()) return false;
        // A row that cannot be reached is refused silently; the move is skipped when the row is
        // already current.
        if (table.RecNo() != index.row() + 1 && !table.MoveTo(index.row() + 1)) return false;
        Field field = table.Fields(index.column());
        // Parses the typed text by the field's type; a text that cannot be read leaves no value
        // and a refusal text.
        const FieldTextValue read = ReadFieldText(field.Type(), value.toString());
        // The refused text is told after the editor closes and the row stays as stored.
        if (!read.value) {
            TellLater({read.refusal + u". "_qs + field.Name() + u" değişmedi."_qs, u"HATA"_qs,
                       u"TamamHata"_qs, QString()});
            return false;
        }
        // An invalid variant here stands for an emptied cell.
        const QVariant stored = *read.value;
        // The view hands back an unchanged cell whenever its editor closes: nothing to store.
        const QVariant old = table.ValueAt(index.row(), index.column());
        // Two empty values, or two equal ones, in browse state count as unchanged: true keeps the
        // view content without opening an edit.
        if (table.State() == TableState::Browse && old.isValid() == stored.isValid() &&
            (!old.isValid() || old == stored))
            return true;
        // A row already in edit state keeps its open edit; a browse row is opened for editing and
        // a refusal of that ends here.
        if (table.State() == TableState::Browse && !table.Edit()) return false;
        // An empty value clears the field and counts as set; otherwise SetValue's own result
        // decides.
        const bool set = stored.isValid() ? field.SetValue(stored) : (field.Clear(), true);
        if (!set) {
            // The open edit is given up so the row shows its stored values again.
            table.Cancel();
            TellLater({u"\""_qs + value.toString() + u"\" "_qs + field.Name() +
                           u" alanına yazılamaz. "_qs + field.Name() + u" değişmedi."_qs,
                       u"HATA"_qs, u"TamamHata"_qs, QString()});
            return false;
        }
        // Read before posting so the error text can name the row even when the post fails.
        const QString name = RowText(table, QStringLiteral("Adi"));
        // Filled inside the block below and tested after it.
        TableResult posted;
        {
            // While the blocker lives, postError subscribers are not called, so no message box
            // opens during the post; the result is reported through TellLater below instead.
            const Event<void(Table&, const TableResult&)>::Blocker quiet(table.postError);
            posted = table.Post();
        }
        // A successful post ends the edit.
        if (posted) return true;
        table.Cancel();  // the row shows its stored values again
        // A failure already reported by the table is not told twice.
        if (!posted.reported) TellLater(Table5PostError(name, posted));
        return false;
    }

  private:
    // TableModel's SourceTable is reached through a const_cast so that the const overrides can
    // read the table.
    Table& SourceTable() const {
        return const_cast<ColumnGridModel*>(this)->TableModel::SourceTable();
    }
    // Queued on this model: the notice is copied into the lambda and shown only when control
    // returns to the event loop, after the view has finished with the editor.
    void TellLater(const MessageNotice& notice) {
        QMetaObject::invokeMethod(
            this, [this, notice] { messages_.Show(notice); }, Qt::QueuedConnection);
    }

    MessageService& messages_;
};

namespace {

// The dimension cells of the grid edit with a pick list of usual values, in the project's
// length unit. Entering a cell selects its text, so that typing replaces it; Up and Down end
// the entry and move to the row above or below instead of stepping through the list.
class PickListDelegate : public QStyledItemDelegate {
  public:
    // The length unit is asked for through a function each time an editor opens, so the pick list
    // follows a unit change without rebuilding the delegate.
    PickListDelegate(const Table& table, std::function<QString()> lengthUnit, QObject* parent)
        : QStyledItemDelegate(parent), table_(table), lengthUnit_(std::move(lengthUnit)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // The pick list of the edited field in the unit in force right now.
        const QStringList picks =
            PickList(table_.Schema().fields[index.column()].name, lengthUnit_());
        QWidget* editor = nullptr;
        // Fields without usual values, such as the name, get the ordinary line editor.
        if (picks.isEmpty()) {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
        } else {
            auto* list = new QComboBox(parent);
            // Editable, so any value can be typed besides the listed ones.
            list->setEditable(true);
            // A typed value is not added to the list; the list stays the usual values.
            list->setInsertPolicy(QComboBox::NoInsert);
            list->addItems(picks);
            editor = list;
        }
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // The combo box starts from the cell's displayed text, fully selected so typing replaces
        // it.
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            list->setEditText(index.data(Qt::DisplayRole).toString());
            if (list->lineEdit()) list->lineEdit()->selectAll();
        } else {
            QStyledItemDelegate::setEditorData(editor, index);
            // The plain editor gets the same whole-text selection.
            if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
        }
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // The typed or chosen text goes to the model as edit text; ColumnGridModel::setData parses
        // and stores it.
        if (auto* list = qobject_cast<QComboBox*>(editor))
            model->setData(index, list->currentText(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

    // The usual values of a field in a length unit: dimensions 12 … 100 cm, covers 2 … 5 cm;
    // none for another field or an unknown unit.
    static QStringList PickList(const QString& field, const QString& lengthUnit) {
        // The dimension fields that share the 12…100 cm list.
        static const QStringList dimensions = {"B",  "D",  "B1", "B2", "B3",
                                               "B4", "B5", "D1", "D2", "D3"};
        // Stays empty for any other field, which gives an empty pick list.
        std::vector<long double> centimetres;
        // The two cover fields get the 2…5 cm list in half-centimetre steps.
        if (field == QLatin1String("Paspayix") || field == QLatin1String("Paspayiy"))
            centimetres = {2, 2.5L, 3, 3.5L, 4, 4.5L, 5};
        else if (dimensions.contains(field))
            centimetres = {12, 14, 15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100};
        QStringList picks;
        try {
            // Each value is converted from centimetres and formatted: in metres the dimensions
            // become 0.12…1, in millimetres 120…1000.
            for (long double value : centimetres)
                picks << FormatGeneral(ConvertLength(value, "cm", lengthUnit.toStdString()));
        } catch (const std::exception&) {
            // A conversion that throws, as for an unknown unit, gives no pick list, so the default
            // editor is used.
            return {};
        }
        return picks;
    }

  protected:
    // Installed on each editor by the base delegate; only unmodified Up and Down are taken over
    // here.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(watched);
        if (editor && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool vertical = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
            // The editor's parent is the viewport and the viewport's parent the view; both must
            // exist for the key to be passed on.
            QWidget* viewport = editor->parentWidget();
            if (vertical && key->modifiers() == Qt::NoModifier && viewport &&
                viewport->parentWidget()) {
                // The value is committed before the editor closes, so the typed text reaches
                // setData.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                // The view moves once the editor's key event is over.
                QCoreApplication::postEvent(
                    viewport->parentWidget(),
                    new QKeyEvent(QEvent::KeyPress, key->key(), Qt::NoModifier));
                // Returning true keeps the key from the combo box, which would otherwise step
                // through its items.
                return true;
            }
        }
        // Every other event goes through the base delegate's filter, which handles Tab, Enter and
        // Escape.
        return QStyledItemDelegate::eventFilter(watched, event);
    }

  private:
    // Read only for its schema; the table outlives the grid that owns this delegate.
    const Table& table_;
    std::function<QString()> lengthUnit_;
};

// The triple the force arrows show for the current row: its own Nd, Mxd, Myd in "Tek", the
// first combination's in "Çok".
ForceTexts RowTriple(ColumnDesigner& designer, bool multi) {
    // In "Çok" mode the triple is cells 1…3 of grid row 1, the first combination's row; the grid
    // is the designer's, filled by FillCombinationForces.
    if (multi) {
        const DesignForcesGrid& grid = designer.Grid();
        return {grid.Cell(1, 1), grid.Cell(2, 1), grid.Cell(3, 1)};
    }
    // In "Tek" mode the triple is the current row's own Nd, Mxd and Myd as displayed.
    Table& k = designer.Columns();
    return {k.FieldByName(QStringLiteral("Nd")).DisplayText(),
            k.FieldByName(QStringLiteral("Mxd")).DisplayText(),
            k.FieldByName(QStringLiteral("Myd")).DisplayText()};
}

}  // namespace

// Controls are built before they are connected, and FormCreate runs last because it decorates
// controls that must already exist.
TDorvKolon::TDorvKolon(Project& project, MessageService& messages,
                       std::function<void()> rowChangeReaction, QWidget* parent)
    : QDialog(parent),
      project_(project),
      messages_(messages),
      rowChangeReaction_(std::move(rowChangeReaction)),
      designer_(std::make_unique<ColumnDesigner>(project, messages, this)) {
    setObjectName(QStringLiteral("DorvKolon"));
    setWindowTitle(kCaption);
    setAccessibleName(kCaption);
    // Closing only hides the dialog; the object, its designer and its controls stay for a later
    // show.
    setAttribute(Qt::WA_DeleteOnClose, false);
    BuildControls();
    ConnectControls();
    FormCreate();
}

TDorvKolon::~TDorvKolon() {
    // Ending the row-change subscription first keeps table moves during teardown from reaching
    // TakeColumn.
    afterScroll_.Reset();
    // TrackBar1Change does nothing from here on.
    redrawAttached_ = false;
    // The controls go first, while everything their reactions reach still exists; an entry
    // left unfinished is not stored on the way.
    columnFields_.reset();
    // The settings bindings go the same way as the column bindings.
    settingsFields_.reset();
    // Every child loses this window as event filter and every child widget its connections to this
    // window, so no handler of the window runs while the children are destroyed.
    for (QObject* child : findChildren<QObject*>()) {
        child->removeEventFilter(this);
        if (child->isWidgetType()) child->disconnect(this);
    }
    // Deleted here, in the destructor body, because members such as designer_ and the bindings are
    // destroyed after the body; the QDialog base would delete the children only after them.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

// ------------------------------------------------------------------------------ controls

void TDorvKolon::BuildControls() {
    // The whole window's font; child controls inherit it unless they set their own.
    setFont(QFont(QStringLiteral("Arial"), 9));
    // The designed size; FormCreate shrinks it to the screen's available area when needed.
    resize(1336, 742);
    // The controls are laid out to the window's size; below their smallest size the window
    // scrolls.
    auto* scroll = NameControl(new QScrollArea(this), QStringLiteral("ScrollBox1"),
                               QStringLiteral("Kolon penceresi"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content widget follows the area's size until the layouts' minimum sizes are reached,
    // then scroll bars appear.
    scroll->setWidgetResizable(true);
    content_ = new QWidget;
    scroll->setWidget(content_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    // The bindings must exist before the Build steps, which bind their controls to fields of
    // Table5 and Table1.
    columnFields_ = std::make_unique<FieldBindings>(project_.Table5(), messages_);
    settingsFields_ = std::make_unique<FieldBindings>(project_.Table1(), messages_);
    // Each Build step creates its controls on content_; ArrangeControls comes last because it
    // places controls made by all of them.
    BuildDrawingRegion();
    BuildLeftTabs();
    BuildRightTabs();
    BuildDesignForceBoxes();
    BuildPlansGroup();
    BuildMessageRegion();
    ArrangeControls();
    // Every control that got a tooltip during building keeps it up for kHintPause.
    for (QWidget* control : findChildren<QWidget*>())
        if (!control->toolTip().isEmpty()) control->setToolTipDuration(kHintPause);
    // The drawing panel starts in front of the other controls (its tag is 1).
    cizim_->raise();
}

void TDorvKolon::ArrangeControls() {
    // Finds a control by object name among content_'s descendants; used for controls without a
    // member pointer.
    const auto named = [this](const char* name) {
        return content_->findChild<QWidget*>(QString::fromLatin1(name));
    };
    // Left: the drawing panel over the lower tabs; it takes the height they leave.
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    // The drawing panel takes all height the fixed-height lower tabs leave.
    left->addWidget(cizim_, 1);
    // The lower tabs keep a fixed height; only their width follows the window.
    pagecontrol1_->setFixedHeight(262);
    pagecontrol1_->setMinimumWidth(560);
    left->addWidget(pagecontrol1_);

    // Right: the tabs take the height the groups under them leave.
    auto* right = new QVBoxLayout;
    right->setSpacing(3);
    pageControl3_->setMinimumSize(765, 340);
    // The right tabs take the height the fixed groups below leave, but not less than 340.
    right->addWidget(pageControl3_, 1);
    auto* triple = new QHBoxLayout;
    // The design-force group widens; the mode group keeps its size.
    triple->addWidget(named("GroupBox2"), 1);
    triple->addWidget(named("RadioGroup1"));
    right->addLayout(triple);
    plansGroup_->setFixedHeight(150);
    plansGroup_->setMinimumWidth(765);
    right->addWidget(plansGroup_);
    auto* messages = new QHBoxLayout;
    QWidget* messageGroup = named("GroupBox1");
    // The message group keeps a fixed size; the iteration memo beside it takes the width that is
    // left.
    messageGroup->setFixedSize(380, 90);
    messages->addWidget(messageGroup);
    auto* iterations = new QVBoxLayout;
    iterations->setSpacing(0);
    iterations->addWidget(memo1Caption_);
    memo1_->setFixedHeight(74);
    iterations->addWidget(memo1_);
    messages->addLayout(iterations, 1);
    image2_->setFixedSize(74, 74);
    // The sign picture sits at the bottom of its row.
    messages->addWidget(image2_, 0, Qt::AlignBottom);
    right->addLayout(messages);
    auto* bottom = new QHBoxLayout;
    auto* notes = new QVBoxLayout;
    notes->setSpacing(0);
    notes->addWidget(named("Label8"));
    notes->addWidget(label14_);
    bottom->addLayout(notes, 1);
    // The help and exit buttons share one fixed size at the bottom right.
    for (QWidget* button : {named("BitBtn14"), static_cast<QWidget*>(bitBtn10_)}) {
        button->setFixedSize(96, 32);
        bottom->addWidget(button, 0, Qt::AlignBottom);
    }
    right->addLayout(bottom);

    auto* layout = new QHBoxLayout(content_);
    layout->setContentsMargins(3, 2, 3, 2);
    layout->setSpacing(5);
    // Left and right halves share the width equally.
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
}

void TDorvKolon::BuildDrawingRegion() {
    // The drawing works on the designer's current column.
    cizim_ = new SectionView(*designer_, messages_, content_);
    cizim_->setAccessibleName(QStringLiteral("Çizim"));
    // The drawing collects its messages in the window's list; ShowErrorList puts them into
    // RichEdit1.
    cizim_->SetErrorList(&drawingMessages_);
}

void TDorvKolon::BuildLeftTabs() {
    // Four tabs in the order diameters, material, combinations, units; PageControl3Change and
    // FormShow choose them by these indexes.
    pagecontrol1_ = NameControl(new QTabWidget(content_), QStringLiteral("pagecontrol1"),
                                QStringLiteral("Çaplar, malzeme, yük birleşimleri, birimler"));

    auto* diameters =
        NameControl(new QWidget, QStringLiteral("TabSheet1"), QStringLiteral("Çaplar"),
                    QStringLiteral("Kullanılacak çapları işaretleyin"));
    Caption(diameters, QStringLiteral("Sadece seçili çaplar kullanılır"), {8, 4, 300, 18});
    auto* diameterGroup =
        NameControl(new QGroupBox(QStringLiteral("Boyuna çelik çapları(mm)"), diameters),
                    QStringLiteral("GroupBox6"), QStringLiteral("Boyuna çelik çapları(mm)"));
    diameterGroup->setGeometry(8, 24, 300, 190);
    checkListBox1_ = NameControl(
        ExposeCheckItems(new QListWidget(diameterGroup)), QStringLiteral("CheckListBox1"),
        QStringLiteral("Boyuna çelik çapları(mm)"), QStringLiteral("Hesapta kullanılacak çaplar"));
    // The list is placed by fixed coordinates inside its group.
    checkListBox1_->setGeometry(8, 20, 284, 160);
    // Top-to-bottom flow with wrapping and a fixed grid cell lays the diameters out in columns.
    checkListBox1_->setFlow(QListView::TopToBottom);
    checkListBox1_->setWrapping(true);
    checkListBox1_->setGridSize(QSize(90, 30));
    for (const QString& diameter : kDiameters) {
        auto* item = new QListWidgetItem(diameter, checkListBox1_);
        // Checkable but not selectable; a tick change emits itemChanged, which reads the options.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Unticked until FormShow ticks them from the bar table.
        item->setCheckState(Qt::Unchecked);
    }
    pagecontrol1_->addTab(diameters, QStringLiteral("Çaplar"));

    auto* material =
        NameControl(new QWidget, QStringLiteral("TabSheet2"), QStringLiteral("Malzeme"),
                    QStringLiteral("Aktif kolonun beton ve çelik sınıfını seçin"));
    Caption(material, QStringLiteral("Beton:"), {8, 10, 60, 20});
    dbComboBox1_ = NameControl(new QComboBox(material), QStringLiteral("DBComboBox1"),
                               QStringLiteral("Beton:"));
    dbComboBox1_->setGeometry(70, 8, 140, 24);
    Caption(material, QStringLiteral("Çelik:"), {8, 44, 60, 20});
    dbComboBox2_ = NameControl(new QComboBox(material), QStringLiteral("DBComboBox2"),
                               QStringLiteral("Çelik:"));
    dbComboBox2_->setGeometry(70, 42, 140, 24);
    label4_ = NameControl(new QLabel(material), QStringLiteral("Label4"),
                          QStringLiteral("Beton uyarısı"));
    label4_->setGeometry(220, 10, 320, 20);
    label4_->setStyleSheet(QStringLiteral("color: red;"));
    label24_ = NameControl(new QLabel(material), QStringLiteral("Label24"),
                           QStringLiteral("Çelik uyarısı"));
    label24_->setGeometry(220, 44, 320, 20);
    label24_->setStyleSheet(QStringLiteral("color: red;"));
    Caption(material, QStringLiteral("Seçilen malzeme sadece aktif satırdaki kolona uygulanır"),
            {8, 80, 500, 20});
    // The combo boxes edit the current column's material fields through the bindings.
    columnFields_->Bind(dbComboBox1_, QStringLiteral("BetonSinifi"));
    columnFields_->Bind(dbComboBox2_, QStringLiteral("Celikboyuna"));
    pagecontrol1_->addTab(material, QStringLiteral("Malzeme"));

    auto* combinations =
        NameControl(new QWidget, QStringLiteral("TabSheet3"), QStringLiteral("Yük birleşimleri"));
    listBox1_ = NameControl(new QListWidget(combinations), QStringLiteral("ListBox1"),
                            QStringLiteral("Yük birleşimleri"),
                            QStringLiteral("Çoklu tasarımda kullanılacak yük birleşimleri"));
    // One combination at a time is highlighted, chosen from the design-force grid.
    listBox1_->setSelectionMode(QAbstractItemView::SingleSelection);
    listBox1_->setGeometry(4, 4, 546, 220);
    pagecontrol1_->addTab(combinations, QStringLiteral("Yük birleşimleri"));

    auto* units = NameControl(new QWidget, QStringLiteral("TabSheet4"), QStringLiteral("Birimler"),
                              QStringLiteral("Kullanılacak birimleri seçin(kN ve m önerilir)"));
    auto* forceGroup =
        NameControl(new QGroupBox(QStringLiteral("Kuvvet birimi"), units),
                    QStringLiteral("DBRadioGroup1"), QStringLiteral("Kuvvet birimi"));
    forceGroup->setGeometry(8, 4, 250, 150);
    // Ids 0…3 follow kForceUnitTexts.
    forceUnits_ = new QButtonGroup(this);
    const QStringList forceNames = {QStringLiteral("Newton"), QStringLiteral("kilo Newton"),
                                    QStringLiteral("kilogram  kuvvet"),
                                    QStringLiteral("ton kuvvet")};
    for (int i = 0; i < kForceUnitTexts.size(); ++i) {
        auto* button =
            NameControl(new QRadioButton(kForceUnitTexts[i], forceGroup),
                        QStringLiteral("KuvvetBirimi") + kForceUnitTexts[i], kForceUnitTexts[i]);
        // Buttons stand 30 px apart: the third starts at 22 + 60 = 82.
        button->setGeometry(10, 22 + 30 * i, 60, 24);
        // The long unit name stands beside its button as a separate label.
        Caption(forceGroup, forceNames[i], {80, 22 + 30 * i, 160, 24});
        forceUnits_->addButton(button, i);
    }
    auto* lengthGroup =
        NameControl(new QGroupBox(QStringLiteral("Uzunluk birimi"), units),
                    QStringLiteral("DBRadioGroup2"), QStringLiteral("Uzunluk birimi"));
    lengthGroup->setGeometry(270, 4, 250, 150);
    // Ids 0…2 follow kLengthUnitTexts.
    lengthUnits_ = new QButtonGroup(this);
    const QStringList lengthNames = {QStringLiteral("metre"), QStringLiteral("santimetre"),
                                     QStringLiteral("milimetre")};
    for (int i = 0; i < kLengthUnitTexts.size(); ++i) {
        auto* button =
            NameControl(new QRadioButton(kLengthUnitTexts[i], lengthGroup),
                        QStringLiteral("UzunlukBirimi") + kLengthUnitTexts[i], kLengthUnitTexts[i]);
        button->setGeometry(10, 22 + 30 * i, 60, 24);
        Caption(lengthGroup, lengthNames[i], {80, 22 + 30 * i, 160, 24});
        lengthUnits_->addButton(button, i);
    }
    auto* allColumns =
        Caption(units, QStringLiteral("Seçilen birim tüm kolonlara uygulanır"), {8, 164, 400, 20});
    allColumns->setStyleSheet(QStringLiteral("color: red;"));
    pagecontrol1_->addTab(units, QStringLiteral("Birimler"));
}

// Four tool buttons that move Table5 to its first, previous, next and last row; each move runs
// through Guarded.
QWidget* TDorvKolon::BuildNavigator(QWidget* parent, const QString& name) {
    auto* navigator = NameControl(new QWidget(parent), name, QStringLiteral("Gezgin"),
                                  QStringLiteral("İlk, önceki, sonraki, son"));
    // The lambdas keep a reference to the table, which outlives the window.
    Table& columns = project_.Table5();
    const struct {
        const char* caption;
        const char* accessible;
        std::function<void()> move;
    } buttons[] = {{"|◀", "İlk", [&columns] { columns.First(); }},
                   {"◀", "Önceki", [&columns] { columns.Prior(); }},
                   {"▶", "Sonraki", [&columns] { columns.Next(); }},
                   {"▶|", "Son", [&columns] { columns.Last(); }}};
    // Buttons are laid side by side, 30 px each, so the navigator ends 120 px wide.
    int x = 0;
    for (const auto& def : buttons) {
        auto* button = NameControl(new QToolButton(navigator),
                                   name + QStringLiteral("_") + QString::fromUtf8(def.accessible),
                                   QString::fromUtf8(def.accessible));
        button->setText(QString::fromUtf8(def.caption));
        button->setGeometry(x, 0, 30, 24);
        x += 30;
        // The move function is copied into the connection because the array of definitions is
        // local to this function.
        connect(button, &QToolButton::clicked, this, [this, move = def.move] { Guarded(move); });
    }
    // The navigator widget takes exactly the width of its buttons.
    navigator->resize(x, 24);
    return navigator;
}

void TDorvKolon::ColumnNameLabel(QWidget* parent, const QString& name) {
    // The name of the current column, read-only.
    auto* label = NameControl(new QLineEdit(parent), name, QStringLiteral("Kolon adı"));
    // Shown on each of four tabs; it follows the current row through its binding and cannot be
    // typed into.
    label->setReadOnly(true);
    label->setFrame(false);
    label->setGeometry(8, 4, 200, 20);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    columnFields_->Bind(label, QStringLiteral("Adi"));
}

void TDorvKolon::BuildRightTabs() {
    pageControl3_ = NameControl(new QTabWidget(content_), QStringLiteral("PageControl3"),
                                QStringLiteral("Kesit, koordinatlar, kuvvetler"));

    // "Kesit"
    auto* section = NameControl(new QWidget, QStringLiteral("TabSheet5"), QStringLiteral("Kesit"));
    // The current column's name above the grid.
    ColumnNameLabel(section, QStringLiteral("DBText1"));
    const struct {
        // Where the created button is stored, so ConnectControls can reach it.
        QPushButton** target;
        const char* name;
        QString caption;
        QString hint;
        int x;
    } buttons[] = {
        {&bitBtn1_, "BitBtn1", QStringLiteral("Ekle"), QStringLiteral("Yeni bir kolon ekler"), 220},
        {&bitBtn2_, "BitBtn2", QStringLiteral("Sil"),
         QStringLiteral("Aktif satırdaki kolonu siler"), 300},
        {&bitBtn12_, "BitBtn12", QStringLiteral("Tümünü sil"),
         QStringLiteral("Kolonların hepsini siler"), 380},
    };
    for (const auto& def : buttons) {
        auto* button = NameControl(new QPushButton(def.caption, section),
                                   QString::fromLatin1(def.name), def.caption, def.hint);
        // The three buttons stand side by side at their x positions.
        button->setGeometry(def.x, 2, 76, 26);
        *def.target = button;
    }
    auto* help =
        NameControl(new QPushButton(QStringLiteral("Yardım"), section), QStringLiteral("BitBtn13"),
                    QStringLiteral("Yardım"), QStringLiteral("Kısa kullanım kitapçığı"));
    help->setGeometry(660, 2, 90, 26);
    // The same help handler as the bottom help button.
    connect(help, &QPushButton::clicked, this, &TDorvKolon::BitBtn13Click);
    auto* settings = NameControl(new QPushButton(QStringLiteral("Ayarlar"), section),
                                 QStringLiteral("BitBtn15"), QStringLiteral("Ayarlar"));
    settings->setGeometry(560, 2, 90, 26);
    // Built but never shown.
    settings->hide();

    dbGrid1_ =
        NameControl(new QTableView(section), QStringLiteral("DBGrid1"), QStringLiteral("Kolonlar"));
    // Parented to the window, so it lives as long as the window.
    gridModel_ = new ColumnGridModel(project_.Table5(), messages_, this);
    dbGrid1_->setModel(gridModel_);
    // The delegate reads the designer's current length unit each time an editor opens.
    dbGrid1_->setItemDelegate(new PickListDelegate(
        project_.Table5(), [this] { return QString::fromStdString(designer_->Units().lengthUnit); },
        dbGrid1_));
    dbGrid1_->setSelectionBehavior(QAbstractItemView::SelectItems);
    dbGrid1_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any trigger, including moving onto a cell, opens an editor.
    dbGrid1_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    dbGrid1_->verticalHeader()->setDefaultSectionSize(20);
    dbGrid1_->setGeometry(4, 32, 620, 248);
    {
        // The closed table has no schema of its own, so the Kolonlar schema gives the column
        // indexes then.
        const TableSchema& schema =
            project_.Table5().IsOpen() ? project_.Table5().Schema() : KolonlarSchema();
        // All columns start hidden; only those listed in kGridColumns are shown again below.
        for (int column = 0; column < static_cast<int>(schema.fields.size()); ++column)
            dbGrid1_->setColumnHidden(column, true);
        int visual = 0;
        for (const GridColumn& column : kGridColumns) {
            // A listed field missing from the schema is skipped.
            const int logical = schema.IndexOf(QString::fromLatin1(column.field));
            if (logical < 0) continue;
            dbGrid1_->setColumnHidden(logical, false);
            dbGrid1_->setColumnWidth(logical, column.width);
            QHeaderView* header = dbGrid1_->horizontalHeader();
            // Each shown column is moved to the next visual place: Adi goes to 0, Kesittipi to 1,
            // and so on in list order.
            header->moveSection(header->visualIndex(logical), visual++);
        }
    }

    checkListBox3_ = NameControl(ExposeCheckItems(new QListWidget(section)),
                                 QStringLiteral("CheckListBox3"), QStringLiteral("Kesit tipleri"),
                                 QStringLiteral("Sadece seçili kolon tipleri gösterilir."));
    checkListBox3_->setGeometry(630, 32, 124, 160);
    // Every section type starts ticked, which means no type filter.
    for (const std::string& type : SectionTypeTexts()) {
        auto* item = new QListWidgetItem(Qs(type), checkListBox3_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    // Below the grid, like the navigators of the other tabs.
    BuildNavigator(section, QStringLiteral("DBNavigator1"))->move(4, 284);
    pageControl3_->addTab(section, QStringLiteral("Kesit"));

    // "Koordinatlar"
    auto* coordinates =
        NameControl(new QWidget, QStringLiteral("TabSheet6"), QStringLiteral("Koordinatlar"));
    ColumnNameLabel(coordinates, QStringLiteral("DBText2"));
    outlineGroup_ = NameControl(new QGroupBox(QStringLiteral("Kesit koordinatları"), coordinates),
                                QStringLiteral("GroupBox4"), QStringLiteral("Kesit koordinatları"));
    outlineGroup_->setGeometry(4, 28, 370, 250);
    dbMemo1_ = NameControl(new QPlainTextEdit(outlineGroup_), QStringLiteral("DBMemo1"),
                           QStringLiteral("Kesit koordinatları"),
                           QStringLiteral("X Y  (her nokta için bir satır)"));
    dbMemo1_->setGeometry(8, 20, 354, 222);
    barGroup_ = NameControl(new QGroupBox(QStringLiteral("Donatı koordinatları"), coordinates),
                            QStringLiteral("GroupBox5"), QStringLiteral("Donatı koordinatları"));
    barGroup_->setGeometry(380, 28, 370, 250);
    dbMemo2_ = NameControl(new QPlainTextEdit(barGroup_), QStringLiteral("DBMemo2"),
                           QStringLiteral("Donatı koordinatları"),
                           QStringLiteral("X Y  (her çubuk için bir satır)"));
    dbMemo2_->setGeometry(8, 20, 354, 222);
    // Both memos edit the current column's coordinate texts; a stored change runs BitBtn16Click
    // through afterStore.
    columnFields_->Bind(dbMemo1_, QStringLiteral("KesitXY"));
    columnFields_->Bind(dbMemo2_, QStringLiteral("DonatiXY"));
    BuildNavigator(coordinates, QStringLiteral("DBNavigator2"))->move(4, 284);
    pageControl3_->addTab(coordinates, QStringLiteral("Koordinatlar"));

    // "Karakteristik kuvvetler": 108 boxes, number = 6 + 9 × row + column.
    auto* forces = NameControl(new QWidget, QStringLiteral("TabSheet7"),
                               QStringLiteral("Karakteristik kuvvetler"));
    ColumnNameLabel(forces, QStringLiteral("DBText3"));
    auto* panel = NameControl(new QFrame(forces), QStringLiteral("DBCtrlGrid1"),
                              QStringLiteral("Karakteristik kuvvetler"));
    // The force boxes are placed by fixed coordinates in this panel.
    panel->setGeometry(4, 26, 750, 250);
    static const char* const loadCases[] = {"G", "Q", "Ex", "Ey", "Wx", "Wy", "T", "H", "S"};
    static const char* const quantities[] = {"Nk", "Mxk", "Myk", "Vxk", "Vyk", "Mbk"};
    const QString descriptions[] = {
        QStringLiteral("Kalıcı yük etkileri"),
        QStringLiteral("Hareketli yük etkileri"),
        QStringLiteral("X yönü deprem yükü etkileri"),
        QStringLiteral("Y yönü deprem yükü etkileri"),
        QStringLiteral("X yönü rüzgar yükü etkileri"),
        QStringLiteral("Y yönü rüzgar yükü etkileri"),
        QStringLiteral("Sıcaklık, büzülme, sünme, farklı oturma, ... yükü etkileri"),
        QStringLiteral("Toprak basıncı yükü etkileri"),
        QStringLiteral("Sıvı yükü etkileri")};
    Caption(panel, QStringLiteral("        Ü S T"), {2, 30, 60, 16});
    Caption(panel, QStringLiteral("   A L T"), {2, 30 + 6 * 18, 60, 16});
    // One read-only box per load case at the top, bound to the settings row's Fk fields rather
    // than to the column row.
    for (int column = 0; column < kLoadCaseCount; ++column) {
        auto* presence =
            NameControl(new QLineEdit(panel), QStringLiteral("Fk") + QString::number(column + 1),
                        QStringLiteral("Fk") + QString::number(column + 1));
        presence->setReadOnly(true);
        // Load-case columns are 72 px apart starting at x 90.
        presence->setGeometry(90 + 72 * column, 2, 70, 20);
        settingsFields_->Bind(presence, QStringLiteral("Fk") + QString::number(column + 1));
        Caption(panel, QString::fromLatin1(loadCases[column]), {90 + 72 * column + 30, 20, 30, 14});
    }
    // Twelve rows: rows 0…5 are the top end, rows 6…11 the bottom end, each repeating the six
    // quantities.
    for (int row = 0; row < 12; ++row) {
        const bool top = row < 6;
        Caption(panel, QString::fromLatin1(quantities[row % 6]), {50, 36 + 18 * row, 38, 18});
        for (int column = 0; column < kLoadCaseCount; ++column) {
            // For row 7, column 2 the box is DBEdit71; row 7 % 6 = 1 takes the caption
            // quantities[1], Mxk, of the bottom end.
            const int number = 6 + 9 * row + column;
            const QString field = CharacteristicForceFieldName(
                top ? ColumnEnd::kTop : ColumnEnd::kBottom, static_cast<LoadCase>(column + 1),
                static_cast<ForceQuantity>(row % 6));
            auto* box = NameControl(new QLineEdit(panel),
                                    QStringLiteral("DBEdit") + QString::number(number), field,
                                    descriptions[column] + (top ? QStringLiteral("(üst uçta)")
                                                                : QStringLiteral("(alt uçta)")));
            // Rows are 18 px apart starting at y 36.
            box->setGeometry(90 + 72 * column, 36 + 18 * row, 70, 18);
            columnFields_->Bind(box, field);
            // The window's eventFilter moves the focus between these boxes on Enter, Tab, Up and
            // Down.
            box->installEventFilter(this);
            // Stored at 9 × row + column, the row-major place eventFilter steps through: DBEdit71
            // lands at 65.
            forceBoxes_[static_cast<std::size_t>(number - 6)] = box;
        }
    }
    forceUnitLine_ = NameControl(new QLabel(panel), QStringLiteral("LabelKuvvetBirimi"),
                                 QStringLiteral("Birimler"));
    // Just under the last row: 36 + 18 × 12 + 2 = 254.
    forceUnitLine_->setGeometry(90, 36 + 18 * 12 + 2, 400, 16);
    auto* clear =
        NameControl(new QPushButton(QStringLiteral("Temizle"), forces), QStringLiteral("BitBtn11"),
                    QStringLiteral("Temizle"),
                    QStringLiteral("Aktif satırdaki kolonun karakteristik kuvvetleri silinir."));
    clear->setGeometry(660, 282, 90, 26);
    // Clears the current column's characteristic forces after a question.
    connect(clear, &QPushButton::clicked, this, &TDorvKolon::BitBtn11Click);
    BuildNavigator(forces, QStringLiteral("DBNavigator3"))->move(4, 284);
    pageControl3_->addTab(forces, QStringLiteral("Karakteristik kuvvetler"));

    // "Tasarım kuvvetleri"
    auto* design =
        NameControl(new QWidget, QStringLiteral("TabSheet8"), QStringLiteral("Tasarım kuvvetleri"));
    ColumnNameLabel(design, QStringLiteral("DBText4"));
    stringGrid1_ = NameControl(new QTableWidget(design), QStringLiteral("StringGrid1"),
                               QStringLiteral("Tasarım kuvvetleri"));
    stringGrid1_->setGeometry(4, 28, 750, 250);
    // Columns, widths and later contents come from DesignForcesGrid.
    stringGrid1_->setColumnCount(DesignForcesGrid::kColumnCount);
    for (int column = 0; column < DesignForcesGrid::kColumnCount; ++column)
        stringGrid1_->setColumnWidth(column, DesignForcesGrid::kColumnWidths[column]);
    stringGrid1_->verticalHeader()->hide();
    stringGrid1_->horizontalHeader()->hide();
    stringGrid1_->verticalHeader()->setDefaultSectionSize(14);
    stringGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid only shows values.
    stringGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The bar is always there so the columns do not shift when rows are added.
    stringGrid1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BuildNavigator(design, QStringLiteral("DBNavigator4"))->move(4, 284);
    pageControl3_->addTab(design, QStringLiteral("Tasarım kuvvetleri"));

    // "Etkileşim": the capacity of the chosen bars, drawn when the tab is shown.
    etkilesim_ =
        NameControl(new InteractionView, QStringLiteral("Etkilesim"), QStringLiteral("Etkileşim"));
    pageControl3_->addTab(etkilesim_, QStringLiteral("Etkileşim"));
    // "Çözüm adımları": the hand calculation of the current column, filled when shown.
    pageControl3_->addTab(
        NameControl(new SolutionStepsView([this] { return designer_.get(); }),
                    QStringLiteral("CozumAdimlari"), QStringLiteral("Çözüm adımları")),
        QStringLiteral("Çözüm adımları"));
}

void TDorvKolon::BuildDesignForceBoxes() {
    auto* group = NameControl(new QGroupBox(QStringLiteral("Tasarım kuvvetleri:"), content_),
                              QStringLiteral("GroupBox2"), QStringLiteral("Tasarım kuvvetleri:"));
    // Each force: its caption over its box and unit; the unit takes the width its text needs.
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    // Field names of the five boxes in tag order 1…5.
    const char* const fields[] = {"Nd", "Mxd", "Myd", "Vd", "Mbd"};
    const QString captions[] = {QStringLiteral("Normal Nd"), QStringLiteral("Moment Mxd"),
                                QStringLiteral("Moment Myd"), QStringLiteral("Kesme Vd"),
                                QStringLiteral("Burulma Mbd")};
    const QString hints[] = {
        QStringLiteral("Aktif satırdaki kolonun test amaçlı tasarım basınç kuvveti"),
        QStringLiteral("Aktif satırdaki kolonun test amaçlı tasarım momenti(X etrafında)"),
        QStringLiteral("Aktif satırdaki kolonun test amaçlı tasarım Momenti(Y etrafında)"),
        QString(), QString()};
    // Force i takes grid columns 2i and 2i + 1: its caption spans both, its box is in the first
    // and its unit label in the second.
    for (int i = 0; i < 5; ++i) {
        const int column = 2 * i;
        auto* label = new QLabel(captions[i], group);
        grid->addWidget(label, 0, column, 1, 2);
        const QString number = QString::number(i + 1);
        dbEdits_[i] = NameControl(new QLineEdit(group), QStringLiteral("DBEdit") + number,
                                  captions[i], hints[i]);
        // The tag 1…5 tells eventFilter and DBEdit1KeyUp which force the box holds.
        dbEdits_[i]->setProperty("tag", i + 1);
        // The data-aware box edits the current column's field.
        columnFields_->Bind(dbEdits_[i], QString::fromLatin1(fields[i]));
        edits_[i] = NameControl(new QLineEdit(group), QStringLiteral("Edit") + number, captions[i]);
        // The plain box shows the designer's force texts and cannot be typed into.
        edits_[i]->setReadOnly(true);
        // The data-aware box and the plain one share a place; one of them shows.
        for (QLineEdit* box : {dbEdits_[i], edits_[i]}) {
            box->setFixedSize(64, 22);
            // Both boxes share the same cell; ShowTripleRow shows one and hides the other.
            grid->addWidget(box, 1, column);
        }
        unitLabels_[i] = NameControl(new QLabel(group), QStringLiteral("LabelBirim") + number,
                                     captions[i] + QStringLiteral(" birimi"));
        grid->addWidget(unitLabels_[i], 1, column + 1);
        // The unit column takes the spare width, so the boxes keep theirs.
        grid->setColumnStretch(column + 1, 1);
        // Vd and Mbd, the fourth and fifth, are built disabled with their captions and units.
        if (i >= 3)
            for (QWidget* w :
                 {static_cast<QWidget*>(label), static_cast<QWidget*>(dbEdits_[i]),
                  static_cast<QWidget*>(edits_[i]), static_cast<QWidget*>(unitLabels_[i])})
                w->setEnabled(false);
    }
    bitBtn9_ =
        NameControl(new QPushButton(QStringLiteral("Hesapla"), group), QStringLiteral("BitBtn9"),
                    QStringLiteral("Hesapla"),
                    QStringLiteral("Rapor seçiliyse tüm kolonların, seçili değilse tek kolonun "
                                   "donatısı hesaplanır"));
    bitBtn9_->setFixedSize(100, 30);
    // Row 2 under the first force.
    grid->addWidget(bitBtn9_, 2, 0, 1, 2);
    checkBox1_ = NameControl(new QCheckBox(QStringLiteral("Rapor"), group),
                             QStringLiteral("CheckBox1"), QStringLiteral("Rapor"),
                             QStringLiteral("Sonuçlar yazıcıya gönderilir(çizim yapılmaz)"));
    grid->addWidget(checkBox1_, 2, 2, 1, 2, Qt::AlignLeft);
    bitBtn6_ =
        NameControl(new QPushButton(group), QStringLiteral("BitBtn6"), QStringLiteral("Sonuç"));
    bitBtn6_->setFixedSize(40, 40);
    // The result face button at the right end of row 2.
    grid->addWidget(bitBtn6_, 2, 8, 1, 2, Qt::AlignRight);
    group->setFixedHeight(108);

    auto* radioGroup = NameControl(new QGroupBox(QStringLiteral("Tasarım üçlüsü"), content_),
                                   QStringLiteral("RadioGroup1"), QStringLiteral("Tasarım üçlüsü"));
    radioGroup->setFixedHeight(108);
    auto* modeLayout = new QVBoxLayout(radioGroup);
    // Ids 0 for "Tek" and 1 for "Çok"; RadioGroup1Click and several handlers read them.
    radioGroup1_ = new QButtonGroup(this);
    const QString modes[] = {QStringLiteral("Tek"), QStringLiteral("Çok")};
    for (int i = 0; i < 2; ++i) {
        auto* button = NameControl(new QRadioButton(modes[i], radioGroup),
                                   QStringLiteral("RadioGroup1_") + modes[i], modes[i]);
        modeLayout->addWidget(button, 0, Qt::AlignLeft);
        radioGroup1_->addButton(button, i);
    }
    modeLayout->addStretch();
    // Ticked before ConnectControls connects the group, so no mode change runs now.
    radioGroup1_->button(0)->setChecked(true);
}

void TDorvKolon::BuildPlansGroup() {
    auto* group = plansGroup_ =
        NameControl(new QGroupBox(QStringLiteral("Kesit tipi ve donatı planları:"), content_),
                    QStringLiteral("GroupBox3"), QStringLiteral("Kesit tipi ve donatı planları:"));
    // In the order of the window: two rows of six.
    const int order[] = {101, 110, 202, 302, 304, 702, 602, 604, 501, 502, 403, 401};
    for (int i = 0; i < 12; ++i) {
        const PlanInfo* plan = FindPlan(order[i]);
        // The button's text is the plan's section type text.
        const QString type = Qs(SectionTypeText(plan->kind));
        auto* button =
            NameControl(new QToolButton(group), Qs(PlanButtonName(plan->number)),
                        type + QStringLiteral(" ") + QString::number(plan->number), Qs(plan->hint));
        // The plan's picture beside its type: two plans of one type differ by their pictures.
        button->setText(type);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(kPlanIconSize);
        // Checkable, so that a click toggles it and the toggled signal reaches PlanButtonClick.
        button->setCheckable(true);
        // Six per row, 124 px apart: button 7 sits in the second row at x 132, y 54.
        button->setGeometry(8 + 124 * (i % 6), 18 + 36 * (i / 6), 122, 34);
        planButtons_.push_back(button);
    }
    Caption(group, QStringLiteral("Toplam çubuk sayısı:"), {8, 96, 130, 20});
    auto* count = NameControl(new QLineEdit(group), QStringLiteral("DBEdit01"),
                              QStringLiteral("Toplam çubuk sayısı:"));
    count->setGeometry(138, 94, 50, 22);
    // Shows the bound bar count and cannot be changed.
    count->setEnabled(false);
    columnFields_->Bind(count, QStringLiteral("Donatisayisi"));
    label13_ = NameControl(new QLabel(QStringLiteral("b kenarlarında Max donatı aralığı"), group),
                           QStringLiteral("Label13"));
    label13_->setGeometry(226, 92, 196, 28);
    label13_->setWordWrap(true);
    dbEdit02_ = NameControl(new QLineEdit(group), QStringLiteral("DBEdit02"),
                            QStringLiteral("b kenarlarında Max donatı aralığı"));
    dbEdit02_->setGeometry(424, 94, 50, 22);
    // The spacing boxes edit the current column's maximum bar spacings; ConfigurePlanControls
    // decides which show.
    columnFields_->Bind(dbEdit02_, QStringLiteral("Maxara_b"));
    label29_ = NameControl(new QLabel(QStringLiteral("d kenarlarında Max donatı aralığı"), group),
                           QStringLiteral("Label29"));
    label29_->setGeometry(226, 120, 196, 28);
    label29_->setWordWrap(true);
    dbEdit03_ = NameControl(new QLineEdit(group), QStringLiteral("DBEdit03"),
                            QStringLiteral("d kenarlarında Max donatı aralığı"));
    dbEdit03_->setGeometry(424, 122, 50, 22);
    columnFields_->Bind(dbEdit03_, QStringLiteral("Maxara_d"));
    Caption(group, QStringLiteral("Max itrasyon"), {500, 96, 90, 20});
    comboBox1_ = NameControl(new QComboBox(group), QStringLiteral("ComboBox1"),
                             QStringLiteral("Max itrasyon"));
    // The texts are read as text into the options by ReadOptionsFromControls.
    comboBox1_->addItems({"5", "10", "25", "50", "100", "150", "200", "250", "500"});
    comboBox1_->setEditable(true);
    // Set before ConnectControls, so the default reaches the options only when FormShow reads
    // them.
    comboBox1_->setCurrentText(QStringLiteral("100"));
    comboBox1_->setGeometry(600, 93, 100, 24);
    Caption(group, QStringLiteral("Tolerans"), {500, 124, 90, 20});
    comboBox2_ =
        NameControl(new QComboBox(group), QStringLiteral("ComboBox2"), QStringLiteral("Tolerans"));
    comboBox2_->addItems(
        {"10", "5", "4", "3", "2", "1", "0.1", "0.01", "0.001", "0.0001", "0.00001", "0.000001"});
    comboBox2_->setEditable(true);
    comboBox2_->setCurrentText(QStringLiteral("0.1"));
    comboBox2_->setGeometry(600, 121, 100, 24);
    // When no start point of the search gives a solution, the smallest area is sought on the
    // capacity surface.
    const QString fallback = QStringLiteral("Yakınsamazsa kapasite yöntemi");
    capacityFallback_ = NameControl(
        new QCheckBox(fallback, group), QStringLiteral("CheckBoxKapasiteYontemi"), fallback,
        QStringLiteral("Başlangıç noktalarının hiçbirinden çözüm bulunamazsa gereken en "
                       "küçük donatı alanı kapasite yüzeyinde aranır"));
    // Starts from the designer's own option, which ReadOptionsFromControls then reads back.
    capacityFallback_->setChecked(designer_->Options().capacityFallback);
    capacityFallback_->setGeometry(8, 121, 216, 24);
}

void TDorvKolon::BuildMessageRegion() {
    auto* group =
        NameControl(new QGroupBox(QStringLiteral("HATA veya UYARI bildimi:"), content_),
                    QStringLiteral("GroupBox1"), QStringLiteral("HATA veya UYARI bildimi:"));
    richEdit1_ = NameControl(new QTextEdit(group), QStringLiteral("RichEdit1"),
                             QStringLiteral("HATA veya UYARI bildimi:"));
    // Filled by ShowErrorList from the drawing's message list.
    richEdit1_->setReadOnly(true);
    richEdit1_->setGeometry(6, 18, 368, 66);
    progressBar1_ = NameControl(new QProgressBar(group), QStringLiteral("ProgressBar1"),
                                QStringLiteral("İlerleme"));
    // Laid over the lower part of the message box and shown only for report runs.
    progressBar1_->setGeometry(6, 70, 368, 14);
    progressBar1_->hide();

    // Parentless labels and memos are placed by ArrangeControls.
    memo1Caption_ = new QLabel(QStringLiteral("İterasyon bilgileri (programcı için):"), content_);
    memo1_ = NameControl(new QPlainTextEdit(content_), QStringLiteral("Memo1"),
                         QStringLiteral("İterasyon bilgileri (programcı için):"),
                         QStringLiteral("Bu bilgileri programcı test için kullanır"));
    memo1_->setReadOnly(true);

    auto* image2 = image2_ =
        NameControl(new QLabel(content_), QStringLiteral("Image2"),
                    QStringLiteral("Tasarım kuvvetleri üçlüsünün pozitif yönleri"),
                    QStringLiteral("Tasarım kuvvetleri üçlüsünün pozitif yönleri "));
    image2->resize(74, 74);
    {
        // The sign picture is drawn once, white, with a horizontal and a vertical axis and their
        // arrowheads.
        QPixmap picture(image2->size());
        picture.fill(Qt::white);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1.5));
        p.drawLine(10, 60, 62, 60);  // X
        p.drawLine(10, 60, 10, 8);   // Y
        p.drawLine(62, 60, 56, 56);
        p.drawLine(62, 60, 56, 64);
        p.drawLine(10, 8, 6, 14);
        p.drawLine(10, 8, 14, 14);
        // The force names in red beside the axes.
        p.setPen(Qt::red);
        p.drawText(40, 52, QStringLiteral("Mx"));
        p.drawText(14, 20, QStringLiteral("My"));
        p.drawText(24, 36, QStringLiteral("N"));
        image2->setPixmap(picture);
    }
    NameControl(new QLabel(QStringLiteral(
                               "Simetrik kesitlerde momentin işareti donatı alanını değiştirmez."),
                           content_),
                QStringLiteral("Label8"));
    label14_ = NameControl(new QLabel(content_), QStringLiteral("Label14"));
    auto* help = NameControl(new QPushButton(QStringLiteral("Yardım"), content_),
                             QStringLiteral("BitBtn14"), QStringLiteral("Yardım"));
    // The same handler as the help button on the section tab.
    connect(help, &QPushButton::clicked, this, &TDorvKolon::BitBtn13Click);
    bitBtn10_ = NameControl(new QPushButton(QStringLiteral("ÇIK"), content_),
                            QStringLiteral("BitBtn10"), QStringLiteral("ÇIK"));
    bitBtn10_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
}

void TDorvKolon::ConnectControls() {
    // The drawing tells the result face to show on BitBtn6.
    connect(cizim_, &SectionView::ResultFaceChanged, this, &TDorvKolon::ShowResultFace);
    // After each finished painting the drawing's messages are shown.
    connect(cizim_, &SectionView::Drawn, this, [this] {
        ShowErrorList();
        // A row change that came while the drawing was being painted is handled now.
        if (takePending_) {
            takePending_ = false;
            TakeColumn();
        }
    });
    // A change of the table's current row moves the grid's current cell.
    connect(gridModel_, &TableModel::currentRowChanged, this, &TDorvKolon::SyncGridToTable);
    // A reset of the grid's model closes its cell editor, which moves the focus and with it
    // the view's current cell: that is no choice of another row. The grid then shows the
    // table's current row again.
    connect(gridModel_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { syncingGrid_ = true; });
    // After a reset the flag is lowered and the grid goes back to the table's current row, or to
    // none when the table is closed.
    connect(gridModel_, &QAbstractItemModel::modelReset, this, [this] {
        syncingGrid_ = false;
        SyncGridToTable(project_.Table5().IsOpen() ? project_.Table5().RecNo() - 1 : -1);
    });
    // A user's move to another grid row moves the table; moves made by SyncGridToTable or during a
    // reset are ignored, and the same row is not moved to again.
    connect(dbGrid1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (syncingGrid_ || !current.isValid()) return;
                Table& columns = project_.Table5();
                if (columns.RecNo() != current.row() + 1)
                    Guarded([&] { columns.MoveTo(current.row() + 1); });
            });
    // Each tick change applies the type filter again.
    connect(checkListBox3_, &QListWidget::itemChanged, this,
            [this] { Guarded([this] { CheckListBox3ClickCheck(); }); });
    // Any change of diameter ticks, iteration count, tolerance, report or fallback is read into
    // the designer's options at once.
    connect(checkListBox1_, &QListWidget::itemChanged, this, &TDorvKolon::ReadOptionsFromControls);
    connect(comboBox1_, &QComboBox::currentTextChanged, this, &TDorvKolon::ReadOptionsFromControls);
    connect(comboBox2_, &QComboBox::currentTextChanged, this, &TDorvKolon::ReadOptionsFromControls);
    connect(checkBox1_, &QCheckBox::toggled, this, &TDorvKolon::ReadOptionsFromControls);
    connect(capacityFallback_, &QCheckBox::toggled, this, &TDorvKolon::ReadOptionsFromControls);
    connect(bitBtn1_, &QPushButton::clicked, this, &TDorvKolon::BitBtn1Click);
    // Both delete buttons share DeleteClick, which tells them apart by their caption.
    for (QPushButton* button : {bitBtn2_, bitBtn12_})
        connect(button, &QPushButton::clicked, this,
                [this, button] { DeleteClick(button->text()); });
    // A plan button answers the change of its tick: a click makes one, and so does an
    // assistive technology's "Toggle". ShowPlanButton ticks them with their signals blocked.
    for (QToolButton* button : planButtons_)
        connect(button, &QToolButton::toggled, this, [this, button] { PlanButtonClick(button); });
    connect(bitBtn10_, &QPushButton::clicked, this, &TDorvKolon::BitBtn10Click);
    connect(bitBtn9_, &QPushButton::clicked, this, &TDorvKolon::BitBtn9Click);
    connect(pageControl3_, &QTabWidget::currentChanged, this, &TDorvKolon::PageControl3Change);
    // Only the new current row is passed on.
    connect(stringGrid1_, &QTableWidget::currentCellChanged, this,
            [this](int row) { StringGrid1RowChange(row); });
    // Each triple box: a text change hands the boxes to the designer, and the filter watches its
    // keys and focus.
    for (QLineEdit* box : dbEdits_) {
        connect(box, &QLineEdit::textChanged, this, &TDorvKolon::DBEdit1Change);
        box->installEventFilter(this);
    }
    // The memos' focus changes are watched by eventFilter.
    for (QPlainTextEdit* memo : {dbMemo1_, dbMemo2_}) memo->installEventFilter(this);
    for (QToolButton* button : planButtons_) button->installEventFilter(this);
    image2_->installEventFilter(this);
    // Mouse releases on the grid's cells, and the grid's own keys, go through eventFilter.
    dbGrid1_->viewport()->installEventFilter(this);
    dbGrid1_->installEventFilter(this);
    // Mouse moves without a pressed button also arrive, for the combination tooltip.
    stringGrid1_->viewport()->setMouseTracking(true);
    stringGrid1_->viewport()->installEventFilter(this);
    // Connected after the row-change connection above, so when both row and column change the
    // table is moved before the row is posted here.
    connect(dbGrid1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (!syncingGrid_ && previous.isValid() && current.isValid() &&
                    previous.column() != current.column())
                    DBGrid1ColExit();
            });
    connect(cizim_->RefreshButton(), &QPushButton::clicked, this,
            [this] { Guarded([this] { BitBtn16Click(); }); });
    // The radio buttons answer a button becoming ticked, by a click, a key or an assistive
    // technology's "Toggle" alike. Where the window ticks one itself it blocks the group.
    connect(radioGroup1_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) RadioGroup1Click(id);
    });
    // The unit change waits until a button is checked in the group.
    for (QButtonGroup* units : {forceUnits_, lengthUnits_})
        connect(units, &QButtonGroup::idToggled, this, [this](int, bool checked) {
            if (checked) UnitClicked();
        });
    // Called after a binding has stored one of its fields.
    columnFields_->afterStore = [this](const QString& field) {
        static const QStringList redrawn = {"Maxara_b", "Maxara_d", "BetonSinifi", "Celikboyuna"};
        // A stored coordinate text prepares and redraws the column from scratch.
        if (field == QLatin1String("KesitXY") || field == QLatin1String("DonatiXY"))
            Guarded([this] { BitBtn16Click(); });
        else if (redrawn.contains(field))
            Guarded([this] { TrackBar1Change(); });
    };
}

// ------------------------------------------------------------------------------ life cycle

void TDorvKolon::FormCreate() {
    // The designed size is cut to the primary screen's available area when it does not fit.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize available = screen->availableSize();
        if (available.width() < width() || available.height() < height())
            resize(std::min(width(), available.width()), std::min(height(), available.height()));
    }
    // The notes line under the message region, ending with the version text.
    label14_->setText(
        QStringLiteral("Dorvek geliştiricileri, İnşaat Mühendisliği öğretimi için. ") + kVersion);
    // The plan pictures come from the help folder under the data folder.
    const QString help = project_.State().DataFolder() + QStringLiteral("/Yardim/");
    // Each button's icon is the picture named after its plan number: "Donatiplani110" loads
    // DonatıPlanı110.bmp.
    for (QToolButton* button : planButtons_)
        button->setIcon(PlanIcon(help + QStringLiteral("DonatıPlanı") +
                                 button->objectName().mid(11, 3) + QStringLiteral(".bmp")));
}

// A spontaneous show comes from the window system, such as restoring a minimized window; only
// shows the program asks for run FormShow.
void TDorvKolon::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) Guarded([this] { FormShow(); });
}

void TDorvKolon::FormShow() {
    Table& columns = project_.Table5();
    // 2. No redraw while the lists are filled.
    redrawAttached_ = false;
    cizim_->AttachZoom(false);
    // No row change reaches TakeColumn while the lists are filled; step 14 subscribes again.
    afterScroll_.Reset();
    // 3.
    memo1_->clear();
    // The combination list is rebuilt from the designer.
    FillCombinationList();
    memo1_->clear();
    // 4. Unit texts and working limits (theory mode follows the project folder).
    Guarded([this] { designer_->RefreshUnits(); });
    // 5.
    setWindowTitle(kCaption + QStringLiteral("          ") + project_.State().projectFolder +
                   (designer_->Units().limits.theoryMode ? u" (teorik mod)"_qs : QString()));
    // 6. The class lists in table order.
    for (auto [list, table, field] :
         {std::tuple{dbComboBox1_, &project_.Table2(), QStringLiteral("BetonSinifi")},
          std::tuple{dbComboBox2_, &project_.Table3(), QStringLiteral("CelikSinifi")}}) {
        // Each class list is refilled in table order.
        list->clear();
        // The table's current row is kept through the walk and restored after it when it was
        // valid.
        const Bookmark mark = table->GetBookmark();
        // Walks every row from the first to the end of the table.
        for (table->First(); !table->Eof(); table->Next()) list->addItem(RowText(*table, field));
        if (mark.IsValid()) table->GotoBookmark(mark);
    }
    // 7. Diameters ticked from the bar table.
    designer_->TickDiametersFromBarTable();
    {
        // Signals are held back while ticking, so ReadOptionsFromControls runs once below instead
        // of once per item.
        const QSignalBlocker quiet(checkListBox1_);
        for (int i = 0; i < checkListBox1_->count(); ++i)
            checkListBox1_->item(i)->setCheckState(
                designer_->Options().ticked[static_cast<std::size_t>(i)] ? Qt::Checked
                                                                         : Qt::Unchecked);
    }
    // The options now hold the ticks and the other controls' values.
    ReadOptionsFromControls();
    // 8.-10.
    SetUnitCaptions();
    // "Tek" (id 0 or none) shows the data-aware boxes, "Çok" the plain ones.
    ShowTripleRow(radioGroup1_->checkedId() != 1);
    // Applies the type filter of the current ticks and moves to the first visible row.
    CheckListBox3ClickCheck();
    // 11.
    if (columns.RecordCount() == 0) designer_->AddColumn();
    // 12.-13.
    while (columns.ControlsDisabled()) columns.EnableControls();
    // The section tab on the right and the material tab on the left.
    pageControl3_->setCurrentIndex(0);
    pagecontrol1_->setCurrentIndex(1);
    // 14. The row-change reaction.
    afterScroll_ = columns.afterScroll.Subscribe([this](Table&) {
        // A reaction given by the owner of the window replaces TakeColumn.
        if (rowChangeReaction_)
            rowChangeReaction_();
        else
            TakeColumn();
    });
    // 15.
    redrawAttached_ = true;
    // Redraws are allowed again from here on.
    cizim_->AttachZoom(true);
    // Called after the subscription, so the move to the first row is handed to the reaction.
    columns.First();
    // The Fk boxes show the settings row.
    settingsFields_->Refresh();
}

void TDorvKolon::FillCombinationList() {
    // The designer rebuilds its combination lines before the list shows them.
    designer_->RefreshCombinationList();
    listBox1_->clear();
    listBox1_->addItems(designer_->CombinationLines());
}

void TDorvKolon::SetUnitCaptions() {
    // Every caption below follows the designer's working units.
    const WorkingUnits& units = designer_->Units();
    const QString force = Qs(units.forceUnit);
    const QString moment = Qs(units.momentLabel);
    const QString length = Qs(units.lengthUnit);
    // In box order Nd, Mxd, Myd, Vd, Mbd: force, moment, moment, force, moment.
    const QString labels[] = {force, moment, moment, force, moment};
    for (int i = 0; i < 5; ++i)
        unitLabels_[i]->setText(QStringLiteral("(") + labels[i] + QStringLiteral(")"));
    outlineGroup_->setTitle(QStringLiteral("Kesit koordinatları(") + length + QStringLiteral(")"));
    barGroup_->setTitle(QStringLiteral("Donatı koordinatları(") + length + QStringLiteral(")"));
    forceUnitLine_->setText(QStringLiteral("Kuvvet birimi: ") + force +
                            QStringLiteral("  Moment birimi: ") + moment);
    // The design forces grid: headings and the labels of two rows per combination.
    DesignForcesGrid grid;
    // A fresh grid with the current combination count gives the row count, headings and row
    // labels.
    grid.SetCombinationCount(static_cast<int>(designer_->CombinationLines().size()));
    grid.SetHeadings(force, moment);
    // Old values are cleared; ShowDesignForces fills the value cells later.
    stringGrid1_->clearContents();
    stringGrid1_->setRowCount(grid.RowCount());
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int column = 0; column < DesignForcesGrid::kColumnCount; ++column)
            stringGrid1_->setItem(row, column, new QTableWidgetItem(grid.Cell(column, row)));
    // Row 0 holds the headings, painted in the button colour.
    for (int column = 0; column < DesignForcesGrid::kColumnCount; ++column)
        if (QTableWidgetItem* heading = stringGrid1_->item(0, column))
            heading->setBackground(palette().button());
    // The unit radio buttons follow the stored unit texts.
    Table& settings = project_.Table1();
    for (auto [group, texts, field] :
         {std::tuple{forceUnits_, kForceUnitTexts, QStringLiteral("KuvvetbirimiKOL")},
          std::tuple{lengthUnits_, kLengthUnitTexts, QStringLiteral("UzunlukbirimiKOL")}}) {
        // The position of the stored unit text in its list; -1 when the settings table is closed,
        // has no current row, or holds a text not listed.
        const int index = settings.IsOpen() && settings.RecNo() > 0
                              ? static_cast<int>(texts.indexOf(RowText(settings, field)))
                              : -1;
        const QSignalBlocker quiet(group);  // showing the stored units changes none
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // turned off while all are cleared.
        group->setExclusive(false);
        for (QAbstractButton* button : group->buttons()) button->setChecked(false);
        // With no stored match no button stays ticked, and UnitClicked then does nothing.
        if (index >= 0) group->button(index)->setChecked(true);
        group->setExclusive(true);
    }
}

// Applies the type ticks as a filter on Kesittipi; no ticks, or a filter that leaves no row, ends
// with every type ticked and no filter.
void TDorvKolon::CheckListBox3ClickCheck() {
    Table& columns = project_.Table5();
    // Signals are held back, so ticking everything below does not call this function again.
    const QSignalBlocker quiet(checkListBox3_);
    const ViewsPaused paused(columns);
    // Rows pass when their Kesittipi equals one of the ticked texts.
    RowFilter filter{QStringLiteral("Kesittipi"), {}};
    for (int i = 0; i < checkListBox3_->count(); ++i)
        if (checkListBox3_->item(i)->checkState() == Qt::Checked)
            filter.values.push_back(checkListBox3_->item(i)->text());
    // Ticks every type; used where the filter is given up.
    const auto tickAll = [this] {
        for (int i = 0; i < checkListBox3_->count(); ++i)
            checkListBox3_->item(i)->setCheckState(Qt::Checked);
    };
    {
        const TableReactionBlocker still(columns);
        TableResult applied;
        // Unticking every type is taken as showing them all.
        if (filter.values.empty()) {
            tickAll();
            applied = columns.ClearFilter();
        } else {
            applied = columns.SetFilter(filter);
        }
        // A refused filter change beeps at once; its message follows after the fallback.
        if (!applied) QApplication::beep();
        // A filter that hides every column falls back to all of them.
        if (columns.RecordCount() == 0 && columns.Filtered()) {
            // The list is ticked again to match the cleared filter.
            tickAll();
            (void)columns.ClearFilter();
        }
        // The failure text is shown after the table has been left in a usable state.
        if (!applied)
            messages_.ShowMessageBox(applied.error, QStringLiteral("HATA"),
                                     QStringLiteral("TamamHata"));
    }
    // The first visible row becomes current, so the current row always passes the filter.
    columns.First();
}

// Lists one section type again when it is unticked, keeping the current row.
void TDorvKolon::ListSectionType(const QString& type) {
    for (int i = 0; i < checkListBox3_->count(); ++i) {
        QListWidgetItem* item = checkListBox3_->item(i);
        // An unmatched or already ticked item needs nothing, so a listed type causes no filter
        // change.
        if (item->text() != type || item->checkState() == Qt::Checked) continue;
        {
            const QSignalBlocker quiet(checkListBox3_);
            // Ticked with signals held back; the filter is applied once below.
            item->setCheckState(Qt::Checked);
        }
        Table& columns = project_.Table5();
        const TableReactionBlocker still(columns);
        const ViewsPaused paused(columns);
        // An open edit is posted before the filter changes the visible rows.
        if (columns.State() != TableState::Browse) Guarded([this] { designer_->PostRow(); });
        // Taken after the post, so it marks the stored row.
        const Bookmark current = columns.GetBookmark();
        Guarded([this] { CheckListBox3ClickCheck(); });
        // The filter moved to the first row; the former row is made current again when its
        // bookmark is valid.
        if (current.IsValid()) columns.GotoBookmark(current);
    }
}

void TDorvKolon::FormClose() {
    // Later calls return at once, so closing twice does the work once.
    if (closed_) return;
    closed_ = true;
    // No row change reaches TakeColumn after closing.
    afterScroll_.Reset();
    redrawAttached_ = false;
    Table& columns = project_.Table5();
    // An open edit is posted; a failure is not told here.
    if (columns.State() != TableState::Browse) (void)columns.Post();
    // The grid shows every column again once the window is gone.
    (void)columns.ClearFilter();
    // The program's error list window is hidden with this one.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("fHataUyari")) window->hide();
}

void TDorvKolon::closeEvent(QCloseEvent* event) {
    // Every way of closing, the exit button included, runs FormClose first.
    FormClose();
    QDialog::closeEvent(event);
}

void TDorvKolon::BitBtn10Click() {
    close();
}

// ------------------------------------------------------------------------------ the current row

void TDorvKolon::TakeColumn() {
    // A row change during painting would redraw inside the paint; it is kept and run by the Drawn
    // connection after the paint.
    if (cizim_->Painting()) {
        takePending_ = true;
        return;
    }
    Table& columns = project_.Table5();
    // Moves of the table while the column is prepared do not call back into this function.
    const Event<void(Table&)>::Blocker noReentry(columns.afterScroll);
    // Preparing and drawing the column more than once, the hand-over tells each problem once.
    const MessageService::EachOnce once(messages_);
    // A failure in these steps is shown, and the remaining display steps below still run.
    Guarded([&] {
        // The plan buttons show the current row's plan first.
        ShowPlanButton();
        designer_->PrepareCurrentColumn();
        designer_->FillCombinationForces();
        // The arrows carry this column's triple from its first drawing on, whether or not the
        // text of a triple box changed.
        if (columns.RecNo() > 0 && !designer_->Running())
            designer_->SetForceBoxes(RowTriple(*designer_, radioGroup1_->checkedId() == 1));
    });
    // The iteration memo belongs to a single run and is emptied for each new row.
    memo1_->clear();
    while (columns.ControlsDisabled()) columns.EnableControls();
    // Order matters: ConfigurePlanControls clears the error list that the redraw then fills again,
    // and the interaction view follows last.
    ShowForceBoxes();
    ShowDesignForces();
    ShowMaterialWarnings();
    ConfigurePlanControls();
    TrackBar1Change();
    ShowInteraction();
}

void TDorvKolon::TrackBar1Change() {
    // Only between the end of FormShow and closing may the drawing be redrawn.
    if (!redrawAttached_) return;
    cizim_->TrackBar1Change();
    // Material warnings follow every redraw, since a redraw can follow a material change.
    ShowMaterialWarnings();
}

void TDorvKolon::DrawSection() {
    cizim_->DrawSection();
}

void TDorvKolon::DrawCompressionZone() {
    cizim_->DrawCompressionZone();
}

// Makes the grid's current cell follow the table's 0-based row, keeping the current column or else
// the Adi column or column 0; -1 clears the selection.
void TDorvKolon::SyncGridToTable(int row) {
    // currentChanged handlers skip this move, so it is not taken for a user's choice of row.
    syncingGrid_ = true;
    const QModelIndex current = dbGrid1_->currentIndex();
    const int column = current.isValid()            ? current.column()
                       : project_.Table5().IsOpen() ? project_.Table5().Schema().IndexOf("Adi")
                                                    : 0;
    if (row >= 0)
        dbGrid1_->setCurrentIndex(gridModel_->index(row, column));
    else
        dbGrid1_->clearSelection();
    // Repaints the cells so the current-row colour follows.
    dbGrid1_->viewport()->update();
    syncingGrid_ = false;
}

void TDorvKolon::ShowDesignForces() {
    // The grid's row 0 and column 0 hold headings and labels set by SetUnitCaptions; only the
    // value cells are written here.
    const DesignForcesGrid& grid = designer_->Grid();
    // Rows are added when the designer's grid has more, never taken away.
    if (grid.RowCount() > stringGrid1_->rowCount()) stringGrid1_->setRowCount(grid.RowCount());
    for (int row = 1; row < grid.RowCount(); ++row)
        for (int column = 1; column < DesignForcesGrid::kColumnCount; ++column) {
            QTableWidgetItem* item = stringGrid1_->item(row, column);
            if (!item) stringGrid1_->setItem(row, column, item = new QTableWidgetItem);
            item->setText(grid.Cell(column, row));
            // The last column's values show in red, the others in black.
            item->setForeground(column == DesignForcesGrid::kColumnCount - 1 ? Qt::red : Qt::black);
        }
    // A row lower than its word-wrapped texts need is raised to them.
    const QFontMetrics metrics(stringGrid1_->font());
    for (int row = 0; row < stringGrid1_->rowCount(); ++row) {
        int needed = 0;
        for (int column = 0; column < DesignForcesGrid::kColumnCount; ++column) {
            const QTableWidgetItem* item = stringGrid1_->item(row, column);
            if (!item || item->text().isEmpty()) continue;
            // A box as wide as the column less 4 px, at least 1, and practically unbounded in
            // height, measures the wrapped text.
            const QRect box(0, 0, std::max(1, stringGrid1_->columnWidth(column) - 4), 1 << 20);
            needed = std::max(needed,
                              metrics.boundingRect(box, Qt::TextWordWrap, item->text()).height());
        }
        // Rows only grow here; a row taller than needed keeps its height.
        if (stringGrid1_->rowHeight(row) < needed) stringGrid1_->setRowHeight(row, needed);
    }
}

void TDorvKolon::ShowMaterialWarnings() {
    // The warnings appear in red beside each class list, with hints as their tooltips.
    label4_->setText(designer_->ConcreteWarning());
    label24_->setText(designer_->SteelWarning());
    dbComboBox1_->setToolTip(designer_->ConcreteHint());
    dbComboBox2_->setToolTip(designer_->SteelHint());
}

void TDorvKolon::ShowExplanation() {
    Table& columns = project_.Table5();
    // Without a current row there is no explanation to add.
    if (columns.RecNo() == 0) return;
    const QString explanation = RowText(columns, QStringLiteral("Aciklama"));
    // Added only when non-empty and not already contained in the joined messages, so repeated
    // calls add it once.
    if (!explanation.isEmpty() && !drawingMessages_.join(u'\n').contains(explanation))
        drawingMessages_.append(explanation);
    ShowErrorList();
}

void TDorvKolon::ShowErrorList() {
    const QString text = drawingMessages_.join(u'\n');
    // Set only when the text changed, so an unchanged list does not reset the box.
    if (richEdit1_->toPlainText() != text) richEdit1_->setPlainText(text);
}

void TDorvKolon::ClearErrorList() {
    drawingMessages_.clear();
    richEdit1_->clear();
}

void TDorvKolon::ShowResultFace(const QString& face) {
    // The face comes as an image path given by the drawing.
    bitBtn6_->setIcon(QIcon(face));
    // The icon is 8 px smaller than the button each way: 32×32 on the 40×40 button.
    bitBtn6_->setIconSize(bitBtn6_->size() - QSize(8, 8));
    Table& columns = project_.Table5();
    const QString explanation =
        columns.RecNo() > 0 ? RowText(columns, QStringLiteral("Aciklama")) : QString();
    // An empty explanation leaves the former tooltip in place.
    if (!explanation.isEmpty()) bitBtn6_->setToolTip(explanation);
}

void TDorvKolon::ConfigurePlanControls() {
    Table& columns = project_.Table5();
    // Cleared even with no current row.
    ClearErrorList();
    if (columns.RecNo() == 0) return;
    // The plan number decides which spacing boxes, memos and dimension columns show.
    const int plan = RowInteger(columns, QStringLiteral("Donatiplani"));
    const ColumnLimits& limits = designer_->Units().limits;
    for (QLineEdit* box : {dbEdit02_, dbEdit03_}) {
        // The b box reads Maxara_b, the d box Maxara_d.
        const long double spacing = RowReal(
            columns, box == dbEdit02_ ? QStringLiteral("Maxara_b") : QStringLiteral("Maxara_d"));
        // The field holds a double; the limits are compared at its precision, bounds included.
        const double value = static_cast<double>(spacing);
        // Bounds included: a value equal to either limit is inside.
        const bool outside = value < static_cast<double>(limits.MinDonatiaraligi) ||
                             value > static_cast<double>(limits.MaxDonatiaraligi);
        box->setStyleSheet(outside ? QStringLiteral("color: red;")
                                   : QStringLiteral("color: black;"));
        // The tooltips are also handed to the drawing below.
        box->setToolTip(
            outside ? QStringLiteral("UYARI: Donatı aralığı alt-üst sınırlar dışında")
                    : QStringLiteral("Verdiğiniz değer ile kenardaki çubuk sayısı değişir"));
    }
    // Both memos start disabled and are enabled only for a plan found by FindPlan that allows it.
    dbMemo1_->setEnabled(false);
    dbMemo2_->setEnabled(false);
    // All spacing controls start hidden; the plan decides which reappear.
    for (QWidget* control : {static_cast<QWidget*>(label13_), static_cast<QWidget*>(dbEdit02_),
                             static_cast<QWidget*>(label29_), static_cast<QWidget*>(dbEdit03_)})
        control->hide();
    const PlanInfo* info = FindPlan(plan);
    // Plan 110 shows both spacing boxes with per-side captions; any other known plan except 603
    // shows only the first box; an unknown plan or 603 keeps all hidden.
    if (plan == 110) {
        for (QWidget* control : {static_cast<QWidget*>(label13_), static_cast<QWidget*>(dbEdit02_),
                                 static_cast<QWidget*>(label29_), static_cast<QWidget*>(dbEdit03_)})
            control->show();
        label13_->setText(QStringLiteral("b kenarında Max donatı aralığı"));
        label13_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label29_->setText(QStringLiteral("d kenarında Max donatı aralığı"));
    } else if (info && plan != 603) {
        label13_->setText(QStringLiteral("Max donatı aralığı"));
        label13_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label13_->show();
        dbEdit02_->show();
    }
    // The box's accessible name follows the caption it now has.
    dbEdit02_->setAccessibleName(label13_->text());
    // The third argument tells the drawing whether both spacings apply.
    cizim_->SetSpacingHints(dbEdit02_->toolTip(), dbEdit03_->toolTip(), plan == 110);
    if (info && plan != 603) {
        // Whether each memo can be used comes from the plan's own information.
        dbMemo1_->setEnabled(info->userOutlineText);
        dbMemo2_->setEnabled(info->userBarText);
    }
    // The dimension columns of the plan; the name and the type always show.
    const ViewsPaused quiet(columns);
    // The dimension columns that the current plan uses.
    const std::vector<DimensionColumn> visible = VisibleDimensionColumns(plan);
    // Only dimension columns are switched; the name, type and cover columns keep their visibility.
    for (DimensionColumn column : kDimensionColumns) {
        const int logical = columns.Schema().IndexOf(Qs(DimensionFieldName(column)));
        if (logical >= 0)
            dbGrid1_->setColumnHidden(
                logical, std::find(visible.begin(), visible.end(), column) == visible.end());
    }
}

void TDorvKolon::ShowPlanButton() {
    // One blocker per button, kept until the function returns, so none of the changes below
    // reaches PlanButtonClick.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QToolButton* button : planButtons_)
        quiet.push_back(std::make_unique<QSignalBlocker>(button));
    // With no current row every button stays released.
    for (QToolButton* button : planButtons_) button->setChecked(false);
    Table& columns = project_.Table5();
    if (columns.RecNo() == 0) return;
    // The designer settles the row's plan before the button is chosen.
    designer_->ResolvePlan();
    const QString name = QStringLiteral("Donatiplani") +
                         columns.FieldByName(QStringLiteral("Donatiplani")).DisplayText();
    // The button named "Donatiplani" plus the row's plan number is pressed; an unmatched number
    // presses none.
    for (QToolButton* button : planButtons_)
        if (button->objectName() == name) button->setChecked(true);
}

// ------------------------------------------------------------------------------ handlers

void TDorvKolon::BitBtn11Click() {
    Table& columns = project_.Table5();
    if (columns.RecNo() == 0) return;
    // Only the answer "E" goes on; any other answer leaves the forces as they are.
    if (messages_.ShowMessageBox(u"Bu kolonun tablodaki değerleri silinecek\n\rDevam edeyim mi?"_qs,
                                 QStringLiteral("SORU:"), u"EvetHayır2"_qs) != QStringLiteral("E"))
        return;
    Guarded([&] {
        // Opens the row for editing so the fields can be cleared.
        EnsureEditing(columns);
        // Every characteristic force field is emptied, then the row is posted.
        for (const QString& field : CharacteristicForceFieldOrder())
            columns.FieldByName(field).Clear();
        designer_->PostRow();
    });
}

bool TDorvKolon::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The casts are made only when called, after the event type shows which kind of event it is.
    const auto mouseButton = [event] { return static_cast<QMouseEvent*>(event)->button(); };
    const auto key = [event] { return static_cast<QKeyEvent*>(event)->key(); };
    // The five triple boxes come first; their events always go on to the boxes.
    if (auto* box = qobject_cast<QLineEdit*>(watched);
        box && std::find(dbEdits_.begin(), dbEdits_.end(), box) != dbEdits_.end()) {
        if (type == QEvent::KeyRelease) DBEdit1KeyUp(box, key());
        // Only the Nd, Mxd and Myd boxes (tags 1…3) take back the focus when left empty.
        if (type == QEvent::FocusOut && box->property("tag").toInt() <= 3) DBEdit1Exit(box);
        return QDialog::eventFilter(watched, event);
    }
    // Entering a memo sets its read-only state by plan; leaving it may refresh the column.
    if (watched == dbMemo1_ || watched == dbMemo2_) {
        if (type == QEvent::FocusIn) DBMemo2Enter();
        if (type == QEvent::FocusOut) DBMemo1Exit(static_cast<QPlainTextEdit*>(watched));
        return QDialog::eventFilter(watched, event);
    }
    // Plan buttons: a press or double click records whether the next toggle ends a double click.
    if (qobject_cast<QToolButton*>(watched) &&
        std::find(planButtons_.begin(), planButtons_.end(), watched) != planButtons_.end()) {
        // The click that ends a double click is the first click again: it changes nothing,
        // so the picture the double click shows stays.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            planDoubleClick_ = type == QEvent::MouseButtonDblClick;
        // A double click or a right-button release shows the plan's picture.
        if (type == QEvent::MouseButtonDblClick ||
            (type == QEvent::MouseButtonRelease && mouseButton() == Qt::RightButton))
            ShowPlanPicture();
        return QDialog::eventFilter(watched, event);
    }
    // A click on the sign picture also shows the current plan's picture.
    if (watched == image2_) {
        if (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick)
            ShowPlanPicture();
        return QDialog::eventFilter(watched, event);
    }
    // A mouse release on the grid's cells updates the plan controls.
    if (dbGrid1_ && watched == dbGrid1_->viewport()) {
        if (type == QEvent::MouseButtonRelease) DBGrid1MouseUp(mouseButton());
        return QDialog::eventFilter(watched, event);
    }
    if (dbGrid1_ && watched == dbGrid1_) {
        // Enter moves the editor to the next column; Up and Down show the new row's controls.
        if (type == QEvent::KeyPress && (key() == Qt::Key_Return || key() == Qt::Key_Enter)) {
            // Sent at once to the grid as a Right key, so Enter moves to the next column; the
            // Enter itself is eaten.
            QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QApplication::sendEvent(dbGrid1_, &right);
            return true;
        }
        // The view moved on the key press; its release sets up the plan controls of the new row
        // and is eaten.
        if (type == QEvent::KeyRelease && (key() == Qt::Key_Up || key() == Qt::Key_Down)) {
            ConfigurePlanControls();
            return true;
        }
        // Cancel gives up the entry of the row and toggles the drawing panel.
        if (type == QEvent::KeyRelease && key() == Qt::Key_Cancel) {
            // An open edit of the row is given up before the drawing panel is toggled.
            if (project_.Table5().State() != TableState::Browse) project_.Table5().Cancel();
            cizim_->CizimClick();
        }
        return QDialog::eventFilter(watched, event);
    }
    if (stringGrid1_ && watched == stringGrid1_->viewport()) {
        // The row under the mouse chooses the combination shown as tooltip.
        if (type == QEvent::MouseMove)
            StringGrid1MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        return QDialog::eventFilter(watched, event);
    }
    // The remaining case is a key press on a characteristic force box.
    if (type != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    // A watched object that is no force box keeps the default handling.
    const auto found = std::find(forceBoxes_.begin(), forceBoxes_.end(), watched);
    if (found == forceBoxes_.end()) return QDialog::eventFilter(watched, event);
    // Enter and Tab walk along a row of loads, Up and Down between the components of a load.
    const int index = static_cast<int>(found - forceBoxes_.begin());
    int target = -1;
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Box 10 (row 1, column 1) goes to box 11; the last box of a row goes on to the first
            // of the next row.
            target = index + 1;
            break;
        case Qt::Key_Up:
            // One row up, the same load case: box 10 goes back by the load-case count.
            target = index - kLoadCaseCount;
            break;
        case Qt::Key_Down:
            target = index + kLoadCaseCount;
            break;
        default:
            return QDialog::eventFilter(watched, event);
    }
    // A target outside the boxes leaves the focus where it is, but the key is still eaten.
    if (target >= 0 && target < static_cast<int>(forceBoxes_.size()))
        forceBoxes_[static_cast<std::size_t>(target)]->setFocus(Qt::TabFocusReason);
    return true;
}

void TDorvKolon::BitBtn13Click() {
    // The window goes behind while help viewers are closed and the help document opens, then comes
    // back in front.
    lower();
    CloseHelpViewers();
    OpenHelpDocument(project_.State().DataFolder(), QStringLiteral("Yardım"));
    raise();
}

void TDorvKolon::PageControl3Change(int page) {
    // The interaction pictures take the plans' room too.
    plansGroup_->setVisible(page != kInteractionPage);
    // The drawing panel goes behind the other controls.
    cizim_->lower();
    listBox1_->clearSelection();
    // The section tab brings the material tab forward on the left.
    if (page == 0) pagecontrol1_->setCurrentIndex(1);
    // The characteristic and design-force tabs bring the combination list forward.
    if (page == 2 || page == 3) pagecontrol1_->setCurrentIndex(2);
    // The design-force tab refills the current column's combination forces before showing them.
    if (page == 3 && project_.Table5().RecNo() > 0) {
        Guarded([this] { designer_->FillCombinationForces(); });
        ShowDesignForces();
    }
    // The interaction tab draws the current column when it becomes the current tab.
    if (page == kInteractionPage) ShowInteraction();
}

void TDorvKolon::ShowInteraction() {
    // Drawn only while its tab is current; PageControl3Change draws it when the tab is chosen.
    if (pageControl3_->currentIndex() != kInteractionPage) return;
    Guarded([this] { etkilesim_->ShowColumn(*designer_); });
}

void TDorvKolon::StringGrid1RowChange(int row) {
    listBox1_->clearSelection();
    // Row 0 holds headings and takes no combination.
    const QTableWidgetItem* label = row > 0 ? stringGrid1_->item(row, 0) : nullptr;
    if (!label) return;
    bool isNumber = false;
    // The number before the first "-" of the row label: a label beginning "3-" chooses combination
    // 3.
    const int combination = label->text().section(QLatin1Char('-'), 0, 0).toInt(&isNumber);
    // The number must name an existing list line and be at most 256; otherwise nothing is chosen.
    if (!isNumber || combination < 1 || combination > std::min(listBox1_->count(), 256)) return;
    listBox1_->setCurrentRow(combination - 1);
    // The grid's tooltip becomes that combination's text.
    stringGrid1_->setToolTip(listBox1_->item(combination - 1)->text());
}

void TDorvKolon::StringGrid1MouseMove(QPoint position) {
    // The former tooltip disappears at every move.
    QToolTip::hideText();
    listBox1_->clearSelection();
    // -1 when the mouse is below the last row, which chooses nothing.
    const int row = stringGrid1_->rowAt(position.y());
    StringGrid1RowChange(row);
    // The tooltip shows only for a data row that chose a combination.
    if (row <= 0 || listBox1_->selectedItems().isEmpty()) return;
    {
        // Selecting the row would emit currentCellChanged and choose the combination once more.
        const QSignalBlocker quiet(stringGrid1_);
        stringGrid1_->selectRow(row);
    }
    // The tooltip shows at the mouse position.
    QToolTip::showText(stringGrid1_->viewport()->mapToGlobal(position), stringGrid1_->toolTip(),
                       stringGrid1_);
}

void TDorvKolon::DBEdit1Change() {
    // The plain boxes of the "Çok" mode carry the combinations' triples instead.
    if (designer_->Running() || !dbEdits_[0]->isVisibleTo(this)) return;
    ForceTexts boxes;
    // The five box texts in order Nd, Mxd, Myd, Vd, Mbd.
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] = dbEdits_[i]->text();
    // The designer takes the texts and ShowForceBoxes shows its result in the plain boxes.
    designer_->SetForceBoxes(boxes);
    ShowForceBoxes();
}

void TDorvKolon::DBEdit1KeyUp(QLineEdit* box, int key) {
    const QString text = box->text();
    // An empty box or a lone sign is an unfinished number and is left as typed.
    if (text.isEmpty() || text == QStringLiteral("-") || text == QStringLiteral("+")) return;
    const int tag = box->property("tag").toInt();
    // The Nd box drops a leading minus: "-50" becomes "50", which emits textChanged and hands the
    // boxes over again.
    if (tag == 1 && text.startsWith(QLatin1Char('-'))) {
        box->setText(text.mid(1));
        box->setModified(true);
        return;
    }
    // Digit, backspace, insert and delete keys change the number; other keys may move between
    // boxes.
    const bool editing = key == Qt::Key_Backspace || key == Qt::Key_Insert ||
                         key == Qt::Key_Delete || (key >= Qt::Key_0 && key <= Qt::Key_9);
    if (editing) {
        // The redraw stores the row, which shows the stored value in the box again: the typed
        // text and the caret are put back.
        const int caret = box->cursorPosition();
        {
            // Signals are held back so the text restored after the redraw does not hand the boxes
            // over again.
            const QSignalBlocker quiet(box);
            TrackBar1Change();
            box->setText(text);
        }
        box->setModified(true);
        // The caret goes back to where it was before the redraw.
        box->setCursorPosition(caret);
        return;
    }
    QLineEdit* next = nullptr;
    // Enter, Return or Down step forward: Nd to Mxd, Mxd to Myd; Up steps back from Mxd to Nd.
    const bool forward = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down;
    if (tag == 1 && forward) next = dbEdits_[1];
    if (tag == 2 && forward) next = dbEdits_[2];
    if (tag == 2 && key == Qt::Key_Up) next = dbEdits_[0];
    // The Myd box and other keys go nowhere.
    if (!next) return;
    next->setFocus(Qt::OtherFocusReason);
    // The caret stands at the end of the text in the box moved to.
    next->setCursorPosition(static_cast<int>(next->text().size()));
}

void TDorvKolon::DBEdit1Exit(QLineEdit* box) {
    // A filled or hidden box may be left.
    if (!box->text().isEmpty() || !box->isVisibleTo(this)) return;
    // Deferred one pass of the event loop so the focus change in progress finishes first, then the
    // empty box takes the focus back; the box is the context, so no call follows its deletion.
    QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
}

void TDorvKolon::DBMemo2Enter() {
    Table& columns = project_.Table5();
    // With no current row the plan is 0, which makes both memos read-only.
    const int plan = columns.RecNo() > 0 ? RowInteger(columns, QStringLiteral("Donatiplani")) : 0;
    // The outline text can be typed only for plans 401 and 403.
    dbMemo1_->setReadOnly(plan != 401 && plan != 403);
    // The bar text can be typed only for plans 401, 101 and 501.
    dbMemo2_->setReadOnly(plan != 401 && plan != 101 && plan != 501);
}

void TDorvKolon::DBMemo1Exit(QPlainTextEdit* memo) {
    // A changed text is stored by its binding, which then runs the same handler.
    if (!memo->document()->isModified()) Guarded([this] { BitBtn16Click(); });
}

void TDorvKolon::BitBtn16Click() {
    Table& columns = project_.Table5();
    // Without a current row there is nothing to refresh.
    if (columns.RecNo() == 0) return;
    // The row's explanation is emptied and the row posted before the column is prepared again.
    SetRowText(columns, QStringLiteral("Aciklama"), QString());
    designer_->PostRow();
    // The per-bar strains and stresses and the failure indicator start again from nothing.
    designer_->PrepareCurrentColumn();
    ClearErrorList();
    memo1_->clear();
    // The drawing forgets its shown result before the redraw.
    cizim_->ClearResult();
    TrackBar1Change();
}

bool TDorvKolon::ShowPlanPicture() {
    Table& columns = project_.Table5();
    // With no current row no picture is shown and false is returned.
    if (columns.RecNo() == 0) return false;
    // The picture is the plan's help picture named by the row's plan number; the drawing reports
    // whether it showed it.
    return cizim_->ShowPicture(project_.State().DataFolder() + u"/Yardim/DonatıPlanı"_qs +
                               columns.FieldByName(QStringLiteral("Donatiplani")).DisplayText() +
                               QStringLiteral(".bmp"));
}

void TDorvKolon::DBGrid1MouseUp(Qt::MouseButton button) {
    ConfigurePlanControls();
    // A right-button release also shows the plan's picture.
    if (button == Qt::RightButton) ShowPlanPicture();
}

void TDorvKolon::DBGrid1ColExit() {
    // Moving to another grid column unticks report, so a following run works on one column.
    checkBox1_->setChecked(false);
    Table& columns = project_.Table5();
    // The open edit is posted when the column is left.
    if (columns.State() != TableState::Browse) Guarded([this] { designer_->PostRow(); });
    // The drawing panel toggles as with the cancel key.
    cizim_->CizimClick();
}

// ------------------------------------------------------------------------------ design run

namespace {

// The progress bar of the window and Escape between columns. The run paints the bar itself;
// the run's own event pass between columns (which lets no input through) reads Escape.
class WindowRunProgress : public RunProgress {
  public:
    // Both references must outlive the run; BitBtn9Click keeps them on its stack.
    WindowRunProgress(QProgressBar& bar, MessageService& messages)
        : bar_(bar), messages_(messages) {}
    void ColumnDone(int index, int count, const QString&) override {
        // The bar's maximum is the number of columns and its value the index the run reports.
        bar_.setMaximum(count);
        bar_.setValue(index);
        // repaint paints at once, since no event is processed between columns to paint a hidden or
        // waiting bar.
        if (bar_.isVisible()) bar_.repaint();
    }
    // Escape read by the message service ends the run between columns.
    bool CancelRequested() override { return messages_.EscapePressed(); }

  private:
    QProgressBar& bar_;
    MessageService& messages_;
};

}  // namespace

void TDorvKolon::BitBtn9Click() {
    Table& columns = project_.Table5();
    // Nothing to design without rows, and no second run while one works.
    if (columns.RecordCount() == 0 || designer_->Running()) return;
    // The error list window is hidden before the run and shown again with its messages at the end.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("fHataUyari")) window->hide();
    // The run uses the controls' values as they are now.
    ReadOptionsFromControls();
    // "Çok" (id 1) runs with the combinations' triples, anything else with the row's own.
    designer_->Options().tripleMode =
        radioGroup1_->checkedId() == 1 ? TripleMode::kMulti : TripleMode::kSingle;
    ClearErrorList();
    memo1_->clear();
    // Lives on the stack for the whole run.
    WindowRunProgress progress(*progressBar1_, messages_);
    progressBar1_->setValue(0);
    // Only a report run shows its progress.
    progressBar1_->setVisible(designer_->Options().report);
    // No input reaches the window while the run works: its event passes hold input back and
    // its message boxes are modal. The final block hides the progress bar again.
    struct FinalBlock {
        // The window whose bar is hidden.
        TDorvKolon& window;
        // Runs when the function returns, whatever the run's outcome.
        ~FinalBlock() { window.progressBar1_->hide(); }
    } finalBlock{*this};
    // Either step's failure is shown by Guarded and the display steps below still run.
    Guarded([&] {
        RequireCombinationsFor(*designer_, designer_->Options().tripleMode);
        designer_->RunDesign(&progress);
    });
    // A run over every column ends on another row than it began: that row is handed over and
    // drawn, so that the drawing shows the current row.
    if (designer_->Options().report && columns.RecNo() > 0) TakeColumn();
    // The plain boxes, memo and explanation show what the run left.
    ShowForceBoxes();
    ShowIterationMemo();
    ShowExplanation();
    // The grid shows the current column's forces with the results the run gave them.
    Guarded([this] { designer_->FillCombinationForces(); });
    // The grid is redrawn with the refilled forces.
    ShowDesignForces();
    ShowInteraction();
    // The list window of the program, created hidden at start-up, shows the run's messages by
    // its own rule.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* list = dynamic_cast<TfHataUyari*>(window)) {
            // The first list window found takes the run's messages; it decides what to show.
            list->ShowColumnMessages(designer_->LastMessages());
            break;
        }
}

namespace {
// The settings of the run just made, with which the report's solution steps design the columns
// again: its solver option texts, ticked diameters and capacity fallback.
RunSettings SettingsOfRun(const DesignerOptions& options) {
    // Carries the run's mode, solver texts and fallback unchanged.
    RunSettings settings;
    settings.mode = options.tripleMode;
    settings.maxIterations = options.maxIterationsText;
    settings.tolerance = options.toleranceText;
    // Only ticked diameters go in: diameters 14, 16, 18 with ticks yes, no, yes give 14, 18.
    std::vector<int> diameters;
    for (std::size_t i = 0; i < options.diameters.size(); ++i)
        if (options.ticked[i]) diameters.push_back(options.diameters[i]);
    settings.diameters = diameters;
    settings.capacityFallback = options.capacityFallback;
    return settings;
}
}  // namespace

void TDorvKolon::ShowReport(const QString& title) {
    // An opener given by the owner replaces the report window.
    if (reportOpener_)
        reportOpener_(title);
    else
        ShowReportWindow(project_.State(), messages_, title, this, nullptr,
                         SettingsOfRun(designer_->Options()));
}

void TDorvKolon::RadioGroup1Click(int mode) {
    // Id 0 is "Tek", any other id "Çok".
    const TripleMode chosen = mode == 0 ? TripleMode::kSingle : TripleMode::kMulti;
    // A click on the mode already in force changes nothing.
    if (designer_->Options().tripleMode == chosen) return;
    // Leaving "Çok" for "Tek" clears every column's results, so the user is asked first when there
    // are any.
    if (chosen == TripleMode::kSingle) {
        // True only when results exist and the answer to the question is not "E".
        bool keep = false;
        Guarded([&] {
            keep = designer_->ColumnsHaveResults() &&
                   messages_.ShowMessageBox(
                       u"Tek tasarım üçlüsüne geçilince tüm kolonların hesap sonuçları (Ast, "
                       u"seçilen donatı, donatı oranı, açıklama) silinecek.\rDevam edeyim mi?"_qs,
                       QStringLiteral("SORU"), u"EvetHayırSoru2"_qs) != QStringLiteral("E");
        });
        if (keep) {
            // The choice goes back to "Çok"; every result stays.
            const QSignalBlocker quiet(radioGroup1_);
            // With the group's signals held back, re-ticking "Çok" runs no mode change and the
            // designer's mode stays.
            radioGroup1_->button(1)->setChecked(true);
            return;
        }
    }
    // A failure during the switch is shown; ShowForceBoxes below still runs.
    Guarded([&] {
        // "Tek": messages and explanation go, the data-aware boxes show, and the first row and the
        // section tab become current.
        if (mode == 0) {
            memo1_->clear();
            ClearErrorList();
            cizim_->ClearExplanation();
            bitBtn6_->setToolTip(QString());
            designer_->SwitchMode(TripleMode::kSingle);
            ShowTripleRow(true);
            project_.Table5().First();
            pagecontrol1_->setCurrentIndex(1);
            pageControl3_->setCurrentIndex(0);
        } else {
            // "Çok": the plain boxes show the combinations' triples and the design-force tab comes
            // forward.
            designer_->SwitchMode(TripleMode::kMulti);
            ShowTripleRow(false);
            pageControl3_->setCurrentIndex(3);
            ShowDesignForces();
        }
    });
    // The plain boxes show the designer's triple of the new mode.
    ShowForceBoxes();
}

void TDorvKolon::ShowForceBoxes() {
    const ForceTexts& boxes = designer_->ForceBoxes();
    // Written into the plain boxes; the data-aware boxes follow the row through their bindings.
    for (std::size_t i = 0; i < boxes.size(); ++i) edits_[i]->setText(boxes[i]);
}

void TDorvKolon::ShowIterationMemo() {
    QStringList lines;
    // The solver's iteration lines, one per line of the memo.
    for (const std::string& line : designer_->Solver().memo) lines << QString::fromStdString(line);
    memo1_->setPlainText(lines.join(QLatin1Char('\n')));
}

// ------------------------------------------------------------------------------ column records

void TDorvKolon::TickType(const QString& type) {
    // Ticks every item of this text with signals held back; the filter is not applied here.
    for (int i = 0; i < checkListBox3_->count(); ++i)
        if (checkListBox3_->item(i)->text() == type) {
            const QSignalBlocker quiet(checkListBox3_);
            checkListBox3_->item(i)->setCheckState(Qt::Checked);
        }
}

void TDorvKolon::BitBtn1Click() {
    // A failure of any step is shown and the remaining steps are skipped.
    Guarded([this] {
        // The new column is a rectangle: its type and the first one are listed.
        TickType(QStringLiteral("Dikdörtgen"));
        // The first type of the list is ticked as well.
        if (checkListBox3_->count() > 0) TickType(checkListBox3_->item(0)->text());
        // The filter is applied before the new row is added, so the rectangle row the designer
        // adds is among the visible rows.
        CheckListBox3ClickCheck();
        designer_->AddColumn();
    });
}

void TDorvKolon::DeleteClick(const QString& caption) {
    Guarded([&] {
        // "Tümünü sil" deletes all columns but the last; the other button deletes the current one.
        if (caption == QStringLiteral("Tümünü sil"))
            designer_->DeleteAllColumnsButLast();
        else
            designer_->DeleteColumn();
    });
}

void TDorvKolon::PlanButtonClick(QToolButton* button) {
    // The toggle that ends a double click only puts the buttons back as the row has them; the flag
    // is lowered for the next click.
    if (std::exchange(planDoubleClick_, false)) {
        ShowPlanButton();
        return;
    }
    Guarded([&] {
        // The three characters after "Donatiplani" in the button's name: "Donatiplani110" gives
        // 110.
        const int plan = button->objectName().mid(11, 3).toInt();
        // The button's text, its section type, goes with the number.
        designer_->ChangePlan(plan, button->text());
    });
    // The pressed button is always that of the current row, answered or not.
    ShowPlanButton();
}

void TDorvKolon::ReadOptionsFromControls() {
    DesignerOptions& options = designer_->Options();
    // Iteration count and tolerance are kept as typed text; the designer reads them.
    options.maxIterationsText = comboBox1_->currentText().toStdString();
    options.toleranceText = comboBox2_->currentText().toStdString();
    options.report = checkBox1_->isChecked();
    options.capacityFallback = capacityFallback_->isChecked();
    // Only as many ticks as both the list and the options hold are read.
    for (int i = 0; i < checkListBox1_->count() && i < static_cast<int>(options.ticked.size()); ++i)
        options.ticked[static_cast<std::size_t>(i)] =
            checkListBox1_->item(i)->checkState() == Qt::Checked;
}

void TDorvKolon::ShowTripleRow(bool dataAware) {
    for (int i = 0; i < 5; ++i) {
        // "Tek" shows the data-aware boxes, "Çok" the plain ones.
        dbEdits_[i]->setVisible(dataAware);
        edits_[i]->setVisible(!dataAware);
        (dataAware ? static_cast<QWidget*>(dbEdits_[i]) : edits_[i])->raise();
    }
}

void TDorvKolon::UnitClicked() {
    // -1 means no button of that group is ticked.
    const int force = forceUnits_->checkedId(), length = lengthUnits_->checkedId();
    // Both a force and a length unit must be ticked, which SetUnitCaptions may leave undone.
    if (force < 0 || length < 0) return;
    Guarded([&] {
        // The ids index the unit text lists; the change converts the project's values.
        const UnitChangeOutcome changed = ChangeUnits(
            *designer_,
            {kForceUnitTexts[force].toStdString(), kLengthUnitTexts[length].toStdString()});
        // A refused change is told and leaves the stored units.
        if (!changed)
            messages_.ShowMessageBox(changed.error, QStringLiteral("HATA"),
                                     QStringLiteral("TamamHata"));
    });
    SetUnitCaptions();  // the buttons show the stored units, changed or not
    // The arrows show the converted triple of the current row.
    if (project_.Table5().RecNo() > 0)
        designer_->SetForceBoxes(RowTriple(*designer_, radioGroup1_->checkedId() == 1));
    // The plain boxes show the converted triple.
    ShowForceBoxes();
    // The drawing follows the new units.
    TrackBar1Change();
}

void TDorvKolon::Guarded(const std::function<void()>& step) {
    // Shows the failure's text in an error box with the "HATA" title.
    const auto tell = [this](const std::exception& failure) {
        messages_.ShowMessageBox(QString::fromUtf8(failure.what()), QStringLiteral("HATA"),
                                 QStringLiteral("TamamHata"));
    };
    // A std::exception, the program's own failures included, is shown and the caller goes on;
    // exceptions of other kinds are not caught here.
    try {
        step();
    } catch (const DorvekError& failure) {
        tell(failure);  // the program's own failures carry the text the user reads
    } catch (const std::exception& failure) {
        tell(failure);  // a library's (std::bad_alloc): its own text
    }
}

}  // namespace dorvek
