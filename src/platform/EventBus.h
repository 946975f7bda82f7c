#pragma once
// Integer-keyed events with a small variant argument array. Delivery is synchronous, in
// subscription order; subscribing or unsubscribing during a delivery is safe (a handler
// added during delivery first hears the next event; one removed is not called again).

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Lifetime.h"

namespace Vesmora {

using EventArg = std::variant<bool, int, double, std::string>;
using EventArgs = std::vector<EventArg>;
using EventHandler = std::function<void(int eventId, const EventArgs& args)>;

class EventBus final {
 public:
  using SubscriptionId = std::uint64_t;

  EventBus() = default;
  EventBus(const EventBus&) = delete;
  EventBus& operator=(const EventBus&) = delete;

  SubscriptionId Subscribe(int eventId, EventHandler handler);
  // Unsubscribed automatically when the owner's lifetime ends.
  SubscriptionId Subscribe(const Lifetime& owner, int eventId, EventHandler handler);
  void Unsubscribe(SubscriptionId id);
  void Send(int eventId, const EventArgs& args = {});
  size_t SubscriberCount(int eventId) const;

 private:
  struct Entry {
    SubscriptionId id;
    int eventId;
    EventHandler handler;
    std::weak_ptr<void> owner;
    bool owned;
    bool removed;
  };
  std::vector<Entry> entries_;
  SubscriptionId next_ = 1;
  int depth_ = 0;
};

// Text form of an argument ("true", "12", "0.5", the text itself), as listeners compare it.
std::string ToText(const EventArg& arg);

}  // namespace Vesmora
