#pragma once
// One board of the normal or the special level table.

#include <string_view>
#include <vector>

#include "content/BoardRows.h"
#include "content/Expected.h"

namespace Vesmora {

struct LevelData {
  int Id = 0;           // level number; in the special table, the normal level it follows
  int BottleCount = 0;  // tubes on the board, empty ones included
  int BottleHeight = 4; // balls per tube; taller than 4 marks a special level
  int LevelType = 0;    // 1: every ball but a tube's top one starts hidden
  BoardRows Rows;       // absent by default
  int StepLimit = -1;   // carried, never read

  LevelData() = default;
  LevelData(int id, int bottleCount, int levelType, BoardRows rows);
  LevelData(int id, int bottleCount, int mBottleHeight, int levelType, BoardRows rows);
  // The same from the compact rows text; fails (with the parse's message) on a bad item.
  static Expected<LevelData> FromText(int id, int bottleCount, int levelType,
                                      std::string_view rows);
  static Expected<LevelData> FromText(int id, int bottleCount, int mBottleHeight, int levelType,
                                      std::string_view rows);

  // BottleCount tubes, each bottom ball first.
  std::vector<std::vector<int>> Tubes() const;
  // At least one ball to sort: a board without (Rows missing or empty) shows empty tubes that
  // can never be won, and is not played.
  bool HasBalls() const { return Rows.MaxRowLength() > 0; }

  friend bool operator==(const LevelData&, const LevelData&) = default;
};

}  // namespace Vesmora
