#include "support/scripted_messages.h"

#include <algorithm>

namespace dorvek::testing {

std::optional<DialogButton> ScriptedMessagePlatform::ShowDialog(const DialogRequest& request) {
    dialogs.push_back(request);
    if (answers.empty()) {
        const auto index =
            std::min<std::size_t>(request.style.defaultButton, request.style.buttons.size());
        return request.style.buttons[index - 1];
    }
    const auto answer = answers.front();
    answers.pop_front();
    return answer;
}

bool ScriptedMessagePlatform::EscapePressed() {
    const int poll = escapePolls++;
    return escapeAfterPolls >= 0 && poll >= escapeAfterPolls;
}

}  // namespace dorvek::testing
