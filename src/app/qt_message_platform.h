#pragma once
// The message platform of the program: QMessageBox dialogs with Turkish buttons, sounds through
// Qt Multimedia, and the Escape key state from an application event filter.
#include <QMessageBox>
#include <memory>
#include <optional>

#include "common/message_service.h"

class QAbstractButton;
class QSoundEffect;

namespace dorvek {

class EscapeTracker;

// "Tamam", "İptal", "Dur", "Yeniden dene", "Gözardı et", "Evet", "Hayır".
QString ButtonText(DialogButton button);

// 16 stop, 32 question, 48 exclamation, 64 information, 0 none; any other sum of the words'
// values is shown as a warning.
QMessageBox::Icon IconFor(int iconValue);

// The dialog for a request, not yet shown: message as plain text, caption, the buttons of the
// style with Turkish texts (placed by the desktop's button order), its icon and its default
// button (the first when the style names a button it does not have). The box belongs to
// `owner`: it opens over it and is transient for it.
std::unique_ptr<QMessageBox> BuildMessageBox(const DialogRequest& request,
                                             QWidget* owner = nullptr);

// The program's button behind a button of a box built by BuildMessageBox.
std::optional<DialogButton> ButtonOf(const QAbstractButton* button);

class QtMessagePlatform : public MessagePlatform {
  public:
    // Installs the Escape tracker on the running application; create after QApplication.
    QtMessagePlatform();
    ~QtMessagePlatform() override;
    QtMessagePlatform(const QtMessagePlatform&) = delete;
    QtMessagePlatform& operator=(const QtMessagePlatform&) = delete;

    // Application-modal, owned by the window the user is working in (DialogOwner), on top of
    // it and focused. Escape or closing the box answers its Cancel, its only button, Dur or
    // Hayır, in that order of preference; nothing when it has none of them.
    std::optional<DialogButton> ShowDialog(const DialogRequest& request) override;
    // Cuts the sound still playing. The file name is matched without regard to letter case
    // inside its folder; a missing or unplayable file, or no audio device, plays nothing.
    void PlaySound(const QString& path) override;
    // The file the last PlaySound asked to play, as found on disk; empty when it found none.
    const QString& LastSoundFile() const { return lastSoundFile_; }
    // Lets pending events run with every input event held back: none reaches a window (a modal
    // dialog opened meanwhile excepted), so no handler runs inside the caller's work.
    void ProcessEvents() override;
    // Escape held down, or pressed during the last ProcessEvents; let events run before asking.
    bool EscapePressed() override;

  private:
    std::unique_ptr<EscapeTracker> escape_;
    std::unique_ptr<QSoundEffect> sound_;
    QString lastSoundFile_;
};

}  // namespace dorvek
