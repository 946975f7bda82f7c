#pragma once
// The ad-removal offer: buys "remove_ad" through the host's billing. The player record grants
// it on BuyProductSuccessed; this offer then hides the home screen's ad-removal button and
// closes. A cancelled or failed purchase sends nothing and leaves the offer open.

#include "bridge/ShopContext.h"
#include "platform/Panel.h"

namespace Vesmora {

class PanelManager;

class NoADSPanel final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "NoADSPanel";
  static void Register(PanelManager& panels, const ShopContext& ctx);

  explicit NoADSPanel(ShopContext ctx) : ctx_(ctx) {}
  void OnOpen(std::shared_ptr<PanelData> data) override;

 private:
  ShopContext ctx_;
};

}  // namespace Vesmora
