#include "column_window/section_view.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "common/dorvek_error.h"
#include "common/safe_file.h"
#include "design/row_access.h"

namespace dorvek {

namespace {
// The smallest room of the picture; a larger picture is shown shrunk to the room it has.
constexpr int kShownMinimumWidth = 160;
constexpr int kShownMinimumHeight = 120;
constexpr int kDragStart = 5;

// The roaming hint of a pixel colour of the shown image: text and sound.
struct RoamingHint {
    QString text;
    QString sound;
};
RoamingHint HintOf(QRgb colour) {
    switch (colour | 0xff000000u) {
        case kCompressionColour:
            return {u"Basınç bölgesi"_qs, u"YBasincBolgesi.wav"_qs};
        case kYieldedBarColour:
            return {u"Donatı akmış"_qs, u"HDonatiAkmis.wav"_qs};
        case kSectionColour:
            return {u"Çekme bölgesi"_qs, {}};
        case kFaultyBarColour:
            return {u"Kesit dışında, kenarında veya çakışan donatı"_qs, kOutsideBarSound};
        default:
            return {};
    }
}
}  // namespace

std::optional<QFont> DrawingDialogs::ChooseFont(QWidget* parent, const QFont& current,
                                                const std::function<void(const QFont&)>& apply) {
    QFontDialog dialog(current, parent);
    dialog.setObjectName(u"FontDialog1"_qs);
    QObject::connect(&dialog, &QFontDialog::currentFontChanged, parent,
                     [apply](const QFont& font) { apply(font); });
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedFont();
}

QString DrawingDialogs::ChooseSaveFile(QWidget* parent, const QString& folder,
                                       const QString& proposedName) {
    QFileDialog dialog(parent, QString(), folder, u"Bitmap dosyalar (*.bmp)"_qs);
    dialog.setObjectName(u"SaveDialog1"_qs);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(u"bmp"_qs);
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

SectionView::SectionView(ColumnDesigner& designer, MessageService& messages, QWidget* parent,
                         DrawingDialogs* dialogs)
    : QFrame(parent),
      designer_(designer),
      messages_(messages),
      dialogs_(dialogs ? dialogs : &defaultDialogs_),
      drawing_(messages),
      columnDrawing_(designer, drawing_) {
    BuildControls();
    ConnectSignals();
}

SectionView::~SectionView() = default;

QCheckBox* SectionView::CheckBox(const char* name, const QString& caption, const QString& hint,
                                 bool ticked) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(caption);
    box->setToolTip(hint);
    box->setChecked(ticked);
    return box;
}

QAction* SectionView::MenuEntry(const char* name, const QString& caption, const QString& hint,
                                bool checkable, bool ticked) {
    QAction* entry = popup_->addAction(caption);
    entry->setObjectName(QString::fromLatin1(name));
    entry->setToolTip(hint);
    entry->setStatusTip(hint);
    entry->setCheckable(checkable);
    entry->setChecked(ticked);
    return entry;
}

void SectionView::BuildControls() {
    setObjectName(u"Cizim"_qs);
    setToolTip(u"Tek ve sağ tıklanabilir, sürüklenebilir pencere"_qs);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setProperty("tag", 1);
    setFont(drawing_.Font());

    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName(u"TrackBar1"_qs);
    TrackBar1->setAccessibleName(u"Çizimi büyült/küçült"_qs);
    TrackBar1->setToolTip(u"Çizimi büyült/küçült"_qs);
    TrackBar1->setRange(kZoomMinimum, kZoomMaximum);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(1);
    TrackBar1->setTickPosition(QSlider::TicksBothSides);
    TrackBar1->setValue(kZoomStart);
    Label15 = new QLabel(ZoomFactorText(kZoomStart), this);
    Label15->setObjectName(u"Label15"_qs);
    Label15->setToolTip(u"Çizim büyütme katsayısı"_qs);
    BitBtn4 = new QPushButton(u"Font"_qs, this);
    BitBtn4->setObjectName(u"BitBtn4"_qs);
    BitBtn4->setAccessibleName(u"Font"_qs);
    BitBtn4->setToolTip(u"Çizim yazı tipini değiştirir"_qs);
    Button1 = new QPushButton(u"Normal boyut"_qs, this);
    Button1->setObjectName(u"Button1"_qs);
    Button1->setAccessibleName(u"Normal boyut"_qs);
    Button1->setToolTip(u"Çizimi normal boyuta getir"_qs);
    eksenler =
        CheckBox("eksenler", u"Kuvvetler"_qs, u"Tasarım kuvvetleri üçlüsünü göster/gizle"_qs, true);
    olculer = CheckBox("olculer", u"Ölçüler"_qs, u"Kesit ölçülerini göster/gizle"_qs, true);
    Alan_Atalet = CheckBox(
        "Alan_Atalet", u"Alan-atalet"_qs,
        u"Alan, ağırlık merkezi koordinatları ve atalet momentlerini göster/gizle"_qs, true);
    SesliMesaj = CheckBox("SesliMesaj", u"Sesli mesaj"_qs, u"Sesli mesaj ver"_qs, false);
    YaziliMesaj = CheckBox("YaziliMesaj", u"Yazılı Mesaj"_qs, u"Yazılı mesaj ver"_qs, false);
    BitBtn16 = new QPushButton(u"ÇİZİMİ YENİLE"_qs, this);
    BitBtn16->setObjectName(u"BitBtn16"_qs);
    BitBtn16->setAccessibleName(u"ÇİZİMİ YENİLE"_qs);
    BitBtn16->setToolTip(u"Kesiti yeniden çiz"_qs);

    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_qs);
    Image1->hide();
    Image3 = new QLabel(this);
    Image3->setObjectName(u"Image3"_qs);
    Image3->setMouseTracking(true);
    Image3->setMinimumSize(kShownMinimumWidth, kShownMinimumHeight);
    Image3->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Image3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image3->installEventFilter(this);
    Label37 = new QLabel(this);
    Label37->setObjectName(u"Label37"_qs);
    Label37->setStyleSheet(u"background-color: yellow;"_qs);
    Label37->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label37->hide();

    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    Label36 = label("Label36");
    Label36->setToolTip(u"Aktif kesitin adı"_qs);
    Label2 = label("Label2");
    Label34 = label("Label34");
    Label30 = label("Label30");
    Label32 = label("Label32");
    Label32->setStyleSheet(u"color: navy; font-weight: bold;"_qs);
    Label33 = label("Label33");
    // The lines under the picture wrap to the panel's width rather than run out of it.
    for (QLabel* line : {Label2, Label34, Label30, Label32, Label33}) line->setWordWrap(true);
    Label33->setStyleSheet(
        u"color: red; font-weight: bold; background-color: rgb(255, 255, 187);"_qs);

    auto* controls = new QGridLayout;
    controls->addWidget(TrackBar1, 0, 0, 1, 3);
    controls->addWidget(Label15, 0, 3);
    controls->addWidget(BitBtn4, 0, 4);
    controls->addWidget(Button1, 0, 5);
    controls->addWidget(eksenler, 1, 0);
    controls->addWidget(olculer, 1, 1);
    controls->addWidget(Alan_Atalet, 1, 2);
    controls->addWidget(SesliMesaj, 1, 3);
    controls->addWidget(YaziliMesaj, 1, 4);
    controls->addWidget(BitBtn16, 1, 5);
    // The panel takes the size its window gives it; the picture takes what the controls and
    // the lines leave.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(Label36);
    layout->addWidget(Image3, 1);
    for (QLabel* l : {Label2, Label34, Label30, Label32, Label33}) layout->addWidget(l);

    popup_ = new QMenu(this);
    popup_->setObjectName(u"PopupMenu1"_qs);
    popup_->setAccessibleName(u"Çizim menüsü"_qs);
    popup_->setTitle(u"Çizim menüsü"_qs);
    popup_->setToolTipsVisible(true);
    Font1 = MenuEntry("Font1", u"Font"_qs, u"Çizimdeki yazı tipini değiştirir"_qs, false, false);
    buyult = MenuEntry("buyult", u"Büyült"_qs, u"Çizimi büyütür"_qs, false, false);
    kucult = MenuEntry("kucult", u"Küçült"_qs, u"Çizimi küçültür"_qs, false, false);
    Normalboyut1 = MenuEntry("Normalboyut1", u"Normal boyut"_qs, u"Çizimi normal boyuta getirir"_qs,
                             false, false);
    Dosyayayaz1 =
        MenuEntry("Dosyayayaz1", u"Çizimi kaydet"_qs, u"Çizimi dosyaya kaydeder"_qs, false, false);
    Eksenler1 = MenuEntry("Eksenler1", u"Eksenler"_qs, u"Eksenleri göster/gizle"_qs, true, true);
    Olculer1 =
        MenuEntry("Olculer1", u"Ölçüler"_qs, u"Kesit ölçülerini göster/gizle"_qs, true, true);
    Alanatalet1 = MenuEntry("Alanatalet1", u"Alan-atalet"_qs,
                            u"Kesit alan ve atalet momentlerini göster/gizle"_qs, true, true);
    Seslimesaj1 =
        MenuEntry("Seslimesaj1", u"Sesli mesaj"_qs, u"Sesli mesaj ver/verme"_qs, true, false);
    Yazilimesaj1 =
        MenuEntry("Yazilimesaj1", u"Yazılı mesaj"_qs, u"Yazılı mesaj ver/verme"_qs, true, false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    Image3->setContextMenuPolicy(Qt::CustomContextMenu);
    // The panel takes the focus, so that the menu key and Shift+F10 open its menu.
    setAccessibleName(u"Çizim"_qs);
    setAccessibleDescription(u"Menü tuşu veya Shift+F10 çizim menüsünü açar"_qs);
    setFocusPolicy(Qt::StrongFocus);
    Image3->setAccessibleName(u"Kesit çizimi"_qs);

    // While the bars are painted the two boxes show unticked and answer no click.
    drawing_.barsStarting = [this] {
        ticksDuringBars_ = {eksenler->isChecked(), olculer->isChecked()};
        for (QCheckBox* box : {eksenler, olculer}) {
            box->blockSignals(true);
            box->setChecked(false);
        }
    };
    drawing_.barsFinished = [this] {
        eksenler->setChecked(ticksDuringBars_.first);
        olculer->setChecked(ticksDuringBars_.second);
        for (QCheckBox* box : {eksenler, olculer}) box->blockSignals(false);
    };
}

void SectionView::RunGuarded(const std::function<void()>& handler) {
    const auto tell = [this](const std::exception& failure) {
        messages_.ShowMessageBox(QString::fromUtf8(failure.what()), u"HATA"_qs, u"TamamHata"_qs);
    };
    try {
        handler();
    } catch (const DorvekError& failure) {
        tell(failure);  // the program's own failures carry the text the user reads
    } catch (const std::exception& failure) {
        tell(failure);  // a library's (std::bad_alloc): its own text
    }
}

void SectionView::ConnectSignals() {
    // A failure of a handler the user started is shown in the error box.
    const auto on = [this](auto* sender, auto signal, void (SectionView::*handler)()) {
        connect(sender, signal, this, [this, handler] { RunGuarded([&] { (this->*handler)(); }); });
    };
    connect(TrackBar1, &QSlider::valueChanged, this, [this] {
        if (zoomAttached_ && !zoomDetached_) RunGuarded([this] { TrackBar1Change(); });
    });
    on(buyult, &QAction::triggered, &SectionView::buyultClick);
    on(kucult, &QAction::triggered, &SectionView::kucultClick);
    on(Button1, &QPushButton::clicked, &SectionView::Button1Click);
    on(Normalboyut1, &QAction::triggered, &SectionView::Button1Click);
    on(BitBtn4, &QPushButton::clicked, &SectionView::BitBtn4Click);
    on(Font1, &QAction::triggered, &SectionView::BitBtn4Click);
    // The boxes answer a change of their tick, whether a click, a key or an assistive
    // technology's "Toggle" made it; the panel's own ticking blocks their signals.
    for (QCheckBox* box : {eksenler, olculer, Alan_Atalet})
        on(box, &QCheckBox::toggled, &SectionView::eksenlerClick);
    for (QAction* entry : {Eksenler1, Olculer1, Alanatalet1, Seslimesaj1, Yazilimesaj1})
        connect(entry, &QAction::triggered, this,
                [this, entry] { RunGuarded([&] { Eksenler1Click(entry); }); });
    on(SesliMesaj, &QCheckBox::toggled, &SectionView::SesliMesajClick);
    on(YaziliMesaj, &QCheckBox::toggled, &SectionView::YaziliMesajClick);
    on(Dosyayayaz1, &QAction::triggered, &SectionView::Dosyayayaz1Click);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { ShowPopupMenu(mapToGlobal(at)); });
    connect(Image3, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { ShowPopupMenu(Image3->mapToGlobal(at)); });
}

void SectionView::ShowPopupMenu(QPoint globalPosition) {
    if (popup_->isVisible()) return;  // the menu key may come as a menu request and a key
    popup_->popup(globalPosition);
    if (!popup_->actions().isEmpty()) popup_->setActiveAction(popup_->actions().constFirst());
}

void SectionView::keyPressEvent(QKeyEvent* event) {
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (menuKey || shiftF10) {
        // Over the drawing, as a right click on it would open it.
        const QWidget* over = Image3->isVisible() ? static_cast<QWidget*>(Image3) : this;
        ShowPopupMenu(over->mapToGlobal(QPoint(over->width() / 4, over->height() / 4)));
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

int SectionView::ZoomPosition() const {
    return TrackBar1->value();
}

void SectionView::SetZoomPosition(int position) {
    TrackBar1->setValue(position);
}

void SectionView::SetSpacingHints(const QString& b, const QString& d, bool dVisible) {
    drawing_.spacingHintB = b;
    drawing_.spacingHintD = d;
    drawing_.spacingDVisible = dVisible;
}

void SectionView::Paint(const std::function<void()>& paint) {
    // A redraw asked for while a drawing is painted (from a message box the drawing shows, or a
    // row change made by its caller) would start on a new image and a new section model while
    // this one is half painted, so it waits until this drawing is done.
    if (painting_) {
        redrawPending_ = true;
        return;
    }
    {
        painting_ = true;
        const auto done = qScopeGuard([this] { painting_ = false; });
        drawing_.options.forces = eksenler->isChecked();
        drawing_.options.dimensions = olculer->isChecked();
        paint();
    }
    AfterDrawing();
    if (redrawPending_) {
        redrawPending_ = false;
        TrackBar1Change();
    }
}

void SectionView::TrackBar1Change() {
    if (painting_) {
        redrawPending_ = true;
        return;
    }
    // Detached while it runs: a position changed meanwhile starts no second redraw.
    zoomAttached_ = false;
    const auto reattach = qScopeGuard([this] { zoomAttached_ = true; });
    const int position = TrackBar1->value();
    Label15->setText(ZoomFactorText(position));
    designer_.Options().areaInertia = Alan_Atalet->isChecked();
    if (designer_.Columns().RecordCount() == 0) return;
    ++redraws_;
    Paint([this, position] { columnDrawing_.Redraw(position); });
}

void SectionView::DrawSection() {
    Paint([this] { columnDrawing_.DrawSection(); });
}

void SectionView::DrawCompressionZone() {
    Paint([this] { columnDrawing_.DrawCompressionZone(); });
}

void SectionView::AfterDrawing() {
    if (drawing_.options.report) return;  // a run over every column draws nothing
    const DrawingLabels& labels = drawing_.Labels();
    Label36->setText(labels.name);
    Label2->setText(labels.areaLine);
    Label34->setText(labels.inertiaLine);
    Label30->setText(labels.material);
    Label32->setText(labels.result);
    Label33->setText(labels.explanation);
    ShowImage(drawing_.ShownImage());
    emit ResultFaceChanged(drawing_.ResultFace());
    emit Drawn();
}

void SectionView::ShowImage(const QImage& image) {
    shown_ = image;
    Image1->setPixmap(QPixmap::fromImage(drawing_.WorkingImage()));
    if (image.isNull()) {
        Image3->clear();
        return;
    }
    FitImage();
}

void SectionView::FitImage() {
    if (shown_.isNull()) return;
    const QSize room = Image3->size();
    QImage scaled = shown_;
    shownFactor_ = 1;
    if (shown_.width() > room.width() || shown_.height() > room.height()) {
        scaled = shown_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        shownFactor_ = static_cast<double>(scaled.width()) / shown_.width();
    }
    Image3->setPixmap(QPixmap::fromImage(scaled));
}

QSize SectionView::ShownSize() const {
    const QPixmap picture = Image3->pixmap();
    return picture.isNull() ? QSize() : picture.size();
}

void SectionView::ClearResult() {
    Label32->setText(u"Hesaplanan Ast=    Seçilen:      Oran="_qs);
}

void SectionView::ClearExplanation() {
    Label33->clear();
}

bool SectionView::ShowPicture(const QString& file) {
    const QImage picture(file);
    if (picture.isNull()) return false;
    ShowImage(picture);
    return true;
}

void SectionView::buyultClick() {
    TrackBar1->setValue(TrackBar1->value() + 1);
}

void SectionView::kucultClick() {
    TrackBar1->setValue(TrackBar1->value() - 1);
}

void SectionView::Button1Click() {
    setProperty("tag", 1);
    TrackBar1->setValue(kZoomNormal);
}

void SectionView::BitBtn4Click() {
    const std::optional<QFont> font = dialogs_->ChooseFont(
        this, drawing_.Font(), [this](const QFont& applied) { FontDialog1Apply(applied); });
    if (!font) return;
    setFont(*font);
    drawing_.SetFont(*font);
    TrackBar1Change();
}

void SectionView::FontDialog1Apply(const QFont& font) {
    setFont(font);
    drawing_.SetFont(font);
    TrackBar1Change();
}

void SectionView::eksenlerClick() {
    Eksenler1->setChecked(eksenler->isChecked());
    Olculer1->setChecked(olculer->isChecked());
    Alanatalet1->setChecked(Alan_Atalet->isChecked());
    Seslimesaj1->setChecked(SesliMesaj->isChecked());
    Yazilimesaj1->setChecked(YaziliMesaj->isChecked());
    TrackBar1Change();
}

void SectionView::Eksenler1Click(QAction* entry) {
    // A triggered checkable entry has already toggled its tick.
    (void)entry;
    const std::pair<QCheckBox*, QAction*> pairs[] = {{eksenler, Eksenler1},
                                                     {olculer, Olculer1},
                                                     {Alan_Atalet, Alanatalet1},
                                                     {SesliMesaj, Seslimesaj1},
                                                     {YaziliMesaj, Yazilimesaj1}};
    for (const auto& [box, action] : pairs) {
        const QSignalBlocker quiet(box);
        box->setChecked(action->isChecked());
    }
    ProcessState& state = messages_.State();
    state.soundsOn = SesliMesaj->isChecked();
    state.writtenMessages = YaziliMesaj->isChecked();
    TrackBar1Change();
}

void SectionView::SesliMesajClick() {
    messages_.State().soundsOn = SesliMesaj->isChecked();
    Seslimesaj1->setChecked(SesliMesaj->isChecked());
}

void SectionView::YaziliMesajClick() {
    messages_.State().writtenMessages = YaziliMesaj->isChecked();
    Yazilimesaj1->setChecked(YaziliMesaj->isChecked());
}

void SectionView::Dosyayayaz1Click() {
    Table& k = designer_.Columns();
    const QString proposed =
        u"Kolon no "_qs + QString::number(k.RecNo()) + u" kolon adı "_qs + RowText(k, u"Adi"_qs);
    QString file = dialogs_->ChooseSaveFile(this, messages_.State().projectFolder, proposed);
    if (file.isEmpty()) return;
    if (QFileInfo(file).suffix().isEmpty()) file += u".bmp"_qs;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SafeFileWriter target(file);
    const bool written =
        shown_.save(&buffer, "BMP") && target.Open() && target.Write(bytes) && target.Commit();
    if (!written)
        messages_.ShowMessageBox(
            file + u" dosyasına yazılamadı: "_qs +
                (target.Reason().isEmpty() ? u"resim kodlanamadı"_qs : target.Reason()),
            u"HATA"_qs, u"TamamHata2"_qs);
}

void SectionView::Image3MouseMove(QPoint position) {
    const int x = static_cast<int>(position.x() / shownFactor_);
    const int y = static_cast<int>(position.y() / shownFactor_);
    RoamingHint hint;
    if (x >= 0 && y >= 0 && x < shown_.width() && y < shown_.height())
        hint = HintOf(shown_.pixel(x, y));
    Label37->move(Image3->x() + position.x() + 12, Image3->y() + position.y() + 2);
    Label37->setText(hint.text);
    Label37->adjustSize();
    Label37->setVisible(!hint.text.isEmpty());
    Label37->raise();
    if (!hint.sound.isEmpty()) messages_.PlayProgramSound(hint.sound);
}

void SectionView::CizimClick() {
    if (property("tag").toInt() != 0) {
        setProperty("tag", 0);
        lower();
    } else {
        setProperty("tag", 1);
        raise();
    }
    drawing_.Show();
    ShowImage(drawing_.ShownImage());
}

void SectionView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressAt_ = event->position().toPoint();
    QFrame::mousePressEvent(event);
}

void SectionView::mouseMoveEvent(QMouseEvent* event) {
    if (pressAt_ && parentWidget()) {
        const QPoint at = event->position().toPoint();
        if (!dragging_ && (at - *pressAt_).manhattanLength() >= kDragStart) dragging_ = true;
        if (dragging_) {
            // The panel's top-left follows the mouse, in the window's coordinates.
            move(mapToParent(at));
            raise();
        }
    }
    QFrame::mouseMoveEvent(event);
}

void SectionView::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressAt_ && !dragging_ && event->button() == Qt::LeftButton;
    pressAt_.reset();
    dragging_ = false;
    if (click) CizimClick();
    QFrame::mouseReleaseEvent(event);
}

bool SectionView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image3 && event->type() == QEvent::Resize) FitImage();
    if (watched == Image3 && event->type() == QEvent::MouseMove)
        Image3MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
    return QFrame::eventFilter(watched, event);
}

}  // namespace dorvek
