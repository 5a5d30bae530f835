#pragma once
// The drawing panel "Cizim" of the column design window: the section drawing with its labels,
// the zoom track bar (the window's one full redraw), the display switches and their popup
// mirrors, the font and save dialogs, the roaming hint with its sounds, front/back and the
// dragging of the panel. The window embeds it and hands it the designer's view calls.
#include <QFrame>
#include <QImage>
#include <QPointer>
#include <optional>

#include "design/column_designer.h"
#include "drawing/column_drawing.h"
#include "drawing/section_drawing.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;

namespace dorvek {

// The font and save dialogs of the panel; tests answer them without a dialog.
class DrawingDialogs {
  public:
    virtual ~DrawingDialogs() = default;
    // The chosen font, nothing when cancelled. `apply` is called by the dialog's "Apply".
    virtual std::optional<QFont> ChooseFont(QWidget* parent, const QFont& current,
                                            const std::function<void(const QFont&)>& apply);
    // The chosen file, empty when cancelled.
    virtual QString ChooseSaveFile(QWidget* parent, const QString& folder,
                                   const QString& proposedName);
};

class SectionView : public QFrame, public DesignerView {
    Q_OBJECT
  public:
    // `dialogs` may be null: the Qt dialogs are used.
    SectionView(ColumnDesigner& designer, MessageService& messages, QWidget* parent = nullptr,
                DrawingDialogs* dialogs = nullptr);
    ~SectionView() override;

    // The designer's view calls.
    void DrawSection() override;
    void Redraw() override { TrackBar1Change(); }
    void DrawCompressionZone() override;

    // Handlers (named as the window's reactions).
    void TrackBar1Change();  // the full redraw
    void buyultClick();
    void kucultClick();
    void Button1Click();
    void BitBtn4Click();
    void FontDialog1Apply(const QFont& font);
    void eksenlerClick();
    void Eksenler1Click(QAction* entry);
    void SesliMesajClick();
    void YaziliMesajClick();
    void Dosyayayaz1Click();
    void Image3MouseMove(QPoint imagePosition);
    void CizimClick();

    // Label32 before a new result: "Hesaplanan Ast=    Seçilen:      Oran=".
    void ClearResult();
    // Label33, the explanation under the drawing, emptied.
    void ClearExplanation();
    // A picture (a plan picture) in the shown image until the next drawing or front/back.
    bool ShowPicture(const QString& file);
    // The window's error and warning list; the drawing adds explanations to it.
    void SetErrorList(QStringList* list) { drawing_.errorList = list; }
    // Hints of the two spacing boxes, read by the next drawing.
    void SetSpacingHints(const QString& b, const QString& d, bool dVisible);

    // The window detaches the zoom handler while it fills its lists: a position change then
    // draws nothing.
    void AttachZoom(bool attached) { zoomDetached_ = !attached; }
    int ZoomPosition() const;
    void SetZoomPosition(int position);
    SectionDrawing& Drawing() { return drawing_; }
    // The image the panel shows (what the roaming hint reads and "Çizimi kaydet" writes).
    const QImage& ShownPicture() const { return shown_; }
    // The size the picture is shown at: its own, or shrunk to the room the panel has.
    QSize ShownSize() const;
    // The face of the result button after the last full redraw.
    QString ResultFace() const { return drawing_.ResultFace(); }
    QMenu* PopupMenu() const { return popup_; }
    // Opens the popup menu at a screen position, its first entry active (not twice).
    void ShowPopupMenu(QPoint globalPosition);
    int RedrawCount() const { return redraws_; }
    // True while a drawing is being painted; a redraw asked for meanwhile follows it.
    bool Painting() const { return painting_; }

    // The panel takes the height its window gives it (its wrapped lines do not ask the window
    // for a height of their own).
    bool hasHeightForWidth() const override { return false; }

  signals:
    // ShowResultFace: the window puts this picture on its result button.
    void ResultFaceChanged(const QString& file);
    // The labels and the image were drawn anew.
    void Drawn();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The menu key and Shift+F10 open the popup menu.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void ConnectSignals();
    void RunGuarded(const std::function<void()>& handler);
    void Paint(const std::function<void()>& paint);
    void ShowDrawing();
    void ShowImage(const QImage& image);
    // The shown picture fitted to the room of Image3.
    void FitImage();
    void AfterDrawing();
    QCheckBox* CheckBox(const char* name, const QString& caption, const QString& hint, bool ticked);
    QAction* MenuEntry(const char* name, const QString& caption, const QString& hint,
                       bool checkable, bool ticked);

    ColumnDesigner& designer_;
    MessageService& messages_;
    DrawingDialogs defaultDialogs_;
    DrawingDialogs* dialogs_;
    SectionDrawing drawing_;
    ColumnDrawing columnDrawing_;
    QImage shown_;
    double shownFactor_ = 1;  // shown pixels per image pixel
    int redraws_ = 0;
    bool zoomAttached_ = true;
    bool zoomDetached_ = false;
    bool painting_ = false;
    bool redrawPending_ = false;
    std::pair<bool, bool> ticksDuringBars_{true, true};
    std::optional<QPoint> pressAt_;
    bool dragging_ = false;
    QPoint dragOffset_;

    QSlider* TrackBar1 = nullptr;
    QLabel* Label15 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* Button1 = nullptr;
    QCheckBox* eksenler = nullptr;
    QCheckBox* olculer = nullptr;
    QCheckBox* Alan_Atalet = nullptr;
    QCheckBox* SesliMesaj = nullptr;
    QCheckBox* YaziliMesaj = nullptr;
    QPushButton* BitBtn16 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* Label37 = nullptr;
    QLabel* Label36 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label32 = nullptr;
    QLabel* Label33 = nullptr;
    QMenu* popup_ = nullptr;
    QAction* Font1 = nullptr;
    QAction* buyult = nullptr;
    QAction* kucult = nullptr;
    QAction* Normalboyut1 = nullptr;
    QAction* Dosyayayaz1 = nullptr;
    QAction* Eksenler1 = nullptr;
    QAction* Olculer1 = nullptr;
    QAction* Alanatalet1 = nullptr;
    QAction* Seslimesaj1 = nullptr;
    QAction* Yazilimesaj1 = nullptr;

  public:
    // "ÇİZİMİ YENİLE": the window connects its handler to it.
    QPushButton* RefreshButton() const { return BitBtn16; }
};

}  // namespace dorvek
