#pragma once
// One activity reward (loaded with the tables, read by nothing yet).

#include <optional>
#include <string>

namespace Vesmora {

class Log;

struct CustomActivityReward {
  int Id = 0;   // place in the table + 1
  int Num = 0;  // progress that earns it
  std::optional<std::string> Rewards;  // display text, e.g. "Coin,100;Undo,2"; absent by default

  CustomActivityReward() = default;
  // Also writes the id to the log at information level.
  CustomActivityReward(int id, int num, std::optional<std::string> rewards, Log& log);

  friend bool operator==(const CustomActivityReward&, const CustomActivityReward&) = default;
};

}  // namespace Vesmora
