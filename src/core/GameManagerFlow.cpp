// The level flow of the level controller: which board is played, starting, resuming,
// restarting and winning it, the play timer and the skin palette.

#include <memory>

#include "bridge/ScreenDoors.h"
#include "bridge/EventParamType.h"
#include "bridge/FireBaseAnalyticConst.h"
#include "bridge/GameFireBaseReport.h"
#include "content/LoadTable.h"
#include "core/GameManager.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/Log.h"
#include "platform/PanelManager.h"
#include "platform/Scheduler.h"
#include "state/GameConst.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"
#include "core/GamePanel.h"
#include "core/GuideUIPanel.h"

namespace Vesmora {

namespace {
constexpr int kWrapFirst = 200;
constexpr int kWrapLength = 1550;
constexpr float kWinPanelDelay = 0.7f;
}  // namespace

// Turns a player level into a key of the level table. Levels up to the table's size are their own
// key; above it the distance past the end wraps every 1550. With a table of 1749 entries, level
// 1750 gives 1 % 1550 + 200 = 201 and level 3299 gives 1550 % 1550 + 200 = 200.
int GameManager::LevelKey(int level, bool logWrap) const {
  const int count = static_cast<int>(tables_.levels().size());
  if (level <= count) return level;
  const int key = (level - count) % kWrapLength + kWrapFirst;
  if (logWrap) engine_.GetLog().Error("currentLevelId:" + std::to_string(key));
  return key;
}

bool GameManager::ScreenOpen() const { return engine_.Panels().IsOpen(GamePanel::kName); }

const std::vector<BottleController*>& GameManager::Tubes() const {
  // The list is static because the method returns a reference, which must stay valid after the
  // call when no screen supplies its tubes.
  static const std::vector<BottleController*> none;
  return tubesHook ? tubesHook() : none;
}

BottleController* GameManager::TubeAt(int index) const {
  const std::vector<BottleController*>& tubes = Tubes();
  return index >= 0 && index < static_cast<int>(tubes.size()) ? tubes[static_cast<std::size_t>(index)] : nullptr;
}

bool GameManager::StartLevel(bool refresh, int SPId) {
  PlayerData& player = Player();
  const int key = LevelKey(player.CurrentLevel, true);
  LevelData* record = nullptr;
  bool fresh = true;
  if (refresh) {
    record = SPId != 0 ? tables_.specialLevels().find(SPId) : tables_.levels().find(key);
    if (!record) {
      engine_.GetLog().Error(SPId != 0 ? "StartLevel: no special level " + std::to_string(SPId)
                                       : "StartLevel: no level " + std::to_string(key));
      return false;
    }
  } else if (!mCurrentLevelData || boardWon) {
    // Nothing to resume (a won board is over): the current level starts afresh.
    record = tables_.levels().find(key);
    if (!record) {
      engine_.GetLog().Error("StartLevel: no level " + std::to_string(key));
      return false;
    }
  } else {
    record = mCurrentLevelData;
    fresh = false;
  }
  if (!record->HasBalls()) {
    engine_.GetLog().Error("StartLevel: level " + std::to_string(record->Id) +
                           " has no balls to sort (its Rows are missing or empty)");
    return false;
  }
  DailySelectDay = -1;
  gamePause = false;
  mCurrentLevelData = record;
  LevelHeight = record->BottleHeight;
  if (fresh) {
    ReplayCount = 0;
    TubeCount = 0;
    GameTime = 0;
    tubeOkIndex = 0;
    board.ClearHistory();
  }
  if (!ScreenOpen()) {
    FireBaseGameStart();
    auto data = std::make_shared<GamePanelData>();
    data->mCurrentLevelData = record;
    data->DailySelectDay = -1;
    engine_.Panels().Open(GamePanel::kName, Layer::Common, data);
  } else if (fresh) {
    FireBaseGameStart();
    RebuildBoard();
  }
  return true;
}

bool GameManager::StartDailyLevel(bool refresh, int selectLevel) {
  if (!tables_.dailyLevelDatas().find(selectLevel)) {
    engine_.GetLog().Error("StartDailyLevel: no daily board for day " + std::to_string(selectLevel));
    return false;
  }
  mCurrentLevelData = nullptr;
  DailySelectDay = selectLevel;
  board.ClearHistory();
  if (refresh) {
    ReplayCount = 0;
    TubeCount = 0;
    GameTime = 0;
    tubeOkIndex = 0;
  }
  gamePause = false;
  LevelHeight = selectLevel % 2 == 1 ? 4 : 5;
  if (!ScreenOpen()) {
    auto data = std::make_shared<GamePanelData>();
    data->DailySelectDay = selectLevel;
    engine_.Panels().Open(GamePanel::kName, Layer::Common, data);
  } else if (refresh && dailyBoardHook) {
    dailyBoardHook(selectLevel);
  }
  return true;
}

void GameManager::RefreshLevel() {
  board.ClearHistory();
  ReplayCount = 0;
  TubeCount = 0;
  GameTime = 0;
  gamePause = false;
  FireBaseGameReStart();
}

void GameManager::RebuildBoard() {
  if (rebuildBoardHook) rebuildBoardHook();
}

void GameManager::FireBaseGameStart() {
  const std::string name = LevelHeight < 5 ? FireBaseAnalyticConst::LevelStart : FireBaseAnalyticConst::SPLevelStart;
  report_.ReportEvent(name, {FireBaseAnalyticConst::level},
                      std::vector<std::string>{std::to_string(Player().CurrentLevel)},
                      {EventParamType::Int});
}

void GameManager::FireBaseGameReStart() {
  // Restarts are reported only for boards higher than 4.
  if (LevelHeight <= 4) return;
  report_.ReportEvent(FireBaseAnalyticConst::LevelReStart, {FireBaseAnalyticConst::level},
                      std::vector<std::string>{std::to_string(Player().CurrentLevel)},
                      {EventParamType::Int});
}

namespace {
// Whether fewer than one whole day has passed since the stored date of the first start.
bool WithinFirstDay(const std::string& firstOpen, const Clock& clock) {
  DateTime first;
  if (!ParseShortDate(firstOpen, first)) return false;
  first.utcOffsetMinutes = clock.UtcOffsetMinutes();
  return clock.UnixTime() - static_cast<double>(ToUnixSeconds(first)) < 86400.0;
}

// A won level counts on the coin slider as it is won; the eighth win fills it, and the reward
// it pays is owed in the record until the reward dialog claims it.
void CountWinOnSlider(PlayerData& player) {
  player.WinCoinSlider = SaturatingAdd(player.WinCoinSlider, 1);
  if (player.WinCoinSlider < GameConst::WinCoinNeed) return;
  player.WinCoinSlider -= GameConst::WinCoinNeed;
  player.CoinRewardsOwed = SaturatingAdd(player.CoinRewardsOwed, 1);
}
}  // namespace

bool GameManager::PlayingSpecialLevel() const {
  if (!mCurrentLevelData) return false;
  const int id = mCurrentLevelData->Id;
  if (tables_.levels().find(id) == mCurrentLevelData) return false;
  if (tables_.specialLevels().find(id) == mCurrentLevelData) return true;
  return LevelHeight > 4;  // a board of no table (the test panel's): its tubes tell
}

void GameManager::GameWin() {
  if (boardWon) return;
  boardWon = true;
  PlayerData& player = Player();
  // A move undo took back left the history with it; the extra tube can make a win shorter
  // than the board as dealt allowed, which counts as the fewest too. A win with no move made
  // (the debug panel's) is no shortest win.
  wonMoves = static_cast<int>(board.History().size());
  wonInFewest = wonMoves > 0 && shortestMoves >= 0 && wonMoves <= shortestMoves;
  const auto countFewest = [this](PlayerData& p) {
    if (wonInFewest) p.PerfectWins = SaturatingAdd(p.PerfectWins, 1);
  };
  if (mCurrentLevelData) {
    if (player.CurrentLevel == 1) engine_.Panels().Close(GuideUIPanel::kName);
    // Everything the win earns is one write, made now: the level, the guide's end and the coin
    // slider's step (and the reward it may owe), not when the won screen's animation ends.
    const bool special = PlayingSpecialLevel();
    model_.Grant([&](PlayerData& p) {
      if (p.CurrentLevel == 1) p.GuideId = 1;
      if (!special) p.CurrentLevel = SaturatingAdd(p.CurrentLevel, 1);
      CountWinOnSlider(p);
      countFewest(p);
    });
    if (!special) {
      const int now = player.CurrentLevel;
      const char* log = nullptr;
      std::string event;
      if (now == 9) log = "PassLevel8", event = FireBaseAnalyticConst::PassLevel8;
      if (now == 11) log = "PassLevel10", event = FireBaseAnalyticConst::PassLevel10;
      if (now == 13) log = "PassLevel12", event = FireBaseAnalyticConst::PassLevel12;
      if (now == 16) log = "PassLevel15", event = FireBaseAnalyticConst::PassLevel15;
      if (log && WithinFirstDay(player.FirstOpenTimeStr, engine_.GetClock())) {
        engine_.GetLog().Info(log);
        report_.ReportEvent(event, {FireBaseAnalyticConst::level}, std::vector<int>{now},
                            {EventParamType::Int});
      }
    }
    gamePause = true;
    report_.ReportEvent(!special ? FireBaseAnalyticConst::LevelComplete
                                        : FireBaseAnalyticConst::SPLevelComplete,
                        {FireBaseAnalyticConst::level, FireBaseAnalyticConst::restart,
                         FireBaseAnalyticConst::addtube, FireBaseAnalyticConst::duration},
                        std::vector<int>{player.CurrentLevel - 1, ReplayCount, TubeCount, GameTime},
                        {EventParamType::Int, EventParamType::Int, EventParamType::Int,
                         EventParamType::Int});
    // Its pictures are made while the last balls settle, not on the frame that opens it.
    doors_.prepareWon();
    engine_.GetScheduler().Delay(life_, kWinPanelDelay, [this] { ShowWinPanel(); });
    return;
  }
  model_.Grant([&](PlayerData& p) {
    p.ChallengeInfo[DailySelectDay] = 1;
    countFewest(p);
  });
  doors_.prepareDailyWon();
  engine_.GetScheduler().Delay(life_, kWinPanelDelay, [this] { ShowWinPanel(); });
  gamePause = true;
}

void GameManager::ShowWinPanel() {
  if (mCurrentLevelData) {
    doors_.openWon();
    return;
  }
  doors_.openDailyWon(DailySelectDay);
}

void GameManager::RefreshCollection() {
  // The palette has to be loaded first, because the screen's hook repaints the balls from
  // NormalImagePallet.
  SetCollectionInfo();
  if (skinsHook) skinsHook();
}

// Call it once: each call adds another repeating task and another subscription, so a second one
// would make GameTime rise by 2 a second and refresh the skins twice per event.
void GameManager::StartTimer() {
  engine_.GetScheduler().Repeat(life_, 1.0f, [this] {
    if (!gamePause) GameTime += 1;
  });
  engine_.Events().Subscribe(life_, static_cast<int>(GameEvent::RefreshCollection),
                             [this](int, const EventArgs&) { RefreshCollection(); });
}

}  // namespace Vesmora
