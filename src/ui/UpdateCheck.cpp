/*
 * Decides whether the home screen shows the update prompt. With a network, Run sends the request
 * and OnAnswer decides later; without one, the date of the last prompt decides at once. Both ways
 * end in OpenPrompt, which shares that date with LongWithoutPrompt. The overdue prompt cannot be
 * closed when offline, but can be after a failed request.
 */
#include "ui/UpdateCheck.h"

#include <memory>

#include "core/GameContext.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/PanelManager.h"
#include "state/GameModel.h"
#include "state/GameSettings.h"
#include "ui/GameUpdatePanel.h"
#include "ui/FeedbackMail.h"
#include "ui/UpdateRules.h"

namespace Vesmora {

void UpdateCheck::Run() {
  Engine& engine = ctx_.game.engine;
  if (engine.GetDevice().GetReachability() != Reachability::None) {
    // The callback holds a bare this, so this object must live until owner_ ends.
    engine.GetHttp().Get(owner_, RequestUrl(), [this](const HttpResponse& r) { OnAnswer(r.status, r.ok, r.body); });
    return;
  }
  if (LongWithoutPrompt()) OpenPrompt(false);
}

std::string UpdateCheck::RequestUrl() const {
  std::string base = ctx_.settings.updateUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  // The id is one path segment: encoded, so a setting with "/" or "?" cannot leave it.
  return base + "/api/v1/update/" + PercentEncode(ctx_.settings.updateAppId) + "?" + kQuery;
}

void UpdateCheck::OnAnswer(int status, bool ok, const std::string& body) {
  Log& log = ctx_.game.engine.GetLog();
  if (!ok || status < 200 || status >= 300) {
    if (LongWithoutPrompt()) OpenPrompt(true);
    return;
  }
  log.Info("CheckOpenUpdate Response: " + body);
  const std::optional<ProductInfo> info = ParseProductInfo(body);
  // A successful but unreadable answer opens nothing, even when the last prompt is long past.
  if (!info) {
    log.Warning("CheckOpenUpdate: the answer is not a product record");
    return;
  }
  switch (DecideUpdate(*info, ctx_.settings.appVersion)) {
    case UpdatePrompt::Forced: OpenPrompt(false); break;
    case UpdatePrompt::Optional: OpenPrompt(true); break;
    case UpdatePrompt::None: break;
  }
}

bool UpdateCheck::LongWithoutPrompt() const {
  const std::optional<int> days =
      DaysSince(ctx_.game.model.Data().OpenUpdateTimeStr, ctx_.game.engine.GetClock().LocalNow());
  // Strictly more: 180 days gives false, 181 true.
  return days && *days > kOfflineDays;
}

void UpdateCheck::OpenPrompt(bool isShowClose) {
  PlayerData& player = ctx_.game.model.Data();
  const DateTime now = ctx_.game.engine.GetClock().LocalNow();
  if (player.OpenUpdateTimeStr.empty() || player.OpenUpdateTimeStr == "0") {
    player.OpenUpdateTimeStr = ShortDate(now);
  } else if (isShowClose) {
    // Only closable prompts pause: after 2 days this returns, after 3 it goes on. An unreadable
    // date returns too.
    const std::optional<int> days = DaysSince(player.OpenUpdateTimeStr, now);
    if (!days || *days < kOptionalPauseDays) return;
  }
  auto data = std::make_shared<GameUpdatePanelData>();
  data->isShowClose = isShowClose;
  ctx_.game.engine.Panels().Open(GameUpdatePanel::kName, Layer::PopUI, data);
  // Dated only once a prompt opens, so a held-back one does not restart the pause.
  player.OpenUpdateTimeStr = ShortDate(now);
}

}  // namespace Vesmora
