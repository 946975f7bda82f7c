/*
 * Plays out a won level step by step and then leads on to the next one. OnOpen binds the nodes,
 * picks the next skin and starts two timed sliders; the skin slider's end raises
 * isShowCollectionGetPanel, which the coin slider's end or the settled coins read to offer the
 * skin. When a coin reward is due, its dialog comes first, and a rise in the player's coins brings
 * this screen back through RefreshCoin. CurrentLevel has already moved on here, so the level just
 * won is CurrentLevel - 1. Both ways out of Continue meet in GotoNext.
 */
#include "bridge/ScreenDoors.h"
#include "bridge/RewardAd.h"
#include "meta/WinPanel.h"

#include "meta/RewardDialog.h"

#include <algorithm>

#include "bridge/AndroidUnits.h"
#include "bridge/GameAdTagConst.h"
#include "content/LoadTable.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "meta/MovesRow.h"
#include "meta/SkinBook.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "platform/Resources.h"
#include "platform/Scheduler.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"
#include "state/GameConst.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"
#include "bridge/ADCoinPanel.h"
#include "meta/CollectionGetPanel.h"
#include "meta/MovePanel.h"
#include "state/PlayerData.h"

namespace Vesmora {

namespace {
constexpr float kHaloTurn = 4.5f;  // seconds per turn of the halo
// Twenty of these make 1, so a full run of kSliderSteps moves a slider by exactly one count.
constexpr float kSliderStep = 0.05f;

void SetSlider(Node* n, float min, float max, float value) {
  if (!n) return;
  if (!n->slider) n->slider.emplace();
  n->slider->minValue = min;
  n->slider->maxValue = max;
  n->slider->value = value;
}

}  // namespace

// The factory keeps a reference to ctx, so the context must outlive the panel manager's use of it.
void WinPanel::Register(PanelManager& panels, GameContext& ctx) {
  panels.Register(kName, kName, [&ctx] { return std::make_unique<WinPanel>(ctx); });
}

WinPanel::WinPanel(GameContext& ctx) : ctx_(ctx) {}
WinPanel::~WinPanel() = default;

void WinPanel::BindViews() {
  for (auto [slot, name] : std::initializer_list<std::pair<Node**, const char*>>{
           {&HG, "HG"}, {&glow01, "glow01"}, {&Slider, "Slider"}, {&SliderText, "SliderText"},
           {&CSlider, "CSlider"}, {&CSliderText, "CSliderText"}, {&Icon, "Icon"},
           {&GetCoin, "GetCoin"}, {&CoinText, "CoinText"}, {&CoinBtn, "CoinBtn"},
           {&CoinCount, "CoinCount"}, {&Bottom, "Bottom"}, {&Continue, "Continue"}}) {
    *slot = Ref(name);
  }
}

void WinPanel::OnOpen(std::shared_ptr<PanelData>) {
  BindViews();
  // GetAdjacent loads the icon through this loader, so it has to exist before that call.
  resLoader_ = std::make_unique<ResourceLoader>(ctx_.engine.GetResources());
  EventBus& events = ctx_.engine.Events();
  events.Subscribe(Life(), Id(GameEvent::RewardAd),
                   [this](int id, const EventArgs& args) { GetWatchAdReward(id, args); });
  events.Subscribe(Life(), Id(GameEvent::RefreshUserCoin),
                   [this](int id, const EventArgs& args) { RefreshCoin(id, args); });
  if (Bottom) Bottom->SetActive(false);
  MovesRow::Show(Root(), ctx_.manager);
  if (GetCoin) GetCoin->SetActive(false);  // shows with the first gain
  Scheduler& scheduler = ctx_.engine.GetScheduler();
  if (HG) scheduler.Play(tween::RotateForever(*HG, -360.f, kHaloTurn));
  scheduler.Delay(Life(), kEffectsDelay, [this] {
    ctx_.audio.PlaySound(AudioConst::LevelWin);
    if (glow01 && glow01->particles) glow01->particles->Play();
  });
  // Must come before CSliderAni, which reads the collectionLevel found here.
  GetAdjacent();
  isShowCollectionGetPanel = false;
  SliderAni();
  // On a special level the skin slider does not run, so the flag stays false and no skin is
  // offered.
  if (!ctx_.manager.PlayingSpecialLevel()) {
    CSliderAni();
  } else if (CSlider) {
    CSlider->SetActive(false);
  }
  OnClick(CoinBtn, [this] { CoinButtonClick(); });
  OnClick(Continue, [this] { ContinueClick(); });
  // Sets shownCoins_, the base from which a later gain is measured; without it the first gain
  // would count from 0.
  RefreshCoin();
}

void WinPanel::OnClose() { resLoader_.reset(); }

void WinPanel::GetAdjacent() {
  collectionLevel = -1;
  collectionId = -1;
  const int won = ctx_.model.Data().CurrentLevel - 1;
  for (const auto& [id, record] : ctx_.tables.collectionAllDatas()) {
    // A skin unlocked at exactly the won level still counts. After winning 7, unlock levels 5, 10
    // and 20 give 10.
    if (record.UnlockLevel < won) continue;
    if (collectionLevel == -1 || record.UnlockLevel < collectionLevel) {
      collectionLevel = record.UnlockLevel;
      collectionId = record.Id;
    }
  }
  if (collectionLevel == -1) {
    if (CSlider) CSlider->SetActive(false);
    return;
  }
  const std::string name = SkinBook::IconName(collectionId);
  if (!Icon || name.empty()) return;
  if (auto sprite = resLoader_->LoadSprite(name, SkinBook::IconBundle)) {
    if (!Icon->image) Icon->image.emplace();
    Icon->image->sprite = sprite;
    Icon->size = Vec2{static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
  }
}

// The handle is shared because the callback must kill a repeat whose handle is returned only after
// the callback is built. A missing slider still uses up its steps and then calls done, so the
// screen's flow does not depend on the node.
void WinPanel::StepSlider(Node* slider, float target, float interval, std::function<void()> done) {
  auto steps = std::make_shared<int>(0);
  auto handle = std::make_shared<TweenHandle>();
  *handle = ctx_.engine.GetScheduler().Repeat(
      Life(), interval,
      [slider, target, steps, handle, done = std::move(done)] {
        bool reached = false;
        if (slider && slider->slider) {
          SliderPart& s = *slider->slider;
          if (s.value < target) {
            s.value += kSliderStep;
          } else {
            s.value = target;
            reached = true;
          }
        }
        // Ends on the step count or on arrival, whichever is first. The added fractions may miss
        // the target slightly, so both callers set the exact value in done.
        if (++*steps < kSliderSteps && !reached) return;
        handle->Kill();
        done();
      },
      kSliderSteps, kSliderWait + interval);
}

void WinPanel::SliderAni() {
  // The level flow counted the win on the slider when it was won (and, on the eighth, took the
  // slider back and left the reward owed): the slider shows the step up to the stored count.
  const PlayerData& player = ctx_.model.Data();
  const int need = GameConst::WinCoinNeed;
  const bool full = player.CoinRewardsOwed > 0;
  // With a need of 8 and a stored count of 3, the slider goes from 2/8 to 3/8; with a reward owed
  // it goes from 7/8 to 8/8, whatever the stored count. The lower bound of 1 keeps the start from
  // being negative.
  const int w = full ? need : std::clamp(player.WinCoinSlider, 1, need);
  const int v = w - 1;
  SetSlider(Slider, 0, static_cast<float>(need), static_cast<float>(v));
  SetText(SliderText, Format("{0}/{1}", v, need));
  StepSlider(Slider, static_cast<float>(w), kCoinStep, [this, need, w, full] {
    SetText(SliderText, Format("{0}/{1}", w, need));
    if (Slider && Slider->slider) Slider->slider->value = static_cast<float>(w);
    if (!full) {
      if (isShowCollectionGetPanel) OpenSkinDialog();
      ShowBottom();
      return;
    }
    // The slider is full: the reward dialog pays what the record owes.
    Hide();
    if (!Manager().Open(RewardDialog::kName, Layer::PopUI)) {
      ctx_.engine.GetLog().Error("WinPanel: the coin reward dialog did not open; paying the base reward");
      // Without the dialog nobody would claim the reward, so it is claimed here, and the screen
      // hidden above is shown again with its Continue button.
      RewardDialog::Claim(ctx_, GameConst::WinCoinCount);
      Show();
      ShowBottom();
    }
  });
}

void WinPanel::CSliderAni() {
  if (collectionLevel == -1) return;
  const int m = collectionLevel;
  // One below the level just won: with CurrentLevel 11 and a skin at 10, the text goes from 9/10
  // to 10/10 and the skin is offered.
  const int v = ctx_.model.Data().CurrentLevel - 2;
  SetSlider(CSlider, 0, static_cast<float>(m), static_cast<float>(v));
  SetText(CSliderText, Format("{0}/{1}", v, m));
  StepSlider(CSlider, static_cast<float>(v + 1), kSkinStep, [this, m] {
    const int won = ctx_.model.Data().CurrentLevel - 1;
    SetText(CSliderText, Format("{0}/{1}", won, m));
    if (CSlider && CSlider->slider) CSlider->slider->value = static_cast<float>(won);
    // Has to be set before the coin slider ends and reads it, so kSkinStep must stay shorter than
    // kCoinStep.
    if (won >= m) isShowCollectionGetPanel = true;
  });
}

void WinPanel::ShowCoins(int coins) {
  shownCoins_ = coins;
  SetText(CoinCount, std::to_string(coins));
}

void WinPanel::RefreshCoin() { ShowCoins(ctx_.model.Data().Coin); }

void WinPanel::RefreshCoin(int, const EventArgs&) {
  const int final = ctx_.model.Data().Coin;
  const int start = shownCoins_;
  if (final <= start) {
    // Coins spent (or nothing new): the counter follows; nothing flies and the screen stays
    // behind whatever dialog covers it.
    ShowCoins(final);
    return;
  }
  // The screen may still be hidden behind the reward dialog that SliderAni opened.
  Show();
  auto fly = std::make_shared<MovePanelData>();
  fly->StartObj = GetCoin;
  fly->EndObj = CoinBtn;
  fly->flyCount = kFlyCoins;
  Manager().Open(MovePanel::kName, Layer::PopUI, fly);
  if (GetCoin) GetCoin->SetActive(true);
  SetText(CoinText, Format("+{0}", final - start));
  Scheduler& scheduler = ctx_.engine.GetScheduler();
  scheduler.Delay(Life(), kCountUpStart, [this, start, final] {
    // A tenth of the gain, rounded down. From 100 to 125 the step is 2: twelve ticks reach 124 and
    // the thirteenth is capped at 125.
    const int step = (final - start) / 10;
    // Below 10 the step would be 0, and the repeat would never reach the total and stop.
    if (final - start <= 9) return;  // small gains change at once, when they settle
    auto shown = std::make_shared<int>(start);
    auto handle = std::make_shared<TweenHandle>();
    *handle = ctx_.engine.GetScheduler().Repeat(Life(), kCountUpStep, [this, shown, handle, step, final] {
      *shown = std::min(*shown + step, final);
      ShowCoins(*shown);
      if (*shown >= final) handle->Kill();
    });
  });
  scheduler.Delay(Life(), kCoinsSettled, [this, final] {
    // When a coin reward was owed, SliderAni left the skin offer out; it is made here, after the
    // coins.
    if (isShowCollectionGetPanel) OpenSkinDialog();
    ShowCoins(final);
    ShowBottom();
  });
}

void WinPanel::OpenSkinDialog() {
  // Continue was pressed: the screen is on its way out and opens nothing more.
  if (continued_) return;
  PanelManager& panels = Manager();
  // Until the skin dialog exists the won screen simply stays.
  if (!panels.IsRegistered(CollectionGetPanel::kName)) return;
  auto data = std::make_shared<CollectionGetPanelData>();
  data->collectionId = collectionId;
  Hide();
  // A failed open undoes the Hide, or the player would be left with no screen to continue from.
  if (!panels.Open(CollectionGetPanel::kName, Layer::PopUI, data)) Show();
}

void WinPanel::ShowBottom() {
  if (Bottom) Bottom->SetActive(true);
}

void WinPanel::CoinButtonClick() {
  PanelManager& panels = Manager();
  if (panels.IsRegistered(ADCoinPanel::kName)) panels.Open(ADCoinPanel::kName, Layer::PopUI);
}

void WinPanel::ContinueClick() {
  // Set before the ad is asked for, so a timer still pending cannot open the skin dialog over it.
  continued_ = true;
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  // Shown: its result arrives as a RewardAd (off Android it has already arrived).
  if (!ctx_.bridge.ShowAD(GameAdTagConst::levelWin, GameAdTagConst::TypeInterstitial)) GotoNext();
}

void WinPanel::GetWatchAdReward(int eventId, const EventArgs& args) {
  const std::optional<RewardAd> ad = RewardAd::Read(eventId, args);
  // Results of ads from other placements arrive on the same event and must not leave the screen.
  if (!ad || ad->placement != GameAdTagConst::levelWin) return;
  GotoNext();
}

void WinPanel::GotoNext() {
  // ContinueClick and the ad's result can both get here; the second call must not start another
  // level.
  if (left_) return;
  left_ = true;
  const int won = ctx_.model.Data().CurrentLevel - 1;
  const auto& specials = ctx_.tables.specialLevels();
  const int lastSpecial = specials.empty() ? 0 : specials.back().first;
  // If the last special level is 40, winning 10 leads to the offer, while 12 (not a multiple of 5)
  // and 45 (past the last) go straight on.
  if (won % 5 == 0 && !ctx_.manager.PlayingSpecialLevel() && lastSpecial >= won) {
    if (ctx_.doors.openSpecialOffer(won)) {
      Close();
      return;
    }
    ctx_.engine.GetLog().Error("WinPanel: the special-level offer did not open; going on to the next level");
  }
  if (!ctx_.manager.StartLevel(true, 0)) {
    // No board to go on to: the home screen, never a solved board with nothing to tap.
    ctx_.doors.openHome();
  }
  Close();
}

}  // namespace Vesmora
