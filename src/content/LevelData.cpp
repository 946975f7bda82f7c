/*
 * Builds a level from finished rows or from compact text, and lays it out in tubes using the count
 * stored in the record.
 */
#include "content/LevelData.h"

#include "content/BoardLayout.h"
#include "content/CompactRows.h"

namespace Vesmora {

// BottleHeight is not set here, so it keeps its default of 4.
LevelData::LevelData(int id, int bottleCount, int levelType, BoardRows rows)
    : Id(id), BottleCount(bottleCount), LevelType(levelType), Rows(std::move(rows)) {}

LevelData::LevelData(int id, int bottleCount, int mBottleHeight, int levelType, BoardRows rows)
    : Id(id),
      BottleCount(bottleCount),
      BottleHeight(mBottleHeight),
      LevelType(levelType),
      Rows(std::move(rows)) {}

Expected<LevelData> LevelData::FromText(int id, int bottleCount, int levelType,
                                        std::string_view rows) {
  // The 4 repeats BottleHeight's default, so both ways of leaving the height out give equal
  // records.
  return FromText(id, bottleCount, 4, levelType, rows);
}

Expected<LevelData> LevelData::FromText(int id, int bottleCount, int mBottleHeight, int levelType,
                                        std::string_view rows) {
  Expected<BoardRows> parsed = ParseCompactRows(rows);
  // A failed parse returns before any level is built.
  if (!parsed) return Expected<LevelData>::Failure(parsed.error());
  return LevelData(id, bottleCount, mBottleHeight, levelType, std::move(parsed).value());
}

std::vector<std::vector<int>> LevelData::Tubes() const { return TubesFromRows(Rows, BottleCount); }

}  // namespace Vesmora
