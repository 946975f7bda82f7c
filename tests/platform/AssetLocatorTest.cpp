#include "platform/AssetLocator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace Vesmora {
namespace {

namespace fs = std::filesystem;

// The file whose presence makes a folder an asset folder (the game names its level table).
const std::string kMarker = "tables/Level.json";

TEST(AssetLocator, AnInstalledOrMovedGameFindsTheAssetsBesideItBeforeTheSourceTree) {
  const fs::path root = fs::temp_directory_path() / ("vesmora-assets-" + std::to_string(getpid()));
  fs::remove_all(root);
  const fs::path bin = root / "prefix" / "bin";
  const fs::path installed = root / "prefix" / "share" / "vesmora" / "assets";
  fs::create_directories(bin);
  fs::create_directories(installed / "tables");

  const auto candidates = AssetDirCandidates(bin.string() + "/");  // SDL ends it with a slash
  ASSERT_GE(candidates.size(), 3u);
  EXPECT_EQ(fs::path(candidates[0]), bin / "assets");
  EXPECT_EQ(fs::path(candidates[1]), installed);
  EXPECT_EQ(candidates[2], VESMORA_ASSET_DIR);

  // A folder without the marker is not an asset folder: the source tree serves.
  EXPECT_EQ(FindAssetDir(candidates, kMarker), VESMORA_ASSET_DIR);
  std::ofstream(installed / "tables" / "Level.json") << "[]";
  EXPECT_EQ(fs::path(FindAssetDir(candidates, kMarker)), installed);
  // A portable folder beside the binary comes first.
  fs::create_directories(bin / "assets" / "tables");
  std::ofstream(bin / "assets" / "tables" / "Level.json") << "[]";
  EXPECT_EQ(fs::path(FindAssetDir(candidates, kMarker)), bin / "assets");
  EXPECT_EQ(FindAssetDir({(root / "nowhere").string()}, kMarker), "");
  fs::remove_all(root);
}

}  // namespace
}  // namespace Vesmora
