/*
 * Builds a new player's record, which ReadPlayerData also uses as the base that stored values
 * overwrite.
 */
#include "state/PlayerData.h"

#include "state/GameConst.h"

namespace Vesmora {

namespace {
// 366 covers the last day of a leap year.
constexpr int kDays = 366;
constexpr int kMonths = 12;
constexpr int kBoxesPerMonth = 4;
}  // namespace

PlayerData::PlayerData(std::string id, const std::string& /*name*/)
    : Id(std::move(id)),
      Coin(0),
      CurrentLevel(1),
      WinCoinSlider(0),
      UndosLeft(5),
      BottleAddLeft(2),
      GuideId(0),
      OpenedAudio(true),
      OpenedShake(true),
      OpenAppraisal(true),
      NoADS(false),
      CollectionDataIds{GameConst::DefaultTheme, GameConst::DefaultBall, GameConst::DefaultTube,
                        GameConst::DefaultBG},
      ThemeId(GameConst::DefaultTheme),
      TubeId(GameConst::DefaultTube),
      BallId(GameConst::DefaultBall),
      BGId(GameConst::DefaultBG),
      FirstOpenTimeStr("0"),
      OpenUpdateTimeStr("0"),
      HintsLeft(3),
      FastMoves(false),
      CoinRewardsOwed(0),
      PerfectWins(0) {
  // Days and months count from 1. Each starts with an entry of zeros, so a new record already has
  // day 366 and four unclaimed boxes for month 12.
  for (int day = 1; day <= kDays; ++day) ChallengeInfo.emplace(day, 0);
  for (int month = 1; month <= kMonths; ++month)
    ChallengeRewardInfo.emplace(month, std::vector<int>(kBoxesPerMonth, 0));
}

}  // namespace Vesmora
