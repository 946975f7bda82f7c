#include "platform/WindowPlacement.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace Vesmora {
namespace {

class WindowPlacementTest : public ::testing::Test {
 protected:
  WindowPlacementTest() {
    // A folder per process and test: ctest runs each test in a process of its own, in
    // parallel, and the fixture's address is the same in each of them.
    dir_ = std::filesystem::temp_directory_path() /
           ("vesmora-window-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    file_ = (dir_ / WindowPlacement::kFileName).string();
  }
  ~WindowPlacementTest() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& text) { std::ofstream(file_) << text; }
  std::filesystem::path dir_;
  std::string file_;
};

TEST_F(WindowPlacementTest, WhatIsSavedLoadsBack) {
  WindowPlacement p;
  p.x = -40;
  p.y = 120;
  p.width = 720;
  p.height = 1280;
  p.maximised = true;
  ASSERT_TRUE(p.Save(file_));
  const auto back = WindowPlacement::Load(file_);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, -40);
  EXPECT_EQ(back->y, 120);
  EXPECT_EQ(back->width, 720);
  EXPECT_EQ(back->height, 1280);
  EXPECT_TRUE(back->maximised);
  EXPECT_FALSE(std::filesystem::exists(file_ + ".tmp"));
}

// A missing, broken or absurd file is no placement: the window opens at its default.
TEST_F(WindowPlacementTest, ABrokenFileIsNone) {
  EXPECT_FALSE(WindowPlacement::Load(file_));
  for (const char* text : {"", "10 20 540", "10 20 540 960 0 extra", "a b c d e", "10 20 50 960 0",
                           "10 20 540 99999 0", "10 20 540 960 2", "99999999999 0 540 960 0"}) {
    Write(text);
    EXPECT_FALSE(WindowPlacement::Load(file_)) << text;
  }
  Write("10 20 540 960 0\n");
  EXPECT_TRUE(WindowPlacement::Load(file_));
}

TEST_F(WindowPlacementTest, AFolderThatCannotBeWrittenKeepsNothing) {
  WindowPlacement p;
  p.width = p.height = 600;
  EXPECT_FALSE(p.Save((dir_ / "no-such-folder" / WindowPlacement::kFileName).string()));
}

}  // namespace
}  // namespace Vesmora
