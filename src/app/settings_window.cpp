/*
 * Builds and runs the modal settings window, with six tabbed pages: project folder, concrete
 * classes, steel classes, steel bars, column min-max limits, and load coefficients with their
 * combinations. The constructor builds every page first and then wires the signals. The controls
 * read and write rows of the project's tables, and the folder, limits and load pages all share the
 * one settings row in Table1. Page changes go through TabChanged or ShowPage, which call LeavePage
 * and EnterPage to derive class rows, generate the bar table or regenerate the standard
 * combinations. An application-wide focus watcher and event filters filter typed keys, colour the
 * limit groups, and store or check values when focus leaves a control. Closing repeats the folder
 * check and posts the open tables before the dialog is done.
 */
#include "app/settings_window.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "app/form_helpers.h"
#include "app/help_viewer.h"
#include "app/main_window.h"
#include "app/section_pictures.h"
#include "app/settings_grid.h"
#include "combinations/combination_lists.h"
#include "common/number_format.h"
#include "common/turkish_text.h"
#include "store/connection.h"
#include "store/field_text.h"
#include "store/project_limits.h"
#include "store/schemas.h"

namespace dorvek {

namespace {

// The navy is the window text colour. The strong yellow marks the limit group that was clicked or
// holds the focus, the pale yellow fills the read-only note memos, and the green colours bar rows
// that are in use.
const QColor kNavy(0, 0, 128);
const QColor kGroupYellow(236, 236, 0);
const QColor kPaleYellow(255, 255, 225);
const QColor kGreen(0, 128, 0);
// Used both as the accessible name of the MinAc label and edit from the start, and as the label
// text once the limits page is entered; the group table gives the label "cm2" until then.
const QString kMinAcCaption = QStringLiteral("Min kesit alanı Ac(cm²)");
// Padding between "Ayarlar" and the folder in the window title: fourteen spaces when the window is
// shown, ten after a project is opened from the folder page.
const QString kSpacesAfterCaption14 = QString(14, QLatin1Char(' '));
const QString kSpacesAfterCaption10 = QString(10, QLatin1Char(' '));
const QString kCredit = QStringLiteral("Dorvek geliştiricileri, İnşaat Mühendisliği öğretimi için");
// Shown once by PageChangeAllowed when the folder box holds a name other than the open project
// folder.
const QString kFolderChanged =
    QStringLiteral("Dosya adını değiştirdiniz, fakat açmadınız. AÇ düğmesini tıklayınız");
// Dynamic property names. limitTag holds the section tag (1 to 7) of a limit group and of its
// labels and edits; eventFilter reads it to pick the picture. field holds the settings column an
// edit shows and stores.
const char* const kTagProperty = "limitTag";
const char* const kFieldProperty = "field";

// Stored text may use CRLF or a lone CR; both become "\n" for the memo. CRLF must be replaced
// first, otherwise "a\r\nb" would turn into two line breaks. Example: "a\r\nb\rc" becomes
// "a\nb\nc".
QString MemoTextOfField(const QString& stored) {
    QString text = stored;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Reverse of MemoTextOfField for storing: each "\n" becomes "\r\n", so "a\nb" is stored as
// "a\r\nb" and shows again as "a\nb".
QString FieldTextOfMemo(const QString& memo) {
    QString text = memo;
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void SetHint(QWidget* widget, const QString& hint) {
    widget->setToolTip(hint);
}

// Red bold banner for a page title; the Maximum horizontal policy keeps it only as wide as its
// text instead of stretching across the page.
QLabel* TitleLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = NameControl(new QLabel(text, parent), name, text);
    label->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    label->setStyleSheet(QStringLiteral("background-color: red; color: white; padding: 2px;"));
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return label;
}

// The label is fixed to the image size, so the layout neither scales nor stretches the picture;
// the hint serves both as the accessible text and as the tooltip.
QLabel* PictureLabel(const QImage& image, const QString& name, const QString& hint,
                     QWidget* parent) {
    auto* label = NameControl(new QLabel(parent), name, hint);
    label->setPixmap(QPixmap::fromImage(image));
    label->setFixedSize(image.size());
    SetHint(label, hint);
    return label;
}

// Read-only, unwrapped note memo with a pale yellow base. Its accessible text is the first line
// trimmed; an empty list gives an empty memo and an empty description.
QPlainTextEdit* NoteMemo(const QStringList& lines, const QString& name, QWidget* parent) {
    auto* memo = NameControl(new QPlainTextEdit(lines.join(QLatin1Char('\n')), parent), name,
                             lines.value(0).trimmed());
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, kPaleYellow);
    memo->setPalette(palette);
    return memo;
}

// Shared look of every table grid: 20-pixel rows, one cell selected at a time, and 90-pixel
// columns the user can resize.
void ConfigureGrid(QTableView* grid) {
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setDefaultSectionSize(90);
}

// The text of the key a key press types, or nothing for a key that types nothing (moving).
std::optional<QChar> TypedCharacter(const QKeyEvent* key) {
    // Editing keys are mapped to fixed control characters before the event text is read, so the
    // filters always receive backspace as '\b', delete as 0x7f and both return keys as '\r'.
    if (key->key() == Qt::Key_Backspace) return QChar(u'\b');
    if (key->key() == Qt::Key_Delete) return QChar(0x7f);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return QChar(u'\r');
    const QString text = key->text();
    // Tab, Backtab and Escape carry text but move the focus or cancel, so they count as keys that
    // type nothing, like arrows and bare modifiers whose text is empty.
    if (text.isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
        key->key() == Qt::Key_Escape)
        return std::nullopt;
    // Only the first character of the event text is passed on.
    return text.front();
}

}  // namespace

// Decides whether a typed key may reach the concrete grid. With no class name on the current row,
// only 'B' or 'C' pass. With a name, the key itself is not looked at: every key passes when the
// name, upper-cased by Turkish rules, starts with 'B', and none passes otherwise. Example: "bs25"
// becomes "BS25" and passes; "c20" becomes "C20" and is refused.
bool ConcreteGridKeyPasses(const QString& storedName, QChar key) {
    if (storedName.isEmpty()) return key == u'B' || key == u'C';
    return TurkishUpper(storedName).front() == u'B';
}

// Same rule for the steel grid. With an empty name, 'B', 'S' or 'Ç' pass; otherwise every key
// passes only if the upper-cased name starts with 'Ç'. Example: "ç420" becomes "Ç420" and passes,
// while "s420" is refused.
bool SteelGridKeyPasses(const QString& storedName, QChar key) {
    if (storedName.isEmpty()) return key == u'B' || key == u'S' || key == u'Ç';
    return TurkishUpper(storedName).front() == u'Ç';
}

// Maps a section tag, counted from 1, to its type name, which is also the base name of its picture
// file. Example: tag 3 gives "Halka". Tags outside 1 to 7 give an empty string.
QString SectionTypeOfTag(int tag) {
    static const QStringList types = {QStringLiteral("Dikdörtgen"), QStringLiteral("Daire"),
                                      QStringLiteral("Halka"),      QStringLiteral("Çokgen"),
                                      QStringLiteral("LITC"),       QStringLiteral("Kutu"),
                                      QStringLiteral("Sekizgen")};
    return tag >= 1 && tag <= types.size() ? types[tag - 1] : QString();
}

// Seven picture names in tag order, from "Dikdörtgen.bmp" to "Sekizgen.bmp".
QStringList LimitPictureFileNames() {
    QStringList names;
    for (int tag = 1; tag <= 7; ++tag) names << SectionTypeOfTag(tag) + QStringLiteral(".bmp");
    return names;
}

// Widgets must exist before ConnectControls wires them, so BuildFrame runs first. The window stays
// on top and is modal, and it keeps the three shared services by reference.
TDorvAna::TDorvAna(ProcessState& state, MessageService& messages, Project& project,
                   SettingsOptions options, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      state_(state),
      messages_(messages),
      project_(project) {
    setObjectName(QStringLiteral("DorvAna"));
    setWindowTitle(QStringLiteral("Ayarlar"));
    setAccessibleName(QStringLiteral("Ayarlar"));
    setModal(true);
    BuildFrame();
    ConnectControls();
    // The handlers watch Table2, Table3 and Table4 and send their notices through messages_. The
    // lambda captures this, so the destructor clears subscriptions_ before the window goes away.
    subscriptions_ = InstallMaterialClassHandlers(
        project_.Table2(), project_.Table3(), project_.Table4(),
        [this](const MessageNotice& notice) { messages_.Show(notice); });

    // Creation: at 20, 20; never larger than the screen below that corner with the title bar
    // a window manager adds; the pages then scroll above the buttons.
    const QSize screen = options.screenSize.value_or(QGuiApplication::primaryScreen()
                                                         ? QGuiApplication::primaryScreen()->size()
                                                         : QSize(1920, 1080));
    // Example: on a 1366x768 screen the window is min(1247, 1346) = 1247 wide and min(888, 768 -
    // 20 - 40) = 708 high. With no primary screen the 1920x1080 fallback gives the full 1247x888.
    constexpr int kCorner = 20;
    constexpr int kTitleBar = 40;
    move(kCorner, kCorner);
    resize(std::min(1247, screen.width() - kCorner),
           std::min(888, screen.height() - kCorner - kTitleBar));
}

// Clearing the subscriptions first stops the material-class handlers from calling back into a
// window that is being destroyed.
TDorvAna::~TDorvAna() {
    subscriptions_.clear();
    // Hiding moves the focus away and raises focusChanged; by the time the base class hides the
    // window this class is already gone, so its reaction is cut here.
    disconnect(qApp, &QApplication::focusChanged, this, &TDorvAna::FocusChanged);
}

// The panel's minimum size sits inside a resizable scroll area, so a window smaller than 1231x810
// scrolls the pages. The button row is added to the outer layout, outside the scroll area.
void TDorvAna::BuildFrame() {
    QPalette navy = palette();
    navy.setColor(QPalette::WindowText, kNavy);
    setPalette(navy);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scrollArea_ =
        NameControl(new QScrollArea(this), QStringLiteral("ScrollBox1"), QStringLiteral("Ayarlar"));
    scrollArea_->setWidgetResizable(true);
    outer->addWidget(scrollArea_);
    auto* panel = NameControl(new QWidget, QStringLiteral("Panel1"), QStringLiteral("Ayarlar"));
    panel->setMinimumSize(1231, 810);
    scrollArea_->setWidget(panel);

    auto* layout = new QVBoxLayout(panel);
    pageControl1_ = NameControl(new QTabWidget(panel), QStringLiteral("PageControl1"),
                                QStringLiteral("Ayarlar sayfaları"));
    // Without scroll buttons, all six tab captions are laid out at once.
    pageControl1_->tabBar()->setUsesScrollButtons(false);
    // The order of addTab gives each page its index. TabChanged, EnterPage, LeavePage and
    // UpdateClassButtons compare that index with the Page constants, so the two orders must match.
    pageControl1_->addTab(BuildFolderPage(), QStringLiteral("Klasör"));
    pageControl1_->addTab(BuildClassPage(kConcretePage), QStringLiteral("Beton sınıfları"));
    pageControl1_->addTab(BuildClassPage(kSteelPage), QStringLiteral("Çelik sınıfları"));
    pageControl1_->addTab(BuildBarsPage(), QStringLiteral("Çelik çubuklar"));
    pageControl1_->addTab(BuildLimitsPage(), QStringLiteral("Kolon Min-Max"));
    pageControl1_->addTab(BuildLoadPage(), QStringLiteral("Yük katsayıları ve birleşimleri"));
    // Each page widget is named TabSheet1 to TabSheet6 by position and described by its tab
    // caption.
    for (int i = 0; i < pageControl1_->count(); ++i)
        NameControl(pageControl1_->widget(i), QStringLiteral("TabSheet%1").arg(i + 1),
                    pageControl1_->tabText(i));
    layout->addWidget(pageControl1_, 1);

    auto* bottom = new QHBoxLayout;
    // Builds one bottom button owned by the window, with its object name, hint and a 100x32
    // minimum size.
    const auto button = [this](const QString& name, const QString& caption, const QString& hint) {
        auto* b = NameControl(new QPushButton(caption, this), name, caption);
        SetHint(b, hint);
        b->setMinimumSize(100, 32);
        return b;
    };
    bitBtn1_ = button(QStringLiteral("BitBtn1"), QStringLiteral("Ekle"),
                      QStringLiteral("Listeye ekleme yapar"));
    bitBtn2_ = button(QStringLiteral("BitBtn2"), QStringLiteral("Sil"),
                      QStringLiteral("Listedeki aktif satırı siler"));
    bitBtn6_ = button(QStringLiteral("BitBtn6"), QStringLiteral("Yardım"),
                      QStringLiteral("Kısa kullanım kitapçığı"));
    bitBtn7_ = button(QStringLiteral("BitBtn7"), QStringLiteral("ÇIK"),
                      QStringLiteral("Bu sayfa kapanır"));
    bitBtn7_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Its text is filled in by showEvent, with the version appended.
    creditLabel_ = NameControl(new QLabel(this), QStringLiteral("Label1"), kCredit);
    creditLabel_->setAlignment(Qt::AlignCenter);
    bottom->addWidget(bitBtn1_);
    bottom->addWidget(bitBtn2_);
    bottom->addStretch(1);
    bottom->addWidget(creditLabel_);
    bottom->addStretch(1);
    bottom->addWidget(bitBtn6_);
    bottom->addWidget(bitBtn7_);
    // The buttons stay below the scrolled pages, so that "ÇIK" and "Yardım" are always in
    // sight on a small screen.
    bottom->setContentsMargins(9, 4, 9, 6);
    outer->addLayout(bottom);
    // Sets the visibility of the add and delete buttons for the starting page_; after this,
    // TabChanged and ShowPage keep it current.
    UpdateClassButtons();
}

QWidget* TDorvAna::BuildFolderPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        TitleLabel(QStringLiteral("Çalışma klasörü"), QStringLiteral("Label2"), page));

    auto* row = new QHBoxLayout;
    auto* folderLabel = NameControl(new QLabel(QStringLiteral("Klasör:"), page),
                                    QStringLiteral("Label3"), QStringLiteral("Klasör:"));
    comboBox1_ =
        NameControl(new QComboBox(page), QStringLiteral("ComboBox1"), QStringLiteral("Klasör"));
    comboBox1_->setEditable(true);
    // With NoInsert, pressing return in the box never adds the typed name to the list. The list
    // comes only from ListProjects, and a typed name is opened only through the open buttons.
    comboBox1_->setInsertPolicy(QComboBox::NoInsert);
    comboBox1_->setMinimumWidth(480);
    SetHint(comboBox1_, QStringLiteral("Çalışacağınız klasörü seçin veya yeni bir ad yazın, aç "
                                       "tıklayın"));
    folderLabel->setBuddy(comboBox1_);
    // Every folder change goes through this button or the two others wired to OpenTypedProject;
    // choosing from the list alone opens nothing.
    bitBtn9_ = NameControl(new QPushButton(QStringLiteral("AÇ"), page), QStringLiteral("BitBtn9"),
                           QStringLiteral("AÇ"));
    bitBtn9_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    SetHint(bitBtn9_, QStringLiteral("Dosyayı açmak için tıklanmalıdır"));
    // Arrow prompt, hidden until FolderPicked shows it and hidden again by ProjectOpened; clicking
    // it also opens the typed folder.
    bitBtn3_ = NameControl(new QPushButton(QStringLiteral("◄ Aç düğmesini tıklayın"), page),
                           QStringLiteral("BitBtn3"), QStringLiteral("Aç düğmesini tıklayın"));
    bitBtn3_->hide();
    row->addWidget(folderLabel);
    row->addWidget(comboBox1_);
    row->addWidget(bitBtn9_);
    row->addWidget(bitBtn3_);
    row->addStretch(1);
    layout->addLayout(row);

    auto* group = NameControl(new QGroupBox(QStringLiteral(" Açıklama: "), page),
                              QStringLiteral("GroupBox1"), QStringLiteral("Açıklama:"));
    auto* groupLayout = new QVBoxLayout(group);
    dbMemo1_ = NameControl(new QPlainTextEdit(group), QStringLiteral("DBMemo1"),
                           QStringLiteral("Açıklama:"));
    SetHint(dbMemo1_, QStringLiteral("Açtığınız dosya hakkında açıklama yazabilirsiniz"));
    // With Tab moving the focus out, leaving the memo raises focusChanged, which stores the
    // description.
    dbMemo1_->setTabChangesFocus(true);
    dbMemo1_->setMaximumHeight(120);
    groupLayout->addWidget(dbMemo1_);
    layout->addWidget(group);

    auto* contentRow = new QHBoxLayout;
    auto* contentLabel = NameControl(new QLabel(QStringLiteral("İçerik:"), page),
                                     QStringLiteral("Label4"), QStringLiteral("İçerik:"));
    bitBtn10_ = NameControl(new QPushButton(QStringLiteral("Açılan dosya içeriği ▼"), page),
                            QStringLiteral("BitBtn10"), QStringLiteral("Açılan dosya içeriği"));
    contentRow->addWidget(contentLabel);
    contentRow->addWidget(bitBtn10_);
    contentRow->addStretch(1);
    layout->addLayout(contentRow);

    dbGrid1_ =
        NameControl(new QTableView(page), QStringLiteral("DBGrid1"), QStringLiteral("İçerik:"));
    ConfigureGrid(dbGrid1_);
    SetHint(dbGrid1_, QStringLiteral("Açtığınız dosyanın içeriği gösteriliyor"));
    // Read-only view of six columns of Table5. Editing is shut off both in the model and in the
    // view, so no cell editor can open.
    auto* columns =
        new SettingsGridModel(project_.Table5(), KolonlarSchema(),
                              {{QStringLiteral("Adi"), QStringLiteral("Adı")},
                               {QStringLiteral("Kesittipi"), QStringLiteral("Kesit tipi")},
                               {QStringLiteral("B"), QStringLiteral("b")},
                               {QStringLiteral("D"), QStringLiteral("d")},
                               {QStringLiteral("BetonSinifi"), QStringLiteral("Beton")},
                               {QStringLiteral("Celikboyuna"), QStringLiteral("Çelik")}},
                              this);
    columns->SetReadOnly(true);
    columns->Attach(dbGrid1_);
    dbGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(dbGrid1_, 1);
    return page;
}

// One builder serves both class pages. Concrete and steel differ in title, columns, table, schema,
// picture and the value check. The grid and the remark label end up in dbGrid2_ and
// concreteRemark_, or in dbGrid3_ and steelRemark_.
QWidget* TDorvAna::BuildClassPage(Page which) {
    const bool concrete = which == kConcretePage;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        TitleLabel(concrete ? QStringLiteral("Beton sınıfları  (TS 500/2000, TS EN 206-1/2002)")
                            : QStringLiteral("Çelik sınıfları  (TS 708/2010)"),
                   concrete ? QStringLiteral("Label5") : QStringLiteral("Label6"), page));
    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* grid = NameControl(
        new QTableView(page), concrete ? QStringLiteral("DBGrid2") : QStringLiteral("DBGrid3"),
        concrete ? QStringLiteral("Beton sınıfları") : QStringLiteral("Çelik sınıfları"));
    ConfigureGrid(grid);
    SetHint(grid, concrete ? QStringLiteral("Beton sınıfları mekanik bilgileri")
                           : QStringLiteral("Çeliksınıfları mekanik bilgileri"));
    std::vector<GridColumn> columns;
    if (concrete) {
        // Concrete columns. The material coefficient column also carries four fixed choices; the
        // other entries give only a field name and a header.
        columns = {{QStringLiteral("BetonSinifi"), QStringLiteral("Sınıf")},
                   {QStringLiteral("Fck"), QStringLiteral("fck")},
                   {QStringLiteral("Fctk"), QStringLiteral("fctk")},
                   {QStringLiteral("Ec"), QStringLiteral("Ec")},
                   {QStringLiteral("Gmc"),
                    QStringLiteral("Malzeme katsayısı"),
                    false,
                    {QStringLiteral("1.4"), QStringLiteral("1.5"), QStringLiteral("1.7"),
                     QStringLiteral("2.0")}},
                   {QStringLiteral("Fcd"), QStringLiteral("fcd")},
                   {QStringLiteral("Fctd"), QStringLiteral("fctd")},
                   {QStringLiteral("Ecu"), QStringLiteral("Kırılma birim kısalması")},
                   {QStringLiteral("K3"), QStringLiteral("k3")},
                   {QStringLiteral("K1"), QStringLiteral("k1")}};
    } else {
        columns = {{QStringLiteral("CelikSinifi"), QStringLiteral("Sınıf")},
                   {QStringLiteral("Fyk"), QStringLiteral("Fyk=Re")},
                   {QStringLiteral("Esu"), QStringLiteral("Esu=A5")},
                   {QStringLiteral("Es"), QStringLiteral("Es")},
                   {QStringLiteral("Gms"), QStringLiteral("Malzeme katsayısı")},
                   {QStringLiteral("Fyd"), QStringLiteral("Fyd")},
                   {QStringLiteral("Esd"), QStringLiteral("Akma birim uzaması")}};
    }
    // The grid edits the live table: the model reads Table2 or Table3 directly, and
    // SetHighlightCurrentRow marks the table's current row.
    Table& table = concrete ? project_.Table2() : project_.Table3();
    auto* model = new SettingsGridModel(
        table, concrete ? BetonSiniflariSchema() : CelikSiniflariSchema(), columns, this);
    model->SetHighlightCurrentRow(true);
    model->Attach(grid);
    auto* delegate = new SettingsGridDelegate(*model, this, grid);
    // Values the delegate refuses are reported in an error box.
    delegate->refused = [this](const QString& why) { ShowError(why); };
    // The strength and the material coefficient the derivation divides by must be above zero;
    // a value below would be stored beside the design values of the one before.
    delegate->check = [concrete](const FieldDef& field, const QVariant& value) {
        // Example: for concrete, Fck entered as 0 is a derivedFrom field, not null, and 0 > 0
        // fails, so the concrete message is returned. An empty value, or Fctk as 0, returns an
        // empty string and is accepted. For steel only Fyk is checked.
        const bool derivedFrom =
            concrete ? field.name == QLatin1String("Fck") || field.name == QLatin1String("Gmc")
                     : field.name == QLatin1String("Fyk");
        if (!derivedFrom || value.isNull() || value.toDouble() > 0) return QString();
        return concrete ? u"fck veya malzeme katsayısı hatalı"_qs : u"fyk hatalı"_qs;
    };
    grid->setItemDelegate(delegate);
    // The window filters the grid's events, so typed keys are judged by FilterGridKey before the
    // grid sees them.
    grid->installEventFilter(this);
    // gridModels_ collects the models of the class and bar grids.
    gridModels_.push_back(model);
    left->addWidget(grid, 1);

    auto* remark = NameControl(new QLabel(page),
                               concrete ? QStringLiteral("DBText1") : QStringLiteral("DBText2"),
                               QStringLiteral("Açıklama"));
    remark->setStyleSheet(QStringLiteral("color: red;"));
    remark->setWordWrap(true);
    left->addWidget(remark);
    row->addLayout(left, 1);
    row->addWidget(
        concrete ? PictureLabel(ConcreteModelPicture(), QStringLiteral("Image1"),
                                QStringLiteral("Beton teorik davranışı ve hesap modeli"), page)
                 : PictureLabel(SteelModelPicture(), QStringLiteral("Image2"),
                                QStringLiteral("Çelik teorik davranışı ve hesap modeli"), page),
        0, Qt::AlignTop);
    layout->addLayout(row, 1);
    (concrete ? dbGrid2_ : dbGrid3_) = grid;
    (concrete ? concreteRemark_ : steelRemark_) = remark;
    return page;
}

// Bar rows are selected whole and cannot be edited in place; the Kullan value is switched only by
// a double click, through ToggleBarUse.
QWidget* TDorvAna::BuildBarsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        TitleLabel(QStringLiteral("Çelik çubuklar (TS 708/2010)"), QStringLiteral("Label7"), page));
    dbGrid4_ = NameControl(new QTableView(page), QStringLiteral("DBGrid4"),
                           QStringLiteral("Çelik çubuklar"));
    ConfigureGrid(dbGrid4_);
    SetHint(dbGrid4_, QStringLiteral("Çelik çubuklların geometrik bilgileri"));
    dbGrid4_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbGrid4_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* model =
        new SettingsGridModel(project_.Table4(), CelikCubuklarSchema(),
                              {{QStringLiteral("Cap"), QStringLiteral("Çap (mm)"), true},
                               {QStringLiteral("Alan"), QStringLiteral("Alan (mm2)"), true},
                               {QStringLiteral("Cevre"), QStringLiteral("Çevre (mm)"), true},
                               {QStringLiteral("Kutle"), QStringLiteral("Kütle(kg)")},
                               {QStringLiteral("Kullan"),
                                QStringLiteral("Kullan"),
                                false,
                                {QStringLiteral("evet"), QStringLiteral("HAYIR")}}},
                              this);
    Table& bars = project_.Table4();
    // Colours each row from its stored Kullan value. Only the exact text "HAYIR" gives red;
    // "evet", an empty value or anything else gives green.
    model->rowColour = [&bars](int row) {
        const int kullan = CelikCubuklarSchema().IndexOf(QStringLiteral("Kullan"));
        return bars.ValueAt(row, kullan).toString() == QStringLiteral("HAYIR") ? QColor(Qt::red)
                                                                               : kGreen;
    };
    model->Attach(dbGrid4_);
    dbGrid4_->installEventFilter(this);
    gridModels_.push_back(model);
    dbGrid4_->setMaximumWidth(560);
    layout->addWidget(dbGrid4_, 1);
    layout->addWidget(NameControl(
        new QLabel(QStringLiteral("Satır çift tıklanarak evet/HAYIR seçelebilir"), page),
        QStringLiteral("Label8"), QStringLiteral("Satır çift tıklanarak evet/HAYIR seçelebilir")));
    return page;
}

// A picture of the section sits above one group of edits per section type. The tag of each group
// chooses the picture that a click shows, and the button at the bottom restores the standard
// limits.
QWidget* TDorvAna::BuildLimitsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    limitPicture_ = PictureLabel(ColumnSectionPicture(), QStringLiteral("Image3"),
                                 QStringLiteral("Betonarme kolon kesiti"), page);
    layout->addWidget(limitPicture_, 0, Qt::AlignHCenter);

    struct LimitRow {
        const char* label;
        const char* field;
    };
    struct LimitGroup {
        const char* caption;
        int tag;
        const char* hint;
        std::vector<LimitRow> rows;
        QStringList notes;
    };
    // Group definitions in display order: caption, section tag, hint, edit rows given as a label
    // and a settings field, and note lines shown under the edits.
    const std::vector<LimitGroup> groups = {
        {"Genel:",
         4,
         "Her tür kesit için sınır değerler",
         {{"Min donatı oranı", "MinRO"},
          {"Max donatı oranı", "MaxRO"},
          {"Min donatı aralığı(cm)", "MinDonatiaraligi"},
          {"Max donatı aralığı(cm)", "MaxDonatiaraligi"},
          {"Min paspayı(cm)", "MinPasPayi"},
          {"Min kesit alanı Ac(cm2)", "MinAc"}},
         {QStringLiteral("Min kaçıklık ex(mm)=15 mm+0.03b"),
          QStringLiteral("Min kaçıklık ey(mm)=15 mm+0.03d"), QStringLiteral("Max Vd=0.22 fcd Ac")}},
        {"Dikdörtgen kesitler:",
         1,
         "Dikdörtgen kesitler için sınır değerler",
         {{"Min b(cm)", "MinBDikdortgen"},
          {"Min d(cm)", "MinDDikdortgen"},
          {"Max iki kenarın oranı", "MaxB_DoraniDikdortgen"}},
         {}},
        {"Daire kesitler:",
         2,
         "Daire kesitler için sınır değerler",
         {{"Min d (cm)", "MindDAire"}},
         {}},
        {"Halka kesitler:",
         3,
         "Halka kesitler için sınır değerler",
         {{"Min d (cm)", "MindHalka"}, {"Min d1 (cm)", "Mind1Halka"}},
         {}},
        {"Çokgen kesitler:", 4, "Çokgen kesitler için sınır değerler", {}, {}},
        {"LITC kesitler:",
         5,
         "L, I, T, C, Z tipi kesitler için sınır değerler",
         {{"Min b1(cm)", "Minb1Litc"},
          {"Min b2(cm)", "Minb2Litc"},
          {"Min b3(cm)", "Minb3Litc"},
          {"Min b4(cm)", "Minb4Litc"},
          {"Min b5(cm)", "Minb5Litc"},
          {"Min d1(cm)", "Mind1Litc"},
          {"Min d2(cm)", "Mind2Litc"},
          {"Min d3(cm)", "Mind3Litc"}},
         {}},
        {"Kutu kesitler:",
         6,
         "Kutu kesitler için sınır değerler",
         {{"Min b1(cm)", "Minb1KUtu"},
          {"Min b2(cm)", "Minb2KUtu"},
          {"Min b3(cm)", "Minb3KUtu"},
          {"Min d1(cm)", "Mind1KUtu"},
          {"Min d2(cm)", "Mind2KUtu"},
          {"Min d3(cm)", "Mind3KUtu"}},
         {}},
        {"Sekizgen kesitler:",
         7,
         "Sekizgen kesitler için sınır değerler",
         {{"Min d (cm)", "MindDAire"}},
         {}},
    };
    auto* groupsRow = new QHBoxLayout;
    // The counters run on across groups so that every name is distinct. Example: "Genel:" becomes
    // GroupBox2, with edits DBEdit1 to DBEdit6, labels Label20 to Label25 and notes Label26 to
    // Label28; "Dikdörtgen kesitler:" then starts at GroupBox3, DBEdit7 and Label29.
    int groupNumber = 2;
    int editNumber = 1;
    int labelNumber = 20;
    for (const LimitGroup& def : groups) {
        const QString caption = QString::fromUtf8(def.caption);
        auto* group = NameControl(new QGroupBox(caption, page),
                                  QStringLiteral("GroupBox%1").arg(groupNumber++), caption);
        group->setProperty(kTagProperty, def.tag);
        // Click focus lets a group take the focus when clicked, so FocusChanged can colour it.
        group->setFocusPolicy(Qt::ClickFocus);
        // Without a filled background, the Window colour that ColourLimitGroups sets on the group
        // would not be painted.
        group->setAutoFillBackground(true);
        SetHint(group, QString::fromUtf8(def.hint));
        // Mouse presses on the group reach eventFilter, which reads its limitTag to show the
        // picture.
        group->installEventFilter(this);
        auto* grid = new QGridLayout(group);
        int r = 0;
        for (const LimitRow& row : def.rows) {
            const QString text = QString::fromUtf8(row.label);
            auto* label = NameControl(new QLabel(text, group),
                                      QStringLiteral("Label%1").arg(labelNumber++), text);
            auto* edit = NameControl(new QLineEdit(group),
                                     QStringLiteral("DBEdit%1").arg(editNumber++), text);
            label->setBuddy(edit);
            edit->setMaximumWidth(70);
            // Label and edit both carry the tag and the filter, so clicking either shows the
            // section picture.
            for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(edit)}) {
                w->setProperty(kTagProperty, def.tag);
                w->installEventFilter(this);
            }
            // ShowSettingsRow and LimitEdited read this property to know which settings column the
            // edit shows.
            edit->setProperty(kFieldProperty, QString::fromLatin1(row.field));
            if (QLatin1String(row.field) == QLatin1String("MinAc")) {
                // The label says "cm²" once its page is shown; a screen reader reads that
                // from the start.
                minAcLabel_ = label;
                for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(edit)})
                    w->setAccessibleName(kMinAcCaption);
            }
            // limitEdits_ keeps definition order; ConnectControls wires each edit's
            // editingFinished to LimitEdited.
            limitEdits_.push_back(edit);
            grid->addWidget(label, r, 0);
            grid->addWidget(edit, r, 1);
            ++r;
        }
        for (const QString& note : def.notes) {
            auto* label = NameControl(new QLabel(note, group),
                                      QStringLiteral("Label%1").arg(labelNumber++), note);
            label->setProperty(kTagProperty, def.tag);
            label->installEventFilter(this);
            grid->addWidget(label, r++, 0, 1, 2);
        }
        // The stretch below the last row keeps the rows at the top of a group that is taller than
        // its content.
        grid->setRowStretch(r, 1);
        limitGroups_.push_back(group);
        groupsRow->addWidget(group);
    }
    layout->addLayout(groupsRow);
    button1_ = NameControl(new QPushButton(QStringLiteral("DORVEK ön değerleri"), page),
                           QStringLiteral("Button1"), QStringLiteral("DORVEK ön değerleri"));
    button1_->setStyleSheet(QStringLiteral("color: red;"));
    SetHint(button1_,
            QStringLiteral("Yukarıdaki değerler programda öngörülen  olarak değiştirilir"));
    layout->addWidget(button1_, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

// The hints array has nine entries and is indexed up to kLoadCaseCount, so that count must not
// exceed nine. Each load case gets a red symbol label over a combo box with Var and Yok. Beside
// them are the read-only standard combinations, the editable custom combinations and the note
// memos.
QWidget* TDorvAna::BuildLoadPage() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;

    auto* presence = NameControl(
        new QGroupBox(QStringLiteral("Karakteristik iç kuvvetlerin oluşum nedeni:"), page),
        QStringLiteral("GroupBox10"),
        QStringLiteral("Karakteristik iç kuvvetlerin oluşum nedeni:"));
    auto* presenceGrid = new QGridLayout(presence);
    const QString hints[] = {QStringLiteral("Kalıcı yük etkisi"),
                             QStringLiteral("Hareketli yük etkisi"),
                             QStringLiteral("X yönü deprem yükü etkisi"),
                             QStringLiteral("Y yönü deprem yükü etkisi"),
                             QStringLiteral("X yönü rüzgar yükü etkisi"),
                             QStringLiteral("Y yönü rüzgar yükü etkisi"),
                             QStringLiteral("Sıcaklık, büzülme, farklı oturma, vs. yükü etkisi"),
                             QStringLiteral("Toprak basıncı etkisi"),
                             QStringLiteral("Sıvı basıncı etkisi")};
    for (int i = 0; i < kLoadCaseCount; ++i) {
        // The load case symbol is both the label text and the accessible name of the label and its
        // combo box.
        const QString symbol = LoadCaseSymbols()[i];
        auto* label = NameControl(new QLabel(symbol, presence),
                                  QStringLiteral("Label%1").arg(60 + i), symbol);
        label->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        label->setAlignment(Qt::AlignCenter);
        auto* list =
            NameControl(new QComboBox(presence), QStringLiteral("DBComboBox%1").arg(i + 1), symbol);
        // These item texts must equal the stored Fk values, because ShowCombinationFields picks
        // the item with findText.
        list->addItems({QStringLiteral("Var"), QStringLiteral("Yok")});
        SetHint(list, hints[i]);
        label->setBuddy(list);
        presenceGrid->addWidget(label, 0, i);
        presenceGrid->addWidget(list, 1, i);
        presenceLists_.push_back(list);
    }
    // The prompt spans every load case column in the third grid row.
    presenceGrid->addWidget(NameControl(new QLabel(QStringLiteral("Yük bileşimine katılacak etkiyi "
                                                                  "seçin"),
                                                   presence),
                                        QStringLiteral("Label70"),
                                        QStringLiteral("Yük bileşimine katılacak etkiyi seçin")),
                            2, 0, 1, kLoadCaseCount);
    left->addWidget(presence);

    auto* lists = NameControl(new QGroupBox(QStringLiteral("Standart yük katsayıları ve "
                                                           "birleşimleri:"),
                                            page),
                              QStringLiteral("GroupBox11"),
                              QStringLiteral("Standart yük katsayıları ve birleşimleri:"));
    auto* listsGrid = new QGridLayout(lists);
    standardList_ = NameControl(new QPlainTextEdit(lists), QStringLiteral("DBMemo2"),
                                QStringLiteral("Standart yük katsayıları ve birleşimleri:"));
    standardList_->setReadOnly(true);
    SetHint(standardList_, QStringLiteral("TS 500-2000 de öngörülen yük birleşimleri"));
    auto* userLabel = NameControl(
        new QLabel(QStringLiteral("Standart dışı yük katsayıları ve birleşimleri:"), lists),
        QStringLiteral("Label71"),
        QStringLiteral("Standart dışı yük katsayıları ve birleşimleri:"));
    userList_ = NameControl(new QPlainTextEdit(lists), QStringLiteral("DBMemo3"),
                            QStringLiteral("Standart dışı yük katsayıları ve birleşimleri:"));
    SetHint(userList_, QStringLiteral("Özel yük birleşimlerini burada tanımlayabilirsiniz"));
    userLabel->setBuddy(userList_);
    userList_->setTabChangesFocus(true);
    // Keys typed into the custom combinations pass FilterCombinationKey before the memo sees them.
    userList_->installEventFilter(this);
    for (QPlainTextEdit* memo : {standardList_, userList_}) {
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setMinimumWidth(300);
    }
    listsGrid->addWidget(standardList_, 0, 0);
    listsGrid->addWidget(NoteMemo({QStringLiteral("G, Q, ... altındaki  düğmeleri tıklayarak"),
                                   QStringLiteral(" T500/2000 de tanımlı standart yük"),
                                   QStringLiteral("birleşimlerini oluşturunuz.")},
                                  QStringLiteral("Memo2"), lists),
                         0, 1);
    listsGrid->addWidget(userLabel, 1, 0);
    listsGrid->addWidget(userList_, 2, 0);
    listsGrid->addWidget(
        NoteMemo({QStringLiteral("Standart dışı, özel yük katsayı ve "),
                  QStringLiteral("birleşimlerini burada "), QStringLiteral("tanımlayabilirsiniz."),
                  QStringLiteral("Kalıp:"), QStringLiteral("Fd=s.sS+s.sS+..."), QString(),
                  QStringLiteral("şeklinde olmalıdır. Burada"), QString(),
                  QStringLiteral("s : rakam: 0,1,2 ..9 "), QStringLiteral(". : ondalık işareti"),
                  QStringLiteral("+ : toplama işareti. - de olabilir."),
                  QStringLiteral("S : yük simgesi: G, Q, Ex,... "), QStringLiteral("Örnekler:"),
                  QStringLiteral("Fd=1.0G+1.0Q+1.0Ex+0.3Ey")},
                 QStringLiteral("Memo3"), lists),
        2, 1);
    left->addWidget(lists, 1);
    layout->addLayout(left, 1);

    layout->addWidget(
        NoteMemo({QStringLiteral("------------------Açıklamalar-------------------------"),
                  QStringLiteral("G : Kalıcı yük etkisi"),
                  QStringLiteral("Q : Hareketli yük etkisi"),
                  QStringLiteral("Ex : x yönü deprem yükü etkisi"),
                  QStringLiteral("Ey : y yönü deprem yükü etkisi"),
                  QStringLiteral("Wx : x yönü rüzgar yükü etkisi"),
                  QStringLiteral("Wy : y yönü rüzgar yükü etkisi"),
                  QStringLiteral("T: Sıcaklık, büzülme, farklı oturma, vs. yükü etkisi"),
                  QStringLiteral("H : Toprak basıncı etkisi "),
                  QStringLiteral("S : Sıvı basıncı etkisi"),
                  QStringLiteral("Var : Bu yük etkisi var"),
                  QStringLiteral("Yok : Bu yük etkisi yok"),
                  QString(),
                  QStringLiteral("Not: "),
                  QStringLiteral("G, Q ve T etkisi daima vardır, Yok seçilemezler"),
                  QStringLiteral("Ex varsa Ey de vardır"),
                  QStringLiteral("Wx varsa Wy de vardır."),
                  QString(),
                  QStringLiteral("Fd:  Tasarımda kullanılacak iç kuvvet"),
                  QStringLiteral("       kümesi (Nd, Mxd, Myd, Vxd, Vyd, Mbd); "),
                  QString(),
                  QStringLiteral("Fd  tasarım kuvvetlerini program verilmiş "),
                  QStringLiteral("karakteristik kuvvetlerden hesaplar. ")},
                 QStringLiteral("Memo1"), page));
    // Found by the object name NoteMemo gave it, so "Memo1" must stay unique among the page's
    // children.
    page->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->setMinimumWidth(400);
    return page;
}

void TDorvAna::ConnectControls() {
    connect(pageControl1_, &QTabWidget::currentChanged, this, &TDorvAna::TabChanged);
    connect(bitBtn1_, &QPushButton::clicked, this, &TDorvAna::AddClass);
    connect(bitBtn2_, &QPushButton::clicked, this, &TDorvAna::DeleteClass);
    connect(bitBtn6_, &QPushButton::clicked, this, &TDorvAna::ShowHelp);
    connect(bitBtn7_, &QPushButton::clicked, this, &TDorvAna::Exit);

    connect(comboBox1_, &QComboBox::activated, this, &TDorvAna::FolderPicked);
    // The open button, the arrow prompt and the content button all open the typed folder.
    for (QPushButton* open : {bitBtn9_, bitBtn3_, bitBtn10_})
        connect(open, &QPushButton::clicked, this, &TDorvAna::OpenTypedProject);

    // For each grid, the view and the table keep the same current row in both directions. A view
    // move reaches the table through ClassCellChanged. A table move reaches the view through the
    // lambda below, which sets syncingGrid_ so that ClassCellChanged neither derives nor moves the
    // table back. The view keeps its current column, or takes the first visual column when it has
    // none.
    for (Page page : {kConcretePage, kSteelPage, kBarsPage}) {
        QTableView* grid = GridOfPage(page);
        auto* model = static_cast<SettingsGridModel*>(grid->model());
        connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, page](const QModelIndex& current, const QModelIndex& previous) {
                    ClassCellChanged(page, current, previous);
                });
        // The grid follows the table's current row; the remark under it too.
        connect(&model->Source(), &TableModel::currentRowChanged, this,
                [this, grid, page](int row) {
                    // Example: the grid is at (1, 4) and the table signals row 3, so the grid
                    // moves to (3, 4). A negative row only repaints the grid and refreshes the
                    // remark.
                    if (row >= 0 && grid->currentIndex().row() != row) {
                        const int column = grid->currentIndex().isValid()
                                               ? grid->currentIndex().column()
                                               : grid->horizontalHeader()->logicalIndex(0);
                        syncingGrid_ = true;
                        grid->setCurrentIndex(grid->model()->index(row, column));
                        syncingGrid_ = false;
                    }
                    grid->viewport()->update();
                    UpdateRemark(page);
                });
        // A reset or an edited cell can change the remark text, so the remark is read again from
        // the table.
        connect(model, &QAbstractItemModel::modelReset, this, [this, page] { UpdateRemark(page); });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this, page] { UpdateRemark(page); });
    }
    // A double click on a bar row switches its Kullan value.
    connect(dbGrid4_, &QAbstractItemView::doubleClicked, this, &TDorvAna::ToggleBarUse);

    // Each limit edit is stored once editing finishes: on return or when it loses the focus.
    for (QLineEdit* edit : limitEdits_)
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { LimitEdited(edit); });
    connect(button1_, &QPushButton::clicked, this, &TDorvAna::ResetLimits);

    for (int i = 0; i < kLoadCaseCount; ++i)
        connect(presenceLists_[i], &QComboBox::currentIndexChanged, this,
                [this, i] { PresenceChanged(i); });

    // The application-wide focus signal lets the window react when focus leaves a grid or memo;
    // the destructor disconnects it.
    connect(qApp, &QApplication::focusChanged, this, &TDorvAna::FocusChanged);
}

// ---- Pages ----

int TDorvAna::CurrentPage() const {
    // Index of the tab being shown; it equals page_ except while TabChanged or ShowPage is
    // switching.
    return pageControl1_->currentIndex();
}

// A refused change puts the tab back to page_ with signals blocked, so the reset does not re-enter
// this slot. Otherwise the old page is left first, which regenerates the combinations when it is
// the load page, and then the new page is entered.
void TDorvAna::TabChanged(int index) {
    if (!PageChangeAllowed()) {
        const QSignalBlocker blocker(pageControl1_);
        pageControl1_->setCurrentIndex(page_);
        return;
    }
    LeavePage(page_);
    page_ = index;
    EnterPage(index);
    UpdateClassButtons();
}

// Switches pages from code without asking PageChangeAllowed. LeavePage runs only when the page
// actually changes, but EnterPage always runs, so showing the current page again redoes its entry
// work.
void TDorvAna::ShowPage(int index) {
    {
        const QSignalBlocker blocker(pageControl1_);
        pageControl1_->setCurrentIndex(index);
    }
    if (index != page_) LeavePage(page_);
    page_ = index;
    EnterPage(index);
    UpdateClassButtons();
}

bool TDorvAna::PageChangeAllowed() {
    // Told once; while the mark is set every change is refused silently.
    if (!folderMark_ && comboBox1_->currentText() != state_.projectFolder) {
        // Example: the open folder is "A" and the user types "B". The first attempt clears the
        // description, shows the message, sets the mark and refuses. Later attempts are refused
        // silently until OpenTypedProject or RegenerateStandardCombinations clears the mark.
        dbMemo1_->clear();
        messages_.ShowMessageBox(kFolderChanged, QStringLiteral("HATA:"),
                                 QStringLiteral("TamamHata1"));
        folderMark_ = true;
    }
    return !folderMark_;
}

// Only the load page does work on leaving: the standard combinations are rebuilt from the stored
// presence values, with no changed load case.
void TDorvAna::LeavePage(int index) {
    if (index == kLoadPage) RegenerateStandardCombinations(std::nullopt);
}

// Entering a class page derives every row. The bar page generates its table when that table is
// open but empty. The limits page sets the MinAc caption, and the load page rebuilds the standard
// combinations. The folder page does nothing here.
void TDorvAna::EnterPage(int index) {
    switch (index) {
        case kConcretePage:
        case kSteelPage:
            DeriveAllRows(static_cast<Page>(index));
            break;
        case kBarsPage: {
            Table& bars = project_.Table4();
            if (bars.IsOpen() && bars.RecordCount() == 0) {
                const TableResult generated = GenerateBarTable(bars);
                if (!generated) ShowError(generated.error);
            }
            break;
        }
        case kLimitsPage:
            if (minAcLabel_) minAcLabel_->setText(kMinAcCaption);
            break;
        case kLoadPage:
            RegenerateStandardCombinations(std::nullopt);
            break;
        default:
            break;
    }
}

// The add and delete buttons act only on the two class tables, so they are shown on those pages
// only.
void TDorvAna::UpdateClassButtons() {
    const bool classPage = page_ == kConcretePage || page_ == kSteelPage;
    bitBtn1_->setVisible(classPage);
    bitBtn2_->setVisible(classPage);
}

// ---- Showing and closing ----

void TDorvAna::showEvent(QShowEvent* event) {
    // Every showing starts on the folder page, with the open folder in the title and the version
    // after the credit. The folder list and the settings row are read again before the base class
    // shows the window.
    setWindowTitle(QStringLiteral("Ayarlar") + kSpacesAfterCaption14 + state_.projectFolder);
    creditLabel_->setText(kCredit + QLatin1Char(' ') + kVersionText);
    ShowPage(kFolderPage);
    FillFolderBox();
    ShowSettingsRow();
    QDialog::showEvent(event);
}

// Accept and reject, including Escape, end in done. Returning without calling the base keeps the
// window open when the closing sequence refuses.
void TDorvAna::done(int result) {
    if (!RunClosingSequence()) return;
    QDialog::done(result);
}

// A folder name that was typed but not opened keeps the window open on the folder page. Otherwise
// Table5 is reopened if needed and the open, non-empty tables are posted. If a post fails, the
// user may cancel the close or close anyway.
bool TDorvAna::RunClosingSequence() {
    if (!PageChangeAllowed()) {
        ShowPage(kFolderPage);
        return false;
    }
    // Kolonlar was closed by picking a folder that the user then typed back.
    Table& columns = project_.Table5();
    // A failed reopen is ignored; the close goes on with Table5 shut.
    if (!columns.IsOpen())
        (void)columns.Open(JetConnectionString(state_.projectFolder, kKolonlarFile), kKolonlarTable,
                           kKolonlarSort);
    TableResult stored = TableResult::Success();
    // Each open table with rows is put into edit and posted again, in order from Table1 to Table4;
    // the first failure stops the loop, and its error is kept.
    for (Table* table :
         {&project_.Table1(), &project_.Table2(), &project_.Table3(), &project_.Table4()}) {
        if (!table->IsOpen() || table->RecordCount() == 0) continue;
        stored = table->Edit();
        if (stored) stored = table->Post();
        if (!stored) break;
    }
    if (stored) return true;
    const QString answer =
        messages_.ShowMessageBox(QStringLiteral("Bilgiler dosyaya yazılırken hata oluştu !"),
                                 QStringLiteral("HATA"), QStringLiteral("Tamamİptal2"));
    // Only the answer "İ" keeps the window open and shows the stored error; any other answer
    // closes despite the failed write.
    if (answer == QStringLiteral("İ")) {
        ShowError(stored.error);
        return false;
    }
    return true;
}

// The custom combinations are checked and stored first, and an error keeps the window open. While
// folderMark_ is set, the window goes to the load page and focuses the custom memo instead of
// closing.
void TDorvAna::Exit() {
    if (!CheckUserCombinations()) return;
    if (folderMark_) {
        ShowPage(kLoadPage);
        userList_->setFocus();
        return;
    }
    close();
}

// Other help viewers are closed first. The window is lowered while the viewer opens, then raised
// again. The viewer becomes a separate window owned by this dialog, so it takes input even though
// the dialog is modal.
void TDorvAna::ShowHelp() {
    CloseHelpViewers();
    lower();
    if (HelpViewer* viewer = OpenHelpDocument(state_.DataFolder(), QStringLiteral("Yardım"))) {
        // A child window of the modal settings window takes input while it is open.
        viewer->setParent(this, viewer->windowFlags() | Qt::Window);
        viewer->show();
    }
    raise();
}

// ---- Folder page ----

void TDorvAna::FillFolderBox() {
    // Signals are blocked so that clearing and refilling the list does not raise activated and
    // start FolderPicked.
    const QSignalBlocker blocker(comboBox1_);
    comboBox1_->clear();
    comboBox1_->addItems(project_.ListProjects());
    comboBox1_->setEditText(state_.projectFolder);
}

// Only a real choice from the list counts: the chosen item's text must equal the box text. Picking
// marks the open button, shows the arrow prompt, and empties and disables the description so
// nothing is stored to the old row. It also closes Table5, which RunClosingSequence reopens if the
// window closes without opening the picked folder.
void TDorvAna::FolderPicked(int index) {
    if (index < 0 || comboBox1_->itemText(index) != comboBox1_->currentText()) return;
    bitBtn9_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    bitBtn3_->show();
    dbMemo1_->clear();
    dbMemo1_->setEnabled(false);
    project_.Table5().Close();
}

// The mark is cleared before anything else, so any attempt to open lets pages change again. For a
// folder that does not exist, the notice asks the user; only "E" opens again with creation
// allowed, and any other answer puts back the current folder name. A failure reports its notice
// and shows the folder text the outcome gives.
void TDorvAna::OpenTypedProject() {
    folderMark_ = false;
    const QString typed = comboBox1_->currentText();
    OpenProjectOutcome outcome = project_.OpenProject(typed);
    if (outcome.result == OpenProjectResult::ConfirmCreate) {
        if (messages_.Show(*outcome.notice) != QStringLiteral("E")) {
            comboBox1_->setEditText(state_.projectFolder);
            return;
        }
        outcome = project_.OpenProject(typed, true);
    }
    if (outcome.result == OpenProjectResult::Opened) {
        ProjectOpened();
        return;
    }
    Report(outcome.notice);
    comboBox1_->setEditText(outcome.folderText);
}

// After opening, the list and title are refreshed, the description can be edited again, the arrow
// prompt goes away and all fields are read from the new settings row.
void TDorvAna::ProjectOpened() {
    FillFolderBox();
    setWindowTitle(QStringLiteral("Ayarlar") + kSpacesAfterCaption10 + state_.projectFolder);
    dbMemo1_->setEnabled(true);
    bitBtn3_->hide();
    ShowSettingsRow();
}

// Fills the description, every limit edit and the load page from Table1's current row; with no
// open row they are all emptied. Limit texts are formatted by EditTextOf from the field's
// definition, the same format LimitEdited compares against.
void TDorvAna::ShowSettingsRow() {
    Table& settings = project_.Table1();
    const bool hasRow = settings.IsOpen() && settings.RecordCount() > 0;
    const auto text = [&](const QString& field) {
        return hasRow ? settings.FieldByName(field).AsText() : QString();
    };
    {
        const QSignalBlocker blocker(dbMemo1_);
        dbMemo1_->setPlainText(MemoTextOfField(text(QStringLiteral("Aciklama"))));
    }
    for (QLineEdit* edit : limitEdits_) {
        const QString field = edit->property(kFieldProperty).toString();
        edit->setText(hasRow
                          ? EditTextOf(AnaVerilerSchema().fields[AnaVerilerSchema().IndexOf(field)],
                                       settings.Value(field))
                          : QString());
    }
    ShowCombinationFields();
}

// Each presence combo is set with its signals blocked, so showing a stored value does not start
// PresenceChanged. A stored value that matches no item gives index -1, which leaves the combo
// blank.
void TDorvAna::ShowCombinationFields() {
    Table& settings = project_.Table1();
    const bool hasRow = settings.IsOpen() && settings.RecordCount() > 0;
    for (int i = 0; i < kLoadCaseCount; ++i) {
        const QSignalBlocker blocker(presenceLists_[i]);
        const QString value =
            hasRow ? settings.FieldByName(QStringLiteral("Fk%1").arg(i + 1)).AsText() : QString();
        presenceLists_[i]->setCurrentIndex(presenceLists_[i]->findText(value));
    }
    standardList_->setPlainText(
        hasRow ? MemoTextOfField(settings.FieldByName(QStringLiteral("YukBirlesimleri")).AsText())
               : QString());
    const QString user =
        hasRow
            ? MemoTextOfField(settings.FieldByName(QStringLiteral("YukBirlesimleriOzel")).AsText())
            : QString();
    // The custom memo is replaced only when its text differs, so an unchanged memo keeps its
    // cursor and undo history.
    if (userList_->toPlainText() != user) userList_->setPlainText(user);
}

void TDorvAna::StoreDescription() {
    Table& settings = project_.Table1();
    // Nothing is stored when there is no settings row, or when the memo is disabled after picking
    // another folder; the text is stored with CRLF line ends.
    if (!settings.IsOpen() || settings.RecordCount() == 0 || !dbMemo1_->isEnabled()) return;
    (void)StoreSettingsField(QStringLiteral("Aciklama"), FieldTextOfMemo(dbMemo1_->toPlainText()));
}

// ---- Class pages and bars ----

void TDorvAna::DeriveAllRows(Page page) {
    // Moves through records 1 to count, deriving each and reporting its notice, then returns to
    // the first record. An empty table skips the loop but still calls First.
    Table* table = TableOfPage(page);
    if (!table || !table->IsOpen()) return;
    const int count = table->RecordCount();
    for (int row = 1; row <= count; ++row) {
        table->MoveTo(row);
        (void)DeriveCurrentRow(page);
    }
    table->First();
}

// A record number of 0 means there is no current row, and the default outcome is returned.
// Otherwise the concrete or steel derivation fills the current row, and any notice is shown before
// the outcome is returned.
StoreOutcome TDorvAna::DeriveCurrentRow(Page page) {
    Table* table = TableOfPage(page);
    if (!table || !table->IsOpen() || table->RecNo() == 0) return {};
    StoreOutcome outcome =
        page == kConcretePage ? DeriveConcreteClass(*table) : DeriveSteelClass(*table);
    Report(outcome.notice);
    return outcome;
}

// Ignored while a sync is running. On the class pages, moving to another column derives the row
// that was current before the table moves.
void TDorvAna::ClassCellChanged(Page page, const QModelIndex& current,
                                const QModelIndex& previous) {
    if (syncingGrid_) return;
    Table* table = TableOfPage(page);
    if (!table || !table->IsOpen()) return;
    // Leaving a column derives the row that was current.
    if (page != kBarsPage && previous.isValid() && current.isValid() &&
        previous.column() != current.column())
        (void)DeriveCurrentRow(page);
    // Table records count from 1 and view rows from 0, so clicking view row 2 moves the table to
    // record 3.
    if (current.isValid() && table->RecNo() != current.row() + 1) {
        syncingGrid_ = true;
        table->MoveTo(current.row() + 1);
        syncingGrid_ = false;
    }
    GridOfPage(page)->viewport()->update();
}

// Adds to Table2 or Table3 depending on the page. Both tables are passed, and any notice is shown.
// After a steel add, the focus returns to the steel grid.
void TDorvAna::AddClass() {
    if (page_ != kConcretePage && page_ != kSteelPage) return;
    const MaterialPage page = page_ == kConcretePage ? MaterialPage::Concrete : MaterialPage::Steel;
    const StoreOutcome added = AddMaterialClass(page, project_.Table2(), project_.Table3());
    Report(added.notice);
    if (page == MaterialPage::Steel) dbGrid3_->setFocus();
}

// Deletes the current class of the page's table, shows any notice and gives the focus back to that
// page's grid.
void TDorvAna::DeleteClass() {
    if (page_ != kConcretePage && page_ != kSteelPage) return;
    const MaterialPage page = page_ == kConcretePage ? MaterialPage::Concrete : MaterialPage::Steel;
    const StoreOutcome deleted = DeleteMaterialClass(page, project_.Table2(), project_.Table3());
    Report(deleted.notice);
    GridOfPage(static_cast<Page>(page_))->setFocus();
}

// Returning true swallows the event. Keys that type nothing always pass. Any typing key is
// swallowed on the bar grid, and on a class grid without a current row. Otherwise the class name
// of the current row decides, through the key rules above.
bool TDorvAna::FilterGridKey(QTableView* grid, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const std::optional<QChar> typed = TypedCharacter(static_cast<QKeyEvent*>(event));
    if (!typed) return false;
    if (grid == dbGrid4_) return true;  // the bars are switched by a double click only
    const bool concrete = grid == dbGrid2_;
    Table& table = concrete ? project_.Table2() : project_.Table3();
    if (!table.IsOpen() || table.RecNo() == 0) return true;
    const QString stored =
        table.FieldByName(concrete ? QStringLiteral("BetonSinifi") : QStringLiteral("CelikSinifi"))
            .AsText();
    const bool passes =
        concrete ? ConcreteGridKeyPasses(stored, *typed) : SteelGridKeyPasses(stored, *typed);
    return !passes;
}

// Moves the bar table to the clicked row, counted from 1, and switches "evet" to "HAYIR". Any
// other value, including "HAYIR" or an empty one, becomes "evet".
void TDorvAna::ToggleBarUse(const QModelIndex& index) {
    Table& bars = project_.Table4();
    if (!index.isValid() || !bars.IsOpen() || !bars.MoveTo(index.row() + 1)) return;
    if (!bars.Edit()) return;
    Field use = bars.FieldByName(QStringLiteral("Kullan"));
    use.SetText(use.AsText() == QStringLiteral("evet") ? QStringLiteral("HAYIR")
                                                       : QStringLiteral("evet"));
    (void)bars.Post();  // a refused store is cancelled by the table's reaction
}

// The bar page has no remark label, so it returns at once. On the class pages the remark shows the
// Aciklama of the current row, or nothing when there is no row.
void TDorvAna::UpdateRemark(Page page) {
    QLabel* remark = page == kConcretePage ? concreteRemark_
                     : page == kSteelPage  ? steelRemark_
                                           : nullptr;
    Table* table = TableOfPage(page);
    if (!remark || !table) return;
    remark->setText(table->IsOpen() && table->RecNo() > 0
                        ? table->FieldByName(QStringLiteral("Aciklama")).AsText()
                        : QString());
}

// ---- Limits page ----

void TDorvAna::LimitEdited(QLineEdit* edit) {
    // Nothing is stored without a settings row. The field's definition is found by the property
    // name the edit was given in BuildLimitsPage.
    Table& settings = project_.Table1();
    if (!settings.IsOpen() || settings.RecordCount() == 0) return;
    const QString field = edit->property(kFieldProperty).toString();
    const FieldDef& def = AnaVerilerSchema().fields[AnaVerilerSchema().IndexOf(field)];
    // Text equal to the formatted stored value means nothing was changed, so leaving an untouched
    // edit stores nothing.
    if (edit->text() == EditTextOf(def, settings.Value(field))) return;
    const FieldTextValue read = ReadFieldText(def.type, edit->text());
    // The text is read according to the field's type. A refusal is shown as an error; a read value
    // is stored.
    if (!read.value)
        ShowError(read.refusal);
    else
        (void)StoreSettingsValue(field, *read.value);
    // The row is shown again in every case, so refused text goes back to the stored value.
    ShowSettingsRow();
}

// Looks for "<type>.bmp" in the data folder's Yardim subfolder without regard to case, for example
// "Daire.bmp" for tag 2. When no match is found, the exact-case path is tried anyway. A picture
// that cannot be loaded empties the label.
void TDorvAna::ShowLimitPicture(int tag) {
    const QString folder = state_.DataFolder() + QStringLiteral("/Yardim");
    const QString name = SectionTypeOfTag(tag) + QStringLiteral(".bmp");
    const QString found = FindFileNoCase(folder, name);
    limitPicturePath_ = found.isEmpty() ? folder + QLatin1Char('/') + name : found;
    QPixmap picture(limitPicturePath_);
    if (picture.isNull()) {
        limitPicture_->clear();
        return;
    }
    limitPicture_->setFixedSize(picture.size());
    limitPicture_->setPixmap(picture);
}

// The given group turns yellow and every other group takes the application's button colour; a null
// group resets them all.
void TDorvAna::ColourLimitGroups(QGroupBox* active) {
    for (QGroupBox* group : limitGroups_) {
        QPalette palette = group->palette();
        palette.setColor(QPalette::Window, group == active
                                               ? kGroupYellow
                                               : QApplication::palette().color(QPalette::Button));
        group->setPalette(palette);
    }
}

// Any answer other than "H" goes on. Each entry of kProjectLimits is written to its named settings
// column. Whole-length limits are stored as integers, and static_cast drops any fraction of the
// standard value. The row is shown again afterwards.
void TDorvAna::ResetLimits() {
    const QString answer = messages_.ShowMessageBox(
        QStringLiteral(
            "Min-Max değerler DORVEK'nin ön değerleri olarak alınacak\n\rDevam edeyim mi?"),
        QStringLiteral("UYARI"), QStringLiteral("EvetHayırUyarı2"));
    if (answer == QStringLiteral("H")) return;
    Table& settings = project_.Table1();
    if (!settings.IsOpen() || settings.RecordCount() == 0 || !settings.Edit()) return;
    for (const ProjectLimit& limit : kProjectLimits) {
        Field field = settings.FieldByName(QString::fromLatin1(limit.name));
        if (limit.kind == LimitKind::kWholeLength)
            field.SetInteger(static_cast<int>(limit.standard));
        else
            field.SetReal(limit.standard);
    }
    (void)settings.Post();
    ShowSettingsRow();
}

// ---- Load page ----

void TDorvAna::PresenceChanged(int loadCase) {
    // The index of the combo box that changed is passed on, so its new value replaces the stored
    // one.
    RegenerateStandardCombinations(loadCase);
}

// Entering or leaving the load page, or changing a presence combo, clears folderMark_.
void TDorvAna::RegenerateStandardCombinations(std::optional<int> changedLoadCase) {
    folderMark_ = false;
    Table& settings = project_.Table1();
    if (!settings.IsOpen() || settings.RecordCount() == 0) return;
    CombinationSettings current;
    for (int i = 0; i < kLoadCaseCount; ++i)
        current.presence[i] = settings.FieldByName(QStringLiteral("Fk%1").arg(i + 1)).AsText();
    // Only the changed case comes from its combo box; the others are read from the stored Fk
    // columns.
    if (changedLoadCase)
        current.presence[*changedLoadCase] = presenceLists_[*changedLoadCase]->currentText();
    // LoadCase values count from 1 while combo boxes count from 0, so the first combo box is
    // LoadCase 1.
    const std::optional<LoadCase> changed =
        changedLoadCase ? std::optional<LoadCase>(static_cast<LoadCase>(*changedLoadCase + 1))
                        : std::nullopt;
    // The generated presence values are written back in place of what was chosen, together with
    // the standard combination text. A failed write is shown, and the combos are reset from the
    // row either way.
    const CombinationSettings generated = GenerateStandardCombinations(current, changed);
    TableResult stored = settings.Edit();
    if (stored) {
        for (int i = 0; i < kLoadCaseCount; ++i)
            settings.FieldByName(QStringLiteral("Fk%1").arg(i + 1)).SetText(generated.presence[i]);
        settings.FieldByName(QStringLiteral("YukBirlesimleri"))
            .SetText(generated.standardCombinations);
        stored = settings.Post();
    }
    if (!stored) ShowError(stored.error);
    ShowCombinationFields();
}

// Without a settings row, the check passes. Otherwise the custom text is checked against the
// stored presence values.
bool TDorvAna::CheckUserCombinations() {
    Table& settings = project_.Table1();
    if (!settings.IsOpen() || settings.RecordCount() == 0) return true;
    CombinationSettings current;
    for (int i = 0; i < kLoadCaseCount; ++i)
        current.presence[i] = settings.FieldByName(QStringLiteral("Fk%1").arg(i + 1)).AsText();
    // The memo's "\n" breaks become CRLF for the check; its returned text is shown back in memo
    // form.
    current.customCombinations = FieldTextOfMemo(userList_->toPlainText());
    const UserCombinationsCheck check = dorvek::CheckUserCombinations(current);
    const QString shown = MemoTextOfField(check.customCombinations);
    if (userList_->toPlainText() != shown) userList_->setPlainText(shown);
    (void)StoreSettingsField(QStringLiteral("YukBirlesimleriOzel"), check.customCombinations);
    // The checked text is stored even when the check reports an error; the error only adds a beep
    // and a message and makes the caller keep the focus.
    if (!check.error) return true;
    QApplication::beep();
    ShowError(*check.error);
    return false;
}

// Returning true swallows the key.
bool TDorvAna::FilterCombinationKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & Qt::ControlModifier) return false;  // pasted text is not filtered
    // Delete is let through before the filter runs.
    if (key->key() == Qt::Key_Delete) return false;
    const std::optional<QChar> typed = TypedCharacter(key);
    if (!typed) return false;
    const std::optional<QChar> passed = dorvek::FilterCombinationKey(*typed);
    // A refused character is dropped. A character mapped to itself is typed as usual, and a
    // different one is inserted in its place while the original key is swallowed.
    if (!passed) return true;
    if (*passed == *typed) return false;
    userList_->insertPlainText(QString(*passed));
    return true;
}

// ---- Shared ----

bool TDorvAna::eventFilter(QObject* watched, QEvent* event) {
    // The custom memo is tested first. Then the grids, including any widget inside a grid, such as
    // a cell editor. Last come mouse presses on tagged limit widgets. Everything else goes to the
    // base class.
    if (watched == userList_) return FilterCombinationKey(event);
    for (QTableView* grid : {dbGrid2_, dbGrid3_, dbGrid4_}) {
        // Typed keys reach the grid, or one of its cell editors.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == grid || grid->isAncestorOf(widget)))
            return FilterGridKey(grid, event);
    }
    // A press on any tagged widget shows its section picture and colours its group. The group is
    // the widget itself, or the parent of a label or edit. Only a pressed edit keeps the focus;
    // for anything else, the group takes it.
    if (event->type() == QEvent::MouseButtonPress) {
        const QVariant tag = watched->property(kTagProperty);
        if (tag.isValid()) {
            ShowLimitPicture(tag.toInt());
            auto* group = qobject_cast<QGroupBox*>(watched);
            if (!group)
                group = qobject_cast<QGroupBox*>(static_cast<QWidget*>(watched)->parentWidget());
            // A clicked edit box keeps the focus so that it can be typed into.
            if (group && !qobject_cast<QLineEdit*>(watched)) group->setFocus(Qt::MouseFocusReason);
            ColourLimitGroups(group);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TDorvAna::FocusChanged(QWidget* old, QWidget* now) {
    // Focus moving to a dialog or a drop-down does not leave the control.
    if (!now || now->window() != this) return;
    const auto inside = [](QWidget* container, QWidget* w) {
        // A widget counts as inside a container when it is the container or any descendant.
        return w && (w == container || container->isAncestorOf(w));
    };
    QGroupBox* entered = nullptr;
    // The group holding the new focus turns yellow, and when the focus is outside every group all
    // are reset.
    for (QGroupBox* group : limitGroups_)
        if (inside(group, now)) entered = group;
    ColourLimitGroups(entered);
    // Without a previous focus widget there is nothing to store or derive.
    if (!old) return;
    // Focus leaving a class grid for a widget outside it derives the grid's current row; moving
    // between cells inside the grid does not.
    for (Page page : {kConcretePage, kSteelPage}) {
        QTableView* grid = GridOfPage(page);
        if (inside(grid, old) && !inside(grid, now)) (void)DeriveCurrentRow(page);
    }
    // Leaving the description stores it, and leaving the custom combinations checks and stores
    // them.
    if (old == dbMemo1_) StoreDescription();
    if (old == userList_) (void)CheckUserCombinations();
}

// Without an open settings row, this fails with a message. A value equal to the stored one returns
// success without editing, so repeated stores of the same value do not touch the table.
TableResult TDorvAna::StoreSettingsValue(const QString& field, const QVariant& value) {
    Table& settings = project_.Table1();
    if (!settings.IsOpen() || settings.RecordCount() == 0)
        return TableResult::Failure(QStringLiteral("AnaVeriler açık değil"));
    if (settings.Value(field) == value) return TableResult::Success();
    TableResult stored = settings.Edit();
    if (stored) {
        settings.SetValue(field, value);
        stored = settings.Post();  // a refused store is cancelled by the table's reaction
    }
    return stored;
}

// Stores text through the same path as a value.
TableResult TDorvAna::StoreSettingsField(const QString& field, const QString& text) {
    return StoreSettingsValue(field, QVariant(text));
}

// Shows the notice through the shared message service when there is one.
void TDorvAna::Report(const std::optional<MessageNotice>& notice) {
    ShowNotice(messages_, notice);
}

void TDorvAna::ShowError(const QString& text) {
    messages_.ShowMessageBox(text, QStringLiteral("HATA"), QStringLiteral("TamamHata"));
}

// The class and bar pages map to Table2, Table3 and Table4; every other page gives null, which
// callers check before use.
Table* TDorvAna::TableOfPage(Page page) {
    switch (page) {
        case kConcretePage:
            return &project_.Table2();
        case kSteelPage:
            return &project_.Table3();
        case kBarsPage:
            return &project_.Table4();
        default:
            return nullptr;
    }
}

// Grid of the same three pages; other pages give null.
QTableView* TDorvAna::GridOfPage(Page page) {
    switch (page) {
        case kConcretePage:
            return dbGrid2_;
        case kSteelPage:
            return dbGrid3_;
        case kBarsPage:
            return dbGrid4_;
        default:
            return nullptr;
    }
}

}  // namespace dorvek
