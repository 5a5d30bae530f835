/*
 * Implements the program's message platform on Qt: each request becomes a QMessageBox whose
 * buttons carry the program's DialogButton in a dynamic property, so the clicked button maps back
 * after exec. Sounds go through one reused QSoundEffect, which is stopped before each new request.
 * An EscapeTracker, installed as an application event filter, holds input back during
 * ProcessEvents and answers EscapePressed. The platform must be created after the application
 * object, because the constructor installs the filter only on an existing instance.
 */
#include "app/qt_message_platform.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include "app/escape_tracker.h"
#include "app/form_helpers.h"

namespace dorvek {

namespace {

// Name of the dynamic property that stores each added button's DialogButton as an int; ButtonOf
// reads it back.
constexpr char kButtonProperty[] = "dorvekButton";

// The standard button gives each button its role, so QMessageBox places it and picks the Escape
// answer by role rather than by text.
QMessageBox::StandardButton StandardButtonOf(DialogButton button) {
    switch (button) {
        case DialogButton::Ok:
            return QMessageBox::Ok;
        case DialogButton::Cancel:
            return QMessageBox::Cancel;
        case DialogButton::Abort:
            return QMessageBox::Abort;
        case DialogButton::Retry:
            return QMessageBox::Retry;
        case DialogButton::Ignore:
            return QMessageBox::Ignore;
        case DialogButton::Yes:
            return QMessageBox::Yes;
        case DialogButton::No:
            return QMessageBox::No;
    }
    // Reached only for a value outside the listed enumerators.
    return QMessageBox::Ok;
}

// The path itself, or the file of its folder whose name differs only in letter case.
QString ExistingFile(const QString& path) {
    // isFile is false for a missing path and for a folder, so both fall through to the
    // case-insensitive search; a request for Ding.WAV finds ding.wav in the same folder.
    const QFileInfo info(path);
    if (info.isFile()) return path;
    const QDir folder = info.dir();
    // The first listed match wins when several names differ only in case; no match gives an empty
    // string, which PlaySound treats as nothing to play.
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) return folder.filePath(name);
    }
    return QString();
}

}  // namespace

QString ButtonText(DialogButton button) {
    switch (button) {
        case DialogButton::Ok:
            return QStringLiteral("Tamam");
        case DialogButton::Cancel:
            return QStringLiteral("İptal");
        case DialogButton::Abort:
            return QStringLiteral("Dur");
        case DialogButton::Retry:
            return QStringLiteral("Yeniden dene");
        case DialogButton::Ignore:
            return QStringLiteral("Gözardı et");
        case DialogButton::Yes:
            return QStringLiteral("Evet");
        case DialogButton::No:
            return QStringLiteral("Hayır");
    }
    return QString();
}

// A sum such as 16 + 32 = 48 lands on Warning through its exact case, and a sum such as 16 + 64 =
// 80 falls to the default, also Warning; zero and negative values show no icon.
QMessageBox::Icon IconFor(int iconValue) {
    switch (iconValue) {
        case 0:
            return QMessageBox::NoIcon;
        case 16:
            return QMessageBox::Critical;
        case 32:
            return QMessageBox::Question;
        case 48:
            return QMessageBox::Warning;
        case 64:
            return QMessageBox::Information;
        default:
            return iconValue > 0 ? QMessageBox::Warning : QMessageBox::NoIcon;
    }
}

std::unique_ptr<QMessageBox> BuildMessageBox(const DialogRequest& request, QWidget* owner) {
    // With the owner as parent, the box is transient for it but is also destroyed with it, which
    // ShowDialog has to allow for.
    auto box = std::make_unique<QMessageBox>(owner);
    // Application modality blocks every window, not just the owner.
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowTitle(request.caption);
    // Plain text keeps characters such as < in a message from being read as rich-text markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(request.message);
    box->setIcon(IconFor(request.style.iconValue));

    std::vector<QPushButton*> buttons;
    for (DialogButton b : request.style.buttons) {
        // addButton with a standard button creates a push button of that role; its caption is then
        // replaced by the Turkish text.
        QPushButton* button = box->addButton(StandardButtonOf(b));
        button->setText(ButtonText(b));
        button->setProperty(kButtonProperty, static_cast<int>(b));
        buttons.push_back(button);
    }
    // With no buttons in the style, no default is set and QMessageBox adds its own Ok button,
    // which carries no property, so ButtonOf gives nothing for it.
    if (!buttons.empty()) {
        // defaultButton counts from 1: with three buttons, 2 selects index 1, while 0 or 4 falls
        // back to the first button.
        const int index = request.style.defaultButton - 1;
        const bool exists = index >= 0 && index < static_cast<int>(buttons.size());
        box->setDefaultButton(buttons[exists ? static_cast<std::size_t>(index) : 0]);
    }
    return box;
}

std::optional<DialogButton> ButtonOf(const QAbstractButton* button) {
    // A null button, or one without the property because BuildMessageBox did not add it, gives no
    // answer.
    if (button == nullptr) return std::nullopt;
    const QVariant value = button->property(kButtonProperty);
    if (!value.isValid()) return std::nullopt;
    return static_cast<DialogButton>(value.toInt());
}

// Without a running application the filter is installed nowhere, and the tracker receives no
// events.
QtMessagePlatform::QtMessagePlatform() : escape_(std::make_unique<EscapeTracker>()) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(escape_.get());
}

// The tracker removes itself from the application when it is destroyed.
QtMessagePlatform::~QtMessagePlatform() = default;

std::optional<DialogButton> QtMessagePlatform::ShowDialog(const DialogRequest& request) {
    std::unique_ptr<QMessageBox> box = BuildMessageBox(request, DialogOwner());
    // Over its owner and focused, so that Return answers the box the user sees.
    QTimer::singleShot(0, box.get(), [raw = box.get()] {
        raw->raise();
        raw->activateWindow();
    });
    // The QPointer turns null if the box is deleted while exec runs, which happens when its owner
    // is destroyed.
    const QPointer<QMessageBox> alive(box.get());
    box->exec();
    if (!alive) {
        // The owner closed under the box and took it along.
        (void)box.release();
        return std::nullopt;
    }
    // Whichever button was clicked, or chosen by Escape or by closing, maps back through the
    // stored property.
    return ButtonOf(box->clickedButton());
}

void QtMessagePlatform::PlaySound(const QString& path) {
    // Stopped first, so a request for a missing file still silences the previous sound.
    if (sound_) sound_->stop();
    const QString file = ExistingFile(path);
    // Recorded before the empty check, so LastSoundFile is empty after a request that found no
    // file.
    lastSoundFile_ = file;
    if (file.isEmpty()) return;
    // Created on the first playable file and reused afterwards.
    if (!sound_) sound_ = std::make_unique<QSoundEffect>();
    const QUrl source = QUrl::fromLocalFile(file);
    // The source is set only when it changes, so repeating a sound does not reload its file.
    if (sound_->source() != source) sound_->setSource(source);
    sound_->play();
}

void QtMessagePlatform::ProcessEvents() {
    // Repaints, timers and the window system's own events run; input is held back (only an
    // Escape press is noted), so no handler can start in the middle of the caller's work.
    const EscapeTracker::InputHeld held(*escape_);
    QCoreApplication::processEvents();
}

bool QtMessagePlatform::EscapePressed() {
    return escape_->Pressed();
}

}  // namespace dorvek
