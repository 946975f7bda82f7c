// Kills a writer process at random moments and checks the store always holds one whole
// written value: never torn, never empty, never older than the last write that returned.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"

namespace Vesmora {
namespace {

namespace fs = std::filesystem;

std::uint32_t Fnv1a(const std::string& s) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// "seq:length:checksum:payload", payload sizes from a few bytes to a quarter of a megabyte.
std::string MakeValue(std::uint64_t seq, Random& r) {
  static const size_t kSizes[] = {1, 40, 3000, 60000, 250000};
  const size_t size = kSizes[r.Range(0, 5)] + static_cast<size_t>(r.Range(0, 500));
  std::string payload(size, ' ');
  const char fill = static_cast<char>('a' + seq % 26);
  for (size_t i = 0; i < size; ++i) payload[i] = static_cast<char>(fill + (i % 7));
  return std::to_string(seq) + ":" + std::to_string(size) + ":" + std::to_string(Fnv1a(payload)) +
         ":" + payload;
}

// The sequence number of a whole value; -1 (and a reason) when it is torn or malformed.
long long CheckValue(const std::string& v, std::string& why) {
  const size_t a = v.find(':');
  const size_t b = a == std::string::npos ? a : v.find(':', a + 1);
  const size_t c = b == std::string::npos ? b : v.find(':', b + 1);
  if (c == std::string::npos) {
    why = "no header (" + std::to_string(v.size()) + " bytes)";
    return -1;
  }
  const std::string payload = v.substr(c + 1);
  if (std::stoull(v.substr(a + 1, b - a - 1)) != payload.size()) {
    why = "length mismatch";
    return -1;
  }
  if (std::stoul(v.substr(b + 1, c - b - 1)) != Fnv1a(payload)) {
    why = "checksum mismatch";
    return -1;
  }
  return std::stoll(v.substr(0, a));
}

// The writer: sets the key over and over, reporting each write that returned on `report`.
[[noreturn]] void RunWriter(const std::string& path, std::uint64_t firstSeq, std::uint64_t seed,
                            int report) {
  alarm(20);  // never outlive a parent that failed to kill us
  Log log;
  log.SetEcho(false);
  auto prefs = OpenSqlitePrefs(path, log);
  Random r(seed);
  for (std::uint64_t seq = firstSeq;; ++seq) {
    if (prefs->Set("PlayerData", MakeValue(seq, r))) {
      if (write(report, &seq, sizeof seq) != sizeof seq) _exit(3);
    }
  }
}

// The last sequence number the writer reported, or `fallback` when it reported none.
long long LastReported(int fd, long long fallback) {
  std::uint64_t seq = 0;
  long long last = fallback;
  ssize_t n;
  while ((n = read(fd, &seq, sizeof seq)) == static_cast<ssize_t>(sizeof seq))
    last = static_cast<long long>(seq);
  return last;
}

TEST(PrefsKillTest, KilledWriterNeverLeavesATornOrLostValue) {
  std::string pattern = (fs::temp_directory_path() / "vesmora-kill-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const std::string path = (dir / "prefs.sqlite3").string();
  Log log;
  log.SetEcho(false);
  Random schedule(20261222);
  {
    auto prefs = OpenSqlitePrefs(path, log);
    Random r(1);
    ASSERT_TRUE(prefs->Set("PlayerData", MakeValue(0, r)));
  }

  constexpr int kKills = 150;
  long long lastSeq = 0;
  int killedMidRun = 0;
  for (int round = 0; round < kKills; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::uint64_t first = static_cast<std::uint64_t>(lastSeq) + 1;
    const std::uint64_t seed = schedule.Next();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunWriter(path, first, seed, fds[1]);
    }
    close(fds[1]);
    // Wait for the writer's first finished write, so every kill lands among writes (not while
    // the store opens) however loaded the machine is, then kill at a random moment after it.
    std::uint64_t firstDone = 0;
    pollfd ready{fds[0], POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 10000), 1) << "round " << round << ": writer made no progress";
    ASSERT_EQ(read(fds[0], &firstDone, sizeof firstDone), static_cast<ssize_t>(sizeof firstDone));
    std::this_thread::sleep_for(std::chrono::microseconds(schedule.Range(0, 6000)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++killedMidRun;
    const long long reported = LastReported(fds[0], static_cast<long long>(firstDone));
    close(fds[0]);

    auto prefs = OpenSqlitePrefs(path, log);
    const auto value = prefs->Get("PlayerData");
    ASSERT_TRUE(value.has_value()) << "round " << round;
    std::string why;
    const long long seq = CheckValue(*value, why);
    ASSERT_GE(seq, 0) << "round " << round << ": " << why;
    // The write in flight at the kill may have committed before it was reported.
    ASSERT_GE(seq, reported) << "round " << round << ": a write that returned was lost";
    ASSERT_LE(seq, reported + 1) << "round " << round;
    lastSeq = seq;
  }
  EXPECT_EQ(killedMidRun, kKills);
  EXPECT_GE(lastSeq, kKills);  // every writer finished at least one write before its kill
  EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace Vesmora
