#include "app/error_list_window.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "app/form_helpers.h"
#include "common/turkish_text.h"

namespace dorvek {

namespace {

const QColor kBackground(215, 215, 215);
const QColor kKeyColumn(160, 160, 160);
const QString kPrintTitle = QStringLiteral("HATA/UYARI:");
const QString kPrintRule = QString(22, QLatin1Char('-'));

QLabel* CounterLabel(QWidget* parent, const QString& name, const QString& text,
                     const QColor& colour, QRect geometry) {
    auto* label = NameControl(new QLabel(text, parent), name, text);
    QFont font = label->font();
    font.setPointSize(8);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setGeometry(geometry);
    return label;
}

constexpr char kCounterCaption[] = "counterCaption";

// A counter shows its number; a screen reader reads its caption with the number shown.
void SetCounter(QLabel* label, int value) {
    const QString number = QString::number(value);
    label->setText(number);
    label->setAccessibleName(label->property(kCounterCaption).toString() + u' ' + number);
}

}  // namespace

TfHataUyari::TfHataUyari(Table& columns, MessageService& messages, QWidget* parent)
    // A dialog-type window, so that the window manager keeps it over the window it belongs to.
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinMaxButtonsHint),
      choosePrinter([this](QPrinter& printer) {
          QPrintDialog dialog(&printer, this);
          return dialog.exec() == QDialog::Accepted;
      }),
      columns_(columns),
      messages_(messages) {
    setObjectName(QStringLiteral("fHataUyari"));
    setWindowTitle(QStringLiteral("HATA/UYARI"));
    setAccessibleName(QStringLiteral("HATA/UYARI"));
    setFixedSize(265, 276);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    setAutoFillBackground(true);
    BuildControls();
    ConnectControls();
}

void TfHataUyari::BuildControls() {
    // The counters stand in one row, each label as wide as its text.
    int x = 4;
    const auto counter = [&](const char* name, const QString& text, const QColor& colour,
                             int minimumWidth) {
        QLabel* label = CounterLabel(this, QString::fromLatin1(name), text, colour, {});
        const int width = std::max(label->sizeHint().width(), minimumWidth);
        label->setGeometry(x, 4, width, 16);
        x += width + 2;
        return label;
    };
    const auto count = [&](const char* captionName, const QString& caption, const char* name,
                           const QColor& colour, int minimumWidth) {
        counter(captionName, caption, colour, 0);
        QLabel* label = counter(name, QStringLiteral("0"), colour, minimumWidth);
        label->setProperty(kCounterCaption, caption);
        SetCounter(label, 0);
        return label;
    };
    label2_ = count("Label1", QStringLiteral("Kolon sayısı:"), "Label2", Qt::black, 28);
    label4_ = count("Label3", QStringLiteral("Hata:"), "Label4", Qt::red, 24);
    label6_ = count("Label5", QStringLiteral("Uyarı:"), "Label6", Qt::red, 24);

    valueListEditor1_ =
        NameControl(new QTableWidget(0, 2, this), QStringLiteral("ValueListEditor1"),
                    QStringLiteral("Hatalar ve uyarılar"));
    valueListEditor1_->setGeometry(2, 24, 261, 200);
    valueListEditor1_->setHorizontalHeaderLabels(
        {QStringLiteral("Kolon adı"), QStringLiteral("AÇIKLAMA")});
    valueListEditor1_->setColumnWidth(0, 60);
    valueListEditor1_->setColumnWidth(1, 199);
    valueListEditor1_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    valueListEditor1_->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    valueListEditor1_->verticalHeader()->hide();
    valueListEditor1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    valueListEditor1_->setSelectionMode(QAbstractItemView::SingleSelection);
    valueListEditor1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    valueListEditor1_->setWordWrap(false);
    valueListEditor1_->setFont(QFont(QStringLiteral("Arial"), 8));
    valueListEditor1_->setToolTip(QStringLiteral("İlgili kolonu bulmak için satırı tıklayın"));

    auto* note = NameControl(
        new QLabel(QStringLiteral("İlgili kolona gitmek için satırı tıklayın"), this),
        QStringLiteral("Label7"), QStringLiteral("İlgili kolona gitmek için satırı tıklayın"));
    QFont small = note->font();
    small.setPointSize(7);
    note->setFont(small);
    note->setGeometry(4, 226, 258, 16);

    bitBtn1_ = NameControl(new QPushButton(QStringLiteral("Yazdır"), this),
                           QStringLiteral("BitBtn1"), QStringLiteral("Yazdır"));
    bitBtn1_->setToolTip(QStringLiteral("Yazdır"));
    bitBtn1_->setGeometry(4, 246, 90, 26);
    bitBtn4_ = NameControl(new QPushButton(QStringLiteral("Kapat"), this),
                           QStringLiteral("BitBtn4"), QStringLiteral("Kapat"));
    bitBtn4_->setToolTip(QStringLiteral("Bu pencere kapanır"));
    QPalette red = bitBtn4_->palette();
    red.setColor(QPalette::ButtonText, Qt::red);
    bitBtn4_->setPalette(red);
    bitBtn4_->setGeometry(171, 246, 90, 26);
}

void TfHataUyari::ConnectControls() {
    connect(valueListEditor1_, &QTableWidget::cellClicked, this,
            [this](int row, int) { EntryClicked(row); });
    connect(bitBtn1_, &QPushButton::clicked, this, [this] { PrintList(); });
    connect(bitBtn4_, &QPushButton::clicked, this, [this] { CloseList(); });
}

void TfHataUyari::showEvent(QShowEvent* event) {
    move(5, 370);
    QWidget::showEvent(event);
}

void TfHataUyari::ShowColumnMessages(const ColumnMessages& collected) {
    hide();
    entries_ = collected.entries;
    valueListEditor1_->clearContents();
    valueListEditor1_->setRowCount(static_cast<int>(entries_.size()));
    for (int row = 0; row < EntryCount(); ++row) {
        const ColumnMessage& entry = entries_[static_cast<std::size_t>(row)];
        auto* key = new QTableWidgetItem(entry.key);
        key->setBackground(kKeyColumn);
        auto* value = new QTableWidgetItem(entry.value);
        for (QTableWidgetItem* item : {key, value}) {
            item->setForeground(Qt::red);
            item->setToolTip(HintOf(row));
        }
        valueListEditor1_->setItem(row, 0, key);
        valueListEditor1_->setItem(row, 1, value);
    }
    SetCounter(label2_, collected.columnCount);
    SetCounter(label4_, collected.errors);
    SetCounter(label6_, collected.warnings);
    if (collected.show) ShowOver(DialogOwner());
}

void TfHataUyari::ShowOver(QWidget* owner) {
    if (owner != nullptr) owner = owner->window();
    if (owner == this) owner = parentWidget();
    if (owner != parentWidget()) {
        LeaveOwner();
        // A window of the modal window takes input while that one runs; a parentless one
        // would be blocked.
        setParent(owner, windowFlags());
        owner_ = owner;
        if (owner_ != nullptr) owner_->installEventFilter(this);
    }
    show();
    raise();
    activateWindow();
}

void TfHataUyari::LeaveOwner() {
    if (owner_ == nullptr) return;
    owner_->removeEventFilter(this);
    owner_ = nullptr;
    const bool visible = isVisible();
    setParent(nullptr, windowFlags());
    if (visible) show();
}

bool TfHataUyari::eventFilter(QObject* watched, QEvent* event) {
    if (watched == owner_ && event->type() == QEvent::Hide) {
        hide();
        LeaveOwner();
    }
    return QWidget::eventFilter(watched, event);
}

int TfHataUyari::EntryCount() const {
    return static_cast<int>(entries_.size());
}

QString TfHataUyari::HintOf(int row) const {
    if (row < 0 || row >= EntryCount()) return QString();
    const ColumnMessage& entry = entries_[static_cast<std::size_t>(row)];
    return entry.key + QStringLiteral("  ") + TextAfter(entry.value, QStringLiteral(":"));
}

void TfHataUyari::EntryClicked(int row) {
    if (row < 0 || row >= EntryCount()) return;
    // The key is Adi + "-" + Kesittipi, and no section type holds a "-": the name is all before
    // the last one, whatever hyphens the name itself holds ("K1-2-Daire" is column "K1-2").
    const QString& key = entries_[static_cast<std::size_t>(row)].key;
    const qsizetype typeStart = key.lastIndexOf(QLatin1Char('-'));
    const QString name = typeStart < 0 ? key : key.left(typeStart);
    if (name.isEmpty() || !columns_.IsOpen()) return;
    if (!columns_.Locate(QStringLiteral("Adi"), name))
        columns_.Locate(QStringLiteral("Adi"), name, LocateMatch::Prefix);
}

void TfHataUyari::CloseList() {
    hide();
}

QStringList TfHataUyari::PrintLines() const {
    QStringList lines{QString(), kPrintTitle, kPrintRule};
    for (const ColumnMessage& entry : entries_)
        lines << entry.key + QStringLiteral("  ") + entry.value;
    return lines;
}

bool TfHataUyari::RenderPrintout(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    painter.setFont(font);
    const QFontMetrics metrics(font, &device);
    const int lineHeight = metrics.lineSpacing();
    const QRect page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const int width = page.width();
    int y = 0;
    for (const QString& line : PrintLines()) {
        // A long explanation wraps inside the page width instead of running off it.
        const QRect bounds = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap,
                                                  line.isEmpty() ? u" "_qs : line);
        const int height = std::max(bounds.height(), lineHeight);
        if (y > 0 && y + height > page.height()) {
            device.newPage();
            y = 0;
        }
        painter.drawText(QRect(0, y, width, height), Qt::TextWordWrap, line);
        y += height;
    }
    return painter.end();
}

void TfHataUyari::PrintList() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("HATA/UYARI"));
    if (!choosePrinter || !choosePrinter(printer)) return;
    if (!RenderPrintout(printer))
        messages_.ShowMessageBox(QStringLiteral("Yazdırılamadı: yazıcı kullanılamıyor"),
                                 QStringLiteral("HATA"), QStringLiteral("TamamHata"));
}

}  // namespace dorvek
