// Cost of the preference store's durable writes and reads, with a value the size of a
// player record (about 8 KB of JSON), and of a frame's Http poll with nothing in flight.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/CurlHttp.h"
#include "platform/Lifetime.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace {

namespace fs = std::filesystem;

// Times the store through its public calls on a real SQLite file in a throwaway folder, and an
// idle Http poll on its own. The three store benchmarks each build a fresh store before the timed
// loop, so folder creation and seeding stay out of the figures. Reads and opens both need the
// record written first.
std::string RecordSizedValue() {
  std::string v = "{\"ChallengeInfo\":{";
  for (int d = 1; d <= 366; ++d) {
    v += '"';
    v += std::to_string(d);
    v += "\":0,";
  }
  // Every day's entry ends in a comma, so this last entry without one keeps the text valid JSON.
  v += "\"end\":0}}";
  return v;
}

struct TempStore {
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "vesmora-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
    log.SetEcho(false);
    prefs = Vesmora::OpenSqlitePrefs((dir / "prefs.sqlite3").string(), log);
  }
  ~TempStore() {
    // The store is closed before its folder is deleted, while the log it was given still exists.
    prefs.reset();
    fs::remove_all(dir);
  }
  fs::path dir;
  Vesmora::Log log;
  std::unique_ptr<Vesmora::Prefs> prefs;
};

void BM_PrefsSetPlayerRecord(benchmark::State& state) {
  TempStore store;
  const std::string value = RecordSizedValue();
  for (auto _ : state) benchmark::DoNotOptimize(store.prefs->Set("PlayerData", value));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * value.size()));
}
BENCHMARK(BM_PrefsSetPlayerRecord)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetPlayerRecord(benchmark::State& state) {
  TempStore store;
  store.prefs->Set("PlayerData", RecordSizedValue());
  for (auto _ : state) benchmark::DoNotOptimize(store.prefs->Get("PlayerData"));
}
BENCHMARK(BM_PrefsGetPlayerRecord)->Unit(benchmark::kMicrosecond);

void BM_PrefsOpen(benchmark::State& state) {
  TempStore store;
  store.prefs->Set("PlayerData", RecordSizedValue());
  const std::string path = (store.dir / "prefs.sqlite3").string();
  // Closes the first handle, so the loop reopens a file that already holds a record. Each opened
  // store is a temporary, so its closing is timed too.
  store.prefs.reset();
  for (auto _ : state) benchmark::DoNotOptimize(Vesmora::OpenSqlitePrefs(path, store.log));
}
BENCHMARK(BM_PrefsOpen)->Unit(benchmark::kMicrosecond);

void BM_HttpIdlePoll(benchmark::State& state) {
  Vesmora::Log log;
  Vesmora::CurlHttp http(log);
  for (auto _ : state) http.Poll();
}
BENCHMARK(BM_HttpIdlePoll);

}  // namespace
