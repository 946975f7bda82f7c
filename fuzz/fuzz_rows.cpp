// The compact rows text: any input either fails with a message or gives rows that format back
// to a text which parses to the same rows, and that lay out into tubes.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/BoardLayout.h"
#include "content/CompactRows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Vesmora;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Expected<BoardRows> rows = ParseCompactRows(text);
  if (!rows) {
    if (rows.error().empty()) std::abort();
    return 0;
  }
  Expected<BoardRows> again = ParseCompactRows(FormatCompactRows(*rows));
  if (!again || !(*again == *rows)) std::abort();
  size_t balls = 0;
  for (const auto& tube : TubesFromRows(*rows, static_cast<int>(rows->MaxRowLength()))) {
    balls += tube.size();
  }
  size_t entries = 0;
  for (BoardRows::Row row : *rows) entries += row.size();
  if (balls != entries) std::abort();
  return 0;
}
