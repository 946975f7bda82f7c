#include "ui/HomePanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/ScreenDoors.h"
#include "bridge/EventParamType.h"
#include "bridge/FireBaseAnalyticConst.h"
#include "bridge/GameFireBaseReport.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PanelManager.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"
#include "bridge/NoADSPanel.h"
#include "ui/SettingDialog.h"
#include "bridge/ShopPanel.h"
#include "platform/Node.h"

namespace Vesmora {

void HomePanel::Register(PanelManager& panels, const ScreenContext& ctx) {
  panels.Register(kName, kName, [ctx] { return std::make_unique<HomePanel>(ctx); });
}

void HomePanel::OnOpen(std::shared_ptr<PanelData> data) {
  auto record = std::dynamic_pointer_cast<HomePanelData>(data);
  if (!record) record = std::make_shared<HomePanelData>();
  dailyCollect = record->dailyCollect;
  const PlayerData& player = ctx_.game.model.Data();
  SetText(Ref("LevelText"), "LEVEL " + std::to_string(player.CurrentLevel));
  SetShown(Ref("NoADSBtn"), !player.NoADS);
  // A purchase may be answered after its offer closed: the button goes the moment it is.
  ctx_.game.engine.Events().Subscribe(Life(), Id(GameEvent::BuyProductSuccessed), [this](int, const EventArgs&) {
    SetShown(Ref("NoADSBtn"), !ctx_.game.model.Data().NoADS);
  });
  OnClick(Ref("LevelBtn"), [this] { LevelClick(); });
  OnClick(Ref("DailyBtn"), [this] { DailyClick(); });
  OnClick(Ref("ArtBtn"), [this] {
    ctx_.game.audio.PlaySound(AudioConst::ButtonClick);
    ctx_.game.doors.openSkins();
  });
  OnClick(Ref("ShopBtn"), [this] { OpenDialog(ShopPanel::kName); });
  OnClick(Ref("NoADSBtn"), [this] { OpenDialog(NoADSPanel::kName); });
  OnClick(Ref("SettingBtn"), [this] { OpenDialog(SettingDialog::kName); });
  FitShowcase();
  if (record->isDaily) {
    DailyClick();
    return;
  }
  update_.emplace(ctx_, Life());
  update_->Run();
}

// The picture of tubes fills the room between the title (kept to the top) and the level
// button (kept to the bottom), which grows with the screen's height; a tablet has none.
void HomePanel::FitShowcase() {
  Node* showcase = Ref("Showcase");
  if (!showcase) return;
  constexpr float kTitleAndButtons = 1435;  // height taken by the title, the level and the tiles
  constexpr float kTubeHeight = 530;
  const float room = ctx_.game.engine.Canvas().size.y - kTitleAndButtons;
  const float scale = std::min(1.f, room / kTubeHeight);
  showcase->SetActive(scale >= 0.4f);
  showcase->scale = Vec3{scale, scale, 1};
}

void HomePanel::LevelClick() {
  ctx_.game.audio.PlaySound(AudioConst::ButtonClick);
  // A level that cannot be set up leaves the home screen open rather than an empty screen.
  if (!ctx_.game.manager.StartLevel(false, 0)) return;
  Close();
}

void HomePanel::DailyClick() {
  ctx_.game.audio.PlaySound(AudioConst::ButtonClick);
  if (!ctx_.game.doors.openCalendar()) {
    ctx_.game.engine.GetLog().Warning("The daily calendar is not available in this build");
  }
  ctx_.game.report.ReportEvent(FireBaseAnalyticConst::DailyButton, {FireBaseAnalyticConst::level},
                               std::vector<std::string>{std::to_string(ctx_.game.model.Data().CurrentLevel)},
                               {EventParamType::Int});
}

void HomePanel::OpenDialog(const char* name) {
  ctx_.game.audio.PlaySound(AudioConst::ButtonClick);
  ctx_.game.engine.Panels().Open(name, Layer::PopUI);
}

}  // namespace Vesmora
