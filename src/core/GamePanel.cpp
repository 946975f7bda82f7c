/*
 * Runs the game screen from opening to each rebuild of the board. OnOpen binds the template's
 * nodes, gives GameManager a set of hooks that call back into this panel, then deals the first
 * board through InitLevel, which later restarts and daily boards reuse. The tube list, height and
 * scale belong to the board view and are shared with it by reference, so values set here steer its
 * layout. Button handlers ignore taps once boardWon is set. Rewarded ads take a second path: the
 * click only asks for the ad, and GetWatchAdReward finishes the action when the result event
 * arrives.
 */
#include "bridge/ScreenDoors.h"
#include "bridge/RewardAd.h"
#include "core/GamePanel.h"

#include <algorithm>
#include <string>

#include "bridge/AndroidUnits.h"
#include "bridge/EventParamType.h"
#include "bridge/FireBaseAnalyticConst.h"
#include "bridge/GameAdTagConst.h"
#include "bridge/GameFireBaseReport.h"
#include "content/LoadTable.h"
#include "core/BallController.h"
#include "core/BottleController.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/HintController.h"
#include "core/ShortestSearch.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "platform/Resources.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"
#include "state/GameConst.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"
#include "state/GameStart.h"
#include "core/GuideUIPanel.h"
#include "core/TestPanel.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"

namespace Vesmora {

namespace {
constexpr float kBannerDelay = 0.2f;
// Counted from the moment the banner appears, so the banner goes 0.2 + 1.5 = 1.7 seconds after the
// deal.
constexpr float kBannerShown = 1.5f;
constexpr float kGuideDelay = 0.3f;
constexpr float kRewardDelay = 0.2f;

}  // namespace

// The factory keeps a reference to ctx, so ctx must outlive the registration in panels.
void GamePanel::Register(PanelManager& panels, GameContext& ctx) {
  panels.Register(kName, kName, [&ctx] { return std::make_unique<GamePanel>(ctx); });
}

// The three references alias members of view_, which works because view_ is declared before them
// and so is constructed first. Moving its declaration down would bind them to an object not yet
// built.
GamePanel::GamePanel(GameContext& ctx)
    : view_(ctx.manager), bottleControllers(view_.bottleControllers), height(view_.height),
      chazhi(view_.chazhi), ctx_(ctx) {}

GamePanel::~GamePanel() = default;

// The order matters: BindViews fills the node pointers that view_ and the hint controller are
// given, resLoader_ must exist before SetCollection loads sprites, and both solvers must exist
// before InitLevel hands them a board. Data of another type, or none, is replaced by a default
// record, which sends InitLevel to the daily table with day -1.
void GamePanel::OnOpen(std::shared_ptr<PanelData> data) {
  data_ = std::dynamic_pointer_cast<GamePanelData>(data);
  if (!data_) data_ = std::make_shared<GamePanelData>();
  BindViews();
  resLoader_ = std::make_unique<ResourceLoader>(ctx_.engine.GetResources());
  SetCollection();
  ctx_.engine.Events().Subscribe(Life(), static_cast<int>(GameEvent::RewardAd),
                                 [this](int id, const EventArgs& args) { GetWatchAdReward(id, args); });
  // The hooks capture this panel, so OnClose has to set each of them back to null.
  ctx_.manager.noMoveCheckHook = [this] { IsNoMove(); };
  ctx_.manager.levelDoneHook = [this] { VerifyIfLevelIsDone(); };
  view_.Bind(Root(), *resLoader_, Center, AreaTop, AreaBottom, AreaCenter, NoMove);
  hintCtl_ = std::make_unique<HintController>(ctx_, ctx_.backgroundWork);
  hintCtl_->Bind(HintBtn, HintCountBG, HintCount, HintAD, HintNotice, UndoBtn, AddBtn, &Root());
  ctx_.manager.boardTapHook = [this] { hintCtl_->Clear(); };
  shortest_ = std::make_unique<ShortestSearch>(ctx_, ctx_.backgroundWork);
  InitLevel();
  BindButtons();
  ctx_.manager.rebuildBoardHook = [this] { RefreshLevel(); };
  ctx_.manager.dailyBoardHook = [this](int day) { RefreshDailyLevel(day); };
  ctx_.manager.skinsHook = [this] { SetCollection(); };
  // Returns the live list by reference, not a copy. The explicit return type is needed, since a
  // lambda would otherwise return the vector by value.
  ctx_.manager.tubesHook = [this]() -> const std::vector<BottleController*>& { return bottleControllers; };
  // The debug test panel lies over the board (opened after it on the same layer), under the
  // dialogs.
  PanelManager& panels = ctx_.engine.Panels();
  if (ctx_.start.isDebug && panels.IsRegistered(TestPanel::kName))
    panels.Open(TestPanel::kName, Layer::Common);
}

void GamePanel::OnClose() {
  // Drops the pending banner and guide steps before the nodes they touch are unbound.
  boardLife_.Reset();
  view_.Unbind();
  ctx_.manager.noMoveCheckHook = nullptr;
  ctx_.manager.levelDoneHook = nullptr;
  ctx_.manager.boardTapHook = nullptr;
  ctx_.manager.rebuildBoardHook = nullptr;
  ctx_.manager.dailyBoardHook = nullptr;
  ctx_.manager.skinsHook = nullptr;
  ctx_.manager.tubesHook = nullptr;
  ctx_.engine.Panels().Close(TestPanel::kName);
  hintCtl_.reset();
  shortest_.reset();
  resLoader_.reset();
}

// Fills the node pointers from a table of member addresses and template names. A new node needs a
// member in the header and a row here.
void GamePanel::BindViews() {
  for (auto [slot, name] : std::initializer_list<std::pair<Node**, const char*>>{
           {&ColorBg, "ColorBg"}, {&BG, "BG"}, {&ThemeBG, "ThemeBG"}, {&LevelBg, "LevelBg"},
           {&LevelText, "LevelText"}, {&SPLevelBg, "SPLevelBg"}, {&DailyDate, "DailyDate"},
           {&Day, "Day"}, {&Month, "Month"}, {&Year, "Year"}, {&Center, "Center"},
           {&AreaTop, "AreaTop"}, {&AreaBottom, "AreaBottom"}, {&AreaCenter, "AreaCenter"},
           {&ReplayBtn, "ReplayBtn"}, {&UndoBtn, "UndoBtn"}, {&AddBtn, "AddBtn"},
           {&SettingBtn, "SettingBtn"}, {&ArtBtn, "ArtBtn"}, {&BackBtn, "BackBtn"},
           {&UndoAD, "UndoAD"}, {&UndoCountBG, "UndoCountBG"}, {&UndoCount, "UndoCount"},
           {&AddAD, "AddAD"}, {&AddCountBG, "AddCountBG"}, {&AddCount, "AddCount"},
           {&NoMove, "NoMove"}, {&StartBg, "StartBg"}, {&GameStartBG, "GameStartBG"},
           {&LevelStarText, "LevelStarText"}, {&HintBtn, "HintBtn"},
           {&HintCountBG, "HintCountBG"}, {&HintCount, "HintCount"}, {&HintAD, "HintAD"},
           {&HintNotice, "HintNotice"}}) {
    *slot = Ref(name);
  }
  // Has to follow the loop, which is what fills AddBtn.
  mNoMoveTipAni = AddBtn;
}

void GamePanel::BindButtons() {
  OnClick(ReplayBtn, [this] { ReplayBtnClick(); });
  OnClick(UndoBtn, [this] { UndoBtnClick(); });
  OnClick(AddBtn, [this] { AddBtnClick(); });
  OnClick(SettingBtn, [this] { SettingBtnClick(); });
  OnClick(BackBtn, [this] { BackBtnClick(); });
  OnClick(ArtBtn, [this] { ArtBtnClick(); });
  // The controller is used without a null check, so OnOpen must create it before the buttons are
  // bound.
  OnClick(HintBtn, [this] { hintCtl_->OnClick(); });
}

// Applies the chosen skins to the background and, in place, to the balls and tubes already on the
// board, so a change of skin needs no new deal. Needs resLoader_ to be set.
void GamePanel::SetCollection() {
  PlayerData& player = ctx_.model.Data();
  SetShown(ThemeBG, false);
  if (ColorBg) {
    if (!ColorBg->image) ColorBg->image.emplace();
    // Colours and sprite names are keyed by the last three digits of the id: a ThemeId of 2003
    // looks up 3. An id without a colour is logged and the node keeps the colour it had.
    auto it = ctx_.manager.ThemeColor.find(player.ThemeId % 1000);
    if (it != ctx_.manager.ThemeColor.end()) {
      ColorBg->image->color = it->second;
    } else {
      ctx_.engine.GetLog().Error("No background colour for theme " + std::to_string(player.ThemeId));
    }
  }
  if (BG) {
    if (!BG->image) BG->image.emplace();
    BG->image->sprite =
        resLoader_->LoadSprite(std::string(GameConst::ResBGName) + std::to_string(player.BGId % 1000), "BG");
  }
  if (player.ThemeId != GameConst::DefaultTheme && ThemeBG) {
    SetShown(ThemeBG, true);
    if (!ThemeBG->image) ThemeBG->image.emplace();
    ThemeBG->image->sprite = resLoader_->LoadSprite(
        std::string(GameConst::ResThemeName) + std::to_string(player.ThemeId % 1000), "Theme");
  }
  for (BottleController* tube : bottleControllers) {
    for (int i = 0; i < tube->ballsAmount; ++i) {
      BallController* ball = tube->balls[static_cast<size_t>(i)];
      ball->SetSprite(ctx_.manager.BallSprite(ball->GetColorIndex()));
    }
    tube->SetTubeBG();
    tube->SetBottleInfo(tube->TopPosIndex - 1);
  }
}

// Redraws the booster counters from the player data. For undo and add-tube alike, either the count
// badge or the ad icon shows, never both: 1 or more left gives the badge, 0 gives the icon. Call
// it after changing a count.
void GamePanel::InitProp() {
  const PlayerData& player = ctx_.model.Data();
  SetText(UndoCount, std::to_string(player.UndosLeft));
  SetText(AddCount, std::to_string(player.BottleAddLeft));
  SetShown(UndoCountBG, player.UndosLeft > 0);
  SetShown(UndoAD, player.UndosLeft <= 0);
  SetShown(AddCountBG, player.BottleAddLeft > 0);
  SetShown(AddAD, player.BottleAddLeft <= 0);
  if (hintCtl_) hintCtl_->Refresh();
}

// Only sets the banner's text and colour; the timers in InitLevel make it appear. A daily board
// takes precedence over special, and only a special board that is not daily gets the green colour.
void GamePanel::ShowBanner(bool special, bool daily) {
  if (daily) {
    SetText(LevelStarText, "DAILY CHALLENGE");
  } else if (special) {
    SetText(LevelStarText, "Special Level");
  } else {
    SetText(LevelStarText, Format("LEVEL {0}", ctx_.model.Data().CurrentLevel));
  }
  if (GameStartBG) {
    if (!GameStartBG->image) GameStartBG->image.emplace();
    GameStartBG->image->color = special && !daily ? Color{0, 1, 0, 1} : Color{1, 235.f / 255.f, 4.f / 255.f, 1};
  }
}

// Deals a board from data_: a level record if there is one, otherwise the daily table entry for
// DailySelectDay. It resets the state kept per board, but it only empties the list of tube
// pointers, so a rebuild must call view_.ClearBoard first.
void GamePanel::InitLevel() {
  PlayerData& player = ctx_.model.Data();
  Scheduler& scheduler = ctx_.engine.GetScheduler();
  // The previous board's banner and guide do not carry over to this one.
  boardLife_.Reset();
  // The address stays good across deals because the vector is cleared and refilled, never
  // replaced.
  if (hintCtl_) hintCtl_->SetBoard(&bottleControllers);
  ctx_.manager.boardWon = false;
  // The reset above may have cancelled the step that hides the banner, so a banner caught halfway
  // has to be hidden here.
  SetShown(StartBg, false);
  InitProp();
  if (player.CurrentLevel > 1 && StartBg) {
    // Both steps hang on boardLife_, so a rebuild during the delay or while the banner shows ends
    // them and the old banner cannot appear over the new board.
    scheduler.Delay(boardLife_, kBannerDelay, [this, &scheduler] {
      ctx_.audio.PlaySound(AudioConst::LevelStart);
      SetShown(StartBg, true);
      scheduler.Delay(boardLife_, kBannerShown, [this] { SetShown(StartBg, false); });
    });
  }
  mBottleAddIndex = 0;
  bottleControllers.clear();
  if (LevelData* level = data_->mCurrentLevelData) {
    const int h = level->BottleHeight;
    const int n = level->BottleCount;
    // Taller tubes shrink the scale, which is then capped at 1. With a start value of 1.2, a
    // height of 8 gives 0.72, while a height of 4 gives 1.2 and is cut to 1.
    const float factor = h == 8 ? 0.6f : h == 7 ? 0.7f : h == 6 ? 0.75f : h == 5 ? 0.8f : 1.f;
    chazhi = std::min(ctx_.start.chazhi * factor, 1.f);
    SetShown(LevelBg, h < 5);
    SetShown(SPLevelBg, h > 4);
    // Tall boards of up to 7 tubes move with their height: height 5 puts the centre at y = -50 and
    // height 8 at y = -200. Other boards go back to the origin, which also undoes the shift of the
    // board before.
    if (Center) Center->position = (h > 4 && n <= 7) ? Vec3{0, 200.f - 50.f * static_cast<float>(h), 0} : Vec3{};
    ShowBanner(h > 4, false);
    // On level 1 these buttons stay hidden, so nothing competes with the guide.
    const bool past1 = player.CurrentLevel > 1;
    for (Node* b : {ReplayBtn, UndoBtn, AddBtn, SettingBtn, ArtBtn, HintBtn}) SetShown(b, past1);
    SetShown(DailyDate, false);
    SetShown(BackBtn, false);
    SetText(LevelText, Format("LEVEL {0}", player.CurrentLevel));
    // Holds the index of a tube's top place, not the number of places: tubes of 4 balls give 3. It
    // must be set before MakeTube runs.
    height = h - 1;
    for (int i = 0; i < n; ++i) view_.MakeTube(i);
    view_.LayoutTubes();
    view_.FillTubes(level->Tubes());
    if (shortest_) shortest_->Start(ctx_.manager.board.Board());
    scheduler.Delay(boardLife_, kGuideDelay, [this] {
      PanelManager& panels = ctx_.engine.Panels();
      // Checked when the delay ends, not when the board is dealt, so the guide state and the tubes
      // are those of that moment. The guide is given the first tube as its target.
      if (ctx_.model.Data().GuideId == 0 && !bottleControllers.empty() &&
          panels.IsRegistered(GuideUIPanel::kName)) {
        auto guide = std::make_shared<GuideUIPanelData>();
        guide->guideBtn = &bottleControllers.front()->GetNode();
        guide->guideId = 0;
        panels.Open(GuideUIPanel::kName, Layer::PopUI, guide);
      }
    });
    return;
  }
  const DailyLevelData* daily = ctx_.tables.dailyLevelDatas().find(data_->DailySelectDay);
  // An unknown day leaves the screen without tubes and only logs the fact.
  if (!daily) {
    ctx_.engine.GetLog().Error("No daily board for day " + std::to_string(data_->DailySelectDay));
    return;
  }
  chazhi = ctx_.start.chazhi * (ctx_.manager.LevelHeight == 5 ? 0.8f : 1.f);
  for (Node* b : {LevelBg, SPLevelBg, SettingBtn, ArtBtn}) SetShown(b, false);
  SetShown(DailyDate, true);
  SetShown(BackBtn, true);
  // This branch never sets UndoBtn, so the hint button simply takes over whatever state the undo
  // button already has.
  SetShown(HintBtn, UndoBtn && UndoBtn->ActiveSelf());
  const DateTime& now = ctx_.start.TimeNow;
  SetText(Year, std::to_string(now.year));
  SetText(Month, GameConst::Moths[static_cast<size_t>(std::clamp(now.month, 1, 12) - 1)]);
  // Shifts today's day of the month by the distance between the two days of the year. If today is
  // the 10th and day 69, selecting day 67 shows 10 + 67 - 69 = 8.
  SetText(Day, std::to_string(now.day + data_->DailySelectDay - now.DayOfYear()));
  if (Center) Center->position = Vec3{};
  ShowBanner(false, true);
  // Again the top index, so type 1 has tubes of 4 places and other types tubes of 5.
  height = daily->LevelType == 1 ? 3 : 4;
  // Two tubes more than the first row has entries: a row of 5 gives 7 tubes. A record without rows
  // still gets the 2.
  const int n = daily->Rows.empty() ? 2 : static_cast<int>(daily->Rows[0].size()) + 2;
  for (int i = 0; i < n; ++i) view_.MakeTube(i);
  view_.LayoutTubes();
  view_.FillTubes(daily->Tubes());
  if (shortest_) shortest_->Start(ctx_.manager.board.Board());
}

// Deals again whatever board the manager now holds, so the manager's own fields must be up to date
// first. The stuck check comes last because the notice and the button pulse may be left over from
// the old board.
void GamePanel::RefreshLevel() {
  data_->mCurrentLevelData = ctx_.manager.mCurrentLevelData;
  data_->DailySelectDay = ctx_.manager.DailySelectDay;  // a restarted daily board keeps its day
  view_.ClearBoard();
  InitLevel();
  IsNoMove();
}

void GamePanel::RefreshDailyLevel(int selectDay) {
  // A null level record is what makes InitLevel take the daily branch.
  data_->mCurrentLevelData = nullptr;
  data_->DailySelectDay = selectDay;
  view_.ClearBoard();
  InitLevel();
  IsNoMove();
}

// Once boardWon is set, further calls do nothing until InitLevel clears the flag for the next
// board.
void GamePanel::VerifyIfLevelIsDone() {
  if (ctx_.manager.boardWon || !ctx_.manager.board.IsWon()) return;
  ctx_.manager.GameWin();
}

bool GamePanel::CheckGameOver() { return ctx_.manager.board.IsStuck(); }

void GamePanel::PlayHint(bool play) {
  if (!mNoMoveTipAni) return;
  if (play) {
    // Repeated stuck checks leave a running pulse alone instead of stacking a second tween on the
    // same node.
    if (!hint_.IsActive()) {
      TweenPtr t = tween::YoyoScale(*mNoMoveTipAni, Vec3{1.15f, 1.15f, 1}, 0.4f);
      ctx_.engine.GetScheduler().Play(t);
      hint_ = TweenHandle(t);
    }
    return;
  }
  hint_.Kill();
  // Killing the tween can leave the button anywhere between its normal size and 1.15 times that,
  // so the scale is put back by hand.
  mNoMoveTipAni->scale = Vec3{1, 1, 1};
}

bool GamePanel::NoMoveShown() const { return NoMove && NoMove->ActiveSelf(); }

// Despite its name it returns nothing: it shows or hides the no-move notice to match the board. Up
// to level 9 it leaves both notice and pulse untouched, and daily boards follow the same limit
// because it reads the player's level.
void GamePanel::IsNoMove() {
  if (ctx_.model.Data().CurrentLevel <= 9) return;
  if (CheckGameOver()) {
    // The button pulses only while the extra tube can still grow. With a LevelHeight of 4, an
    // index of 3 still pulses and 4 shows the notice alone.
    PlayHint(mBottleAddIndex < ctx_.manager.LevelHeight);
    SetShown(NoMove, true);
  } else {
    PlayHint(false);
    SetShown(NoMove, false);
  }
}

// Spends one add-tube booster to grow the extra tube by a step. Also called by GetWatchAdReward to
// use up the booster an ad has just paid for.
void GamePanel::AddBtnClick() {
  if (ctx_.manager.boardWon) return;
  PlayerData& player = ctx_.model.Data();
  ctx_.audio.Shake();
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  // The extra tube is at full size: with height 3 this stops at index 4. Tested before the
  // counter, so a full tube neither costs a booster nor asks for an ad.
  if (mBottleAddIndex == height + 1) return;
  if (player.BottleAddLeft <= 0) {
    ctx_.bridge.ShowAD(GameAdTagConst::getTube, GameAdTagConst::TypeReward);
    return;
  }
  player.BottleAddLeft -= 1;
  ctx_.manager.TubeCount += 1;
  ctx_.report.ReportEvent(FireBaseAnalyticConst::UseTube, {FireBaseAnalyticConst::level},
                          std::vector<std::string>{std::to_string(player.CurrentLevel)},
                          {EventParamType::Int});
  ctx_.audio.PlaySound(AudioConst::AddTube);
  hintCtl_->Clear();  // the board changes: a hint shown for the old one no longer holds
  InitProp();
  mBottleAddIndex = view_.GrowExtraTube(mBottleAddIndex, ctx_.manager.LevelHeight);
  // The new room may have given a stuck board a move, so the notice is judged again.
  IsNoMove();
}

void GamePanel::RestartNow() {
  // Tested here too because the ad result reaches this method without passing through the button.
  if (ctx_.manager.boardWon) return;
  // The manager goes first, since the panel's RefreshLevel copies the level record and day from
  // it.
  ctx_.manager.RefreshLevel();
  RefreshLevel();
}

// An interstitial is asked for only while ReplayCount is 0. If it shows, the tap just raises the
// count to 1 and the restart comes with the ad event; if it does not, the restart runs at once.
// With a count of 1 or more there is no ad and no wait.
void GamePanel::ReplayBtnClick() {
  GameManager& m = ctx_.manager;
  if (m.boardWon) return;
  bool shown = false;
  if (m.ReplayCount == 0) shown = ctx_.bridge.ShowAD(GameAdTagConst::levelRestart, GameAdTagConst::TypeInterstitial);
  // A restart that waits for its ad happens when the ad's result arrives.
  if (m.ReplayCount != 0 || !shown) RestartNow();
  m.ReplayCount += 1;
}

void GamePanel::UndoBtnClick() {
  if (ctx_.manager.boardWon) return;
  ctx_.audio.Shake();
  ctx_.manager.OnClickUndo();
  InitProp();
}

void GamePanel::SettingBtnClick() {
  // Won: only the board's own animation runs until the won screen opens over it.
  if (ctx_.manager.boardWon) return;
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  ctx_.doors.openSettings(true);
}

void GamePanel::ArtBtnClick() {
  // Won: only the board's own animation runs until the won screen opens over it.
  if (ctx_.manager.boardWon) return;
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  ctx_.doors.openSkins();
}

void GamePanel::BackBtnClick() {
  // Won: only the board's own animation runs until the won screen opens over it.
  if (ctx_.manager.boardWon) return;
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  if (data_->mCurrentLevelData) {
    ctx_.doors.openHome();
    ctx_.manager.gamePause = true;
    ctx_.report.ReportEvent(FireBaseAnalyticConst::QuitHome, {FireBaseAnalyticConst::level},
                            std::vector<std::string>{std::to_string(ctx_.model.Data().CurrentLevel)},
                            {EventParamType::Int});
    return;
  }
  // The result is not waited for: the daily home opens in the same call, whether or not an ad was
  // shown.
  ctx_.bridge.ShowAD(GameAdTagConst::dailyLevelBack, GameAdTagConst::TypeInterstitial);
  ctx_.doors.openDailyHome(-1);
}

// Completes what an ad was asked for, chosen by its placement. Hint ads fall through here because
// HintController listens to the same event itself.
void GamePanel::GetWatchAdReward(int eventId, const EventArgs& args) {
  const std::optional<RewardAd> ad = RewardAd::Read(eventId, args);
  if (!ad) return;
  const bool success = ad->watched;
  const std::string& placement = ad->placement;
  Scheduler& scheduler = ctx_.engine.GetScheduler();
  if (placement == GameAdTagConst::getTube) {
    if (!ctx_.bridge.TakeReward(placement) || !success) return;
    // The grant is spent again by the delayed click, so a counter at 0 goes to 1 and back to 0 as
    // the tube grows. If the board has been won by then, the click returns early and the booster
    // stays in the counter.
    ctx_.model.Grant([](PlayerData& p) { p.BottleAddLeft = SaturatingAdd(p.BottleAddLeft, 1); });
    // Tied to the panel's life, not the board's, so a rebuild within the delay does not lose the
    // step.
    scheduler.Delay(Life(), kRewardDelay, [this] { AddBtnClick(); });
  } else if (placement == GameAdTagConst::getUndo) {
    if (!ctx_.bridge.TakeReward(placement)) return;
    ctx_.model.Grant([](PlayerData& p) { p.UndosLeft = SaturatingAdd(p.UndosLeft, 5); });
    scheduler.Delay(Life(), kRewardDelay, [this] { InitProp(); });
  } else if (placement == GameAdTagConst::levelRestart) {
    // Runs whether or not the ad was watched to its end, as the restart is not a reward.
    RestartNow();
  }
}

}  // namespace Vesmora
