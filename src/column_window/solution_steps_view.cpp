#include "column_window/solution_steps_view.h"

#include <QTextBrowser>
#include <QVBoxLayout>

#include "design/solution_steps.h"
#include "report/solution_steps_html.h"

namespace dorvek {

SolutionStepsView::SolutionStepsView(std::function<ColumnDesigner*()> designer, QWidget* parent)
    : QFrame(parent), designer_(std::move(designer)) {
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("CozumAdimlariMetni"));
    browser_->setAccessibleName(QStringLiteral("Çözüm adımları"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
}

void SolutionStepsView::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    Refresh();
}

void SolutionStepsView::Refresh() {
    ColumnDesigner* designer = designer_ ? designer_() : nullptr;
    if (!designer) return;
    QString html;
    try {
        const SolutionSteps steps = ReadSolutionSteps(*designer);
        if (StepsAreOfTheColumn(steps))
            html = u"<h3>Çözüm adımları: "_qs + steps.name.toHtmlEscaped() + u"</h3>"_qs +
                   SolutionStepsHtml(steps);
        else
            html = u"<p>"_qs + steps.name.toHtmlEscaped() +
                   u" kolonunun çözüm adımları için önce <b>Hesapla</b> düğmesine basın.</p>"_qs +
                   (steps.explanation.isEmpty()
                        ? QString()
                        : u"<p>Açıklama: "_qs + steps.explanation.toHtmlEscaped() + u"</p>"_qs);
    } catch (const std::exception& error) {
        html = u"<p>"_qs + QString::fromUtf8(error.what()).toHtmlEscaped() + u"</p>"_qs;
    }
    browser_->setHtml(html);
}

}  // namespace dorvek
