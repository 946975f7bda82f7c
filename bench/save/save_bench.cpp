// A full save of the player record as the game does it: the record written as JSON and
// committed to the SQLite preference store in a real file (a temporary folder), and the
// JSON writing and reading on their own for comparison. Run with
// --benchmark_repetitions=N --benchmark_report_aggregates_only=true for the median.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/EventBus.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "state/GameModel.h"
#include "state/PlayerDataJson.h"

namespace {

namespace fs = std::filesystem;
using namespace Vesmora;

// A well-played record: many skins, most days won, boxes claimed.
PlayerData PlayedRecord() {
  PlayerData d("bench-player");
  d.Coin = 123456;
  d.CurrentLevel = 1800;
  for (int id = 1002; id < 1020; ++id) d.CollectionDataIds.push_back(id);
  for (auto& [day, won] : d.ChallengeInfo) won = day % 3 != 0;
  for (auto& [month, flags] : d.ChallengeRewardInfo) flags = {1, 1, month % 2, 0};
  d.FirstOpenTimeStr = "12/22/2025";
  return d;
}

struct TempDir {
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "vesmora-save-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
};

void BM_SaveDataToSqliteFile(benchmark::State& state) {
  TempDir dir;
  Log log;
  log.SetEcho(false);
  auto prefs = OpenSqlitePrefs((dir.path / "prefs.sqlite3").string(), log);
  EventBus bus;
  Clock clock;
  auto model = std::make_unique<GameModel>(bus, *prefs, log, clock);
  model->SetData(PlayedRecord());
  for (auto _ : state) {
    ++model->Data().Coin;  // a real change each time, as after a coin reward
    if (!model->SaveData()) state.SkipWithError("save failed");
  }
  model.reset();
}
BENCHMARK(BM_SaveDataToSqliteFile)->Unit(benchmark::kMicrosecond);

// Another process (a second copy of the game, the sqlite3 tool) holds the store's write lock:
// each save waits at most about a frame and then fails, to be tried at the next save moment.
void BM_SaveWhileAnotherProcessHoldsTheStore(benchmark::State& state) {
  TempDir dir;
  Log log;
  log.SetEcho(false);
  const std::string path = (dir.path / "prefs.sqlite3").string();
  auto prefs = OpenSqlitePrefs(path, log);
  EventBus bus;
  Clock clock;
  auto model = std::make_unique<GameModel>(bus, *prefs, log, clock);
  model->SetData(PlayedRecord());
  model->SaveData();
  sqlite3* other = nullptr;
  if (sqlite3_open(path.c_str(), &other) != SQLITE_OK ||
      sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM prefs WHERE key = 'none';", nullptr, nullptr, nullptr) !=
          SQLITE_OK) {
    state.SkipWithError("could not take the lock");
  }
  for (auto _ : state) {
    if (model->SaveData()) state.SkipWithError("the save went through the lock");
  }
  sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  model.reset();
}
BENCHMARK(BM_SaveWhileAnotherProcessHoldsTheStore)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_WritePlayerDataJson(benchmark::State& state) {
  const PlayerData d = PlayedRecord();
  for (auto _ : state) benchmark::DoNotOptimize(WritePlayerData(d));
}
BENCHMARK(BM_WritePlayerDataJson)->Unit(benchmark::kMicrosecond);

void BM_ReadPlayerDataJson(benchmark::State& state) {
  const std::string text = WritePlayerData(PlayedRecord());
  for (auto _ : state) benchmark::DoNotOptimize(ReadPlayerData(text));
}
BENCHMARK(BM_ReadPlayerDataJson)->Unit(benchmark::kMicrosecond);

}  // namespace
