#pragma once
// The full proof of shipped tables: every key the game asks for is there, and every board is
// solvable under the rule it is played with. Prints one line per problem and a summary.

#include <filesystem>

namespace Vesmora::ContentTool {

// 0 when everything holds, 1 otherwise.
int CheckTables(const std::filesystem::path& dir);

}  // namespace Vesmora::ContentTool
