/*
 * Writes the records by index so that commas stand only between them, and tests the stream again
 * at the end, because a failed write does not throw by itself.
 */
#include "TableWriter.h"

#include <fstream>
#include <stdexcept>

namespace Vesmora::ContentTool {

void WriteTable(const std::string& path, const std::vector<Record>& records) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out << "[\n";
  for (size_t i = 0; i < records.size(); ++i) {
    out << records[i].dump() << (i + 1 < records.size() ? ",\n" : "\n");
  }
  out << "]\n";
  if (!out) throw std::runtime_error("writing " + path + " failed");
}

}  // namespace Vesmora::ContentTool
