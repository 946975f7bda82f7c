/*
 * Builds an ordered list of folders and returns the first one where the marker is a regular file.
 */
#include "platform/AssetLocator.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace Vesmora {

std::vector<std::string> AssetDirCandidates(const std::string& baseDir) {
  std::vector<std::string> dirs;
  if (!baseDir.empty()) {
    const std::filesystem::path base(baseDir);
    dirs.push_back((base / "assets").string());
    // Normalizing only edits the text: /opt/bin with ../share/vesmora/assets gives
    // /opt/share/vesmora/assets.
    dirs.push_back((base / VESMORA_RELATIVE_ASSET_DIR).lexically_normal().string());
  }
  dirs.push_back(VESMORA_ASSET_DIR);
  dirs.push_back(VESMORA_INSTALL_ASSET_DIR);
  return dirs;
}

std::string FindAssetDir(const std::vector<std::string>& candidates, const std::string& marker) {
  for (const std::string& dir : candidates) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::path(dir) / marker, ec))
      return dir;
  }
  return {};
}

std::string FindAssetDir(const std::string& marker) {
  std::string base;
  // On null, base stays empty and only the two compiled-in folders are tried; otherwise the text
  // is copied before SDL's buffer is freed.
  if (char* path = SDL_GetBasePath()) {
    base = path;
    SDL_free(path);
  }
  return FindAssetDir(AssetDirCandidates(base), marker);
}

}  // namespace Vesmora
