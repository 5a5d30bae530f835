/*
 * Tests the main window TDorv on a temporary program folder that holds the template bos.dvk and
 * the default project test.dvk. Start builds the window with the fixture's shared state, its
 * scripted messages and a chosen screen size. The tests then check which project start-up opens
 * from the Yol field of AnaVeriler, the dialogs and sounds the fixture records, what closing
 * stores, and how the buttons open child windows. Yol and SetYol use a Table of their own on the
 * default project, so they read and write the stored row apart from the window's tables. The last
 * two tests exercise FormExists and DragScroll without a main window.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "app/error_list_window.h"
#include "app/form_helpers.h"
#include "app/help_viewer.h"
#include "app/settings_window.h"
#include "store/connection.h"
#include "store/schemas.h"
#include "store/template_project.h"
#include "support/scripted_messages.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

// A program folder with the template and the default project, and the main window on it.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        programFolder = temp.path() + QStringLiteral("/Dorvek");
        ASSERT_TRUE(QDir().mkpath(programFolder));
        // Both projects are written with default options into a fresh folder; the default
        // project's AnaVeriler row carries the Yol that start-up reads.
        ASSERT_TRUE(WriteTemplateProject(Folder("bos.dvk"), {}).ok);
        ASSERT_TRUE(WriteExampleProject(Folder("test.dvk"), {}).ok);
        // Both switches start off, so the first test can show that start-up turns writtenMessages
        // on; the load sound is still recorded with sounds off.
        fixture.state.writtenMessages = false;
        fixture.state.soundsOn = false;
    }

    QString Folder(const QString& name) const { return programFolder + QLatin1Char('/') + name; }

    void Start(QSize screen = {1920, 1080}) {
        // The window is built but not shown; the screen size decides whether start-up gives
        // resolution advice.
        window = std::make_unique<TDorv>(fixture.state, fixture.messages,
                                         ShellOptions{programFolder, screen});
    }

    // Yol of the default project, read with a table of its own.
    QString Yol() {
        Table settings(QStringLiteral("Table1"));
        EXPECT_TRUE(settings
                        .Open(JetConnectionString(Folder("test.dvk"), kAnaVerilerFile),
                              kAnaVerilerTable, QString())
                        .ok);
        return settings.FieldByName(QStringLiteral("Yol")).AsText();
    }

    void SetYol(const QString& yol) {
        Table settings(QStringLiteral("Table1"));
        ASSERT_TRUE(settings
                        .Open(JetConnectionString(Folder("test.dvk"), kAnaVerilerFile),
                              kAnaVerilerTable, QString())
                        .ok);
        // Edit then Post stores the row, so the next Start reads the new Yol.
        ASSERT_TRUE(settings.Edit().ok);
        settings.FieldByName(QStringLiteral("Yol")).SetText(yol);
        ASSERT_TRUE(settings.Post().ok);
    }

    std::vector<QString> Captions() const {
        std::vector<QString> captions;
        for (const DialogRequest& dialog : fixture.platform.dialogs)
            captions.push_back(dialog.caption);
        return captions;
    }

    QPushButton* Button(const char* name) {
        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }

    QTemporaryDir temp;
    QString programFolder;
    MessageFixture fixture;
    std::unique_ptr<TDorv> window;
};

// Yol empty or naming a missing project falls back to test.dvk without any dialog; Yol naming an
// existing project opens it. In every case all five tables open and the load sound plays first.
TEST_F(MainWindowTest, StartUpChoosesTheProjectThatYolNamesWhileItExists) {
    const struct {
        const char* name;
        const char* yol;  // relative to the program folder; "" leaves Yol empty
        bool otherExists;
        const char* expected;
    } cases[] = {
        {"fresh program folder", "", false, "test.dvk"},
        {"another existing project", "diger.dvk", true, "diger.dvk"},
        {"a deleted project", "silinmis.dvk", false, "test.dvk"},
        {"the default project itself", "test.dvk", false, "test.dvk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The other project is removed on each pass, so it exists only in the case that writes it.
        QDir(Folder("diger.dvk")).removeRecursively();
        if (c.otherExists) {
            ASSERT_TRUE(WriteTemplateProject(Folder("diger.dvk"), {}).ok);
        }
        SetYol(*c.yol ? Folder(QString::fromLatin1(c.yol)) : QString());
        fixture.platform.sounds.clear();
        fixture.platform.dialogs.clear();

        Start();
        const QString expected = Folder(QString::fromLatin1(c.expected));
        EXPECT_EQ(fixture.state.projectFolder, expected);
        EXPECT_EQ(window->FolderPanelText(), expected);
        EXPECT_EQ(fixture.state.programFolder, programFolder);
        EXPECT_TRUE(fixture.state.writtenMessages);
        Project& project = window->CurrentProject();
        for (Table* table : {&project.Table1(), &project.Table2(), &project.Table3(),
                             &project.Table4(), &project.Table5()})
            EXPECT_TRUE(table->IsOpen()) << table->ObjectName().toStdString();
        ASSERT_FALSE(fixture.platform.sounds.empty());
        EXPECT_EQ(fixture.platform.sounds.front(),
                  programFolder + QStringLiteral("/Ses/YDorvekYukleniyorBekleyiniz.wav"));
        EXPECT_TRUE(fixture.platform.dialogs.empty());
        // The window is freed before the next case stores a new Yol and starts again.
        window.reset();
    }
}

// A program folder copied after use remembers a project of the original one: it opens, but it
// is named at start and marked in the status bar, so that no one changes it unknowingly.
TEST_F(MainWindowTest, AProjectRememberedOutsideTheProgramFolderIsNamedAtStart) {
    // A project in a sibling folder outside the program folder still opens; the panel adds a note
    // and a single BİLGİ dialog names the path.
    const QString original = temp.path() + QStringLiteral("/Dorvek-eski/proje.dvk");
    ASSERT_TRUE(WriteTemplateProject(original, {}).ok);
    SetYol(original);
    Start();
    EXPECT_EQ(fixture.state.projectFolder, original);
    EXPECT_EQ(window->FolderPanelText(), original + u" (program klasörünün dışında)"_qs);
    ASSERT_EQ(Captions(), std::vector<QString>{u"BİLGİ"_qs});
    EXPECT_TRUE(fixture.platform.dialogs[0].message.contains(original));
}

// The missing default project gives one HATA at start; closing adds none and still plays
// LOGOFF.wav.
TEST_F(MainWindowTest, AMissingDefaultProjectIsReportedOnceNotAgainAtExit) {
    ASSERT_TRUE(QDir(Folder("test.dvk")).removeRecursively());
    Start();
    ASSERT_EQ(Captions(), std::vector<QString>{QStringLiteral("HATA")});
    window->close();
    EXPECT_EQ(Captions(), std::vector<QString>{QStringLiteral("HATA")});
    EXPECT_EQ(fixture.platform.sounds.back(), programFolder + QStringLiteral("/Ses/LOGOFF.wav"));
}

TEST_F(MainWindowTest, ATableThatFailsToOpenIsReportedAndTheWindowStillBuilds) {
    // Without Kolonlar.mdb, Table5 cannot open; start-up gives one HATA and still builds the
    // buttons.
    ASSERT_TRUE(QFile::remove(Folder("test.dvk/Kolonlar.mdb")));
    Start();
    ASSERT_EQ(Captions(), std::vector<QString>{QStringLiteral("HATA")});
    EXPECT_FALSE(window->CurrentProject().Table5().IsOpen());
    EXPECT_NE(window->findChild<QPushButton*>(QStringLiteral("BitBtn7")), nullptr);
}

TEST_F(MainWindowTest, ResolutionAdviceOnlyOnAScreenTooSmallForTheWindows) {
    // 1366x768 is the smallest of these sizes and still draws no advice; 1280x800 draws one dialog
    // that can be suppressed, naming the resolution with "\r" as the line break.
    for (QSize screen : {QSize(1920, 1080), QSize(1366, 768), QSize(2560, 1440)}) {
        Start(screen);
        EXPECT_TRUE(fixture.platform.dialogs.empty()) << screen.width();
        window.reset();
    }

    Start({1280, 800});
    ASSERT_EQ(fixture.platform.dialogs.size(), 1u);
    const DialogRequest& advice = fixture.platform.dialogs.front();
    EXPECT_EQ(advice.caption, QStringLiteral("Dorvek: ÖNERİ"));
    EXPECT_TRUE(advice.message.startsWith(
        QStringLiteral("Şu andaki ekran çözünürlüğünüz 1280x800 dir.\rDorvek için en iyi")))
        << advice.message.toStdString();
    EXPECT_TRUE(advice.style.suppressible);
}

TEST_F(MainWindowTest, ClosingRemembersTheProjectAndPlaysTheExitSoundEvenWhenAStoreFails) {
    // The project that closing remembers is written to the default project's AnaVeriler. The open
    // project here is diger.dvk, whose row fails to store. After closing, the stored Yol names
    // diger.dvk again, even though SetYol had emptied it. LOGOFF still plays, and Table5 is
    // closed.
    ASSERT_TRUE(WriteTemplateProject(Folder("diger.dvk"), {}).ok);
    SetYol(Folder("diger.dvk"));
    Start();
    ASSERT_EQ(fixture.state.projectFolder, Folder("diger.dvk"));
    // The AnaVeriler row of the open project cannot be stored: a text beyond its field's size.
    Table& settings = window->CurrentProject().Table1();
    ASSERT_TRUE(settings.Edit().ok);
    // 300 letters exceed the size of the Yol field, so posting this pending edit fails on close.
    settings.FieldByName(QStringLiteral("Yol")).SetText(QString(300, QLatin1Char('y')));
    SetYol(QString());

    window->close();
    EXPECT_EQ(Yol(), Folder("diger.dvk"));
    EXPECT_EQ(fixture.platform.sounds.back(), programFolder + QStringLiteral("/Ses/LOGOFF.wav"));
    EXPECT_FALSE(window->CurrentProject().Table5().IsOpen());
}

TEST_F(MainWindowTest, ClosingStoresTheCurrentRowsAndRemembersTheProject) {
    Start();
    Table& columns = window->CurrentProject().Table5();
    // The edit is left pending; closing posts it without a HATA, and a separate table then finds
    // the stored text.
    ASSERT_TRUE(columns.Edit().ok);
    ASSERT_TRUE(columns.SetValue(QStringLiteral("Aciklama"), QStringLiteral("UYARI: deneme")));
    window->close();
    EXPECT_EQ(Yol(), Folder("test.dvk"));
    EXPECT_EQ(std::count(Captions().begin(), Captions().end(), QStringLiteral("HATA")), 0);

    Table stored(QStringLiteral("Table5"));
    ASSERT_TRUE(stored
                    .Open(JetConnectionString(Folder("test.dvk"), kKolonlarFile),
                          QStringLiteral("Kolonlar"), QStringLiteral("Adi"))
                    .ok);
    EXPECT_TRUE(stored.Locate(QStringLiteral("Aciklama"), QStringLiteral("UYARI: deneme")));
}

// A second column with the same name fails to post. A dialog appears only while a window named
// DorvKolon exists. The message cuts "UzunKolonAdi1" to its first ten letters, "UzunKolonA", and
// gives it twice, and the table returns to Browse.
TEST_F(MainWindowTest, Table5PostErrorShowsTheFirstTenLettersTwiceOnlyWhileTheColumnWindowIsOpen) {
    Start();
    Table& columns = window->CurrentProject().Table5();
    const QString name = QStringLiteral("UzunKolonAdi1");
    auto addColumn = [&] {
        EXPECT_TRUE(columns.Append().ok);
        columns.SetValue(QStringLiteral("Adi"), name);
        return columns.Post();
    };
    ASSERT_TRUE(addColumn().ok);

    EXPECT_FALSE(addColumn().ok);
    EXPECT_TRUE(fixture.platform.dialogs.empty());
    // Cancel drops the failed append before the next attempt.
    columns.Cancel();

    // A plain widget with that object name is enough for FormExists to report the column window.
    QWidget columnWindow;
    columnWindow.setObjectName(QStringLiteral("DorvKolon"));
    ASSERT_TRUE(FormExists(QStringLiteral("DorvKolon")));
    EXPECT_FALSE(addColumn().ok);
    ASSERT_EQ(fixture.platform.dialogs.size(), 1u);
    EXPECT_EQ(fixture.platform.dialogs[0].message,
              QStringLiteral("UzunKolonA->Bilgiler kaydedilirken hata oluştu. Muhtemelen "
                             "UzunKolonA kolonu zaten var"));
    EXPECT_EQ(fixture.platform.dialogs[0].caption, QStringLiteral("HATA"));
    EXPECT_EQ(columns.State(), TableState::Browse);
}

TEST_F(MainWindowTest, EveryGivenControlExistsWithAnAccessibleName) {
    Start();
    const char* const names[] = {"BitBtn1", "BitBtn3",  "BitBtn4",    "BitBtn5",
                                 "BitBtn6", "BitBtn7",  "BitBtn8",    "Image2",
                                 "Image3",  "Label1",   "Label7",     "Label8",
                                 "Label10", "URLadres", "StatusBar1", "ProgressBar1"};
    for (const char* name : names) {
        auto* widget = window->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << name;
    }
    EXPECT_NE(window->findChild<QTimer*>(QStringLiteral("Timer1")), nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("Dorv"));
    // BitBtn3's caption has a mnemonic "&" and a line break; its accessible name reads the same
    // words without them. The progress bar starts hidden.
    EXPECT_EQ(window->size(), QSize(352, 396));
    EXPECT_EQ(Button("BitBtn3")->text(), QStringLiteral("&Kolon boyuna\ndonatı hesabı"));
    EXPECT_EQ(Button("BitBtn3")->accessibleName(), QStringLiteral("Kolon boyuna donatı hesabı"));
    EXPECT_EQ(Button("BitBtn4")->toolTip(), QStringLiteral("Türkiye ve İllerin deprem harıtaları"));
    EXPECT_FALSE(window->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))
                     ->isVisibleTo(window.get()));
}

// The column window is not modal, so that the windows it opens over itself take input; the
// main window waits disabled and cannot be closed under it.
TEST_F(MainWindowTest, ColumnButtonOpensTheColumnWindowOverADisabledMainWithBothSwitchesOff) {
    Start();
    window->show();
    // Both switches are turned on, so the checks after the click show that opening the column
    // window turns them off.
    fixture.state.writtenMessages = fixture.state.soundsOn = true;
    QString opened;
    bool modal = true;
    bool mainEnabled = true;
    bool mainClosed = true;
    // The click returns only after the column window closes, so this zero-delay timer fires inside
    // the waiting loop, while the window is on screen.
    QTimer::singleShot(0, [&] {
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (shown->objectName() == QLatin1String("DorvKolon") && shown->isVisible()) {
                opened = shown->objectName();
                modal = shown->isModal() || QApplication::activeModalWidget() != nullptr;
                mainEnabled = Button("BitBtn7")->isEnabled() || Button("BitBtn1")->isEnabled();
                // This close attempt must be refused while the column window is open; the window
                // must stay visible.
                window->close();
                mainClosed = !window->isVisible();
                shown->close();
            }
    });
    Button("BitBtn3")->click();
    EXPECT_EQ(opened, QStringLiteral("DorvKolon"));
    EXPECT_FALSE(modal);
    EXPECT_FALSE(mainEnabled);
    EXPECT_FALSE(mainClosed);
    EXPECT_TRUE(Button("BitBtn7")->isEnabled());
    EXPECT_FALSE(FormExists(QStringLiteral("DorvKolon")));  // freed when closed
    EXPECT_FALSE(fixture.state.writtenMessages);
    EXPECT_FALSE(fixture.state.soundsOn);
    EXPECT_TRUE(window->ClockRunning());
}

// The map viewer is modal; the clock is stopped while it is open and runs again after the viewer's
// own BitBtn7 closes it and it is freed.
TEST_F(MainWindowTest, EarthquakeMapButtonOpensTheViewerModallyAndReleasesIt) {
    Start();
    bool wasOpen = false;
    bool clockStopped = false;
    QTimer::singleShot(0, [&] {
        wasOpen = FormExists(QStringLiteral("DorvDepH"));
        clockStopped = !window->ClockRunning();
        auto* maps = QApplication::activeModalWidget();
        ASSERT_NE(maps, nullptr);
        EXPECT_EQ(maps->objectName(), QStringLiteral("DorvDepH"));
        maps->findChild<QPushButton*>(QStringLiteral("BitBtn7"))->click();
    });
    Button("BitBtn4")->click();
    EXPECT_TRUE(wasOpen);
    EXPECT_TRUE(clockStopped);
    EXPECT_FALSE(FormExists(QStringLiteral("DorvDepH")));
    EXPECT_TRUE(window->ClockRunning());
}

TEST_F(MainWindowTest, ContactLabelOpensMailOnlyForAnAddressWithAnAtSign) {
    Start();
    std::vector<QUrl> opened;
    // Replacing openUrl records the URLs instead of launching them. The label's starting text
    // yields a mailto URL; a web address is opened as given.
    window->openUrl = [&](const QUrl& url) { opened.push_back(url); };
    auto* label = window->findChild<QLabel*>(QStringLiteral("URLadres"));
    ASSERT_NE(label, nullptr);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &release);
    label->setText(QStringLiteral("https://dorvek.example.org"));
    QApplication::sendEvent(label, &release);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("https://dorvek.example.org")));
}

TEST_F(MainWindowTest, HelpButtonsOpenOneViewerAtATime) {
    const QString shipped = QStringLiteral(DORVEK_HELP_DIR "/");
    ASSERT_TRUE(QDir().mkpath(Folder("Yardim")));
    // The help documents are copied from the shipped folder into Yardim under the program folder,
    // where the buttons look for them.
    for (const QString& name : HelpDocumentNames())
        ASSERT_TRUE(QFile::copy(shipped + name, Folder("Yardim/") + name)) << name.toStdString();
    Start();
    auto viewerTitles = [] {
        QStringList titles;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QStringLiteral("HelpViewer"))
                titles << w->windowTitle();
        return titles;
    };
    Button("BitBtn8")->click();
    // Each help button replaces the open viewer, so only one title is visible at a time.
    EXPECT_EQ(viewerTitles(), QStringList{QStringLiteral("BeniOku.PDF - Dorvek")});
    Button("BitBtn5")->click();
    EXPECT_EQ(viewerTitles(), QStringList{QStringLiteral("TeoriVeÖrnekler.pdf - Dorvek")});
    HelpViewer* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QStringLiteral("HelpViewer"))
            viewer = static_cast<HelpViewer*>(w);
    ASSERT_NE(viewer, nullptr);
    EXPECT_GE(viewer->PageCount(), 1);
    viewer->Zoom(2.0);
    EXPECT_GT(viewer->ZoomFactor(), 1.5);
    Button("BitBtn1")->click();  // opening a child window closes the viewers
    EXPECT_TRUE(viewerTitles().isEmpty());

    QFile::remove(Folder("Yardim/Yardim.PDF"));
    // With Yardim.PDF removed, BitBtn6 opens no viewer.
    Button("BitBtn6")->click();  // a missing document opens nothing, silently
    EXPECT_TRUE(viewerTitles().isEmpty());
}

// FormExists matches the exact object name, case included; it also finds hidden windows, and only
// while they are alive.
TEST(FormHelpers, FormExistsFindsHiddenNamedWindowsOnly) {
    EXPECT_FALSE(FormExists(QStringLiteral("DorvAna")));
    {
        MessageFixture fixture;
        Project project(fixture.state);
        TDorvAna settings(fixture.state, fixture.messages, project);
        TfHataUyari errors(project.Table5(), fixture.messages);
        EXPECT_TRUE(FormExists(QStringLiteral("DorvAna")));
        EXPECT_TRUE(FormExists(QStringLiteral("fHataUyari")));
        EXPECT_FALSE(FormExists(QStringLiteral("dorvana")));
        EXPECT_FALSE(settings.isVisible());
    }
    EXPECT_FALSE(FormExists(QStringLiteral("DorvAna")));
}

TEST(FormHelpers, DragScrollMovesOneDirectionAgainstTheMouse) {
    QScrollArea box;
    auto* picture = new QWidget;
    picture->setFixedSize(2000, 2000);
    box.setWidget(picture);
    box.resize(200, 200);
    box.horizontalScrollBar()->setValue(100);
    box.verticalScrollBar()->setValue(100);

    // The anchor moves to each new mouse point. At (55,55) the steps tie at 5 and 5, so the
    // vertical bar moves against the mouse, 100 to 95. From (55,55) to (45,57) the steps are −10
    // and +2; the horizontal step is larger, so the horizontal bar moves 100 to 110.
    DragAnchor anchor{50, 50};
    DragScroll(box, anchor, false, 80, 60);  // no button: nothing, anchor kept
    EXPECT_EQ(anchor.x, 50);
    DragScroll(box, anchor, true, 55, 55);  // a tie moves the vertical position back
    EXPECT_EQ(box.verticalScrollBar()->value(), 95);
    EXPECT_EQ(box.horizontalScrollBar()->value(), 100);
    DragScroll(box, anchor, true, 45, 57);  // horizontal step larger
    EXPECT_EQ(box.horizontalScrollBar()->value(), 110);
    EXPECT_EQ(box.verticalScrollBar()->value(), 95);
    EXPECT_EQ(anchor.x, 45);
    EXPECT_EQ(anchor.y, 57);
}

}  // namespace
