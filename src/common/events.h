#pragma once
// Events that any number of listeners subscribe to. Subscribing returns a handle; the listener
// stays subscribed while the handle lives. A blocker silences an event for a scope; blockers
// nest, and the event speaks again when the last one ends. A listener may unsubscribe itself
// or others while the event is being raised; those not yet called are then skipped.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace dorvek {

// Keeps a listener subscribed; destroying or resetting it unsubscribes. Outliving the event
// is harmless.
class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> release) : release_(std::move(release)) {}
    Subscription(Subscription&& other) noexcept : release_(std::exchange(other.release_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            release_ = std::exchange(other.release_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (release_) std::exchange(release_, {})();
    }
    bool IsActive() const { return static_cast<bool>(release_); }

  private:
    std::function<void()> release_;
};

template <typename Signature>
class Event;

// Listeners are called in the order they subscribed. With a bool result the event is a check:
// Raise stops at the first listener that answers false and returns false.
template <typename Result, typename... Args>
class Event<Result(Args...)> {
    static_assert(std::is_void_v<Result> || std::is_same_v<Result, bool>,
                  "an event returns nothing or a verdict");

  public:
    using Listener = std::function<Result(Args...)>;

  private:
    struct Entry {
        Listener listener;
        bool active;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        int blocked = 0;
    };

  public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Listener listener) {
        auto entry = std::make_shared<Entry>(Entry{std::move(listener), true});
        state_->entries.push_back(entry);
        return Subscription(
            [weakState = std::weak_ptr<State>(state_), weakEntry = std::weak_ptr<Entry>(entry)] {
                const std::shared_ptr<Entry> held = weakEntry.lock();
                if (!held) return;
                held->active = false;
                if (const std::shared_ptr<State> state = weakState.lock())
                    std::erase(state->entries, held);
            });
    }

    bool HasListeners() const { return !state_->entries.empty(); }
    bool IsBlocked() const { return state_->blocked > 0; }
    // Whether raising it now would reach a listener.
    bool IsLive() const { return HasListeners() && !IsBlocked(); }

    Result Raise(Args... args) const {
        if (IsBlocked()) {
            if constexpr (std::is_same_v<Result, bool>)
                return true;
            else
                return;
        }
        const std::vector<std::shared_ptr<Entry>> entries = state_->entries;
        for (const std::shared_ptr<Entry>& entry : entries) {
            if (!entry->active) continue;
            if constexpr (std::is_same_v<Result, bool>) {
                if (!entry->listener(args...)) return false;
            } else {
                entry->listener(args...);
            }
        }
        if constexpr (std::is_same_v<Result, bool>) return true;
    }

    // Silences the event while it lives.
    class [[nodiscard]] Blocker {
      public:
        explicit Blocker(const Event& event) : state_(event.state_) { ++state_->blocked; }
        ~Blocker() { --state_->blocked; }
        Blocker(const Blocker&) = delete;
        Blocker& operator=(const Blocker&) = delete;

      private:
        std::shared_ptr<State> state_;
    };

  private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace dorvek
