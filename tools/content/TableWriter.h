#pragma once
// Writes a table as a JSON array with one record a line, so a change of content reads well in
// a diff.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Vesmora::ContentTool {

using Record = nlohmann::ordered_json;

// Throws std::runtime_error when the file cannot be written.
void WriteTable(const std::string& path, const std::vector<Record>& records);

}  // namespace Vesmora::ContentTool
