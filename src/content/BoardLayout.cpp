/*
 * Builds each tube from the bottom up by walking the rows backwards and appending: rows {1,2},{3}
 * with two tubes give {3,1} and {2}.
 */
#include "content/BoardLayout.h"

namespace Vesmora {

std::vector<std::vector<int>> TubesFromRows(const BoardRows& rows, int tubeCount) {
  std::vector<std::vector<int>> tubes(tubeCount > 0 ? static_cast<size_t>(tubeCount) : 0);
  for (size_t r = rows.size(); r-- > 0;) {
    const BoardRows::Row row = rows[r];
    const size_t used = row.size() < tubes.size() ? row.size() : tubes.size();
    for (size_t t = 0; t < used; ++t) tubes[t].push_back(row[t]);
  }
  return tubes;
}

}  // namespace Vesmora
