#pragma once
// The help documents: three PDF files of the program folder's "Yardim" folder, each shown in a
// viewer window of our own titled "<document file name> - Dorvek". Escape closes a viewer.
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfView;

namespace dorvek {

// The document file name behind a help button's caption ("TeoriVeÖrnekler", "Beni oku",
// "Yardım"); empty for any other caption.
QString HelpDocumentOfCaption(const QString& caption);
// "TeoriVeÖrnekler.pdf", "BeniOku.PDF", "Yardim.PDF".
const QStringList& HelpDocumentNames();

class HelpViewer : public QWidget {
  public:
    // Loads the document; IsLoaded tells whether it could be read.
    explicit HelpViewer(const QString& path, QWidget* parent = nullptr);
    bool IsLoaded() const;
    int PageCount() const;
    int CurrentPage() const;
    void GoToPage(int page);
    void Zoom(double factor);
    double ZoomFactor() const;

  private:
    void ShowPageNumber();

    QPdfDocument* document_;
    QPdfView* view_;
    QLabel* pageLabel_;
};

// Closes every viewer window whose title is one of the three documents' titles.
void CloseHelpViewers();

// Closes any viewer and opens the document of the caption from programFolder + "/Yardim".
// A missing or unreadable document opens nothing. Returns the viewer, owned by itself.
HelpViewer* OpenHelpDocument(const QString& programFolder, const QString& caption);

}  // namespace dorvek
