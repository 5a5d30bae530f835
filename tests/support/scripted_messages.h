#pragma once
// Test double of the message platform: records every dialog and sound and answers dialogs
// from a script (the default button when the script is empty).
#include <deque>
#include <vector>

#include "common/message_service.h"

namespace dorvek::testing {

class ScriptedMessagePlatform : public MessagePlatform {
  public:
    std::optional<DialogButton> ShowDialog(const DialogRequest& request) override;
    void PlaySound(const QString& path) override { sounds.push_back(path); }
    void ProcessEvents() override { ++eventsProcessed; }
    bool EscapePressed() override;

    // Queues the next answers; std::nullopt closes the box without a button.
    void Answer(std::optional<DialogButton> button) { answers.push_back(button); }

    std::vector<DialogRequest> dialogs;
    std::vector<QString> sounds;
    std::deque<std::optional<DialogButton>> answers;
    int eventsProcessed = 0;
    int escapeAfterPolls = -1;  // Escape reads as held from this poll on; -1 never
    int escapePolls = 0;
};

// A process state, a scripted platform and the service over them, for one test.
struct MessageFixture {
    MessageFixture() {
        state.writtenMessages = true;
        state.soundsOn = true;
        state.programFolder = "/prog";
    }
    ProcessState state;
    ScriptedMessagePlatform platform;
    MessageService messages{state, platform};
};

}  // namespace dorvek::testing
