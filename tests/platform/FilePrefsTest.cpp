/*
 * Checks a key-value store kept as one JSON file, largely by changing it and opening it again on
 * the same path, so that results come from disk and not from memory. The fixture makes the folder
 * and the quiet log anew for each test. Damaged contents, unreadable paths and failed writes are
 * set up with real files and folders.
 */
#include "platform/FilePrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Log.h"

#include "support/TempDir.h"

namespace Vesmora {
namespace {

namespace fs = std::filesystem;

class FilePrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.Made());
    dir_ = temp_.Path();
    path_ = (dir_ / "prefs.json").string();
    log_.SetEcho(false);
  }

  void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  TempDir temp_{"fileprefs"};  // removed last, after what the test left open in it
  fs::path dir_;
  std::string path_;
  Log log_;
};

TEST_F(FilePrefsTest, ValuesSurviveReopeningAndEveryWriteCallsTheHook) {
  int written = 0;
  {
    FilePrefs prefs(path_, log_, [&] { ++written; });
    EXPECT_EQ(prefs.Read("PlayerData").status, Prefs::ReadStatus::Missing);
    ASSERT_TRUE(prefs.Set("PlayerData", R"({"CurrentLevel":7})"));
    ASSERT_TRUE(prefs.Set("Gone", "x"));
    prefs.Delete("Gone");
    prefs.Delete("NeverThere");  // nothing to write
  }
  // Two Set calls and the Delete of a key that existed make three; deleting NeverThere adds none.
  EXPECT_EQ(written, 3);
  EXPECT_FALSE(fs::exists(path_ + ".tmp"));
  FilePrefs again(path_, log_);
  EXPECT_EQ(again.Get("PlayerData"), R"({"CurrentLevel":7})");
  EXPECT_FALSE(again.Has("Gone"));
  EXPECT_EQ(again.Keys(), std::vector<std::string>{"PlayerData"});
  again.DeleteAll();
  EXPECT_TRUE(FilePrefs(path_, log_).Keys().empty());
}

TEST_F(FilePrefsTest, DamagedStoresAreMovedAsideWithoutOverwritingEarlierCopies) {
  // The first text breaks off inside a string and is not valid JSON; the second is valid JSON but
  // an array, not an object.
  for (const char* damaged : {"{\"PlayerData\": \"cut off", "[1, 2, 3]"}) {
    WriteFile(path_, damaged);
    FilePrefs prefs(path_, log_);
    // Only the name of the copy kept, for the game to tell the player.
    EXPECT_EQ(prefs.Keys(), std::vector<std::string>{Prefs::kMovedAsideKey});
    EXPECT_TRUE(prefs.Set("k", "v"));
    prefs.Delete(Prefs::kMovedAsideKey);
  }
  EXPECT_EQ(ReadFile(path_ + ".unreadable"), "{\"PlayerData\": \"cut off");
  // The second pass finds the first copy's name taken and goes on to .2. The k read below comes
  // from that pass, as WriteFile replaced the first pass's store.
  EXPECT_EQ(ReadFile(path_ + ".unreadable.2"), "[1, 2, 3]");
  EXPECT_EQ(FilePrefs(path_, log_).Get("k"), "v");
}

TEST_F(FilePrefsTest, EntriesThatAreNotTextAreSkippedAndTheRestKept) {
  WriteFile(path_, R"({"a": "1", "b": 2, "c": {"d": 1}, "e": "5"})");
  FilePrefs prefs(path_, log_);
  EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"a", "e"}));
}

TEST_F(FilePrefsTest, AStoreThatCannotBeReadIsNeverWrittenOver) {
  // A folder where the file should be: it exists, and it cannot be read as a file.
  fs::create_directory(path_);
  fs::path inside = fs::path(path_) / "keep";
  WriteFile(inside.string(), "player's things");
  FilePrefs prefs(path_, log_);
  // Failed is kept apart from Missing: a missing store may be created, as in the first test, but
  // this one refuses Set.
  EXPECT_EQ(prefs.Read("PlayerData").status, Prefs::ReadStatus::Failed);
  EXPECT_FALSE(prefs.Set("PlayerData", "{}"));
  EXPECT_FALSE(prefs.Has("PlayerData"));
  EXPECT_EQ(ReadFile(inside.string()), "player's things");
}

TEST_F(FilePrefsTest, AFailedWriteKeepsTheOldValue) {
  const std::string nowhere = (dir_ / "missing-folder" / "prefs.json").string();
  int written = 0;
  FilePrefs prefs(nowhere, log_, [&] { ++written; });
  // The folder is missing, so the write fails: k must not stay in memory either, and the hook must
  // not run.
  EXPECT_FALSE(prefs.Set("k", "v"));
  EXPECT_FALSE(prefs.Has("k"));
  EXPECT_EQ(written, 0);
  fs::create_directory(dir_ / "missing-folder");
  EXPECT_TRUE(prefs.Set("k", "v"));
  EXPECT_EQ(FilePrefs(nowhere, log_).Get("k"), "v");
}

}  // namespace
}  // namespace Vesmora
