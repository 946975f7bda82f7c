// A file written whole: a writer killed at any moment leaves the last file or the next one,
// never a part of it, and a write that cannot be made leaves the old file and no litter.
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/Random.h"

#include "support/TempDir.h"

namespace Vesmora {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.Made());
    dir_ = temp_.Path();
    path_ = (dir_ / "file.txt").string();
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  TempDir temp_{"atomic"};  // removed last, after what the test left open in it
  fs::path dir_;
  std::string path_;
};

// "SEQ LENGTH\n" then LENGTH copies of a letter of SEQ's: from a few bytes to 200 KB, so a
// kill often lands inside a write.
std::string MakeContents(std::uint64_t seq, Random& r) {
  static const int kSizes[] = {3, 4000, 200000};
  const size_t size = static_cast<size_t>(kSizes[r.Range(0, 3)] + r.Range(0, 100));
  return std::to_string(seq) + " " + std::to_string(size) + "\n" +
         std::string(size, static_cast<char>('a' + seq % 26));
}

// The sequence number of whole contents; -1 when they are torn.
long long CheckContents(const std::string& text) {
  const size_t blank = text.find(' '), end = text.find('\n');
  if (blank == std::string::npos || end == std::string::npos || end < blank) return -1;
  const long long seq = std::stoll(text.substr(0, blank));
  const size_t size = std::stoull(text.substr(blank + 1, end - blank - 1));
  if (text.size() - end - 1 != size) return -1;
  if (text.find_first_not_of(static_cast<char>('a' + seq % 26), end + 1) != std::string::npos) return -1;
  return seq;
}

TEST_F(AtomicFileTest, AWriterKilledAtAnyMomentLeavesTheOldFileOrTheNewWhole) {
  Random schedule(20270102);
  std::string error;
  {
    Random r(1);
    ASSERT_TRUE(WriteFileAtomically(path_, MakeContents(0, r), error)) << error;
  }
  long long last = 0;
  for (int round = 0; round < 60; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::uint64_t first = static_cast<std::uint64_t>(last) + 1, seed = schedule.Next();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      alarm(20);  // never outlive a parent that failed to kill it
      close(fds[0]);
      Random r(seed);
      std::string why;
      for (std::uint64_t seq = first;; ++seq) {
        if (!WriteFileAtomically(path_, MakeContents(seq, r), why)) _exit(2);
        if (write(fds[1], &seq, sizeof seq) != sizeof seq) _exit(3);
      }
    }
    close(fds[1]);
    // Killed among the writes, after the first has returned.
    pollfd ready{fds[0], POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 10000), 1) << "round " << round << ": the writer wrote nothing";
    std::this_thread::sleep_for(std::chrono::microseconds(schedule.Range(0, 3000)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer stopped, code " << WEXITSTATUS(status);
    long long reported = -1;
    std::uint64_t seq = 0;
    while (read(fds[0], &seq, sizeof seq) == static_cast<ssize_t>(sizeof seq)) reported = static_cast<long long>(seq);
    close(fds[0]);

    const long long found = CheckContents(ReadFile(path_));
    ASSERT_GE(found, 0) << "round " << round << ": a torn file";
    // The write under way at the kill may have been renamed before it was reported.
    ASSERT_GE(found, reported) << "round " << round << ": a write that returned was lost";
    ASSERT_LE(found, reported + 1) << "round " << round;
    last = found;
  }
}

TEST_F(AtomicFileTest, AWriteThatCannotBeMadeLeavesTheOldFileAndNoTemporary) {
  // A folder where the file should be: the temporary file is written, the rename fails.
  fs::create_directory(path_);
  std::ofstream(path_ + "/keep") << "kept";
  // No folder to write in: the temporary file cannot be made.
  const std::string nowhere = (dir_ / "no-such-folder" / "file.txt").string();
  for (const std::string& path : {path_, nowhere}) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, "new", error)) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(path + ".tmp")) << path;
  }
  EXPECT_EQ(ReadFile(path_ + "/keep"), "kept");
}

}  // namespace
}  // namespace Vesmora
