#pragma once
// What an operation of the store hands back instead of talking to the user: whether it did its
// work, and the message its caller shows (through the message service), if any.
#include <optional>

#include "common/message_service.h"

namespace dorvek {

struct [[nodiscard]] StoreOutcome {
    bool ok = false;
    std::optional<MessageNotice> notice;

    explicit operator bool() const { return ok; }
};

// Shows the notice of an outcome, if it has one.
inline void ShowNotice(MessageService& messages, const std::optional<MessageNotice>& notice) {
    if (notice) messages.Show(*notice);
}

}  // namespace dorvek
