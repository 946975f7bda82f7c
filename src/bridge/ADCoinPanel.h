#pragma once
// Coins for an ad: 200 coins for a rewarded ad on "admob_getCoin". The reward is paid on the
// ad's result whatever its success flag, and the dialog then closes; an ad that cannot be
// shown leaves it open.

#include "bridge/ShopContext.h"
#include "platform/Panel.h"

namespace Vesmora {

class PanelManager;

class ADCoinPanel final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "ADCoinPanel";
  static void Register(PanelManager& panels, const ShopContext& ctx);

  static constexpr int kReward = 200;

  explicit ADCoinPanel(ShopContext ctx) : ctx_(ctx) {}
  void OnOpen(std::shared_ptr<PanelData> data) override;

 private:
  ShopContext ctx_;
};

}  // namespace Vesmora
