#pragma once
// The outcome of a rewarded or interstitial ad as the RewardAd event carries it: sent by the
// bridge when the host answers (or at once off Android), read by every screen that pays for an
// ad. Arguments: [0] the watched flag, [1] the game placement.

#include <optional>
#include <string>

#include "platform/EventBus.h"

namespace Vesmora {

struct RewardAd {
  bool watched = false;   // the host's answer; a pending placement's screen decides what it pays
  std::string placement;  // the game placement ("admob_getUndo" ...); "" when none was pending

  // The outcome in a RewardAd event; nothing for another event or arguments of other kinds.
  static std::optional<RewardAd> Read(int eventId, const EventArgs& args);
  // For a subscription to RewardAd alone.
  static std::optional<RewardAd> Read(const EventArgs& args);
  void Send(EventBus& events) const;
};

}  // namespace Vesmora
