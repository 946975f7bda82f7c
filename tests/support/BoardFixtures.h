#pragma once
// Small board fixtures for tests.

#include <algorithm>
#include <vector>

namespace Vesmora {

// Rows (top layer first) for tubes given bottom to top; a shorter tube must come after every
// taller one, since a row covers tubes 0 .. its length - 1.
inline std::vector<std::vector<int>> RowsOf(const std::vector<std::vector<int>>& tubes) {
  size_t height = 0;
  for (auto& t : tubes) height = std::max(height, t.size());
  std::vector<std::vector<int>> rows;
  for (size_t layer = 0; layer < height; ++layer) {
    std::vector<int> row;
    for (auto& t : tubes) {
      if (t.size() <= layer) break;
      row.push_back(t[layer]);
    }
    rows.push_back(row);
  }
  std::reverse(rows.begin(), rows.end());
  return rows;
}

}  // namespace Vesmora
