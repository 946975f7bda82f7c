#pragma once
// The baseline: the same six tables read with nlohmann JSON into plain records (rows as
// vectors of vectors), with the same key rules and the same ordered maps.

#include <optional>
#include <string>
#include <vector>

#include "content/LoadTable.h"

namespace Vesmora::Bench {

using PlainRows = std::optional<std::vector<std::vector<int>>>;

struct PlainLevel {
  int Id = 0, BottleCount = 0, BottleHeight = 4, LevelType = 0, StepLimit = -1;
  PlainRows Rows;
};
struct PlainDaily {
  int Id = 0, LevelType = 0;
  PlainRows Rows;
};
struct PlainSkin {
  int Id = 0, UnlockLevel = 0, UnlockCoin = 0;
};
struct PlainReward {
  int Id = 0, Num = 0;
  std::optional<std::string> Rewards;
};

struct PlainTables {
  OrderedMap<int, PlainLevel> levels, specialLevels;
  std::vector<std::vector<PlainSkin>> collectionDatas;
  OrderedMap<int, PlainSkin> collectionAllDatas;
  OrderedMap<int, PlainDaily> dailyLevelDatas;
  std::optional<std::vector<PlainReward>> challengeRewards, activityRewards;
};

// Throws on malformed text, as nlohmann does.
PlainTables LoadWithNlohmann(const TableTextProvider& provider);

}  // namespace Vesmora::Bench
