#pragma once
// The player's whole progress: one record, changed in place by every part of the game and
// written to the preference store by the game model. Fields are listed in their stored order.

#include <map>
#include <string>
#include <vector>

namespace Vesmora {

struct PlayerData {
  // Sets Id to `id` and every other field to its default; `name` is accepted and ignored.
  explicit PlayerData(std::string id = "", const std::string& name = "");

  std::string Id;
  int Coin;
  int CurrentLevel;  // the next normal level; 1 means a new player
  int WinCoinSlider;
  int UndosLeft;
  int BottleAddLeft;
  int GuideId;  // 0 until the first level is won
  bool OpenedAudio;
  bool OpenedShake;
  bool OpenAppraisal;
  bool NoADS;
  std::vector<int> CollectionDataIds;
  int ThemeId;
  int TubeId;
  int BallId;
  int BGId;
  std::map<int, int> ChallengeInfo;                     // day of year 1..366 -> 1 once won
  std::map<int, std::vector<int>> ChallengeRewardInfo;  // month 1..12 -> claimed flag per box
  std::string FirstOpenTimeStr;                         // short date of the first start, "0" unset
  std::string OpenUpdateTimeStr;                        // short date of the last update prompt
  // Kept after the original fields, so a reader that does not know them skips them and a record
  // without them reads as a new player's values.
  int HintsLeft;   // hints the player can still ask for before a rewarded advertisement
  bool FastMoves;  // balls fly and finished tubes react in half the time
  // Coin-slider rewards earned (the slider filled) and not yet claimed in the reward dialog:
  // the dialog opens again at the next start while one is owed.
  int CoinRewardsOwed;
  int PerfectWins;  // boards won in the fewest moves they needed

  bool operator==(const PlayerData&) const = default;
};

}  // namespace Vesmora
