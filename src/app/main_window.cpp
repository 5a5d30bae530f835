#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolTip>
#include <limits>
#include <vector>

#include "app/form_helpers.h"
#include "app/help_viewer.h"
#include "app/settings_window.h"
#include "column_window/column_window.h"
#include "common/dorvek_error.h"
#include "maps/map_viewer.h"

namespace dorvek {

namespace {

const QColor kBackground(234, 232, 227);
const QColor kPaleYellow(255, 255, 225);
constexpr int kHintHidePause = 4000;
// The smallest screen on which every window of the program lays out without overlap.
constexpr QSize kSmallestScreen(1366, 768);

// Hints show after 200 ms and move to a neighbouring control after 10 ms.
class HintStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return 200;
        if (hint == SH_ToolTip_FallAsleepDelay) return 10;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

void SetApplicationHints() {
    if (!dynamic_cast<HintStyle*>(QApplication::style())) QApplication::setStyle(new HintStyle);
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, Qt::yellow);
    palette.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(palette);
}

// The caption a screen reader reads: without the accelerator mark, lines joined by a blank.
QString AccessibleText(const QString& caption) {
    QString text = caption;
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

template <typename W>
W* Named(W* widget, const QString& name, const QString& accessibleName) {
    widget->setObjectName(name);
    widget->setAccessibleName(AccessibleText(accessibleName));
    return widget;
}

// A rectangular section with its bars and the compression zone of a solved example.
QPixmap SolvedExamplePicture(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF section(size.width() * 0.22, size.height() * 0.1, size.width() * 0.56,
                         size.height() * 0.8);
    QPainterPath zone;
    zone.moveTo(section.topLeft());
    zone.lineTo(section.topRight());
    zone.lineTo(section.right(), section.top() + section.height() * 0.25);
    zone.lineTo(section.left(), section.top() + section.height() * 0.55);
    zone.closeSubpath();
    p.fillPath(zone, QColor(255, 200, 120));
    p.setPen(QPen(Qt::black, 1.5));
    p.drawRect(section);
    p.setPen(QPen(Qt::darkRed, 1, Qt::DashLine));
    p.drawLine(QPointF(section.right(), section.top() + section.height() * 0.25),
               QPointF(section.left(), section.top() + section.height() * 0.55));
    const double inset = section.width() * 0.14;
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row > 0 && row < 3 && col == 1) continue;
            const QPointF centre(section.left() + inset + col * (section.width() - 2 * inset) / 2,
                                 section.top() + inset + row * (section.height() - 2 * inset) / 3);
            p.setBrush(row < 2 && centre.y() < section.top() + section.height() * 0.4 ? Qt::blue
                                                                                      : Qt::red);
            p.drawEllipse(centre, 4, 4);
        }
    return picture;
}

QPixmap LogoPicture(QSize size) {
    QPixmap logo(size);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(30, 60, 150));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(QPointF(0, 0), size), 6, 6);
    p.setPen(Qt::white);
    QFont font(QStringLiteral("Arial"), 14, QFont::Bold);
    p.setFont(font);
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QStringLiteral("D"));
    return logo;
}

}  // namespace

TDorv::TDorv(ProcessState& state, MessageService& messages, ShellOptions options, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      openUrl([](const QUrl& url) { QDesktopServices::openUrl(url); }),
      state_(state),
      messages_(messages) {
    setObjectName(QStringLiteral("Dorv"));
    setWindowTitle(QStringLiteral("Dorvek"));
    setAccessibleName(QStringLiteral("Dorvek"));
    BuildControls();

    // 1. Place, application hints.
    move(2, 200);
    SetApplicationHints();
    // 2. Version and the two-line caption.
    label8_->setText(kVersionText);
    bitBtn3_->setText(QStringLiteral("&Kolon boyuna\ndonatı hesabı"));
    bitBtn3_->setAccessibleName(AccessibleText(bitBtn3_->text()));
    // 3. Screen size, written messages on.
    screen_ = options.screenSize.value_or(
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize());
    state_.writtenMessages = true;
    // 4. Resolution advice; 5. banner.
    ShowResolutionAdvice();
    DrawBanner();
    // 6. Program folder; 7.-10. the project, its folder in the status bar and the start sound.
    state_.programFolder = options.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                           : options.programFolder;
    perUserFolder_ = options.perUserFolder;
    project_ = std::make_unique<Project>(state_);
    OpenProjectAtStartup();
    ConnectControls();
}

TDorv::~TDorv() {
    subscriptions_.clear();
}

void TDorv::BuildControls() {
    setFixedSize(352, 396);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(QFont(QStringLiteral("Arial"), 8));

    image2_ = Named(new QLabel(this), QStringLiteral("Image2"), QStringLiteral("Sürüm şeridi"));
    image2_->setGeometry(0, 0, 18, 375);

    QFont bold = font();
    bold.setBold(true);
    auto* label1 = Named(new QLabel(QStringLiteral("Dorvek"), this), QStringLiteral("Label1"),
                         QStringLiteral("Dorvek"));
    QFont title = bold;
    title.setPointSize(14);
    label1->setFont(title);
    label1->setGeometry(28, 4, 150, 24);
    auto* label7 = Named(new QLabel(QStringLiteral("Kolon boyuna donatı hesabı"), this),
                         QStringLiteral("Label7"), QStringLiteral("Kolon boyuna donatı hesabı"));
    label7->setFont(bold);
    label7->setGeometry(28, 28, 200, 16);
    label8_ = Named(new QLabel(this), QStringLiteral("Label8"), QStringLiteral("Sürüm"));
    label8_->setGeometry(28, 46, 200, 16);

    struct ButtonDef {
        QPushButton** target;
        const char* name;
        QString caption;
        QString hint;
        QRect geometry;
    };
    const ButtonDef buttons[] = {
        {&bitBtn1_,
         "BitBtn1",
         QStringLiteral("Ayarlar"),
         QStringLiteral("Tanımlanması gereken ana bilgiler ve ayarlar"),
         {28, 68, 150, 34}},
        {&bitBtn3_,
         "BitBtn3",
         QStringLiteral("&Kolon boyuna\ndonatı hesabı"),
         QStringLiteral("Kolon boyuna donatı hesabı"),
         {28, 106, 150, 42}},
        {&bitBtn4_,
         "BitBtn4",
         QStringLiteral("Deprem Haritaları"),
         QStringLiteral("Türkiye ve İllerin deprem harıtaları"),
         {28, 152, 150, 34}},
        {&bitBtn5_,
         "BitBtn5",
         QStringLiteral("TeoriVeÖrnekler"),
         QStringLiteral("Kullanılan teori ve test örnekleri"),
         {28, 190, 150, 34}},
        {&bitBtn8_,
         "BitBtn8",
         QStringLiteral("Beni oku"),
         QStringLiteral("Program hakkında öz bilgi"),
         {28, 228, 150, 34}},
        {&bitBtn6_,
         "BitBtn6",
         QStringLiteral("Yardım"),
         QStringLiteral("Kısa kullanım kitapçığı"),
         {28, 266, 150, 34}},
        {&bitBtn7_,
         "BitBtn7",
         QStringLiteral("&ÇIK"),
         QStringLiteral("Program kapanır"),
         {28, 318, 150, 40}},
    };
    for (const ButtonDef& def : buttons) {
        auto* button =
            Named(new QPushButton(def.caption, this), QString::fromLatin1(def.name), def.caption);
        button->setToolTip(def.hint);
        button->setToolTipDuration(kHintHidePause);
        button->setGeometry(def.geometry);
        *def.target = button;
    }
    QFont exitFont = bold;
    bitBtn7_->setFont(exitFont);
    bitBtn7_->setStyleSheet(QStringLiteral("color: red;"));

    auto* image3 =
        Named(new QLabel(this), QStringLiteral("Image3"), QStringLiteral("Çözüm örneği görseli"));
    image3->setGeometry(190, 68, 150, 118);
    image3->setPixmap(SolvedExamplePicture(image3->size()));
    image3->setToolTip(QStringLiteral("Çözüm örneği görseli"));
    image3->setToolTipDuration(kHintHidePause);

    const QString notice = QStringLiteral(
        "Öğretim amaçlıdır, ticari amaçla kullanılmaz. Bilinçli kullanabilmeniz için Betonarme I "
        "dersini almış olmalısınız");
    auto* label10 = Named(new QLabel(notice, this), QStringLiteral("Label10"), notice);
    label10->setWordWrap(true);
    label10->setAutoFillBackground(true);
    QPalette yellow = label10->palette();
    yellow.setColor(QPalette::Window, kPaleYellow);
    label10->setPalette(yellow);
    label10->setMargin(3);
    label10->setGeometry(190, 192, 150, 76);

    auto* panel1 = Named(new QWidget(this), QStringLiteral("Panel1"), QStringLiteral("Hazırlayan"));
    panel1->setGeometry(190, 274, 150, 62);
    auto* logo =
        Named(new QLabel(panel1), QStringLiteral("Image1"), QStringLiteral("Dorvek logosu"));
    logo->setGeometry(0, 4, 32, 32);
    logo->setPixmap(LogoPicture(logo->size()));
    const QString credit =
        QStringLiteral("Hazırlayan: Dorvek geliştiricileri\nİnşaat Mühendisliği öğretimi için");
    auto* label2 = Named(new QLabel(credit, panel1), QStringLiteral("Label2"), credit);
    label2->setWordWrap(true);
    label2->setGeometry(36, 0, 114, 62);

    urlAdres_ = Named(new QLabel(QStringLiteral("dorvek@example.org"), this),
                      QStringLiteral("URLadres"), QStringLiteral("dorvek@example.org"));
    urlAdres_->setGeometry(190, 340, 150, 18);
    urlAdres_->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    urlAdres_->setCursor(Qt::PointingHandCursor);
    urlAdres_->installEventFilter(this);

    progressBar1_ =
        Named(new QProgressBar(this), QStringLiteral("ProgressBar1"), QStringLiteral("İndirme"));
    progressBar1_->setGeometry(28, 360, 312, 12);
    progressBar1_->hide();
    downloadCancel_ = Named(new QPushButton(QStringLiteral("İptal"), this),
                            QStringLiteral("IndirmeIptal"), QStringLiteral("İndirmeyi iptal et"));
    downloadCancel_->setGeometry(282, 354, 58, 20);
    downloadCancel_->hide();

    statusBar1_ =
        Named(new QStatusBar(this), QStringLiteral("StatusBar1"), QStringLiteral("Durum çubuğu"));
    statusBar1_->setSizeGripEnabled(false);
    statusBar1_->setGeometry(0, 375, 352, 21);
    folderPanel_ = Named(new QLabel(QStringLiteral("Klasör"), statusBar1_),
                         QStringLiteral("StatusPanel0"), QStringLiteral("Proje klasörü"));
    folderPanel_->setFixedWidth(240);
    clockPanel_ =
        Named(new QLabel(statusBar1_), QStringLiteral("StatusPanel1"), QStringLiteral("Saat"));
    clockPanel_->setMinimumWidth(40);
    statusBar1_->addWidget(folderPanel_);
    statusBar1_->addWidget(clockPanel_, 1);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(1000);
}

void TDorv::ConnectControls() {
    connect(bitBtn1_, &QPushButton::clicked, this, &TDorv::OpenSettings);
    connect(bitBtn3_, &QPushButton::clicked, this, &TDorv::OpenColumnDesign);
    connect(bitBtn4_, &QPushButton::clicked, this, &TDorv::OpenEarthquakeMaps);
    for (QPushButton* help : {bitBtn5_, bitBtn8_, bitBtn6_})
        connect(help, &QPushButton::clicked, this,
                [this, help] { OpenHelpDocumentOf(help->text()); });
    connect(bitBtn7_, &QPushButton::clicked, this, &TDorv::Exit);
    connect(timer1_, &QTimer::timeout, this, &TDorv::Tick);

    // The column design window installs Table5AfterScroll on Kolonlar while it is shown.
    Table& columns = project_->Table5();
    subscriptions_.push_back(columns.fieldChanged.Subscribe([this](Table&, const QString& field) {
        if (field == QStringLiteral("Kesittipi")) Table5KesittipiChange();
    }));
    subscriptions_.push_back(columns.postError.Subscribe(
        [this](Table& table, const TableResult& failure) { Table5PostError(table, failure); }));
    subscriptions_.push_back(project_->Table1().postError.Subscribe(
        [](Table& table, const TableResult&) { Table1PostError(table); }));
}

void TDorv::ShowResolutionAdvice() {
    // Only a screen smaller than the windows are laid out for is worth a word at every start.
    if (screen_.width() >= kSmallestScreen.width() && screen_.height() >= kSmallestScreen.height())
        return;
    messages_.ShowMessageBox(
        QStringLiteral("Şu andaki ekran çözünürlüğünüz ") + QString::number(screen_.width()) +
            QStringLiteral("x") + QString::number(screen_.height()) + QStringLiteral(" dir.\r") +
            QStringLiteral("Dorvek için en iyi çözünürlük 1920x1080 (Full HD) dir.\r\r") +
            QStringLiteral("Ekranınız ve ekran kartınız destekliyorsa 1920x1080 veya buna en "
                           "yakın, okunabilir bir çözünürlük seçmeniz önerilir."),
        QStringLiteral("Dorvek: ÖNERİ"), QStringLiteral("Tamam1"));
}

void TDorv::DrawBanner() {
    QPixmap banner(image2_->size());
    banner.fill(Qt::blue);
    QPainter p(&banner);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font = this->font();
    font.setPointSize(11);
    font.setBold(true);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(Qt::red);
    // Turned by 90°, reading from bottom to top, the top of the letters towards the left.
    p.translate(banner.width() - 18, banner.height() - 2);
    p.rotate(-90);
    p.drawText(QRect(0, 0, banner.height(), 18), Qt::AlignLeft | Qt::AlignVCenter,
               label8_->text() + QStringLiteral(", Taşıma Gücü"));
    p.end();
    image2_->setPixmap(banner);
}

void TDorv::OpenProjectAtStartup() {
    const TableResult opened = project_->OpenAtStartup();
    if (!opened) {
        ShowFolder();
        startupError_ = opened.error;
        messages_.ShowMessageBox(opened.error, QStringLiteral("HATA"), QStringLiteral("TamamHata"));
        return;
    }
    ShowFolder();
    // A project remembered outside the program folder (a program folder copied or moved after
    // it was used) is named before anything is written into it.
    if (!InsideProgramFolder(state_.projectFolder))
        messages_.ShowMessageBox(
            u"Açılan proje program klasörünün dışında, son kullanılan proje olarak hatırlanan "_qs
            u"klasör: "_qs +
                state_.projectFolder +
                u"\rBaşka bir proje için Ayarlar penceresinden proje seçin."_qs,
            u"BİLGİ"_qs, u"Tamam1"_qs);
    messages_.PlaySoundFile(
        state_.SoundFolder() + QStringLiteral("YDorvekYukleniyorBekleyiniz.wav"), true);
    project_->Table5().First();
}

bool TDorv::InsideProgramFolder(const QString& folder) const {
    const QString program = QDir::cleanPath(state_.programFolder) + QLatin1Char('/');
    return folder.isEmpty() || QDir::cleanPath(folder).startsWith(program);
}

void TDorv::ShowFolder() {
    const QString folder = state_.projectFolder;
    QString text = folder.isEmpty() ? QStringLiteral("Klasör") : folder;
    QString tip = text;
    if (!InsideProgramFolder(folder)) {
        text += u" (program klasörünün dışında)"_qs;
        tip = text;
    }
    if (perUserFolder_)
        tip +=
            u"\nProgram klasörü yazılamadığından projeler ve ayarlar kişisel klasörde "_qs
            u"tutulur: "_qs +
            state_.programFolder;
    folderPanel_->setText(text);
    folderPanel_->setToolTip(tip);
    folderPanel_->setAccessibleDescription(tip);
}

QString TDorv::FolderPanelText() const {
    return folderPanel_->text();
}

QString TDorv::ClockPanelText() const {
    return clockPanel_->text();
}

bool TDorv::ClockRunning() const {
    return timer1_->isActive();
}

void TDorv::Tick() {
    clockPanel_->setText(
        QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
}

void TDorv::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Minimising the other desktop windows has no equivalent on Linux desktops.
    bitBtn1_->setFocus();
}

void TDorv::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        raise();
        Tick();
        timer1_->start();
    } else {
        timer1_->stop();
    }
}

void TDorv::mousePressEvent(QMouseEvent* event) {
    // A click on the background stops the sound that is playing.
    messages_.PlaySoundFile(QString(), true);
    QWidget::mousePressEvent(event);
}

bool TDorv::eventFilter(QObject* watched, QEvent* event) {
    if (watched == urlAdres_ && event->type() == QEvent::MouseButtonRelease) {
        OpenContact();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TDorv::OpenContact() {
    const QString caption = urlAdres_->text();
    const QString address =
        caption.contains(QLatin1Char('@')) ? QStringLiteral("mailto:") + caption : caption;
    if (openUrl) openUrl(QUrl(address));
}

void TDorv::OpenChildWindow(const std::function<void()>& show) {
    CloseHelpViewers();
    timer1_->stop();
    struct RestartClock {
        QTimer* timer;
        ~RestartClock() { timer->start(); }
    } restart{timer1_};
    show();
}

void TDorv::NotReady(const QString& windowName) {
    messages_.ShowMessageBox(windowName + QStringLiteral(" penceresi henüz hazır değil."),
                             QStringLiteral("BİLGİ"), QStringLiteral("Tamamİnformasyon"));
}

void TDorv::OpenSettings() {
    state_.writtenMessages = true;
    state_.soundsOn = true;
    OpenChildWindow([this] {
        if (settings_) settings_->exec();
    });
    ShowFolder();
    CloseHelpViewers();
}

void TDorv::OpenColumnDesign() {
    state_.writtenMessages = false;
    state_.soundsOn = false;
    OpenChildWindow([this] {
        const std::unique_ptr<TDorvKolon> window = CreateColumnWindow();
        RunBesideDisabledMain(*window);
    });
    CloseHelpViewers();
}

void TDorv::RunBesideDisabledMain(QDialog& window) {
    // Not modal: the windows it opens over itself (the error/warning list) take input beside
    // it and the window manager keeps them above it; the main window waits disabled instead.
    // Disabling the main window itself would disable its child windows too: its own controls
    // are disabled instead.
    std::vector<QPointer<QWidget>> disabled;
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isEnabled()) {
            child->setEnabled(false);
            disabled.emplace_back(child);
        }
    QEventLoop loop;
    QObject::connect(&window, &QDialog::finished, &loop, &QEventLoop::quit);
    window.setWindowModality(Qt::NonModal);
    window.show();
    window.raise();
    window.activateWindow();
    if (window.isVisible()) loop.exec(QEventLoop::DialogExec);
    for (const QPointer<QWidget>& child : disabled)
        if (child) child->setEnabled(true);
}

void TDorv::OpenEarthquakeMaps() {
    OpenChildWindow([this] {
        TDorvDepH maps(state_, messages_, screen_, this);
        maps.exec();
    });
}

void TDorv::OpenHelpDocumentOf(const QString& caption) {
    if (!OpenHelpDocument(state_.DataFolder(), caption))
        return;  // a missing document opens nothing, without a message
    raise();
}

void TDorv::CloseHelpViewers() {
    dorvek::CloseHelpViewers();
}

std::unique_ptr<TDorvKolon> TDorv::CreateColumnWindow() {
    auto window = std::make_unique<TDorvKolon>(
        *project_, messages_, [this] { Table5AfterScroll(); }, this);
    columnWindow_ = window.get();
    QObject::connect(window.get(), &QObject::destroyed, this, [this, raw = window.get()] {
        if (columnWindow_ == raw) columnWindow_ = nullptr;
    });
    return window;
}

void TDorv::Table5AfterScroll() {
    if (!columnWindow_ || !FormExists(QStringLiteral("DorvKolon"))) return;
    columnWindow_->TakeColumn();
}

void TDorv::Table5KesittipiChange() {
    if (!FormExists(QStringLiteral("DorvKolon"))) return;
    Table& columns = project_->Table5();
    if (columnWindow_ && !columnWindow_->Designer().ConfirmTypeChange()) {
        columns.Cancel();
        return;
    }
    if (columnWindow_)
        columnWindow_->ListSectionType(columns.FieldByName(QStringLiteral("Kesittipi")).AsText());
    Table5AfterScroll();
    if (columnWindow_ && columnWindow_->Designer().LeaveSpacingBoxes()) Table5AfterScroll();
    messages_.PlaySoundFile(state_.SoundFolder() + QStringLiteral("Projector.wav"), true);
}

void TDorv::Table5PostError(Table& columns, const TableResult& failure) {
    if (!FormExists(QStringLiteral("DorvKolon"))) return;
    messages_.Show(dorvek::Table5PostError(columns, failure));
    columns.Cancel();
}

void TDorv::Exit() {
    setEnabled(false);
    CloseHelpViewers();
    messages_.ProcessEvents();  // the viewers close; the platform lets no input through
    close();
    QCoreApplication::quit();
}

void TDorv::closeEvent(QCloseEvent* event) {
    // The column window closes first: the project's tables stay open under it.
    if (columnWindow_ != nullptr && columnWindow_->isVisible()) {
        event->ignore();
        return;
    }
    if (!closed_) {
        closed_ = true;
        RunClosingSequence();
    }
    QWidget::closeEvent(event);
}

void TDorv::RunClosingSequence() {
    const auto tell = [this](const std::exception& failure) {
        messages_.ShowMessageBox(QString::fromUtf8(failure.what()), QStringLiteral("HATA"),
                                 QStringLiteral("TamamHata"));
    };
    bool remembered = false;
    try {
        TableResult result = StoreCurrentRowAndClose(project_->Table1());
        if (result) {
            result = project_->RememberLastProject();
            remembered = result.ok;
        }
        for (Table* table :
             {&project_->Table2(), &project_->Table3(), &project_->Table4(), &project_->Table5()})
            if (result) result = StoreCurrentRowAndClose(*table);
        if (result)
            RunUpdateCheck();
        else if (result.error != startupError_)  // the start has told it already
            messages_.ShowMessageBox(result.error, QStringLiteral("HATA"),
                                     QStringLiteral("TamamHata"));
    } catch (const DorvekError& failure) {
        tell(failure);  // the program's own failures carry the text the user reads
    } catch (const std::exception& failure) {
        tell(failure);  // a library's (std::bad_alloc): its own text
    }
    // Always: the next start finds this project, the tables close, the exit sound plays.
    if (!remembered) (void)project_->RememberLastProject();
    subscriptions_.clear();
    project_->CloseTables();
    QApplication::restoreOverrideCursor();
    messages_.PlaySoundFile(state_.SoundFolder() + QStringLiteral("LOGOFF.wav"), true);
    messages_.ProcessEvents();  // the sound starts; the platform lets no input through
}

void TDorv::RunUpdateCheck() {
    if (!updates_) return;
    DownloadView view;
    // While a download runs only its cancel button takes input: the window is closing.
    std::vector<QWidget*> paused;
    downloadCancelled_ = false;
    view.showProgress = [this, &paused](bool visible) {
        progressBar1_->setRange(0, 0);
        progressBar1_->setGeometry(28, 360, visible ? 250 : 312, 12);
        progressBar1_->setVisible(visible);
        downloadCancel_->setVisible(visible);
        if (visible) {
            for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child != downloadCancel_ && child != progressBar1_ && child->isEnabled()) {
                    child->setEnabled(false);
                    paused.push_back(child);
                }
        } else {
            for (QWidget* child : paused) child->setEnabled(true);
            paused.clear();
        }
    };
    view.cancelRequested = [this] { return downloadCancelled_; };
    view.progress = [this](qint64 received, qint64 total) {
        // A file above the bar's int range counts in kibibytes.
        const qint64 unit = total > std::numeric_limits<int>::max() ? 1024 : 1;
        if (total > 0) progressBar1_->setRange(0, static_cast<int>(total / unit));
        progressBar1_->setValue(static_cast<int>(received / unit));
    };
    view.busyCursor = [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    const QMetaObject::Connection cancel = connect(downloadCancel_, &QPushButton::clicked, this,
                                                   [this] { downloadCancelled_ = true; });
    UpdateCheck(state_, messages_, *updates_, std::move(view)).CheckForUpdate(label8_->text());
    disconnect(cancel);
}

}  // namespace dorvek
