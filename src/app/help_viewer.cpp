#include "app/help_viewer.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace dorvek {

namespace {

QString TitleOf(const QString& documentName) {
    return documentName + QStringLiteral(" - Dorvek");
}

QPushButton* ToolButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    return button;
}

}  // namespace

const QStringList& HelpDocumentNames() {
    static const QStringList names{QStringLiteral("TeoriVeÖrnekler.pdf"),
                                   QStringLiteral("BeniOku.PDF"), QStringLiteral("Yardim.PDF")};
    return names;
}

QString HelpDocumentOfCaption(const QString& caption) {
    QString plain = caption;
    plain.remove(QLatin1Char('&'));
    if (plain == QStringLiteral("TeoriVeÖrnekler")) return HelpDocumentNames()[0];
    if (plain == QStringLiteral("Beni oku")) return HelpDocumentNames()[1];
    if (plain == QStringLiteral("Yardım")) return HelpDocumentNames()[2];
    return QString();
}

HelpViewer::HelpViewer(const QString& path, QWidget* parent)
    : QWidget(parent, Qt::Window),
      document_(new QPdfDocument(this)),
      view_(new QPdfView(this)),
      pageLabel_(new QLabel(this)) {
    setObjectName(QStringLiteral("HelpViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(TitleOf(path.section(QLatin1Char('/'), -1)));
    document_->load(path);
    view_->setObjectName(QStringLiteral("PdfView"));
    view_->setAccessibleName(QStringLiteral("Belge"));
    view_->setDocument(document_);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    pageLabel_->setObjectName(QStringLiteral("SayfaNo"));

    auto* previous =
        ToolButton(QStringLiteral("OncekiSayfa"), QStringLiteral("Önceki sayfa"), this);
    auto* next = ToolButton(QStringLiteral("SonrakiSayfa"), QStringLiteral("Sonraki sayfa"), this);
    auto* zoomOut = ToolButton(QStringLiteral("Uzaklas"), QStringLiteral("Uzaklaş"), this);
    auto* zoomIn = ToolButton(QStringLiteral("Yakinlas"), QStringLiteral("Yakınlaş"), this);
    auto* fit =
        ToolButton(QStringLiteral("SayfaGenisligi"), QStringLiteral("Sayfa genişliği"), this);
    auto* tools = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{previous, next, pageLabel_, zoomOut, zoomIn, fit})
        tools->addWidget(w);
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(view_);
    resize(820, 900);

    connect(previous, &QPushButton::clicked, this, [this] { GoToPage(CurrentPage() - 1); });
    connect(next, &QPushButton::clicked, this, [this] { GoToPage(CurrentPage() + 1); });
    connect(zoomIn, &QPushButton::clicked, this, [this] { Zoom(1.25); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { Zoom(0.8); });
    connect(fit, &QPushButton::clicked, this,
            [this] { view_->setZoomMode(QPdfView::ZoomMode::FitToWidth); });
    connect(view_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            [this] { ShowPageNumber(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    ShowPageNumber();
}

bool HelpViewer::IsLoaded() const {
    return document_->status() == QPdfDocument::Status::Ready && document_->pageCount() > 0;
}

int HelpViewer::PageCount() const {
    return document_->pageCount();
}

int HelpViewer::CurrentPage() const {
    return view_->pageNavigator()->currentPage();
}

void HelpViewer::GoToPage(int page) {
    if (page < 0 || page >= PageCount()) return;
    view_->pageNavigator()->jump(page, {}, view_->pageNavigator()->currentZoom());
    ShowPageNumber();
}

void HelpViewer::Zoom(double factor) {
    const double zoom = std::clamp(ZoomFactor() * factor, 0.25, 8.0);
    view_->setZoomMode(QPdfView::ZoomMode::Custom);
    view_->setZoomFactor(zoom);
}

double HelpViewer::ZoomFactor() const {
    return view_->zoomFactor();
}

void HelpViewer::ShowPageNumber() {
    pageLabel_->setText(QStringLiteral("Sayfa %1 / %2").arg(CurrentPage() + 1).arg(PageCount()));
    pageLabel_->setAccessibleName(pageLabel_->text());
}

void CloseHelpViewers() {
    QStringList titles;
    for (const QString& name : HelpDocumentNames()) titles << TitleOf(name);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && titles.contains(window->windowTitle())) window->close();
}

HelpViewer* OpenHelpDocument(const QString& programFolder, const QString& caption) {
    const QString name = HelpDocumentOfCaption(caption);
    if (name.isEmpty()) return nullptr;
    CloseHelpViewers();
    auto* viewer = new HelpViewer(programFolder + QStringLiteral("/Yardim/") + name);
    if (!viewer->IsLoaded()) {
        delete viewer;
        return nullptr;
    }
    viewer->show();
    return viewer;
}

}  // namespace dorvek
