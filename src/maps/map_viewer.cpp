/*
 * Shows map pictures from a data folder in a dialog. Letter buttons filter the folder's file names
 * into a combo list kept in Turkish order, and choosing an entry loads "<name>.bmp" into a
 * scrolled label. FormShow runs on each non-spontaneous show, refills the list with every name and
 * selects the country map; the letter, "Hepsi" and country buttons go through the same FillMapList
 * and SelectAndLoad path. An event filter on the picture label turns mouse presses, releases and
 * moves into handlers. These show the coordinates and colour under the cursor, name the zone of a
 * known colour and drag-scroll the view.
 */
#include "maps/map_viewer.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "common/turkish_text.h"
#include "store/connection.h"

namespace dorvek {

namespace {

// The 29 letters take button indices 0 to 28, so kHepsi (29) and kTurkiye (30) are the two buttons
// after them.
const QString kLetters = QStringLiteral("ABCÇDEFGĞHİIJKLMNOÖPRSŞTUÜVYZ");
const QString kProgrammerHint = QStringLiteral("Programcı için ek bilgi");
constexpr int kHepsi = 29;
constexpr int kTurkiye = 30;

const QCollator& ListCollator() {
    // Built once with the Turkish locale, so names sort by Turkish collation rather than by code
    // points.
    static const QCollator collator(QLocale(QLocale::Turkish, QLocale::Turkey));
    return collator;
}

void SetBackground(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

}  // namespace

QString ZoneText(QRgb colour) {
    // Each zone accepts two colours, and a pixel equal to either gets its text.
    static const struct {
        QRgb first;
        QRgb second;
        const char16_t* text;
    } zones[] = {
        {qRgb(255, 0, 0), qRgb(255, 96, 64), u" I.DERECE DEPREM BÖLGESİ "},
        {qRgb(255, 198, 198), qRgb(255, 192, 255), u" II.DERECE DEPREM BÖLGESİ "},
        {qRgb(255, 192, 0), qRgb(255, 255, 0), u" III.DERECE DEPREM BÖLGESİ "},
        {qRgb(255, 255, 128), qRgb(255, 255, 198), u" IV.DERECE DEPREM BÖLGESİ "},
        {qRgb(170, 188, 170), qRgb(192, 192, 255), u" V.DERECE DEPREM BÖLGESİ "},
        {qRgb(0, 0, 255), qRgb(0, 0, 255), u"İl sınırı"},
    };
    // Alpha is forced so a pixel of any alpha compares with the opaque qRgb values.
    const QRgb opaque = colour | 0xff000000u;
    for (const auto& zone : zones)
        if (opaque == zone.first || opaque == zone.second) return QString::fromUtf16(zone.text);
    // An unknown colour gives an empty text, which Image1MouseMove uses to colour the list
    // instead.
    return QString();
}

// With a letter, an entry is kept only when its first character, upper-cased by Turkish rules,
// equals the letter and its extension is found in the extension list. Without a letter, every
// entry is kept.
QStringList MapNames(const QStringList& entries, const QString& letter, const QString& extensions) {
    const QString upperExtensions = TurkishUpper(extensions);
    const QString upperLetter = TurkishUpper(letter);
    QStringList names;
    for (const QString& entry : entries) {
        QString name = entry;
        if (!name.isEmpty()) name[0] = TurkishUpperChar(name[0]);
        if (!letter.trimmed().isEmpty()) {
            if (name.isEmpty() || QString(name[0]) != upperLetter) continue;
            // An entry without an extension occurs in no extension list.
            const QString extension = TurkishUpper(TextAfter(name, QStringLiteral(".")));
            if (extension.isEmpty() || !upperExtensions.contains(extension)) continue;
        }
        // Only the part before the dot is listed, and an empty result is dropped.
        name = TextBefore(name, QStringLiteral("."));
        if (!name.isEmpty()) names << name;
    }
    return names;
}

TDorvDepH::TDorvDepH(const ProcessState& state, MessageService& messages, QSize screen,
                     QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages) {
    setObjectName(QStringLiteral("DorvDepH"));
    // The controls are built before they are connected, and FormCreate sets text on label2_, which
    // BuildControls creates.
    BuildControls();
    ConnectControls();
    FormCreate(screen);
}

void TDorvDepH::FormCreate(QSize screen) {
    move(10, 20);
    QSize size(915, 700);
    // The 915×700 size is cut down to a valid screen size when one is given.
    if (screen.isValid()) size = size.boundedTo(screen);
    resize(size);
    label2_->setText(QStringLiteral("Hazırlayan: Dorvek geliştiricileri, İnşaat Mühendisliği "
                                    "öğretimi için. ") +
                     kVersionText);
}

void TDorvDepH::BuildControls() {
    const QString caption = QStringLiteral(
        "Deprem haritaları-1996/1997   (Haritalar yalnızca il sınırlarını "
        "gösterir; kaynak ve lisans: DepremHaritalari/Kaynak.txt)");
    setWindowTitle(caption);
    setAccessibleName(caption);
    setFont(QFont(QStringLiteral("Arial"), 8));

    // The window scrolls when the screen is smaller than its page.
    auto* form = new QScrollArea(this);
    form->setObjectName(QStringLiteral("FormScroll"));
    form->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form);
    page_ = new QWidget;
    page_->setFixedSize(915, 700);
    form->setWidget(page_);

    QFont bold = font();
    bold.setBold(true);
    // There are 31 buttons: 29 letters in 17-pixel steps from x 8 (the last ends at 8+28·17+17 =
    // 501), then Hepsi at 510 and the country map at 558.
    for (int i = 0; i < 31; ++i) {
        const QString text = i < kHepsi    ? QString(kLetters[i])
                             : i == kHepsi ? QStringLiteral("Hepsi")
                                           : kCountryMap;
        auto* button =
            NameControl(new QToolButton(page_), QStringLiteral("SpeedButton%1").arg(i + 1), text);
        button->setText(text);
        if (i < kHepsi) {
            button->setFont(bold);
            button->setGeometry(8 + i * 17, 8, 17, 25);
        } else {
            button->setGeometry(i == kHepsi ? 510 : 558, 8, i == kHepsi ? 44 : 56, 25);
            button->setToolTip(i == kHepsi ? QStringLiteral("Tüm iller")
                                           : QStringLiteral("Türkiye deprem haritasi"));
        }
        speedButtons_.push_back(button);
    }

    bitBtn2_ = NameControl(new QPushButton(page_), QStringLiteral("BitBtn2"),
                           QStringLiteral("Önceki harita"));
    bitBtn2_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    bitBtn2_->setToolTip(QStringLiteral("Önceki harita"));
    bitBtn2_->setGeometry(622, 8, 28, 25);
    comboBox1_ =
        NameControl(new QComboBox(page_), QStringLiteral("ComboBox1"), QStringLiteral("Haritalar"));
    comboBox1_->setMaxVisibleItems(20);
    comboBox1_->setToolTip(QStringLiteral("Haritasını görmek istediğiniz şehir adını seçin"));
    comboBox1_->setGeometry(654, 8, 170, 25);
    bitBtn1_ = NameControl(new QPushButton(page_), QStringLiteral("BitBtn1"),
                           QStringLiteral("Sonraki harita"));
    bitBtn1_->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    bitBtn1_->setToolTip(QStringLiteral("Sonraki harita"));
    bitBtn1_->setGeometry(828, 8, 28, 25);

    scrollBox1_ = NameControl(new QScrollArea(page_), QStringLiteral("ScrollBox1"),
                              QStringLiteral("Harita alanı"));
    scrollBox1_->setGeometry(14, 40, 887, 585);
    scrollBox1_->setBackgroundRole(QPalette::Dark);
    SetBackground(*scrollBox1_, QPalette::Dark, Qt::gray);
    // The filter routes the label's mouse events to this dialog's eventFilter. Tracking delivers
    // moves without a held button.
    image1_ = NameControl(new QLabel, QStringLiteral("Image1"), QStringLiteral("Harita"));
    image1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image1_->setMouseTracking(true);
    image1_->installEventFilter(this);
    scrollBox1_->setWidget(image1_);

    label1_ =
        NameControl(new QLabel(page_), QStringLiteral("Label1"), QStringLiteral("Deprem bölgesi"));
    QFont zoneFont = bold;
    zoneFont.setPointSize(9);
    label1_->setFont(zoneFont);
    label1_->setAutoFillBackground(true);
    label1_->setGeometry(14, 632, 300, 22);

    const char* const editNames[] = {"Edit1", "Edit2", "Edit3"};
    const QString editCaptions[] = {QStringLiteral("Fare x"), QStringLiteral("Fare y"),
                                    QStringLiteral("Renk değeri")};
    // Pointers to the members let one loop create all three edits.
    QLineEdit** edits[] = {&edit1_, &edit2_, &edit3_};
    for (int i = 0; i < 3; ++i) {
        *edits[i] =
            NameControl(new QLineEdit(page_), QString::fromLatin1(editNames[i]), editCaptions[i]);
        (*edits[i])->setReadOnly(true);
        (*edits[i])->setToolTip(kProgrammerHint);
        (*edits[i])->setGeometry(330 + i * 76, 632, 70, 22);
    }

    label2_ =
        NameControl(new QLabel(page_), QStringLiteral("Label2"), QStringLiteral("Hazırlayan"));
    label2_->setGeometry(14, 664, 700, 20);

    bitBtn7_ = NameControl(new QPushButton(QStringLiteral("ÇIK"), page_), QStringLiteral("BitBtn7"),
                           QStringLiteral("ÇIK"));
    bitBtn7_->setFont(bold);
    bitBtn7_->setStyleSheet(QStringLiteral("color: red;"));
    bitBtn7_->setToolTip(QStringLiteral("Bu sayfa kapanır"));
    bitBtn7_->setGeometry(816, 632, 85, 32);
}

void TDorvDepH::ConnectControls() {
    // Each lambda captures its own button, so the shared handler knows which one was clicked.
    for (QToolButton* button : speedButtons_)
        connect(button, &QToolButton::clicked, this, [this, button] { SpeedButton1Click(button); });
    // activated fires only on a user's choice, so setCurrentIndex does not reload; SelectAndLoad
    // calls ComboBox1Change itself.
    connect(comboBox1_, &QComboBox::activated, this, &TDorvDepH::ComboBox1Change);
    connect(bitBtn1_, &QPushButton::clicked, this, &TDorvDepH::BitBtn1Click);
    connect(bitBtn2_, &QPushButton::clicked, this, &TDorvDepH::BitBtn2Click);
    connect(bitBtn7_, &QPushButton::clicked, this, &TDorvDepH::BitBtn7Click);
}

QString TDorvDepH::MapFolder() const {
    // The folder is looked up without regard to case. When it is not found, the plain path is used
    // and the load reports the missing file.
    const QString found = FindFileNoCase(state_.DataFolder(), QStringLiteral("DepremHaritalari"));
    return found.isEmpty() ? state_.DataFolder() + QStringLiteral("/DepremHaritalari") : found;
}

void TDorvDepH::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows from the window system keep the current map; only shows caused by the
    // program reload the list.
    if (!event->spontaneous()) FormShow();
}

void TDorvDepH::FormShow() {
    comboBox1_->clear();
    FillMapList(QString(), kMapExtensions);
    // If the country entry is missing, the first entry chosen by FillMapList stays selected.
    const int country = comboBox1_->findText(kCountryMap);
    if (country >= 0) comboBox1_->setCurrentIndex(country);
    ComboBox1Change();
}

void TDorvDepH::FillMapList(const QString& letter, const QString& extensions) {
    const QStringList entries =
        QDir(MapFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& name : MapNames(entries, letter, extensions)) AddSorted(name);
    // An empty result still gives one entry, the country map, so index 0 exists for SelectAndLoad.
    if (comboBox1_->count() == 0) comboBox1_->addItem(kCountryMap);
    SelectAndLoad(0);
}

void TDorvDepH::AddSorted(const QString& name) {
    // A map and a text of the same name (Kaynak.bmp, Kaynak.txt) are one entry of the list.
    if (comboBox1_->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) return;
    int at = 0;
    // Inserts after every item that collates equal or lower, so the list stays in order with one
    // linear scan per name.
    while (at < comboBox1_->count() && ListCollator().compare(comboBox1_->itemText(at), name) <= 0)
        ++at;
    comboBox1_->insertItem(at, name);
}

void TDorvDepH::SelectAndLoad(int index) {
    comboBox1_->setCurrentIndex(index);
    ComboBox1Change();
}

void TDorvDepH::ComboBox1Change() {
    // The old picture is dropped first, so a failed load leaves an empty label.
    picture_ = QImage();
    LoadPicture(MapFolder() + QLatin1Char('/') + comboBox1_->currentText() +
                QStringLiteral(".bmp"));
    image1_->setPixmap(QPixmap::fromImage(picture_));
    image1_->resize(picture_.size());
    scrollBox1_->horizontalScrollBar()->setValue(0);
    scrollBox1_->verticalScrollBar()->setValue(0);
    // Restores the list background that mouse moves over unknown colours may have changed.
    SetListBackground(QApplication::palette(comboBox1_).color(QPalette::Base));
}

bool TDorvDepH::LoadPicture(const QString& path) {
    const QFileInfo wanted(path);
    // The file name is matched without regard to case inside its folder.
    const QString found = FindFileNoCase(wanted.path(), wanted.fileName());
    QString reason;
    if (found.isEmpty() || !QFileInfo(found).isFile()) {
        reason = QStringLiteral("Dosya bulunamadı.");
    } else {
        QImageReader reader(found);
        QImage loaded = reader.read();
        if (!loaded.isNull()) {
            picture_ = loaded;
            return true;
        }
        reason = QStringLiteral("Dosya bir resim değil ya da bozuk: ") + reader.errorString();
    }
    // A missing file and an unreadable image are both reported with the path and the reason;
    // picture_ is not set.
    messages_.ShowMessageBox(
        QStringLiteral("Harita açılamadı: ") + path + QStringLiteral("\r") + reason,
        QStringLiteral("HATA"), QStringLiteral("TamamHata"));
    return false;
}

void TDorvDepH::SetListBackground(const QColor& colour) {
    QPalette palette = comboBox1_->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    comboBox1_->setPalette(palette);
}

void TDorvDepH::BitBtn1Click() {
    const int index = comboBox1_->currentIndex();
    // At the last entry the index stays and that map is loaded again; the list does not wrap.
    SelectAndLoad(index < comboBox1_->count() - 1 ? index + 1 : index);
}

void TDorvDepH::BitBtn2Click() {
    const int index = comboBox1_->currentIndex();
    SelectAndLoad(index > 0 ? index - 1 : index);
}

void TDorvDepH::SpeedButton1Click(QToolButton* clicked) {
    for (QToolButton* button : speedButtons_)
        SetBackground(*button, QPalette::ButtonText, button == clicked ? Qt::red : Qt::black);
    // The country button restores the full list through FormShow. Hepsi lists every name, and a
    // letter filters by that letter.
    if (clicked == speedButtons_[kTurkiye]) {
        FormShow();
        return;
    }
    comboBox1_->clear();
    FillMapList(clicked == speedButtons_[kHepsi] ? QString() : clicked->text(), kMapExtensions);
}

void TDorvDepH::Image1MouseDown(int x, int y) {
    image1_->setCursor(Qt::PointingHandCursor);
    anchor_ = {x, y};
}

void TDorvDepH::Image1MouseUp() {
    image1_->unsetCursor();
}

void TDorvDepH::Image1MouseMove(int x, int y, bool leftButtonHeld) {
    // valid() ignores moves outside the picture, such as over the label's unused area.
    if (!picture_.valid(x, y)) return;
    const QRgb pixel = picture_.pixel(x, y);
    edit1_->setText(QString::number(x));
    edit2_->setText(QString::number(y));
    // The colour as one number, red in the lowest byte.
    edit3_->setText(QString::number(qRed(pixel) + (qGreen(pixel) << 8) + (qBlue(pixel) << 16)));
    SetBackground(*label1_, QPalette::Window, QColor(pixel));
    label1_->setText(ZoneText(pixel));
    if (label1_->text().isEmpty()) SetListBackground(QColor(pixel));
    DragScroll(*scrollBox1_, anchor_, leftButtonHeld, x, y);
}

void TDorvDepH::BitBtn7Click() {
    close();
}

bool TDorvDepH::eventFilter(QObject* watched, QEvent* event) {
    // Mouse events of the picture label are consumed here; other objects and events go on to
    // QDialog.
    if (watched == image1_) {
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
                Image1MouseDown(at.x(), at.y());
                return true;
            }
            case QEvent::MouseButtonRelease:
                Image1MouseUp();
                return true;
            case QEvent::MouseMove: {
                auto* move = static_cast<QMouseEvent*>(event);
                const QPoint at = move->position().toPoint();
                Image1MouseMove(at.x(), at.y(), move->buttons() & Qt::LeftButton);
                return true;
            }
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace dorvek
