/*
 * Tests the Qt side of message boxes, Escape tracking and sound playing. BuildMessageBox and
 * IconFor are checked directly against parsed button specifications. The dialog tests call
 * MessageService::ShowMessageBox, whose modal box is answered from inside its own event loop by a
 * polling timer that clicks a button or sends Escape. EscapeTracking sends raw key events to an
 * unrelated widget and reads EscapePressed. SoundPlaying feeds PlaySound missing, broken and valid
 * wave files written to a temporary folder.
 */
#include "app/qt_message_platform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>

using namespace dorvek;
using B = DialogButton;

namespace {

// Sorts the captions so the comparison does not depend on the order in which the box lays out its
// buttons.
QStringList TextsOf(const QMessageBox& box) {
    QStringList texts;
    for (QAbstractButton* button : box.buttons()) texts << button->text();
    texts.sort();
    return texts;
}

std::vector<DialogButton> ButtonsOf(const QMessageBox& box) {
    std::vector<DialogButton> buttons;
    // Dereferences ButtonOf's result without a check, so every button on the box must map to a
    // DialogButton. Sorting makes the list comparable with the sorted request buttons.
    for (QAbstractButton* button : box.buttons()) buttons.push_back(*ButtonOf(button));
    std::sort(buttons.begin(), buttons.end());
    return buttons;
}

DialogRequest Request(const char16_t* specification) {
    // The message carries an HTML tag so the tests can see that it is kept as typed and not
    // rendered.
    return {QStringLiteral("İleti <b>"), QStringLiteral("UYARI"),
            ParseButtonSpecification(QString::fromUtf16(specification))};
}

}  // namespace

TEST(MessageBoxBuilding, ButtonsIconAndDefaultOfEachSpecification) {
    const struct {
        const char16_t* spec;
        QStringList texts;  // sorted
        QMessageBox::Icon icon;
        DialogButton defaultButton;
    } cases[] = {
        {u"Tamam1", {"Tamam"}, QMessageBox::NoIcon, B::Ok},
        {u"TamamHata1", {"Tamam"}, QMessageBox::Critical, B::Ok},
        {u"TamamUyarı1", {"Tamam"}, QMessageBox::Warning, B::Ok},
        {u"Tamamİptal2", {"Tamam", "İptal"}, QMessageBox::NoIcon, B::Cancel},
        {u"EvetHayırSoru2", {"Evet", "Hayır"}, QMessageBox::Question, B::No},
        {u"EvetHayırUyarı2", {"Evet", "Hayır"}, QMessageBox::Warning, B::No},
        {u"EvetHayırİptal3", {"Evet", "Hayır", "İptal"}, QMessageBox::NoIcon, B::Cancel},
        {u"DurDurYeniden deneGözardı et",
         {"Dur", "Gözardı et", "Yeniden dene"},
         QMessageBox::Critical,
         B::Abort},
        {u"Yeniden deneİptalİnformasyon",
         {"Yeniden dene", "İptal"},
         QMessageBox::Information,
         B::Retry},
        {u"Tamam3", {"Tamam"}, QMessageBox::NoIcon, B::Ok},      // no third button: the first
        {u"SoruUyarı", {"Tamam"}, QMessageBox::Warning, B::Ok},  // 32 + 48: no such icon
    };
    // Each specification goes through ParseButtonSpecification and BuildMessageBox. The box must
    // carry exactly the parsed buttons, the expected captions, icon and default, and the request's
    // text and title unchanged.
    for (const auto& c : cases) {
        const QString spec = QString::fromUtf16(c.spec);
        const DialogRequest request = Request(c.spec);
        const auto box = BuildMessageBox(request);
        QStringList expected = c.texts;
        expected.sort();
        EXPECT_EQ(TextsOf(*box), expected) << spec.toStdString();
        std::vector<DialogButton> buttons = request.style.buttons;
        std::sort(buttons.begin(), buttons.end());
        // Compares DialogButton values as well as captions, so a button with the right text but
        // the wrong role still fails.
        EXPECT_EQ(ButtonsOf(*box), buttons) << spec.toStdString();
        EXPECT_EQ(box->icon(), c.icon) << spec.toStdString();
        EXPECT_EQ(ButtonOf(box->defaultButton()), c.defaultButton) << spec.toStdString();
        EXPECT_EQ(box->text(), QStringLiteral("İleti <b>"));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);  // shown as typed, never as markup
        EXPECT_EQ(box->windowTitle(), QStringLiteral("UYARI"));
    }
}

TEST(MessageBoxBuilding, IconValues) {
    EXPECT_EQ(IconFor(0), QMessageBox::NoIcon);
    EXPECT_EQ(IconFor(16), QMessageBox::Critical);
    EXPECT_EQ(IconFor(32), QMessageBox::Question);  // also two stop words
    EXPECT_EQ(IconFor(48), QMessageBox::Warning);
    EXPECT_EQ(IconFor(64), QMessageBox::Information);  // also stop + exclamation
    // Values other than the four single icons, here 80 and 176, are expected to give Warning.
    EXPECT_EQ(IconFor(80), QMessageBox::Warning);
    EXPECT_EQ(IconFor(176), QMessageBox::Warning);
}

namespace {

// Acts on the next modal box once it is shown; events may run before the box opens.
void WhenBoxShows(std::function<void(QMessageBox&)> act) {
    // Allocated on the heap without a parent so it keeps firing while ShowMessageBox runs its
    // modal loop; it deletes itself once the box is found.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Skips ticks until the box is the visible active modal widget, because the timer starts
        // before ShowMessageBox is even called.
        if (box == nullptr || !box->isVisible()) return;
        // Stops before acting, so a click that closes this box cannot let a later tick act on the
        // next box shown.
        poll->stop();
        poll->deleteLater();
        act(*box);
    });
    poll->start();
}

std::function<void(QMessageBox&)> Click(const QString& text) {
    return [text](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons()) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        // Records the failure and closes the box anyway, so the modal loop ends and the test does
        // not hang.
        ADD_FAILURE() << "no button " << text.toStdString();
        box.done(0);
    };
}

void PressEscape(QMessageBox& box) {
    // Sends only a press, straight to the box; that alone is expected to choose the box's escape
    // button.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &press);
}

}  // namespace

TEST(QtMessagePlatformDialog, AnswersWithTheClickedButton) {
    QtMessagePlatform platform;
    ProcessState state;
    state.writtenMessages = true;
    MessageService messages(state, platform);

    WhenBoxShows(Click("Evet"));
    // The answer is the first letter of the chosen button's caption: Evet gives E and Hayır gives
    // H.
    EXPECT_EQ(messages.ShowMessageBox("Devam?", "SORU", "EvetHayırSoru2"), "E");

    WhenBoxShows(Click("Hayır"));
    EXPECT_EQ(messages.ShowMessageBox("Devam?", "SORU", "EvetHayırSoru2"), "H");

    WhenBoxShows(Click(QStringLiteral("İptal")));
    EXPECT_EQ(messages.ShowMessageBox("Devam?", "SORU", QStringLiteral("Tamamİptal2")),
              QStringLiteral("İ"));

    // Escape is expected to give İptal where the box has it, the only button of Tamam1, and Hayır
    // when the specification has no İptal.
    WhenBoxShows(PressEscape);
    EXPECT_EQ(messages.ShowMessageBox("Devam?", "SORU", QStringLiteral("Tamamİptal2")),
              QStringLiteral("İ"));
    WhenBoxShows(PressEscape);
    EXPECT_EQ(messages.ShowMessageBox("Bitti", "BİLGİ", "Tamam1"), "T");
    WhenBoxShows(PressEscape);
    EXPECT_EQ(messages.ShowMessageBox("Devam?", "SORU", "EvetHayır2"), "H");
}

TEST(QtMessagePlatformDialog, BelongsToTheWindowOnTopAndIsTransientForIt) {
    QtMessagePlatform platform;
    ProcessState state;
    state.writtenMessages = true;
    MessageService messages(state, platform);
    QDialog owner;
    owner.setModal(true);
    owner.show();
    // The owner must be the active modal widget, since the box is expected to take that widget as
    // its parent.
    ASSERT_EQ(QApplication::activeModalWidget(), &owner);

    QWidget* parent = nullptr;
    QWindow* transientParent = nullptr;
    WhenBoxShows([&](QMessageBox& box) {
        // Read inside the callback while the box still exists; afterwards only the saved pointers
        // are compared.
        parent = box.parentWidget();
        transientParent = box.windowHandle()->transientParent();
        Click("Evet")(box);
    });
    EXPECT_EQ(messages.ShowMessageBox("Devam?", "SORU", "EvetHayırSoru2"), "E");
    EXPECT_EQ(parent, &owner);
    EXPECT_EQ(transientParent, owner.windowHandle());
    // The owner outlives the box: it is not left as a child of the dialog.
    EXPECT_TRUE(owner.findChildren<QMessageBox*>().isEmpty());
}

TEST(EscapeTracking, FollowsKeyDownAndUp) {
    QtMessagePlatform platform;
    QWidget target;
    // The target is never passed to the platform, so the platform must see key events
    // application-wide for these checks to pass.
    const auto send = [&target](QEvent::Type type, int key, bool autoRepeat = false) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(&target, &event);
    };

    EXPECT_FALSE(platform.EscapePressed());
    send(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_TRUE(platform.EscapePressed());
    // An auto-repeated release of Escape keeps the flag set; only a release without auto-repeat
    // clears it.
    send(QEvent::KeyRelease, Qt::Key_Escape, true);  // auto-repeat: still held
    send(QEvent::KeyPress, Qt::Key_Escape, true);
    EXPECT_TRUE(platform.EscapePressed());
    // Releasing another key leaves a held Escape set.
    send(QEvent::KeyRelease, Qt::Key_A);
    EXPECT_TRUE(platform.EscapePressed());
    send(QEvent::KeyRelease, Qt::Key_Escape);
    EXPECT_FALSE(platform.EscapePressed());
    send(QEvent::KeyPress, Qt::Key_A);
    EXPECT_FALSE(platform.EscapePressed());

    send(QEvent::KeyPress, Qt::Key_Escape);
    // Deactivating the application clears a held Escape without any key release.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &deactivate);
    EXPECT_FALSE(platform.EscapePressed());
}

namespace {

// A short silent mono 8 kHz 16-bit wave file.
QByteArray SilentWave() {
    // 800 samples at 8000 Hz last a tenth of a second; at 2 bytes each the data is 1600 bytes.
    const quint32 samples = 800;
    const quint32 dataSize = samples * 2;
    QByteArray wave;
    const auto put32 = [&wave](quint32 v) {
        // Writes the value little-endian, the byte order RIFF uses, lowest byte first.
        for (int i = 0; i < 4; ++i) wave.append(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const auto put16 = [&wave](quint16 v) {
        wave.append(static_cast<char>(v & 0xff));
        wave.append(static_cast<char>(v >> 8));
    };
    wave.append("RIFF");
    // The RIFF size counts everything after this field: 4 bytes of WAVE, 24 of fmt chunk, 8 of
    // data header and 1600 of samples, so 36 + 1600 = 1636.
    put32(36 + dataSize);
    wave.append("WAVEfmt ");
    // Length of the PCM fmt chunk body.
    put32(16);
    put16(1);         // PCM
    put16(1);         // mono
    put32(8000);      // sample rate
    put32(8000 * 2);  // byte rate
    put16(2);         // block align
    put16(16);        // bits per sample
    wave.append("data");
    put32(dataSize);
    wave.append(QByteArray(static_cast<qsizetype>(dataSize), '\0'));
    return wave;
}

void WriteFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    // An ASSERT in a void helper returns only from the helper; QFile's destructor closes the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

}  // namespace

// Without an audio device, with a missing or broken file: nothing plays and nothing fails.
TEST(SoundPlaying, BadFilesAndNoDevicePlayNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    WriteFile(folder.filePath("Bozuk.wav"), "not a wave file");
    WriteFile(folder.filePath("Sessiz.wav"), SilentWave());

    QtMessagePlatform platform;
    platform.PlaySound(folder.filePath("Yok.wav"));
    EXPECT_TRUE(platform.LastSoundFile().isEmpty());
    // The lookup ignores letter case, and LastSoundFile reports the name as it exists on disk.
    platform.PlaySound(folder.filePath("bozuk.WAV"));  // found regardless of letter case
    EXPECT_EQ(platform.LastSoundFile(), folder.filePath("Bozuk.wav"));
    // Gives queued playback events a turn before the next play call.
    platform.ProcessEvents();
    platform.PlaySound(folder.filePath("Sessiz.wav"));  // cuts the previous one
    platform.PlaySound(folder.filePath("Sessiz.wav"));
    EXPECT_EQ(platform.LastSoundFile(), folder.filePath("Sessiz.wav"));
    platform.ProcessEvents();
    // Both the folder and the file are missing, and nothing is recorded.
    platform.PlaySound("/nonexistent-folder/Ses/soru.wav");
    EXPECT_TRUE(platform.LastSoundFile().isEmpty());
    platform.PlaySound(QString());
    EXPECT_TRUE(platform.LastSoundFile().isEmpty());
    platform.ProcessEvents();
}
