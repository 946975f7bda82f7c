#pragma once
// Ids of the game's events on the event bus, with the arguments each carries.

namespace Vesmora {

enum class GameEvent : int {
  BuyProductSuccessed = 102,  // [0] product id text
  UpdateAudioSetting = 103,   // none
  UpdateShakeSetting = 104,   // none
  ReviewResult = 105,         // [0] the host's result text, "1" = review completed
  AddCoin = 106,              // [0] int amount, negative to spend
  RefreshUserCoin = 107,      // none
  RefreshCollection = 108,    // none
  RewardAd = 110,             // [0] bool success, [1] placement text
};

constexpr int Id(GameEvent e) { return static_cast<int>(e); }

}  // namespace Vesmora
