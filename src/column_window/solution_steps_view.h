#pragma once
// The "Çözüm adımları" panel of the column design window: the hand calculation of the current
// column's last design (materials, checks, the converged a, c, t and Ast, every bar's strain and
// stress, the compression zone, the equilibrium and the bar choice), in the project's units.
// It is filled each time it is shown; a column whose design is not the one the designer holds
// asks for "Hesapla" first.
#include <QFrame>
#include <functional>

class QTextBrowser;

namespace dorvek {

class ColumnDesigner;
struct SolutionSteps;

class SolutionStepsView : public QFrame {
  public:
    // `designer` gives the window's designer when the panel is shown.
    explicit SolutionStepsView(std::function<ColumnDesigner*()> designer,
                               QWidget* parent = nullptr);

    // Fills the panel from the designer's current column.
    void Refresh();
    QTextBrowser* Browser() const { return browser_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    std::function<ColumnDesigner*()> designer_;
    QTextBrowser* browser_ = nullptr;
};

}  // namespace dorvek
