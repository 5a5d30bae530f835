#pragma once
// The error/warning list window TfHataUyari (form name "fHataUyari", caption "HATA/UYARI"):
// one entry per column whose explanation holds an error or a warning, the counts above them,
// a click that moves Kolonlar to the column, and a printout of the list. Created hidden at
// start-up; the column window fills and shows it after a design run.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "common/message_service.h"
#include "design/column_designer.h"
#include "store/table.h"

class QLabel;
class QPagedPaintDevice;
class QPrinter;
class QPushButton;
class QTableWidget;

namespace dorvek {

class TfHataUyari : public QWidget {
  public:
    // `columns` is the Kolonlar table that a click moves; `messages` shows a failed print.
    TfHataUyari(Table& columns, MessageService& messages, QWidget* parent = nullptr);

    // The end of a design run: hides the window, replaces the list and the counters by the
    // collected ones and shows the window when the collection says so (the current column
    // has an entry and there are errors or warnings).
    void ShowColumnMessages(const ColumnMessages& collected);

    int EntryCount() const;
    // The hint of an entry row: its key, two blanks and the part of its value after the first
    // ":". Empty outside the entries.
    QString HintOf(int row) const;
    // A click on an entry: Kolonlar moves to the first column whose name begins with the part
    // of the key before its first "-".
    void EntryClicked(int row);

    // Shows the window over `owner` (the column window while it runs modally, else the main
    // window), transient for it and taking input beside it; the list goes back to being a
    // window of its own when the owner hides, so the owner never takes it along when freed.
    void ShowOver(QWidget* owner);

    // "Kapat": hides the window.
    void CloseList();
    // Prints the list after choosePrinter has set up the printer; a printer that cannot be
    // written to is told through the message service.
    void PrintList();
    // The lines of the printout.
    QStringList PrintLines() const;
    // Writes the printout onto a paged device, page after page. False when it cannot be drawn on.
    bool RenderPrintout(QPagedPaintDevice& device) const;

    // Sets up the printer and answers whether to print; the print dialog by default.
    std::function<bool(QPrinter&)> choosePrinter;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void ConnectControls();
    void LeaveOwner();

    Table& columns_;
    MessageService& messages_;
    std::vector<ColumnMessage> entries_;
    QWidget* owner_ = nullptr;

    QTableWidget* valueListEditor1_ = nullptr;
    QLabel* label2_ = nullptr;  // column count
    QLabel* label4_ = nullptr;  // errors
    QLabel* label6_ = nullptr;  // warnings
    QPushButton* bitBtn1_ = nullptr;
    QPushButton* bitBtn4_ = nullptr;
};

}  // namespace dorvek
