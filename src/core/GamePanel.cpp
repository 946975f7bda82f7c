#include "core/GamePanel.h"

#include <algorithm>
#include <cmath>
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
#include "platform/Engine.h"
#include "platform/Layout.h"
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
#include "state/PanelNames.h"
#include "state/PanelRecords.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"

namespace Vesmora {

namespace {
constexpr float kBannerDelay = 0.2f;
constexpr float kBannerShown = 1.5f;
constexpr float kGuideDelay = 0.3f;
constexpr float kRewardDelay = 0.2f;
constexpr float kTubeWidth = 130.f;
constexpr float kAreaWidth = 1000.f;
constexpr float kMinSpacing = 4.f;
constexpr float kMaxSpacing = 70.f;
// A lifted ball rises above its tube's rim (the select point is 80 over it, the ball's half
// height 56 more): every row keeps that much free above its tubes.
constexpr float kLiftRoom = 140.f;
constexpr float kRowGap = 30.f;      // at least this between a row's lifted ball and the row above
constexpr float kMaxExtraGap = 120.f;
constexpr float kClearance = 16.f;   // kept free from the bars and the stuck notice
const char* const kTubeTemplate = "Bottle";

void SetText(Node* n, const std::string& text) {
  if (!n) return;
  if (!n->text) n->text.emplace();
  n->text->text = text;
}

void SetShown(Node* n, bool on) {
  if (n) n->SetActive(on);
}

float TubeHeight(int capacityIndex) { return static_cast<float>(capacityIndex) * 122.f + 164.f; }

bool Drawn(const Node& n) { return n.image || n.text || n.button || n.input; }

// The extent of a node on the canvas, bottom to top (rotation left aside: the bars are not
// turned).
struct Extent {
  float bottom, top;
};
Extent WorldExtent(const Node& n) {
  const float c = n.WorldPosition().y;
  const float hh = n.size.y * std::fabs(n.WorldScale().y) / 2.f;
  return {c - hh, c + hh};
}

// The lowest bottom edge (or highest top edge) of the drawn nodes of a subtree, shown now or
// not, so a button shown later never lands on the board.
float LowestEdge(Node& root, float start) {
  float low = start;
  root.Visit([&](Node& n) {
    if (Drawn(n)) low = std::min(low, WorldExtent(n).bottom);
  });
  return low;
}
float HighestEdge(Node& root, float start) {
  float high = start;
  root.Visit([&](Node& n) {
    if (Drawn(n)) high = std::max(high, WorldExtent(n).top);
  });
  return high;
}

// Re-lays the board out when the canvas changes height (a resized window).
float CanvasHeight(Node& n) { return n.Root()->size.y; }

class CanvasWatch final : public Component {
 public:
  CanvasWatch(float height, std::function<void()> onChange) : height_(height), onChange_(std::move(onChange)) {}
  void Update(float) override {
    const float now = CanvasHeight(GetNode());
    if (now == height_) return;
    height_ = now;
    onChange_();
  }

 private:
  float height_;
  std::function<void()> onChange_;
};
}  // namespace

GamePanel::GamePanel(GameContext& ctx) : ctx_(ctx) {}

GamePanel::~GamePanel() = default;

void GamePanel::OnOpen(std::shared_ptr<PanelData> data) {
  data_ = std::dynamic_pointer_cast<GamePanelData>(data);
  if (!data_) data_ = std::make_shared<GamePanelData>();
  BindViews();
  resLoader_ = std::make_unique<ResourceLoader>(ctx_.engine.GetResources());
  SetCollection();
  ctx_.engine.Events().Subscribe(Life(), static_cast<int>(GameEvent::RewardAd),
                                 [this](int id, const EventArgs& args) { GetWatchAdReward(id, args); });
  ctx_.manager.noMoveCheckHook = [this] { IsNoMove(); };
  ctx_.manager.levelDoneHook = [this] { VerifyIfLevelIsDone(); };
  Root().AddComponent<CanvasWatch>(CanvasHeight(Root()), [this] { LayoutTubes(); });
  hintCtl_ = std::make_unique<HintController>(ctx_, ctx_.backgroundWork);
  hintCtl_->Bind(HintBtn, HintCountBG, HintCount, HintAD, HintNotice, UndoBtn, AddBtn, &Root());
  ctx_.manager.boardTapHook = [this] { hintCtl_->Clear(); };
  InitLevel();
  BindButtons();
  ctx_.manager.rebuildBoardHook = [this] { RefreshLevel(); };
  ctx_.manager.dailyBoardHook = [this](int day) { RefreshDailyLevel(day); };
  ctx_.manager.skinsHook = [this] { SetCollection(); };
  ctx_.manager.tubesHook = [this]() -> const std::vector<BottleController*>& { return bottleControllers; };
  // The debug test panel lies over the board (opened after it on the same layer), under the
  // dialogs.
  PanelManager& panels = ctx_.engine.Panels();
  if (ctx_.start.isDebug && panels.IsRegistered(PanelNames::TestPanel))
    panels.Open(PanelNames::TestPanel, Layer::Common);
}

void GamePanel::OnClose() {
  boardLife_.Reset();
  ClearBoard();
  ctx_.manager.noMoveCheckHook = nullptr;
  ctx_.manager.levelDoneHook = nullptr;
  ctx_.manager.boardTapHook = nullptr;
  ctx_.manager.rebuildBoardHook = nullptr;
  ctx_.manager.dailyBoardHook = nullptr;
  ctx_.manager.skinsHook = nullptr;
  ctx_.manager.tubesHook = nullptr;
  ctx_.engine.Panels().Close(PanelNames::TestPanel);
  hintCtl_.reset();
  resLoader_.reset();
}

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
  mNoMoveTipAni = AddBtn;
}

void GamePanel::BindButtons() {
  auto bind = [](Node* n, std::function<void()> fn) {
    if (!n) return;
    if (!n->button) n->button.emplace();
    n->button->onClick = std::move(fn);
  };
  bind(ReplayBtn, [this] { ReplayBtnClick(); });
  bind(UndoBtn, [this] { UndoBtnClick(); });
  bind(AddBtn, [this] { AddBtnClick(); });
  bind(SettingBtn, [this] { SettingBtnClick(); });
  bind(BackBtn, [this] { BackBtnClick(); });
  bind(ArtBtn, [this] { ArtBtnClick(); });
  bind(HintBtn, [this] { hintCtl_->OnClick(); });
}

void GamePanel::SetCollection() {
  PlayerData& player = ctx_.model.Data();
  SetShown(ThemeBG, false);
  if (ColorBg) {
    if (!ColorBg->image) ColorBg->image.emplace();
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
      const int c = ball->GetColorIndex();
      if (c >= 0 && c < 12) ball->SetSprite(ctx_.manager.NormalImagePallet[static_cast<size_t>(c)]);
    }
    tube->SetTubeBG();
    tube->SetBottleInfo(tube->TopPosIndex - 1);
  }
}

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

void GamePanel::ShowBanner(bool special, bool daily) {
  if (daily) {
    SetText(LevelStarText, "DAILYCHALLENGE");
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

void GamePanel::InitLevel() {
  PlayerData& player = ctx_.model.Data();
  Scheduler& scheduler = ctx_.engine.GetScheduler();
  // The previous board's banner and guide do not carry over to this one.
  boardLife_.Reset();
  if (hintCtl_) hintCtl_->SetBoard(&bottleControllers);
  ctx_.manager.boardWon = false;
  SetShown(StartBg, false);
  InitProp();
  if (player.CurrentLevel > 1 && StartBg) {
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
    const float factor = h == 8 ? 0.6f : h == 7 ? 0.7f : h == 6 ? 0.75f : h == 5 ? 0.8f : 1.f;
    chazhi = std::min(ctx_.start.chazhi * factor, 1.f);
    SetShown(LevelBg, h < 5);
    SetShown(SPLevelBg, h > 4);
    if (Center) Center->position = (h > 4 && n <= 7) ? Vec3{0, 200.f - 50.f * static_cast<float>(h), 0} : Vec3{};
    ShowBanner(h > 4, false);
    const bool past1 = player.CurrentLevel > 1;
    for (Node* b : {ReplayBtn, UndoBtn, AddBtn, SettingBtn, ArtBtn, HintBtn}) SetShown(b, past1);
    SetShown(DailyDate, false);
    SetShown(BackBtn, false);
    SetText(LevelText, Format("LEVEL {0}", player.CurrentLevel));
    height = h - 1;
    for (int i = 0; i < n; ++i) MakeTube(i, *AreaCenter);
    LayoutTubes();
    FillTubes(level->Tubes());
    scheduler.Delay(boardLife_, kGuideDelay, [this] {
      PanelManager& panels = ctx_.engine.Panels();
      if (ctx_.model.Data().GuideId == 0 && !bottleControllers.empty() &&
          panels.IsRegistered(PanelNames::GuideUIPanel)) {
        auto guide = std::make_shared<GuideUIPanelData>();
        guide->guideBtn = &bottleControllers.front()->GetNode();
        guide->guideId = 0;
        panels.Open(PanelNames::GuideUIPanel, Layer::PopUI, guide);
      }
    });
    return;
  }
  const DailyLevelData* daily = ctx_.tables.dailyLevelDatas().find(data_->DailySelectDay);
  if (!daily) {
    ctx_.engine.GetLog().Error("No daily board for day " + std::to_string(data_->DailySelectDay));
    return;
  }
  chazhi = ctx_.start.chazhi * (ctx_.manager.LevelHeight == 5 ? 0.8f : 1.f);
  for (Node* b : {LevelBg, SPLevelBg, SettingBtn, ArtBtn}) SetShown(b, false);
  SetShown(DailyDate, true);
  SetShown(BackBtn, true);
  SetShown(HintBtn, UndoBtn && UndoBtn->ActiveSelf());
  const DateTime& now = ctx_.start.TimeNow;
  SetText(Year, std::to_string(now.year));
  SetText(Month, GameConst::Moths[static_cast<size_t>(std::clamp(now.month, 1, 12) - 1)]);
  SetText(Day, std::to_string(now.day + data_->DailySelectDay - now.DayOfYear()));
  if (Center) Center->position = Vec3{};
  ShowBanner(false, true);
  height = daily->LevelType == 1 ? 3 : 4;
  const int n = daily->Rows.empty() ? 2 : static_cast<int>(daily->Rows[0].size()) + 2;
  for (int i = 0; i < n; ++i) MakeTube(i, *AreaCenter);
  LayoutTubes();
  FillTubes(daily->Tubes());
}

BottleController* GamePanel::MakeTube(int index, Node& area) {
  Node* node = resLoader_->Instantiate(kTubeTemplate, area);
  if (!node) return nullptr;
  node->SetName(std::to_string(index));
  auto* tube = node->AddComponent<BottleController>(ctx_.manager);
  tube->boardIndex = index;
  tube->Init();
  tube->SetBottleInfo(height);
  bottleControllers.push_back(tube);
  return tube;
}

GamePanel::Band GamePanel::FreeBand() {
  Node& root = Root();
  ApplyAnchors(root);  // the bars where this frame's canvas puts them
  const float canvasTop = root.size.y / 2.f, canvasBottom = -root.size.y / 2.f;
  Node* top = root.Find("Top");
  Node* bottom = root.Find("Bottom");
  float high = top ? LowestEdge(*top, canvasTop) : canvasTop;
  // The stuck notice takes the level label's place in the top bar; the board keeps clear of
  // it wherever the template puts it, so it never covers a ball.
  if (NoMove) high = std::min(high, LowestEdge(*NoMove, canvasTop));
  const float low = bottom ? HighestEdge(*bottom, canvasBottom) : canvasBottom;
  return {high - kClearance, low + kClearance};
}

void GamePanel::LayoutTubes() {
  const size_t n = bottleControllers.size();
  if (n == 0 || !Center || !AreaCenter || !AreaTop || !AreaBottom) return;
  const bool twoRows = n >= 8;
  const size_t topCount = twoRows ? (n + 1) / 2 : n;
  for (size_t i = 0; i < n; ++i) {
    Node& node = bottleControllers[i]->GetNode();
    Node& area = !twoRows ? *AreaCenter : (i < topCount ? *AreaTop : *AreaBottom);
    if (node.Parent() != &area) node.SetParent(area, false);
  }
  // One scale for the whole board: the board's own (one row keeps the tubes' size, two rows
  // take `chazhi`), made smaller where the rows would not fit between the bars or across the
  // canvas. A tube's rectangle is its drawn body, so a tap inside the drawn tube takes it.
  const Band band = FreeBand();
  const float rows = twoRows ? 2.f : 1.f;
  const float perRow = static_cast<float>(twoRows ? topCount : n);
  const float full = TubeHeight(height);
  const float slot = full + kLiftRoom;
  const float fitHigh = (band.top - band.bottom - (rows - 1.f) * kRowGap) / (rows * slot);
  const float fitWide = (kAreaWidth - (perRow - 1.f) * kMinSpacing) / (perRow * kTubeWidth);
  const float scale = std::max(0.05f, std::min({twoRows ? chazhi : 1.f, fitHigh, fitWide}));
  for (BottleController* tube : bottleControllers) tube->GetNode().scale = Vec3{scale, scale, scale};

  // Rows, as world heights of their full tubes' centres: one row where the board puts it
  // (`Center`), moved into the band if it would leave it; two rows centred in the band.
  const float rowSlot = slot * scale;
  auto place = [&](Node& area, float centreY) {
    const Vec3 local = Center->WorldToLocal(Vec3{0, centreY, 0});
    area.position = Vec3{0, local.y, area.position.z};
  };
  if (!twoRows) {
    float bottomY = Center->WorldPosition().y - full * scale / 2.f;
    bottomY = std::min(bottomY, band.top - rowSlot);
    bottomY = std::max(bottomY, band.bottom);
    place(*AreaCenter, bottomY + full * scale / 2.f);
  } else {
    const float room = std::max(0.f, band.top - band.bottom - 2.f * rowSlot - kRowGap);
    const float gap = kRowGap + std::min(room / 3.f, kMaxExtraGap);
    const float blockBottom = (band.top + band.bottom) / 2.f - (2.f * rowSlot + gap) / 2.f;
    place(*AreaBottom, blockBottom + full * scale / 2.f);
    place(*AreaTop, blockBottom + rowSlot + gap + full * scale / 2.f);
  }
  // Every tube of a row stands on the row's baseline, the growing extra tube too.
  for (BottleController* tube : bottleControllers) {
    Node& node = tube->GetNode();
    node.position.y = (node.size.y - full) * scale / 2.f;
  }
  for (Node* area : {AreaCenter, AreaTop, AreaBottom}) LayOutArea(*area);
}

void GamePanel::LayOutArea(Node& area) {
  // Side by side, centred, with as much room between the tubes as the row allows.
  float width = 0;
  int count = 0;
  for (auto& child : area.Children()) {
    if (!child->ActiveSelf()) continue;
    width += child->size.x * child->scale.x;
    ++count;
  }
  const float room = count > 1 ? (kAreaWidth - width) / static_cast<float>(count - 1) : 0.f;
  if (!area.layout) area.layout.emplace();
  area.layout->horizontal = true;
  area.layout->spacing = std::clamp(room, 4.f, kMaxSpacing);
  // At once, not at the next frame: moves and taps right after a rebuild read these positions.
  ArrangeChildren(area);
}

void GamePanel::FillTubes(const std::vector<std::vector<int>>& tubes) {
  for (size_t t = 0; t < bottleControllers.size() && t < tubes.size(); ++t) {
    std::vector<int> colours = tubes[t];
    if (static_cast<int>(colours.size()) > bottleControllers[t]->TopPosIndex) {
      ctx_.engine.GetLog().Error("Tube " + std::to_string(t) + " holds more balls than its capacity");
      colours.resize(static_cast<size_t>(bottleControllers[t]->TopPosIndex));
    }
    bottleControllers[t]->SpawnBalls(colours);
  }
  ctx_.manager.board = ctx_.manager.ModelOf(bottleControllers);
}

void GamePanel::ClearBoard() {
  for (Node* area : {AreaCenter, AreaTop, AreaBottom}) {
    if (!area) continue;
    while (area->ChildCount() > 0) area->Child(0)->Destroy();
  }
  bottleControllers.clear();
}

void GamePanel::RefreshLevel() {
  data_->mCurrentLevelData = ctx_.manager.mCurrentLevelData;
  data_->DailySelectDay = ctx_.manager.DailySelectDay;  // a restarted daily board keeps its day
  ClearBoard();
  InitLevel();
  IsNoMove();
}

void GamePanel::RefreshDailyLevel(int selectDay) {
  data_->mCurrentLevelData = nullptr;
  data_->DailySelectDay = selectDay;
  ClearBoard();
  InitLevel();
  IsNoMove();
}

void GamePanel::VerifyIfLevelIsDone() {
  if (ctx_.manager.boardWon) return;
  for (BottleController* tube : bottleControllers) {
    if (!tube->GetIsDone() && tube->GetBallsAmount() != 0) return;
  }
  ctx_.manager.GameWin();
}

bool GamePanel::CheckGameOver() {
  for (BottleController* tube : bottleControllers)
    if (tube->GetBallsAmount() == 0) return false;
  for (size_t a = 0; a < bottleControllers.size(); ++a) {
    BottleController& from = *bottleControllers[a];
    const int c = from.GetTopColor();
    for (size_t b = 0; b < bottleControllers.size(); ++b) {
      if (a == b) continue;
      BottleController& to = *bottleControllers[b];
      if (to.GetTopColor() != c) continue;
      reciveCount = to.TopPosIndex - to.GetBallsAmount();
      samecolorcount = 1;
      for (int i = from.GetBallsAmount() - 2; i >= 0; --i) {
        if (from.balls[static_cast<size_t>(i)]->GetColorIndex() != c) break;
        ++samecolorcount;
      }
      if (reciveCount >= samecolorcount) {
        ctx_.engine.GetLog().Warning(Format("removeTubeID{0},reciveTubeID{1},reciveCount{2},samecolorcount{3}",
                                            a, b, reciveCount, samecolorcount));
        return false;
      }
    }
  }
  return true;
}

void GamePanel::PlayHint(bool play) {
  if (!mNoMoveTipAni) return;
  if (play) {
    if (!hint_.IsActive()) {
      TweenPtr t = tween::YoyoScale(*mNoMoveTipAni, Vec3{1.15f, 1.15f, 1}, 0.4f);
      ctx_.engine.GetScheduler().Play(t);
      hint_ = TweenHandle(t);
    }
    return;
  }
  hint_.Kill();
  mNoMoveTipAni->scale = Vec3{1, 1, 1};
}

bool GamePanel::NoMoveShown() const { return NoMove && NoMove->ActiveSelf(); }

void GamePanel::IsNoMove() {
  if (ctx_.model.Data().CurrentLevel <= 9) return;
  if (CheckGameOver()) {
    PlayHint(mBottleAddIndex < ctx_.manager.LevelHeight);
    SetShown(NoMove, true);
  } else {
    PlayHint(false);
    SetShown(NoMove, false);
  }
}

void GamePanel::AddBtnClick() {
  if (ctx_.manager.boardWon) return;
  PlayerData& player = ctx_.model.Data();
  ctx_.audio.Shake();
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  if (mBottleAddIndex == height + 1) return;
  if (player.BottleAddLeft <= 0) {
    ctx_.bridge.ShowAD(GameAdTagConst::getTube, "1");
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
  if (mBottleAddIndex != 0 && !bottleControllers.empty()) {
    bottleControllers.back()->SetBottleInfo(mBottleAddIndex);
    ctx_.manager.board.SetCapacity(bottleControllers.back()->boardIndex, bottleControllers.back()->TopPosIndex);
    mBottleAddIndex += 1;
  } else {
    const int levelHeight = ctx_.manager.LevelHeight;
    BottleController* tube = MakeTube(static_cast<int>(bottleControllers.size()), *AreaCenter);
    if (tube) {
      tube->SetBottleInfo(levelHeight > 4 ? height : mBottleAddIndex);
      ctx_.manager.board.AddTube(tube->TopPosIndex);
    }
    mBottleAddIndex = levelHeight > 4 ? levelHeight : mBottleAddIndex + 1;
  }
  // The same layout as at the build: the new tube joins the rows, the growing one keeps to
  // its row's baseline.
  LayoutTubes();
  IsNoMove();
}

void GamePanel::RestartNow() {
  if (ctx_.manager.boardWon) return;
  ctx_.manager.RefreshLevel();
  RefreshLevel();
}

void GamePanel::ReplayBtnClick() {
  GameManager& m = ctx_.manager;
  if (m.boardWon) return;
  bool shown = false;
  if (m.ReplayCount == 0) shown = ctx_.bridge.ShowAD(GameAdTagConst::levelRestart, "2");
  // A restart that waits for its ad happens when the ad's result arrives.
  if (m.ReplayCount != 0 || !shown) RestartNow();
  m.ReplayCount += 1;
}

void GamePanel::UndoBtnClick() {
  ctx_.audio.Shake();
  ctx_.manager.OnClickUndo();
  InitProp();
}

void GamePanel::SettingBtnClick() {
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  auto data = std::make_shared<SettingDialogData>();
  data->ShowHomeBtn = true;
  ctx_.engine.Panels().Open(PanelNames::SettingDialog, Layer::PopUI, data);
}

void GamePanel::ArtBtnClick() {
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  ctx_.engine.Panels().Open(PanelNames::CollectionPanel, Layer::PopUI);
}

void GamePanel::BackBtnClick() {
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  if (data_->mCurrentLevelData) {
    ctx_.engine.Panels().Open(PanelNames::HomePanel, Layer::Common);
    ctx_.manager.gamePause = true;
    ctx_.report.ReportEvent(FireBaseAnalyticConst::QuitHome, {FireBaseAnalyticConst::level},
                            std::vector<std::string>{std::to_string(ctx_.model.Data().CurrentLevel)},
                            {EventParamType::Int});
    return;
  }
  ctx_.bridge.ShowAD(GameAdTagConst::dailyLevelBack, "2");
  auto data = std::make_shared<HomePanelData>();
  data->isDaily = true;
  data->dailyCollect = -1;
  ctx_.engine.Panels().Open(PanelNames::HomePanel, Layer::Common, data);
}

void GamePanel::GetWatchAdReward(int eventId, const EventArgs& args) {
  if (eventId != static_cast<int>(GameEvent::RewardAd) || args.size() < 2 ||
      !std::holds_alternative<bool>(args[0])) {
    return;
  }
  const bool success = std::get<bool>(args[0]);
  const std::string placement = ToText(args[1]);
  Scheduler& scheduler = ctx_.engine.GetScheduler();
  PlayerData& player = ctx_.model.Data();
  if (placement == GameAdTagConst::getTube && success) {
    player.BottleAddLeft = SaturatingAdd(player.BottleAddLeft, 1);
    ctx_.model.SaveData();  // a watched ad's reward must survive a crash
    scheduler.Delay(Life(), kRewardDelay, [this] { AddBtnClick(); });
  } else if (placement == GameAdTagConst::getUndo) {
    player.UndosLeft = SaturatingAdd(player.UndosLeft, 5);
    ctx_.model.SaveData();
    scheduler.Delay(Life(), kRewardDelay, [this] { InitProp(); });
  } else if (placement == GameAdTagConst::levelRestart) {
    RestartNow();
  }
}

}  // namespace Vesmora
