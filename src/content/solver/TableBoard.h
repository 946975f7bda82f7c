#pragma once
// A board of a content table record. Level and special-level records give their tube count and
// height; a daily record has no "BottleCount": its tubes are the first row's length + 2, of 4
// balls when its LevelType is 1, else 5.
#include <string>
#include <vector>

#include "content/solver/SortBoard.h"

namespace Vesmora {

struct TableRecord {
  int id = 0;
  bool hasBottleCount = false;  // false: a daily record
  int bottleCount = 0;
  int bottleHeight = 4;
  int levelType = 0;
  bool hasRows = false;
  std::vector<std::vector<int>> rows;  // top layer first
};

class TableBoard final {
 public:
  // `asPlayed`: the covers the game gives the board (hidden balls on level records of LevelType 1,
  // mystery balls on 4-ball daily boards); otherwise plain. Sets `problem` when the record is broken.
  static SortBoard Build(const TableRecord& record, bool asPlayed, std::string& problem);
};

}  // namespace Vesmora
