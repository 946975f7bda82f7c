#pragma once
// The level controller: the board being played (its one state is the board model), the two-tap
// selection, moves and unlimited undo applied to the model and then shown by the tubes. One
// object for the life of the process, owned by the game world.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/solver/BoardModel.h"
#include "platform/Lifetime.h"
#include "platform/Vec.h"

namespace Vesmora {

class Engine;
class GameModel;
class AudioManager;
class AndroidUnits;
class GameFireBaseReport;
struct ScreenDoors;
class LoadTable;
class BottleController;
class BallController;
class ResourceLoader;
struct LevelData;
struct Sprite;
struct PlayerData;

class GameManager final {
 public:
  // `doors`: the won screens, in the layer above.
  GameManager(Engine& engine, GameModel& model, LoadTable& tables, AudioManager& audio,
              AndroidUnits& bridge, GameFireBaseReport& report, const ScreenDoors& doors);
  ~GameManager();
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  // The selection and move rule; called by a tube when it is tapped.
  void BottleChoose(BottleController& tube);
  // Undoes the model's latest move, spending one undo; with none left, asks for the undo ad.
  void OnClickUndo();
  // Stuck detection after every ball that enters a tube (the game screen sets the hook).
  void NoMoveCheck();
  // "1" .. "5" in turn: the number of the next tube-finished sound.
  std::string GetTubeOkSound();
  // Loads the ball palette for the player's ball skin.
  void SetCollectionInfo();

  // Level flow. A start whose key is missing from its table is refused (false), with an error
  // in the log, and the current screen stays as it was.
  bool StartLevel(bool refresh, int SPId);
  bool StartDailyLevel(bool refresh, int selectLevel);
  // Restart of the current board (the caller rebuilds it).
  void RefreshLevel();
  // Builds the board shown again from mCurrentLevelData (or the daily day); nothing without
  // a game screen.
  void RebuildBoard();
  void GameWin();
  // The board is one of the special levels (not advancing CurrentLevel when won), whatever
  // its tube height; a normal level of tall tubes is still a normal level.
  bool PlayingSpecialLevel() const;
  void ShowWinPanel();
  // The level table key of a player level: itself up to the table's size, then cycling
  // through 200..1749. With logWrap, a wrapped key is logged.
  int LevelKey(int level, bool logWrap) const;
  void RefreshCollection();
  void FireBaseGameStart();
  void FireBaseGameReStart();
  // Starts the 1-second play timer; runs until the controller goes.
  void StartTimer();
  // Whether the game screen is open (it sets the screen hooks below while it is).
  bool ScreenOpen() const;
  // The tubes of the board on the game screen, left to right; empty without a screen.
  const std::vector<BottleController*>& Tubes() const;
  // The tube at a board index, or null.
  BottleController* TubeAt(int index) const;
  LoadTable& Tables() const { return tables_; }
  AndroidUnits& Bridge() const { return bridge_; }
  GameFireBaseReport& Report() const { return report_; }

  // The board being played, its only state: balls, covers, finished tubes and the moves made
  // (its history, which undo takes back). The board view deals it and tells it about the
  // extra tube; moves and undos are made on it first and the tubes show what it did. The
  // solver and the hint search the same model.
  BoardModel board;
  // How the board being dealt covers its balls: hidden balls on hidden-ball levels, mystery
  // balls on 4-ball daily boards, none otherwise.
  CoverMode DealtCoverMode() const;

  // A lifted ball goes back into its tube and nothing is selected any more.
  void PutBackLifted();

  Engine& GetEngine() const { return engine_; }
  AudioManager& Audio() const { return audio_; }
  GameModel& Model() const { return model_; }
  PlayerData& Player() const;
  // 1, or 0.5 with the player's fast-move switch on: the share of the usual time that ball
  // flights and the finished-tube effects take.
  float MotionScale() const;
  const Lifetime& Life() const { return life_; }

  // Hooks of the game screen and the tutorial. The screen sets its own when it opens and clears
  // them when it closes, so the controller reaches it without knowing its type.
  std::function<void()> noMoveCheckHook;          // the screen's stuck check
  std::function<void()> levelDoneHook;            // the screen's win check
  std::function<void(BottleController&)> tutorialHook;  // runs before the move rule
  std::function<void()> boardTapHook;             // the screen's: a tap or an undo ends a hint
  std::function<void()> rebuildBoardHook;         // the screen's: deal mCurrentLevelData again
  std::function<void(int)> dailyBoardHook;        // the screen's: deal the daily board of a day
  std::function<void()> skinsHook;                // the screen's: show the player's skins
  std::function<const std::vector<BottleController*>&()> tubesHook;  // the screen's tubes

  int FirstBottle = -1;  // the board index of the tube whose top ball is lifted; -1: none
  bool gamePause = false;
  // Set by the win, cleared when the next board is built: a won board takes no move, undo,
  // restart or extra tube, and cannot be won a second time.
  bool boardWon = false;
  LevelData* mCurrentLevelData = nullptr;
  int LevelHeight = 4;
  int ReplayCount = 0;
  int TubeCount = 0;
  int GameTime = 0;
  std::map<int, Color> ThemeColor;
  // The ball pictures of the player's ball skin, one a colour.
  std::array<std::shared_ptr<const Sprite>, SortBoard::kColours> NormalImagePallet;
  // The picture of a ball colour; null for a colour outside the palette.
  std::shared_ptr<const Sprite> BallSprite(int colour) const;
  int tubeOkIndex = 0;
  int DailySelectDay = -1;
  // The fewest moves the board needed as dealt (the solver's proven shortest), -1 while it is
  // not known; set by the game screen's search.
  int shortestMoves = -1;
  // The last win's moves (those undo did not take back) and whether they were the fewest.
  int wonMoves = 0;
  bool wonInFewest = false;

 private:
  void MoveRun(BottleController& source, BottleController& target);
  Engine& engine_;
  GameModel& model_;
  LoadTable& tables_;
  AudioManager& audio_;
  AndroidUnits& bridge_;
  GameFireBaseReport& report_;
  const ScreenDoors& doors_;
  std::unique_ptr<ResourceLoader> resLoader_;
  Lifetime life_;
};

}  // namespace Vesmora
