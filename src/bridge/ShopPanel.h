#pragma once
// The shop: one extra tube or five undos for 500 coins each. Too few coins send the player to
// the coins-by-ad offer; a purchase shows a toast, and a press while that toast is on screen
// is ignored, so a double tap buys once.

#include "bridge/ShopContext.h"
#include "platform/Panel.h"

namespace Vesmora {

class PanelManager;

class ShopPanel final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "ShopPanel";
  static void Register(PanelManager& panels, const ShopContext& ctx);

  static constexpr int kPrice = 500;
  static constexpr int kTubesPerPurchase = 1;
  static constexpr int kUndosPerPurchase = 5;

  explicit ShopPanel(ShopContext ctx) : ctx_(ctx) {}
  void OnOpen(std::shared_ptr<PanelData> data) override;

 private:
  enum class Booster { Tube, Undo };
  void Buy(Booster booster);
  void RefreshCoin();

  ShopContext ctx_;
};

}  // namespace Vesmora
