#pragma once
// The board of one day of the daily challenge.

#include <string_view>
#include <vector>

#include "content/BoardRows.h"
#include "content/Expected.h"

namespace Vesmora {

struct DailyLevelData {
  int Id = 0;         // day of the year, 1 to 366
  int LevelType = 0;  // 1: tubes of 4 balls; anything else: tubes of 5
  BoardRows Rows;     // absent by default

  DailyLevelData() = default;
  DailyLevelData(int id, int levelType, BoardRows rows);
  // The same from the compact rows text; fails (with the parse's message) on a bad item.
  static Expected<DailyLevelData> FromText(int id, int levelType, std::string_view rows);

  // Balls per tube: 4 for LevelType 1, else 5.
  int TubeHeight() const { return LevelType == 1 ? 4 : 5; }
  // The first row's length plus two empty tubes (2 when there are no rows).
  int TubeCount() const;
  // TubeCount() tubes, each bottom ball first.
  std::vector<std::vector<int>> Tubes() const;

  friend bool operator==(const DailyLevelData&, const DailyLevelData&) = default;
};

}  // namespace Vesmora
