#include "platform/EventBus.h"

#include <algorithm>

#include "platform/RealText.h"

namespace Vesmora {

EventBus::SubscriptionId EventBus::Subscribe(int eventId, EventHandler handler) {
  const SubscriptionId id = next_++;
  entries_.push_back(Entry{id, eventId, std::move(handler), {}, false, false});
  return id;
}

EventBus::SubscriptionId EventBus::Subscribe(const Lifetime& owner, int eventId, EventHandler handler) {
  const SubscriptionId id = next_++;
  entries_.push_back(Entry{id, eventId, std::move(handler), owner.Watch(), true, false});
  return id;
}

void EventBus::Unsubscribe(SubscriptionId id) {
  for (auto& e : entries_)
    if (e.id == id) e.removed = true;
  if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void EventBus::Send(int eventId, const EventArgs& args) {
  // Handlers added during this delivery sit past `count` and first hear the next event;
  // entries are only marked while a delivery runs, so indices stay valid.
  const size_t count = entries_.size();
  ++depth_;
  for (size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (e.removed || e.eventId != eventId) continue;
    if (e.owned && e.owner.expired()) {
      e.removed = true;
      continue;
    }
    // A copy: the handler may subscribe (growing the vector) or unsubscribe itself.
    EventHandler handler = e.handler;
    if (handler) handler(eventId, args);
  }
  if (--depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed || (e.owned && e.owner.expired()); });
}

size_t EventBus::SubscriberCount(int eventId) const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.eventId == eventId && !e.removed && !(e.owned && e.owner.expired());
  }));
}

std::string ToText(const EventArg& arg) {
  struct Visitor {
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(double d) const { return ShortestRealText(d); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, arg);
}

}  // namespace Vesmora
