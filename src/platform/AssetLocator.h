#pragma once
// Where the game's asset folder is, so a built game can be moved or installed: beside the
// binary (a portable folder BASE/assets), under the install prefix the binary sits in
// (BASE/../share/vesmora/assets), the source tree a developer built from, and last the
// prefix the build was configured to install into.

#include <string>
#include <vector>

namespace Vesmora {

// The folders to look in, best first, for a binary in `baseDir` (SDL_GetBasePath()).
std::vector<std::string> AssetDirCandidates(const std::string& baseDir);
// The first candidate that holds `marker` (a file every asset folder of the game has, a path
// relative to the folder), or empty.
std::string FindAssetDir(const std::vector<std::string>& candidates, const std::string& marker);
// Both, for the running binary.
std::string FindAssetDir(const std::string& marker);

}  // namespace Vesmora
