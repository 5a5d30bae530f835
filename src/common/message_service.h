#pragma once
// The one message dialog of the program and its sounds. The dialog logic (button set, icon,
// sounds, suppression, answer letter) is here; showing and playing go through a platform
// interface: Qt in the program, a scripted double in the tests.
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "common/process_state.h"

namespace dorvek {

enum class DialogButton { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct DialogStyle {
    std::vector<DialogButton> buttons{DialogButton::Ok};
    int iconValue = 0;          // 0 none, 16 stop, 32 question, 48 exclamation, 64 information
    QStringList sounds;         // sound file names, requested in this order
    int defaultButton = 1;      // 1-based
    bool suppressible = false;  // holds "1": skipped while the written-message switch is off
};

// Parses a button specification such as "TamamHata1" or "EvetHayırUyarı2".
DialogStyle ParseButtonSpecification(const QString& specification);

// The answer letter of a button: "T", "İ", "D", "Y", "G", "E", "H".
QString AnswerLetter(DialogButton button);

// A message the core hands to its caller instead of showing it: the dialog's text, caption
// and button specification, and a sound of the sound folder played after the dialog's own.
struct MessageNotice {
    QString message;
    QString caption;
    QString specification;
    QString extraSound;
};

struct DialogRequest {
    QString message;
    QString caption;
    DialogStyle style;
};

class MessagePlatform {
  public:
    virtual ~MessagePlatform() = default;
    // Shows a modal dialog; returns the chosen button, or nothing when it was closed otherwise.
    virtual std::optional<DialogButton> ShowDialog(const DialogRequest& request) = 0;
    // Starts a sound asynchronously, cutting the one still playing; a missing file plays nothing.
    virtual void PlaySound(const QString& path) = 0;
    // Lets pending events run (repaints, timers) without letting input reach a window, so that
    // a long operation stays drawn and can read Escape.
    virtual void ProcessEvents() = 0;
    // True while the Escape key is held down, or when it was pressed during the last
    // ProcessEvents.
    virtual bool EscapePressed() = 0;
};

// For programs without windows (tools, benchmarks): no dialog is shown (each is closed
// unanswered, and written to stderr as "CAPTION: text" when told so), no sound is played and
// Escape is never held.
class HeadlessMessagePlatform : public MessagePlatform {
  public:
    explicit HeadlessMessagePlatform(bool echoDialogs = false) : echoDialogs_(echoDialogs) {}
    std::optional<DialogButton> ShowDialog(const DialogRequest& request) override;
    void PlaySound(const QString&) override {}
    void ProcessEvents() override {}
    bool EscapePressed() override { return false; }

  private:
    bool echoDialogs_;
};

class MessageService {
  public:
    MessageService(ProcessState& state, MessagePlatform& platform)
        : state_(state), platform_(platform) {}

    // Returns the answer letter; a suppressed dialog answers "T", an empty message "".
    QString ShowMessageBox(const QString& message, const QString& caption,
                           const QString& specification);
    // Shows a notice of the core; returns its answer letter as ShowMessageBox does.
    QString Show(const MessageNotice& notice);
    void PlaySoundFile(const QString& path, bool enabled);
    // Plays a file of the sound folder, subject to the sound switch.
    void PlayProgramSound(const QString& fileName) {
        PlaySoundFile(state_.SoundFolder() + fileName, state_.soundsOn);
    }
    void ProcessEvents() { platform_.ProcessEvents(); }
    bool EscapePressed() { return platform_.EscapePressed(); }

    ProcessState& State() { return state_; }

    // For a scope, a dialog already shown in it (same caption and text) is not shown again and
    // answers as it did the first time. Nests.
    class [[nodiscard]] EachOnce {
      public:
        explicit EachOnce(MessageService& service) : service_(service) {
            if (service_.onceDepth_++ == 0) service_.told_.clear();
        }
        ~EachOnce() { --service_.onceDepth_; }
        EachOnce(const EachOnce&) = delete;
        EachOnce& operator=(const EachOnce&) = delete;

      private:
        MessageService& service_;
    };

  private:
    QString Answered(const QString& key, const QString& answer);

    ProcessState& state_;
    MessagePlatform& platform_;
    int onceDepth_ = 0;
    std::vector<std::pair<QString, QString>> told_;  // caption + text, and the answer given
};

}  // namespace dorvek
