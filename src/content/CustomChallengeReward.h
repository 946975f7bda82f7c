#pragma once
// One reward box of the daily-challenge month.

#include <optional>
#include <string>

namespace Vesmora {

class Log;

struct CustomChallengeReward {
  int Id = 0;   // box number from 1: its place in the table + 1
  int Num = 0;  // daily wins in the month that open the box
  std::optional<std::string> Rewards;  // display text, e.g. "Coin,100;Undo,2"; absent by default

  CustomChallengeReward() = default;
  // Also writes the id to the log at information level.
  CustomChallengeReward(int id, int num, std::optional<std::string> rewards, Log& log);

  friend bool operator==(const CustomChallengeReward&, const CustomChallengeReward&) = default;
};

}  // namespace Vesmora
