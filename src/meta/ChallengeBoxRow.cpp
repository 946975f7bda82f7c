#include "meta/ChallengeBoxRow.h"

#include <algorithm>

#include <string>
#include <vector>

#include "bridge/EventParamType.h"
#include "bridge/FireBaseAnalyticConst.h"
#include "bridge/GameFireBaseReport.h"
#include "content/LoadTable.h"
#include "core/GameContext.h"
#include "meta/ChallengeProgress.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "platform/Scheduler.h"
#include "state/GameModel.h"
#include "meta/OpenBoxPanel.h"

namespace Vesmora {

namespace {

// Keeps empty pieces: "a;;b" gives three entries, and an empty text gives one empty entry rather
// than none.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t at = text.find(sep); at != std::string::npos; at = text.find(sep, start)) {
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  out.push_back(text.substr(start));
  return out;
}

constexpr float kBoxGap = 14.f;
constexpr float kBubbleRise = 175.f;

}  // namespace

ChallengeBoxRow::ChallengeBoxRow(GameContext& ctx, const Lifetime& owner, Node* boxsParent, Node* boxReward,
                                 std::array<std::shared_ptr<const Sprite>, 3> rewards, std::function<void()> rebuild)
    : ctx_(ctx), owner_(owner), boxsParent_(boxsParent), boxReward_(boxReward), rewards_(std::move(rewards)),
      rebuild_(std::move(rebuild)) {}

void ChallengeBoxRow::Build(int month, int done, const std::function<float(int num)>& xOfNum) {
  month_ = month;
  SetShown(boxReward_, false);
  canOpen = true;
  if (!boxsParent_) return;
  static const std::vector<CustomChallengeReward> kNone;
  const auto& table = ctx_.tables.ChallengeRewardDatas();
  const std::vector<CustomChallengeReward>& records = table ? *table : kNone;
  float lastX = -1e9f;
  for (size_t i = 0; i < boxsParent_->ChildCount(); ++i) {
    Node* box = boxsParent_->Child(i);
    if (i >= records.size()) {  // fewer boxes in the table than on the row
      box->SetActive(false);
      continue;
    }
    box->SetActive(true);
    const CustomChallengeReward r = records[i];
    const bool claimed = BoxClaimed(ctx_.model.Data(), month, static_cast<int>(i));
    const bool reached = done >= r.Num;
    const bool ready = reached && !claimed;
    // Along the bar at its day count, but never closer to the box before than a box and a
    // little: thresholds close together (3 and 7 days) would otherwise put two boxes, their
    // labels and their tap areas on each other.
    box->position.x = std::max(xOfNum(r.Num), lastX + box->size.x + kBoxGap);
    lastX = box->position.x;
    if (Node* num = box->Find("num"); num && num->text) num->text->text = std::to_string(r.Num) + " days";
    Node* icon = box->Find("icon");
    SetShown(icon, ready);
    if (icon && icon->loop) icon->loop->playing = ready;
    SetShown(box->Find("iconh"), !reached);
    SetShown(box->Find("iconf"), reached && claimed);
    if (ready) {
      OnClick(box, [this, r] { OpenBoxClick(r); });
    } else {
      OnClick(box, [this, box, r] { BoxClick(*box, r); });
    }
  }
}

void ChallengeBoxRow::OpenBoxClick(const CustomChallengeReward& r) {
  ctx_.report.ReportEvent(FireBaseAnalyticConst::DailyRewardClaim, {FireBaseAnalyticConst::collectionId},
                          std::vector<int>{r.Id}, {EventParamType::Int});
  auto data = std::make_shared<OpenBoxPanelData>();
  data->rewardId = r.Id + 4;
  // The claim mark and the box's coins, tubes and undos (granted by the dialog as it opens) are
  // one write: a kill can neither pay the box twice nor mark it claimed without paying.
  ctx_.model.Grant([&](PlayerData& player) {
    MarkBoxClaimed(player, month_, r.Id - 1);
    ctx_.engine.Panels().Open(OpenBoxPanel::kName, Layer::PopUI, data);
  });
  if (rebuild_) rebuild_();
}

void ChallengeBoxRow::BoxClick(Node& btn, const CustomChallengeReward& r) {
  if (!canOpen || !boxReward_) return;
  canOpen = false;
  boxReward_->SetParent(btn, false);
  // Just over the box, pointing down at it, and kept inside the plate for the last box.
  boxReward_->position = btn.Name() == "box4" ? Vec3{-100, kBubbleRise, 0} : Vec3{-60, kBubbleRise, 0};
  boxReward_->SetActive(true);
  const std::vector<std::string> entries = Split(r.Rewards.value_or(""), ';');
  const size_t shown = r.Rewards && !r.Rewards->empty() ? entries.size() : 0;
  for (size_t j = 0; j < boxReward_->ChildCount(); ++j) {
    Node* item = boxReward_->Child(j);
    if (j >= shown) {
      item->SetActive(false);
      continue;
    }
    item->SetActive(true);
    const std::vector<std::string> parts = Split(entries[j], ',');
    if (parts.size() < 2) continue;
    int kind = -1;
    if (parts[0] == "Coin") kind = 0;
    else if (parts[0] == "Tube") kind = 1;
    else if (parts[0] == "Undo") kind = 2;
    if (kind >= 0 && item->image && rewards_[static_cast<size_t>(kind)]) {
      item->image->sprite = rewards_[static_cast<size_t>(kind)];
    }
    if (Node* count = item->Find("count"); count && count->text) count->text->text = parts[1];
  }
  ctx_.engine.GetScheduler().Delay(owner_, kPreviewSeconds, [this] {
    SetShown(boxReward_, false);
    canOpen = true;
  });
}

}  // namespace Vesmora
