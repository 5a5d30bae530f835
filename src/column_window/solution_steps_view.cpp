#include "column_window/solution_steps_view.h"

#include <QTextBrowser>
#include <QVBoxLayout>
#include <cmath>

#include "design/solution_steps.h"
#include "report/solution_steps_html.h"

namespace dorvek {

bool StepsAreOfTheColumn(const SolutionSteps& s) {
    if (!s.solved) return false;
    if (s.withoutSteel) return s.astMm2 == 0 && s.rowAst == 0;
    // The equilibrium of the state with this column's solved triple, to the solver's tolerance
    // and a little more: the state of another column's design does not hold it.
    const long double scale = 1 + std::fabs(s.nd) + std::fabs(s.mxd) + std::fabs(s.myd);
    const long double allowed = 1 + 1e-6L * scale;
    return std::fabs(s.total.n - s.nd) <= allowed &&
           std::fabs(s.total.mx - std::fabs(s.mxd)) <= allowed &&
           std::fabs(s.total.my - std::fabs(s.myd)) <= allowed &&
           std::fabs(std::round(s.astMm2) - s.rowAst) <= 1;
}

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
