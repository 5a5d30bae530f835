/*
 * Tests for the map viewer window TDorvDepH. Each test fills the DepremHaritalari folder under a
 * temporary program folder with bitmaps and text files, then builds the viewer with Open. It
 * drives the viewer's child widgets by object name (speed buttons, the name list, push buttons,
 * the image label) and checks four things: the listed names, the width of the loaded picture, the
 * dialogs and sounds recorded by the message fixture, and the texts shown for the pixel under the
 * mouse. Maps are told apart by their width alone. The last test reads the folder the build ships
 * instead of a temporary one.
 */
#include "maps/map_viewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

#include "store/qt_printers.h"
#include "support/scripted_messages.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

// A program folder whose map folder the test fills, and the viewer on it.
class MapViewerTest : public ::testing::Test {
  protected:
    // The viewer is built only in Open, so a test may still write or remove map files after SetUp
    // and before opening.
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        fixture.state.programFolder = temp.path();
        mapFolder = temp.path() + QStringLiteral("/DepremHaritalari");
        ASSERT_TRUE(QDir().mkpath(mapFolder));
    }

    // A one-colour bitmap; its width tells the maps apart.
    void WriteMap(const QString& fileName, int width, QColor colour = Qt::white) {
        // The height is fixed at 8. Tests compare Picture().width() with the value given here to
        // know which map was loaded.
        QImage image(width, 8, QImage::Format_RGB32);
        image.fill(colour);
        // The format is forced to BMP whatever the file name's extension. An ASSERT in a void
        // helper only leaves the helper, so the test goes on after a failed save.
        ASSERT_TRUE(image.save(mapFolder + QLatin1Char('/') + fileName, "BMP"))
            << fileName.toStdString();
    }

    // Writes raw bytes, so a name with a picture extension can hold something that is not a
    // picture (Bozuk.bmp), and a .txt or .jpg can sit beside the maps without being a bitmap.
    void WriteText(const QString& fileName, const QByteArray& content) {
        QFile file(mapFolder + QLatin1Char('/') + fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Each call replaces and destroys any earlier viewer. Showing it lets visibility, clicks and
    // mouse events behave as in the running window.
    void Open(QSize screen = {1920, 1080}) {
        viewer = std::make_unique<TDorvDepH>(fixture.state, fixture.messages, screen);
        viewer->show();
    }

    template <typename W = QWidget>
    W* Control(const QString& name) {
        // findChild searches all descendants. A missing control only records a failure and returns
        // null, so a caller that dereferences the result must check it first, as the control test
        // does with ASSERT_NE.
        auto* widget = viewer->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    QComboBox* List() { return Control<QComboBox>(QStringLiteral("ComboBox1")); }

    QStringList Names() {
        QStringList names;
        for (int i = 0; i < List()->count(); ++i) names << List()->itemText(i);
        return names;
    }

    // There are 31 speed buttons: 29 letters, then Hepsi, then the country map. The first button
    // whose caption matches is clicked.
    void ClickSpeedButton(const QString& caption) {
        for (int i = 1; i <= 31; ++i) {
            auto* button = Control<QToolButton>(QStringLiteral("SpeedButton%1").arg(i));
            if (button->text() == caption) return button->click();
        }
        // Reached only when no button of the 31 carries the caption.
        FAIL() << "no speed button " << caption.toStdString();
    }

    void MoveMouse(QPoint at, Qt::MouseButtons held = Qt::NoButton) {
        // Local and global positions are the same point. The moving button is none, while held
        // carries the drag state the viewer reads.
        QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(Control(QStringLiteral("Image1")), &move);
    }

    void PressMouse(QEvent::Type type, QPoint at) {
        // A press reports the left button as held. A release reports none held, as after a real
        // release.
        QMouseEvent press(type, at, at, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(Control(QStringLiteral("Image1")), &press);
    }

    QStringList DialogMessages() const {
        QStringList messages;
        for (const DialogRequest& dialog : fixture.platform.dialogs) messages << dialog.message;
        return messages;
    }

    QTemporaryDir temp;
    QString mapFolder;
    MessageFixture fixture;
    std::unique_ptr<TDorvDepH> viewer;
};

// Every control is looked up by name, must exist and must carry an accessible name.
TEST_F(MapViewerTest, EveryGivenControlExistsWithAnAccessibleName) {
    Open();
    QStringList names;
    for (int i = 1; i <= 31; ++i) names << QStringLiteral("SpeedButton%1").arg(i);
    names << QStringList{"BitBtn1", "BitBtn2", "BitBtn7", "ComboBox1", "ScrollBox1", "Image1",
                         "Label1",  "Label2",  "Edit1",   "Edit2",     "Edit3"};
    for (const QString& name : names) {
        QWidget* widget = Control(name);
        ASSERT_NE(widget, nullptr);
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(viewer->objectName(), QStringLiteral("DorvDepH"));
    EXPECT_TRUE(
        viewer->windowTitle().startsWith(QStringLiteral("Deprem haritaları-1996/1997   (")));
    // The 29 letter buttons must run in Turkish alphabet order, so C precedes Ç and I, İ follow Ğ,
    // H.
    QString letters;
    for (int i = 1; i <= 29; ++i)
        letters += Control<QToolButton>(QStringLiteral("SpeedButton%1").arg(i))->text();
    EXPECT_EQ(letters, QStringLiteral("ABCÇDEFGĞHİIJKLMNOÖPRSŞTUÜVYZ"));
    EXPECT_EQ(Control<QToolButton>(QStringLiteral("SpeedButton30"))->text(),
              QStringLiteral("Hepsi"));
    EXPECT_EQ(Control<QToolButton>(QStringLiteral("SpeedButton31"))->text(), kCountryMap);
    EXPECT_EQ(Control<QPushButton>(QStringLiteral("BitBtn7"))->text(), QStringLiteral("ÇIK"));
    for (const char* edit : {"Edit1", "Edit2", "Edit3"})
        EXPECT_TRUE(Control<QLineEdit>(QString::fromLatin1(edit))->isReadOnly()) << edit;
    // The scroll box keeps this size on a 1920 × 1080 screen.
    EXPECT_EQ(Control(QStringLiteral("ScrollBox1"))->size(), QSize(887, 585));
}

// The window is 915 × 700 and each side is cut to the screen separately. An 800 × 600 screen
// shrinks both sides, while a 1024 × 650 screen keeps width 915 and cuts the height to 650. The
// position stays at 10, 20.
TEST_F(MapViewerTest, WindowIsPlacedAndShrunkToASmallerScreen) {
    const struct {
        QSize screen;
        QSize expected;
    } cases[] = {{{1920, 1080}, {915, 700}}, {{800, 600}, {800, 600}}, {{1024, 650}, {915, 650}}};
    for (const auto& c : cases) {
        // Built without show, so the size and position come from the constructor itself.
        viewer = std::make_unique<TDorvDepH>(fixture.state, fixture.messages, c.screen);
        EXPECT_EQ(viewer->size(), c.expected);
        EXPECT_EQ(viewer->pos(), QPoint(10, 20));
    }
}

TEST_F(MapViewerTest, LetterButtonsListByTurkishFirstLetterAndPictureExtension) {
    WriteMap(QStringLiteral("Ankara.bmp"), 11);
    WriteText(QStringLiteral("Ankara.txt"), "il bilgisi");
    WriteText(QStringLiteral("Adana.txt"), "il bilgisi");
    WriteText(QStringLiteral("Bolu.jpg"), "jpg");
    WriteMap(QStringLiteral("Cide.bmp"), 12);
    WriteMap(QStringLiteral("Çorum.bmp"), 13);
    WriteMap(QStringLiteral("Çanakkale.bmp"), 14);
    // A lower-case i becomes the dotted capital, so izmir is listed as İzmir after Iğdır.
    WriteMap(QStringLiteral("izmir.bmp"), 15);
    WriteMap(QStringLiteral("Iğdır.bmp"), 16);
    WriteMap(QStringLiteral("Türkiye.bmp"), 17);
    // A subfolder appears among the names on show, but no letter button lists it.
    ASSERT_TRUE(QDir(mapFolder).mkdir(QStringLiteral("Eski")));
    Open();
    const QStringList all{"Adana", "Ankara", "Bolu",  "Cide",  "Çanakkale",
                          "Çorum", "Eski",   "Iğdır", "İzmir", "Türkiye"};
    // Text files are left out. Bolu is listed from its .jpg although it has no bitmap.
    EXPECT_EQ(Names(), all) << "on show";
    EXPECT_EQ(List()->currentText(), kCountryMap);
    EXPECT_EQ(viewer->Picture().width(), 17);

    const struct {
        const char* button;
        QStringList names;
        // Letters with no pictured map (E, Z) fall back to the country map. Hepsi lists every name
        // and selects Adana, which has only a .txt, so nothing loads and one dialog appears.
        int loadedWidth;  // 0: the first name has no bitmap
    } cases[] = {
        {"Ç", {"Çanakkale", "Çorum"}, 14},
        {"C", {"Cide"}, 12},
        {"İ", {"İzmir"}, 15},
        {"I", {"Iğdır"}, 16},
        {"A", {"Ankara"}, 11},
        {"B", {"Bolu"}, 0},
        {"E", {"Türkiye"}, 17},
        {"Z", {"Türkiye"}, 17},
        {"Hepsi", all, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        fixture.platform.dialogs.clear();
        const QString caption = QString::fromUtf8(c.button);
        ClickSpeedButton(caption);
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(List()->currentIndex(), 0);
        EXPECT_EQ(viewer->Picture().width(), c.loadedWidth);
        // A dialog appears exactly when the first listed name fails to load as a bitmap.
        EXPECT_EQ(fixture.platform.dialogs.size(), c.loadedWidth ? 0u : 1u);
        // Only the clicked button's caption turns red. The other 30, including Hepsi and the
        // country button, stay black.
        for (int i = 1; i <= 31; ++i) {
            auto* button = Control<QToolButton>(QStringLiteral("SpeedButton%1").arg(i));
            EXPECT_EQ(button->palette().color(QPalette::ButtonText),
                      button->text() == caption ? QColor(Qt::red) : QColor(Qt::black))
                << button->text().toStdString();
        }
    }

    // The country button restores the full list and loads the country map again.
    ClickSpeedButton(kCountryMap);
    EXPECT_EQ(Names(), all);
    EXPECT_EQ(List()->currentText(), kCountryMap);
    EXPECT_EQ(viewer->Picture().width(), 17);
}

// Open selects Türkiye, the last name. BitBtn1 (next) at the end and BitBtn2 (previous) at the
// start keep the selection and load it again without a dialog.
TEST_F(MapViewerTest, NextAndPreviousStepThroughTheListAndStopAtBothEnds) {
    WriteMap(QStringLiteral("Adana.bmp"), 11);
    WriteMap(QStringLiteral("Bolu.bmp"), 12);
    WriteMap(QStringLiteral("Türkiye.bmp"), 13);
    Open();
    auto* next = Control<QPushButton>(QStringLiteral("BitBtn1"));
    auto* previous = Control<QPushButton>(QStringLiteral("BitBtn2"));
    const struct {
        QPushButton* button;
        const char* expected;
        int width;
    } steps[] = {{next, "Türkiye", 13},   {previous, "Bolu", 12}, {previous, "Adana", 11},
                 {previous, "Adana", 11}, {next, "Bolu", 12},     {next, "Türkiye", 13}};
    for (const auto& step : steps) {
        step.button->click();
        EXPECT_EQ(List()->currentText(), QString::fromUtf8(step.expected));
        EXPECT_EQ(viewer->Picture().width(), step.width);
    }
    EXPECT_TRUE(fixture.platform.dialogs.empty()) << DialogMessages().join('\n').toStdString();
}

// The list is Adana, Bolu, Bozuk, Türkiye. Bozuk.bmp holds text, and Bolu has only a .jpg. Both
// failures name the .bmp file, so the viewer tries name plus .bmp even when another picture file
// exists.
TEST_F(MapViewerTest, MapsThatCannotBeLoadedAreReportedAndLeaveTheEmptyImage) {
    WriteMap(QStringLiteral("Adana.bmp"), 11);
    WriteText(QStringLiteral("Bozuk.bmp"), "BM bu bir resim degil");
    WriteText(QStringLiteral("Bolu.jpg"), "jpg");
    WriteMap(QStringLiteral("Türkiye.bmp"), 13);
    Open();
    ASSERT_EQ(viewer->Picture().width(), 13);

    for (const char* name : {"Bozuk", "Bolu"}) {
        SCOPED_TRACE(name);
        fixture.platform.dialogs.clear();
        List()->setCurrentText(QString::fromUtf8(name));
        // Emitting activated stands in for a user choice. Setting the text alone loads nothing.
        List()->activated(List()->currentIndex());
        EXPECT_TRUE(viewer->Picture().isNull());
        // The image label shrinks to 0 × 0 when no picture is loaded.
        EXPECT_EQ(Control<QLabel>(QStringLiteral("Image1"))->size(), QSize(0, 0));
        ASSERT_EQ(fixture.platform.dialogs.size(), 1u);
        EXPECT_EQ(fixture.platform.dialogs[0].caption, QStringLiteral("HATA"));
        EXPECT_TRUE(fixture.platform.dialogs[0].message.contains(QString::fromUtf8(name) +
                                                                 QStringLiteral(".bmp")));
        MoveMouse({3, 3});  // nothing to read on the empty image
        EXPECT_TRUE(Control<QLineEdit>(QStringLiteral("Edit1"))->text().isEmpty());
    }
    // From Bolu, previous selects Adana, whose bitmap must load normally after the failed ones.
    Control<QPushButton>(QStringLiteral("BitBtn2"))->click();
    EXPECT_EQ(viewer->Picture().width(), 11) << "a good map loads again after a failure";
}

// In the empty folder and, on the second pass, the removed folder, only the country map is listed.
// Its missing bitmap leaves the picture null and reports Türkiye.bmp in the last dialog.
TEST_F(MapViewerTest, EmptyOrMissingFolderListsTheCountryAlone) {
    for (bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "empty folder" : "missing folder");
        if (!exists) {
            ASSERT_TRUE(QDir(mapFolder).removeRecursively());
        }
        fixture.platform.dialogs.clear();
        Open();
        EXPECT_EQ(Names(), QStringList{kCountryMap});
        EXPECT_TRUE(viewer->Picture().isNull());
        ASSERT_FALSE(fixture.platform.dialogs.empty());
        EXPECT_TRUE(
            fixture.platform.dialogs.back().message.contains(QStringLiteral("Türkiye.bmp")));
    }
}

// With no country map, the first name in sorted order is selected on show and loads without a
// dialog.
TEST_F(MapViewerTest, WithoutACountryMapTheFirstNameStaysSelectedOnShow) {
    WriteMap(QStringLiteral("Bolu.bmp"), 12);
    WriteMap(QStringLiteral("Adana.bmp"), 11);
    Open();
    EXPECT_EQ(Names(), (QStringList{"Adana", "Bolu"}));
    EXPECT_EQ(List()->currentText(), QStringLiteral("Adana"));
    EXPECT_EQ(viewer->Picture().width(), 11);
    EXPECT_TRUE(fixture.platform.dialogs.empty());
}

TEST_F(MapViewerTest, ThePixelColourUnderTheMouseNamesTheZone) {
    const struct {
        QRgb colour;
        const char16_t* text;
    } cases[] = {
        {qRgb(255, 0, 0), u" I.DERECE DEPREM BÖLGESİ "},
        {qRgb(255, 96, 64), u" I.DERECE DEPREM BÖLGESİ "},
        {qRgb(255, 198, 198), u" II.DERECE DEPREM BÖLGESİ "},
        {qRgb(255, 192, 255), u" II.DERECE DEPREM BÖLGESİ "},
        {qRgb(255, 192, 0), u" III.DERECE DEPREM BÖLGESİ "},
        {qRgb(255, 255, 0), u" III.DERECE DEPREM BÖLGESİ "},
        {qRgb(255, 255, 128), u" IV.DERECE DEPREM BÖLGESİ "},
        {qRgb(255, 255, 198), u" IV.DERECE DEPREM BÖLGESİ "},
        {qRgb(170, 188, 170), u" V.DERECE DEPREM BÖLGESİ "},
        {qRgb(192, 192, 255), u" V.DERECE DEPREM BÖLGESİ "},
        {qRgb(0, 0, 255), u"İl sınırı"},
        {qRgb(255, 0, 1), u""},  // one step off a zone colour is no zone
        {qRgb(255, 255, 255), u""},
    };
    // One column per case, three rows high, so moving to x reads cases[x].
    const int count = int(std::size(cases));
    QImage map(count, 3, QImage::Format_RGB32);
    for (int x = 0; x < count; ++x)
        for (int y = 0; y < 3; ++y) map.setPixel(x, y, cases[x].colour);
    ASSERT_TRUE(map.save(mapFolder + QStringLiteral("/Türkiye.bmp"), "BMP"));
    Open();
    const QColor normalList = List()->palette().color(QPalette::Base);
    auto* label = Control<QLabel>(QStringLiteral("Label1"));
    for (int x = 0; x < count; ++x) {
        const QRgb colour = cases[x].colour;
        SCOPED_TRACE(QColor(colour).name().toStdString());
        MoveMouse({x, 2});
        EXPECT_EQ(label->text(), QString::fromUtf16(cases[x].text));
        // The label takes the pixel's colour whether or not it names a zone.
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(colour));
        EXPECT_EQ(Control<QLineEdit>(QStringLiteral("Edit1"))->text(), QString::number(x));
        EXPECT_EQ(Control<QLineEdit>(QStringLiteral("Edit2"))->text(), QStringLiteral("2"));
        // The third box shows red + 256 × green + 65536 × blue. For example, 255, 96, 64 gives 255
        // + 24576 + 4194304 = 4219135.
        EXPECT_EQ(Control<QLineEdit>(QStringLiteral("Edit3"))->text(),
                  QString::number(qRed(colour) + 256 * qGreen(colour) + 65536 * qBlue(colour)));
        // Only pixels with no zone text (one step off a zone colour, or white) are checked to
        // paint the name list in their colour.
        const bool zone = cases[x].text[0] != u'\0';
        if (!zone) {
            EXPECT_EQ(List()->palette().color(QPalette::Base), QColor(colour));
        }
    }
    // Loading a map, here by next, puts the list's normal colour back.
    Control<QPushButton>(QStringLiteral("BitBtn1"))->click();  // a load resets the list
    EXPECT_EQ(List()->palette().color(QPalette::Base), normalList);
}

// The picture is larger than the scroll box, so both bars can move from 500.
TEST_F(MapViewerTest, DraggingPansAlongTheAxisOfTheLargerMovement) {
    QImage tall(3000, 2000, QImage::Format_RGB32);
    tall.fill(Qt::white);
    ASSERT_TRUE(tall.save(mapFolder + QStringLiteral("/Türkiye.bmp"), "BMP"));
    Open();
    auto* box = Control<QScrollArea>(QStringLiteral("ScrollBox1"));
    QScrollBar* horizontal = box->horizontalScrollBar();
    QScrollBar* vertical = box->verticalScrollBar();
    horizontal->setValue(500);
    vertical->setValue(500);

    // Pressing inside the image switches to the pointing hand until release.
    PressMouse(QEvent::MouseButtonPress, {1000, 1000});
    EXPECT_EQ(Control(QStringLiteral("Image1"))->cursor().shape(), Qt::PointingHandCursor);
    // Each move is measured from the previous mouse position, not the press point. Only the axis
    // with the larger movement scrolls, by the opposite amount. From 990,997 to 993,987, dy is
    // −10, so the vertical bar goes 500 → 510. From there to 998,992 both differences are 5, the
    // tie goes to the vertical bar, and it returns to 505.
    const struct {
        QPoint to;
        Qt::MouseButtons held;
        int horizontal;
        int vertical;
    } moves[] = {
        {{990, 997}, Qt::LeftButton, 510, 500},  // mostly left: horizontal only
        {{993, 987}, Qt::LeftButton, 510, 510},  // mostly up: vertical only
        {{998, 992}, Qt::LeftButton, 510, 505},  // a tie moves the vertical bar
        {{900, 900}, Qt::NoButton, 510, 505},    // no button: no pan
    };
    for (const auto& m : moves) {
        MoveMouse(m.to, m.held);
        EXPECT_EQ(horizontal->value(), m.horizontal) << m.to.x() << "," << m.to.y();
        EXPECT_EQ(vertical->value(), m.vertical) << m.to.x() << "," << m.to.y();
    }
    PressMouse(QEvent::MouseButtonRelease, {900, 900});
    EXPECT_NE(Control(QStringLiteral("Image1"))->cursor().shape(), Qt::PointingHandCursor);

    // A new load puts both bars back to 0.
    Control<QPushButton>(QStringLiteral("BitBtn1"))->click();  // loading scrolls back home
    EXPECT_EQ(horizontal->value(), 0);
    EXPECT_EQ(vertical->value(), 0);
}

TEST_F(MapViewerTest, CikClosesTheWindow) {
    Open();
    ASSERT_TRUE(viewer->isVisible());
    // BitBtn7 (ÇIK) hides the window.
    Control<QPushButton>(QStringLiteral("BitBtn7"))->click();
    EXPECT_FALSE(viewer->isVisible());
}

// The folder the build writes: the country and every province, with borders only.
TEST(ShippedMapFolder, ShowsProvinceBordersOnlyAndNamesItsSource) {
    // DORVEK_MAP_DIR is set by the build to the folder it writes.
    const QDir folder(QStringLiteral(DORVEK_MAP_DIR));
    QStringList names =
        MapNames(folder.entryList(QDir::Files), QStringLiteral("T"), kMapExtensions);
    EXPECT_TRUE(names.contains(kCountryMap));
    // 83 bitmaps: 81 provinces, the country map and the source page.
    EXPECT_EQ(folder.entryList({QStringLiteral("*.bmp")}, QDir::Files).size(), 81 + 2)
        << "81 provinces, the country and the source page";

    // In each sample, every pixel's ZoneText must be empty or the border text, and at least one
    // pixel must be a border. So the shipped maps carry no zone colours.
    for (const char* map : {"Türkiye.bmp", "İstanbul.bmp", "Van.bmp"}) {
        SCOPED_TRACE(map);
        const QImage image(folder.filePath(QString::fromUtf8(map)));
        ASSERT_FALSE(image.isNull());
        bool border = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QString zone = ZoneText(image.pixel(x, y));
                ASSERT_TRUE(zone.isEmpty() || zone == QStringLiteral("İl sınırı"))
                    << "a zone colour at " << x << "," << y;
                border = border || !zone.isEmpty();
            }
        EXPECT_TRUE(border);
    }

    // Kaynak.txt must name where the map data comes from, its licence, and that it shows only
    // province borders.
    QFile source(folder.filePath(QStringLiteral("Kaynak.txt")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(source.readAll());
    for (const char* part : {"turkey-map-react", "2.0.5", "MIT License", "Doğukan Güven Nomak",
                             "yalnızca il sınırlarını"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
}

}  // namespace
