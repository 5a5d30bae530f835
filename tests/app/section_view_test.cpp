/*
 * Checks the section drawing panel that a column designer drives, over a fixture project opened in
 * the given force and length units. Open builds the designer with a ForwardingView, builds the
 * panel over that designer, and only then points the view at the panel, so the designer's draw and
 * redraw calls reach the panel from then on. ScriptedDialogs stands in for the font and save
 * dialogs: a test sets its answer fields before triggering an action and reads back what the panel
 * asked. The tests cover zoom and scaling, the popup entries mirrored by check boxes, saving the
 * picture, the font choice, hover hints with their sounds, click and drag handling, and a failing
 * handler that is reported in the error box.
 */
#include "column_window/section_view.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>

#include "design/row_access.h"
#include "store/qt_printers.h"
#include "support/designer_fixture.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

// Answers the font and save dialogs from the test.
struct ScriptedDialogs : DrawingDialogs {
    // Returns the scripted font and ignores the preview callback; an empty optional plays the part
    // of a cancelled dialog, which must leave the redraw count unchanged.
    std::optional<QFont> ChooseFont(QWidget*, const QFont&,
                                    const std::function<void(const QFont&)>&) override {
        return font;
    }
    // Records the folder and the proposed file name so a test can check what the panel offered. An
    // empty file plays the part of a cancelled dialog, and the panel then writes nothing and shows
    // no message.
    QString ChooseSaveFile(QWidget*, const QString& folder, const QString& proposed) override {
        askedFolder = folder;
        proposedName = proposed;
        return file;
    }
    // Left empty until a test sets it, so the font dialog counts as cancelled by default.
    std::optional<QFont> font;
    QString file;
    QString askedFolder, proposedName;
};

// The designer's view calls reach the panel, as the column window passes them on.
struct ForwardingView : DesignerView {
    void DrawSection() override { panel->DrawSection(); }
    void Redraw() override { panel->Redraw(); }
    void DrawCompressionZone() override { panel->DrawCompressionZone(); }
    // Stays null from the designer's construction until Open sets it right after the panel exists,
    // because the designer is handed this view before the panel is built.
    SectionView* panel = nullptr;
};

class SectionViewTest : public DesignerFixture {
  protected:
    void SetUp() override { Open("kN", "cm"); }
    // The panel is released first because it is built over *designer.
    void TearDown() override {
        panel.reset();
        designer.reset();
    }

    void Open(const char* force, const char* length) {
        // Both are released first so a test can reopen in other units, as the metre test does
        // after SetUp has already opened in cm.
        panel.reset();
        designer.reset();
        // The project file name carries the length unit, e.g. "cm" gives "projecm.dvk".
        OpenProjectIn(u"proje"_qs + length + u".dvk"_qs, force, length);
        designer = std::make_unique<ColumnDesigner>(*project, messages.messages, &forward);
        designer->RefreshUnits();
        panel = std::make_unique<SectionView>(*designer, messages.messages, nullptr, &dialogs);
        forward.panel = panel.get();
        // Room for the pictures of these tests at their own size.
        panel->resize(1000, 900);
        // Shown so that the Image3 label has a real laid-out size, which the scaled-display checks
        // read.
        panel->show();
    }

    template <typename T>
    T* Find(const char* name) {
        // A missing child records a failure that names it and yields nullptr to the caller.
        T* found = panel->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAction* Entry(const char* name) { return Find<QAction>(name); }
    // Maps a section point through the panel's drawing transform to a pixel of the shown picture.
    // The alpha byte is forced to 0xff so the result compares equal to opaque colour constants
    // whatever alpha the image stores.
    QRgb ShownPixel(const Point& p) {
        const QPoint at = panel->Drawing().Map(p);
        return panel->ShownPicture().pixel(at) | 0xff000000u;
    }
    // Sends a button-less move to the Image3 label at the pixel the point maps to, which is how
    // the hover hint is triggered without a real mouse.
    void MoveMouseOverImage(const Point& p) {
        QLabel* image = Find<QLabel>("Image3");
        const QPoint at = panel->Drawing().Map(p);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), image->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(image, &move);
    }

    ForwardingView forward;
    ScriptedDialogs dialogs;
    std::unique_ptr<SectionView> panel;
};

// Checks the expected object names, the popup menu's entry texts in order, and that the three push
// buttons have accessible names.
TEST_F(SectionViewTest, GivenControlNamesExist) {
    EXPECT_EQ(panel->objectName(), u"Cizim"_qs);
    for (const char* name :
         {"TrackBar1",   "Label15",    "BitBtn4",     "Button1",     "eksenler",     "olculer",
          "Alan_Atalet", "SesliMesaj", "YaziliMesaj", "BitBtn16",    "Image1",       "Image3",
          "Label37",     "Label36",    "Label2",      "Label34",     "Label30",      "Label32",
          "Label33",     "Font1",      "buyult",      "kucult",      "Normalboyut1", "Dosyayayaz1",
          "Eksenler1",   "Olculer1",   "Alanatalet1", "Seslimesaj1", "Yazilimesaj1"})
        EXPECT_NE(panel->findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
    QStringList entries;
    for (QAction* entry : panel->PopupMenu()->actions()) entries << entry->text();
    EXPECT_EQ(entries, QStringList({"Font", u"Büyült"_qs, u"Küçült"_qs, "Normal boyut",
                                    "Çizimi kaydet", "Eksenler", u"Ölçüler"_qs, "Alan-atalet",
                                    "Sesli mesaj", u"Yazılı mesaj"_qs}));
    for (const char* name : {"BitBtn4", "Button1", "BitBtn16"})
        EXPECT_FALSE(Find<QPushButton>(name)->accessibleName().isEmpty()) << name;
}

// Per these expectations the scale is the position times 2/3 and the label shows the position
// divided by 5: position 6 gives "x 1.2" and 4 pixels per cm, position 5 gives "x 1" and 10/3, and
// position 16 gives 32/3. Positions are clamped to the range 4..16.
TEST_F(SectionViewTest, ZoomPositionsRedrawWithinFourToSixteen) {
    AddRectangle("K1", 30, 50);
    // Called directly to draw at the starting position, which the checks below expect to be 6.
    panel->TrackBar1Change();
    EXPECT_EQ(panel->ZoomPosition(), 6);
    EXPECT_EQ(Find<QLabel>("Label15")->text(), u"x 1.2"_qs);
    EXPECT_EQ(panel->Drawing().Scale(), 4);
    // A 30 by 50 section at 4 pixels per cm is 120 by 200, plus a margin of 150 across and 100
    // down.
    EXPECT_EQ(panel->ShownPicture().size(), QSize(120 + 150, 200 + 100));

    Find<QPushButton>("Button1")->click();
    EXPECT_EQ(panel->ZoomPosition(), 5);
    EXPECT_EQ(Find<QLabel>("Label15")->text(), u"x 1"_qs);
    EXPECT_EQ(panel->ShownPicture().height(), 167 + 100);  // 166.7 pixels, rounded
    const int redraws = panel->RedrawCount();
    Find<QPushButton>("Button1")->click();  // already at 5: nothing
    EXPECT_EQ(panel->RedrawCount(), redraws);

    // Zooming in at the top of the range keeps position 16. Zooming out at 4 keeps 4 and does not
    // redraw.
    panel->SetZoomPosition(16);
    Entry("buyult")->trigger();
    EXPECT_EQ(panel->ZoomPosition(), 16);
    EXPECT_EQ(panel->Drawing().Scale(), 32.0L / 3);
    panel->SetZoomPosition(4);
    const int atFour = panel->RedrawCount();
    Entry("kucult")->trigger();
    EXPECT_EQ(panel->ZoomPosition(), 4);
    EXPECT_EQ(panel->RedrawCount(), atFour);
    Entry("buyult")->trigger();
    EXPECT_EQ(panel->ZoomPosition(), 5);
}

// With B = 20 m at 50 pixels per metre the drawing is 1000 pixels wide plus the 150 margin, which
// is wider than the label. It is therefore shown shrunk to the label's width, with the height
// shrunk by the same ratio to within a pixel.
TEST_F(SectionViewTest, WideSectionInMetresIsDrawnAtFiftyPixelsPerMetreAndShownScaledDown) {
    Open("kN", "m");
    AddColumn({{"Adi", "GENIS"},
               {"Kesittipi", u"Dikdörtgen"_qs},
               {"Donatiplani", 110},
               {"B", 20.0},
               {"D", 1.0},
               {"Paspayix", 0.04},
               {"Paspayiy", 0.04},
               {"Maxara_b", 0.2},
               {"Maxara_d", 0.2}});
    panel->TrackBar1Change();
    EXPECT_EQ(panel->Drawing().Scale(), 50);
    EXPECT_EQ(panel->ShownPicture().width(), 1000 + 150);
    // Shown shrunk to the room the panel has, its proportions kept.
    const QSize room = Find<QLabel>("Image3")->size();
    EXPECT_EQ(panel->ShownSize().width(), room.width());
    EXPECT_LT(panel->ShownSize().width(), 1000 + 150);
    EXPECT_NEAR(panel->ShownSize().height(),
                panel->ShownPicture().height() * room.width() / (1000.0 + 150), 1.0);
    // A larger panel shows it larger.
    panel->resize(1100, 900);
    // Lets the resize lay out the label before its new width is compared.
    QApplication::processEvents();
    EXPECT_EQ(panel->ShownSize().width(), Find<QLabel>("Image3")->width());
    EXPECT_GT(panel->ShownSize().width(), room.width());
}

TEST_F(SectionViewTest, PopupEntriesAndCheckBoxesMirrorEachOther) {
    AddRectangle("K1", 30, 50);
    panel->TrackBar1Change();
    // The centre of the 30 by 50 rectangle.
    const Point centroid{15, 25};
    EXPECT_EQ(ShownPixel(centroid), kForceColour);  // the arrows start at the centroid

    Entry("Eksenler1")->trigger();
    EXPECT_FALSE(Find<QCheckBox>("eksenler")->isChecked());
    EXPECT_NE(ShownPixel(centroid), kForceColour);

    Find<QCheckBox>("eksenler")->click();
    EXPECT_TRUE(Entry("Eksenler1")->isChecked());
    EXPECT_EQ(ShownPixel(centroid), kForceColour);

    // Starts from sounds off so that triggering the entry visibly turns them on, both in the check
    // box and in the shared message state.
    messages.state.soundsOn = false;
    Entry("Seslimesaj1")->trigger();
    EXPECT_TRUE(Find<QCheckBox>("SesliMesaj")->isChecked());
    EXPECT_TRUE(messages.state.soundsOn);
    Find<QCheckBox>("YaziliMesaj")->click();
    EXPECT_TRUE(Entry("Yazilimesaj1")->isChecked());
    EXPECT_TRUE(messages.state.writtenMessages);

    // Turning off the area-inertia entry unticks its box and empties the Label2 text.
    Entry("Alanatalet1")->trigger();
    EXPECT_FALSE(Find<QCheckBox>("Alan_Atalet")->isChecked());
    EXPECT_TRUE(Find<QLabel>("Label2")->text().isEmpty());
}

// Saves the shown picture as a bitmap and compares it with what the panel displays.
TEST_F(SectionViewTest, SaveAsBitmapWritesTheShownPicture) {
    AddRectangle("K0", 30, 50);
    AddRectangle("K3", 30, 50);
    panel->TrackBar1Change();
    dialogs.file = temp.filePath("cizim");
    Entry("Dosyayayaz1")->trigger();
    // The proposed name gives number 2 for K3, the second column added, so the number is not the
    // digit in its name.
    EXPECT_EQ(dialogs.proposedName, u"Kolon no 2 kolon adı K3"_qs);
    EXPECT_EQ(dialogs.askedFolder, messages.state.projectFolder);
    // The chosen name "cizim" is saved with ".bmp" appended.
    const QImage saved(temp.filePath("cizim.bmp"));
    ASSERT_FALSE(saved.isNull());
    // Both images are converted to RGB32 so that a format difference from the BMP round trip does
    // not fail the comparison.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
              panel->ShownPicture().convertToFormat(QImage::Format_RGB32));

    // Cancelled: nothing is written. Unwritable: the error is told, the drawing stays.
    dialogs.file.clear();
    Entry("Dosyayayaz1")->trigger();
    EXPECT_TRUE(messages.platform.dialogs.empty());
    // The "yok" subfolder does not exist, so the write fails with a single HATA box and the shown
    // picture stays as it was.
    dialogs.file = temp.filePath("yok/cizim.bmp");
    const QImage before = panel->ShownPicture();
    Entry("Dosyayayaz1")->trigger();
    ASSERT_EQ(messages.platform.dialogs.size(), 1u);
    EXPECT_EQ(messages.platform.dialogs[0].caption, u"HATA"_qs);
    EXPECT_EQ(panel->ShownPicture(), before);
}

// No font scripted means the dialog is cancelled and nothing is redrawn. A 20-pixel font is then
// applied and gives exactly one redraw and a different picture.
TEST_F(SectionViewTest, FontChosenRedrawsAndCancelledChangesNothing) {
    AddRectangle("K1", 30, 50);
    panel->TrackBar1Change();
    const int redraws = panel->RedrawCount();
    Find<QPushButton>("BitBtn4")->click();  // cancelled
    EXPECT_EQ(panel->RedrawCount(), redraws);
    QFont font;
    font.setPixelSize(20);
    dialogs.font = font;
    const QImage small = panel->ShownPicture();
    Entry("Font1")->trigger();
    EXPECT_EQ(panel->RedrawCount(), redraws + 1);
    EXPECT_EQ(panel->Drawing().Font().pixelSize(), 20);
    EXPECT_NE(panel->ShownPicture(), small);
}

TEST_F(SectionViewTest, RoamingHintNamesZonesAndPlaysTheirSounds) {
    // Four corner bars with an axial force and a moment about one axis only, so the design has a
    // compression zone near one edge and a tension zone near the other.
    AddColumn({{"Adi", "K1"},
               {"Kesittipi", u"Dikdörtgen"_qs},
               {"Donatiplani", 101},
               {"B", 30},
               {"D", 50},
               {"Paspayix", 4},
               {"Paspayiy", 4},
               {"Donatisayisi", 4},
               {"DonatiXY", u"4 4\n26 4\n26 46\n4 46"_qs},
               {"Nd", 800},
               {"Mxd", 20000},
               {"Myd", 0}});
    // Runs the design, whose drawing reaches the panel through the ForwardingView.
    designer->RunDesign();
    ASSERT_EQ(ShownPixel({8, 1}), kCompressionColour);
    // The boxes unticked while the bars were painted are ticked again, and the design's
    // drawing has its arrows.
    EXPECT_TRUE(Find<QCheckBox>("eksenler")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("olculer")->isChecked());
    EXPECT_EQ(ShownPixel({15, 25}), kForceColour);
    QLabel* hint = Find<QLabel>("Label37");
    messages.platform.sounds.clear();
    // Entering the compression zone sets the hint text and plays that zone's sound once from the
    // sound folder.
    MoveMouseOverImage({8, 1});
    EXPECT_EQ(hint->text(), u"Basınç bölgesi"_qs);
    ASSERT_EQ(messages.platform.sounds.size(), 1u);
    EXPECT_EQ(messages.platform.sounds[0], messages.state.SoundFolder() + u"YBasincBolgesi.wav"_qs);
    const QPoint at = panel->Drawing().Map({8, 1});
    // The hint is placed 12 pixels right of and 2 pixels below the pointer, relative to the image
    // label.
    EXPECT_EQ(hint->pos(), Find<QLabel>("Image3")->pos() + at + QPoint(12, 2));

    // Entering the tension zone changes the text, but the sound list stays at one entry, so no
    // sound is played for this move.
    MoveMouseOverImage({8, 49});
    EXPECT_EQ(hint->text(), u"Çekme bölgesi"_qs);
    EXPECT_EQ(messages.platform.sounds.size(), 1u);

    const Point bar = designer->Section().bars[0];
    // The bar hint is expected only when the bar is painted in the yielded colour, so the test
    // reads the colour before moving onto the bar.
    const bool yielded = ShownPixel(bar) == kYieldedBarColour;
    MoveMouseOverImage(bar);
    EXPECT_EQ(hint->text(), yielded ? u"Donatı akmış"_qs : QString());
    // A point outside the section clears the hint.
    MoveMouseOverImage({-3, 25});
    EXPECT_EQ(hint->text(), QString());
}

// Loading a picture file sets the "tag" property to 1. Each CizimClick flips it between 0 and 1,
// and the flip to 0 brings back the drawn section image.
TEST_F(SectionViewTest, ClickTogglesFrontAndBackAndRestoresTheDrawing) {
    AddRectangle("K1", 30, 50);
    panel->TrackBar1Change();
    const QImage drawn = panel->ShownPicture();
    QImage plan(40, 40, QImage::Format_RGB32);
    plan.fill(Qt::blue);
    ASSERT_TRUE(plan.save(temp.filePath("plan.bmp")));
    ASSERT_TRUE(panel->ShowPicture(temp.filePath("plan.bmp")));
    EXPECT_NE(panel->ShownPicture(), drawn);
    EXPECT_EQ(panel->property("tag").toInt(), 1);
    panel->CizimClick();
    EXPECT_EQ(panel->property("tag").toInt(), 0);
    EXPECT_EQ(panel->ShownPicture(), drawn);
    panel->CizimClick();
    EXPECT_EQ(panel->property("tag").toInt(), 1);
}

}  // namespace

namespace {

// A handler that fails (here: a length unit the program does not know) shows the error box
// instead of ending the program.
TEST_F(SectionViewTest, FailureOfAZoomChangeIsShownInTheErrorBox) {
    // The unit is changed through the project's main table so that the next zoom handler fails.
    // The slider's value change then runs that handler.
    AddRectangle("K1", 30, 50);
    panel->TrackBar1Change();
    Table& main = project->Table1();
    ASSERT_TRUE(main.Edit().ok);
    main.SetValue("UzunlukbirimiKOL", "inch");
    ASSERT_TRUE(main.Post().ok);
    messages.platform.dialogs.clear();
    Find<QSlider>("TrackBar1")->setValue(8);
    // The failure arrives as a HATA box instead of ending the test process.
    ASSERT_FALSE(messages.platform.dialogs.empty());
    EXPECT_EQ(messages.platform.dialogs.back().caption, u"HATA"_qs);
    // The handler is attached again: the next change redraws.
    ASSERT_TRUE(main.Edit().ok);
    main.SetValue("UzunlukbirimiKOL", "cm");
    ASSERT_TRUE(main.Post().ok);
    const int redraws = panel->RedrawCount();
    // After the unit is restored, one more slider change must redraw exactly once, which shows
    // that the handler still runs.
    Find<QSlider>("TrackBar1")->setValue(9);
    EXPECT_EQ(panel->RedrawCount(), redraws + 1);
}

}  // namespace

namespace {

// A left press on the panel and a move of 5 pixels or more drag the panel; a shorter move is a
// click, which sends it behind.
TEST_F(SectionViewTest, PanelIsDraggedAfterFivePixels) {
    // The panel is put in a parent window so that a drag can move it within that window.
    QWidget window;
    window.resize(1200, 900);
    panel->setParent(&window);
    panel->move(3, 2);
    window.show();
    // Every event reports the left button as the one that changed. The held buttons are passed in
    // separately, so a release passes NoButton.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), panel->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(panel.get(), &event);
    };
    send(QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton);
    // A move of (2, 1) from the press is under five pixels, so the panel stays where it is.
    send(QEvent::MouseMove, {3, 2}, Qt::LeftButton);
    EXPECT_EQ(panel->pos(), QPoint(3, 2));
    send(QEvent::MouseMove, {41, 31}, Qt::LeftButton);
    // After the longer move the panel sits at its old position plus the move's local point.
    EXPECT_EQ(panel->pos(), QPoint(3 + 41, 2 + 31));
    send(QEvent::MouseButtonRelease, {41, 31}, Qt::NoButton);
    EXPECT_EQ(panel->property("tag").toInt(), 1);  // a drag is no click

    send(QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {2, 1}, Qt::NoButton);
    EXPECT_EQ(panel->property("tag").toInt(), 0);
    // Detaches the panel so the stack window does not delete it on destruction, since the
    // fixture's unique_ptr also deletes it.
    panel->setParent(nullptr);
}

}  // namespace
