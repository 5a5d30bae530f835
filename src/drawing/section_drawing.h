#pragma once
// The raster drawing of the current column: the section filled in light grey, the bars as
// discs coloured by their state, the compression zone of the last design, the design force
// arrows, the two dimensions and the texts of the labels around it. Painted into a working
// image and copied to the shown one. The bar check reads back single pixels of the working
// image, so every element has a fixed colour that the checks and the mouse hints recognise.
// Needs Qt Gui only (a QGuiApplication for the fonts), no widgets.
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/message_service.h"
#include "design/design_steps.h"
#include "design/material_record.h"
#include "design/solver.h"
#include "design/units.h"
#include "section/section_model.h"

namespace dorvek {

// The colour table; the pixel tests compare these exact values.
inline constexpr QRgb kBackgroundColour = 0xffffffff;       // white
inline constexpr QRgb kSectionColour = 0xffeae8e3;          // light grey (234, 232, 227)
inline constexpr QRgb kOutlineColour = 0xff000000;          // black
inline constexpr QRgb kCompressionColour = 0xff00ff00;      // green
inline constexpr QRgb kBarColour = 0xff010000;              // near-black (1, 0, 0)
inline constexpr QRgb kYieldedBarColour = 0xffffff00;       // yellow
inline constexpr QRgb kFaultyBarColour = 0xffff00ff;        // magenta
inline constexpr QRgb kForceColour = 0xffff0000;            // red
inline constexpr QRgb kExplanationBackColour = 0xffffffbb;  // behind the explanation label

inline const QString kOutsideBarSound = QStringLiteral("YKesitDisindaDonatiVar.wav");

// What the drawing reads of the current Kolonlar row. Texts are the fields' texts as the table
// shows them.
struct DrawingColumn {
    QString name;  // Adi
    QString concrete, steel;
    QString bText, dText;  // B, D
    long double b = 0, d = 0;
    long double alfa = 0;  // degrees
    int plan = 0;
    int barCount = 0;
    long double area = 0, xg = 0, yg = 0, ix = 0, iy = 0, ixy = 0;
    long double ast = 0;
    QString astText, selectedText, ratioText;  // Ast, Secilendonati, DonatiOrani
    long double mxdDesigned = 0, mydDesigned = 0;
    // Aciklama; a faulty bar writes its message here.
    QString explanation;
};

// The switches of the drawing panel: "Kuvvetler", "Ölçüler", "Alan-atalet", and "Rapor" of
// the design page (results go to the printer: nothing is drawn).
struct DrawingOptions {
    bool forces = true;
    bool dimensions = true;
    bool areaInertia = true;
    bool report = false;
};

// The texts of the labels around the drawing.
struct DrawingLabels {
    QString name;         // Label36
    QString areaLine;     // Label2
    QString inertiaLine;  // Label34
    QString material;     // Label30
    QString result;       // Label32
    QString explanation;  // Label33
};

// The state of the engine the drawing reads.
struct DrawingInput {
    const SectionModel& section;
    const SolverState& solver;
    const MaterialRecord& material;
    const WorkingUnits& units;
    const ForceTexts& forceBoxes;  // Nd, Mxd, Myd
    DrawingColumn& column;
};

class SectionDrawing {
  public:
    explicit SectionDrawing(MessageService& messages);

    DrawingOptions options;
    // Called around the bar loop: the window shows "Kuvvetler" and "Ölçüler" unticked meanwhile.
    std::function<void()> barsStarting;
    std::function<void()> barsFinished;
    // The window's error and warning list box; a drawing adds the column's explanation and the
    // spacing warnings to it once. May be null.
    QStringList* errorList = nullptr;
    // Hints of the b and d spacing boxes (the d box only counts while visible).
    QString spacingHintB;
    QString spacingHintD;
    bool spacingDVisible = false;

    // Pixels per working length unit.
    void SetScale(long double scale) { scale_ = scale; }
    long double Scale() const { return scale_; }
    void SetFont(const QFont& font);
    const QFont& Font() const { return font_; }

    // The whole drawing of the column and its labels, with or without the bars.
    void DrawSection(const DrawingInput& input, bool withBars);
    // After a successful single-triple design: the section, the compression polygon of the
    // solver mirrored back to the user's orientation, the bars with their yielded colouring and
    // the arrows at angle 0.
    void DrawCompressionZone(const DrawingInput& input);
    // The face of the result button after the last drawing (program folder + "/Yardim/...").
    QString ResultFace() const { return resultFace_; }

    // True when more than 5 of the 12 points 1.5 pixels around (px, py) are section grey or
    // green.
    bool BarNeighbourhoodInside(int px, int py) const;
    // The colour of a pixel of the working image; nothing outside the bitmap.
    std::optional<QRgb> PixelAt(int x, int y) const;
    // A model point in the working image: the centroid at the origin, y upwards, halves to even.
    QPoint Map(const Point& p) const;
    int OriginX() const { return x0_; }
    int OriginY() const { return y0_; }

    const QImage& WorkingImage() const { return working_; }
    const QImage& ShownImage() const { return shown_; }
    // Copies the working image to the shown one.
    void Show() { shown_ = working_; }
    const DrawingLabels& Labels() const { return labels_; }

  private:
    void DrawBody(const DrawingInput& input, bool withBars);
    void DrawBars(const DrawingInput& input);
    void DrawForceArrows(const DrawingInput& input, int xLength, int yLength, long double angle);
    // An arrow of a moment with its text ("Mxd= 300 kN.m") at its tip.
    void DrawMomentArrow(int length, long double angle, const QString& text);
    void DrawDimension(QPoint from, QPoint to, QPoint dot1, QPoint dot2, QString text,
                       QPoint textAt, int plan);
    void FillLabels(const DrawingInput& input);
    void TellExplanation(const DrawingColumn& column);
    void AddToErrorList(const QString& text);
    void PaintDisc(int px, int py, QRgb colour);
    QPoint Screen(QPoint relative) const { return {x0_ + relative.x(), y0_ - relative.y()}; }

    MessageService& messages_;
    QFont font_;
    long double scale_ = 1;
    long double xg_ = 0, yg_ = 0;
    int x0_ = 0, y0_ = 0;
    QImage working_;
    QImage shown_;
    DrawingLabels labels_;
    QString resultFace_;
};

// An integer point turned about the origin by `angle` degrees counter-clockwise, halves to even.
QPoint RotatePoint(QPoint p, long double angle);

}  // namespace dorvek
