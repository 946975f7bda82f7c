/*
 * Builds a day's board from finished rows or from compact text, and lays it out in tubes whose
 * number comes from the first row alone.
 */
#include "content/DailyLevelData.h"

#include "content/BoardLayout.h"
#include "content/CompactRows.h"

namespace Vesmora {

DailyLevelData::DailyLevelData(int id, int levelType, BoardRows rows)
    : Id(id), LevelType(levelType), Rows(std::move(rows)) {}

Expected<DailyLevelData> DailyLevelData::FromText(int id, int levelType, std::string_view rows) {
  Expected<BoardRows> parsed = ParseCompactRows(rows);
  if (!parsed) return Expected<DailyLevelData>::Failure(parsed.error());
  return DailyLevelData(id, levelType, std::move(parsed).value());
}

int DailyLevelData::TubeCount() const {
  // The empty test guards Rows[0]; a first row of 5 entries gives 7 tubes.
  const size_t first = Rows.empty() ? 0 : Rows[0].size();
  return static_cast<int>(first) + 2;
}

std::vector<std::vector<int>> DailyLevelData::Tubes() const {
  return TubesFromRows(Rows, TubeCount());
}

}  // namespace Vesmora
