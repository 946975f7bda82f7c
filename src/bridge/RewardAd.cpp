#include "bridge/RewardAd.h"

#include "state/GameEvents.h"

namespace Vesmora {

std::optional<RewardAd> RewardAd::Read(int eventId, const EventArgs& args) {
  if (eventId != Id(GameEvent::RewardAd)) return std::nullopt;
  return Read(args);
}

std::optional<RewardAd> RewardAd::Read(const EventArgs& args) {
  if (args.size() < 2 || !std::holds_alternative<bool>(args[0])) return std::nullopt;
  return RewardAd{std::get<bool>(args[0]), ToText(args[1])};
}

void RewardAd::Send(EventBus& events) const {
  events.Send(Id(GameEvent::RewardAd), {EventArg(watched), EventArg(placement)});
}

}  // namespace Vesmora
