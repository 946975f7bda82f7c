// Loading the six content tables: LoadTable (simdjson, flat rows) against a plain nlohmann JSON
// reader building the same records. Prints the medians and their ratio.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "NlohmannTables.h"
#include "TableFixtures.h"
#include "content/LoadTable.h"
#include "content/TableReader.h"
#include "platform/Log.h"

namespace {

using namespace Vesmora;

const std::map<std::string, std::string>& Tables() {
  static const auto tables = Bench::MakeTables(20240601);
  return tables;
}

std::optional<std::string> Provide(const std::string& name) {
  auto it = Tables().find(name);
  if (it == Tables().end()) return std::nullopt;
  return it->second;
}

void BM_LoadTable(benchmark::State& state) {
  Log log;
  log.SetEcho(false);
  for (auto _ : state) {
    LoadTable table(Provide, log);
    TableLoadReport report = table.LoadData();
    if (!report.ok()) state.SkipWithError(report.error.c_str());
    benchmark::DoNotOptimize(table.levels().size());
  }
}

void BM_Nlohmann(benchmark::State& state) {
  for (auto _ : state) {
    Bench::PlainTables tables = Bench::LoadWithNlohmann(Provide);
    benchmark::DoNotOptimize(tables.levels.size());
  }
}

// Same six tables, only the level table parsed again and again: the bulk of the bytes.
void BM_LoadTableLevelOnly(benchmark::State& state) {
  Log log;
  log.SetEcho(false);
  LoadTable table(
      [](const std::string& name) -> std::optional<std::string> {
        return name == "Level" ? Provide(name) : std::optional<std::string>("null");
      },
      log);
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.LoadData().ok());
  }
}

// The level table through each reader path: the quick scanner, and simdjson alone (the path
// any text off the plain shape takes).
void LevelTable(benchmark::State& state, bool quick) {
  TableReader reader(quick);
  for (auto _ : state) {
    std::string text = Tables().at("Level");
    auto records = reader.ReadLevels(text);
    if (!records) state.SkipWithError(records.error().c_str());
    benchmark::DoNotOptimize(records.value().size());
  }
}
void BM_LevelQuickScan(benchmark::State& state) { LevelTable(state, true); }
void BM_LevelSimdjsonOnly(benchmark::State& state) { LevelTable(state, false); }

BENCHMARK(BM_LevelQuickScan)->Unit(benchmark::kMicrosecond)->Repetitions(21)->ReportAggregatesOnly(true);
BENCHMARK(BM_LevelSimdjsonOnly)->Unit(benchmark::kMicrosecond)->Repetitions(21)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadTable)->Unit(benchmark::kMicrosecond)->Repetitions(21)->ReportAggregatesOnly(true);
BENCHMARK(BM_Nlohmann)->Unit(benchmark::kMicrosecond)->Repetitions(21)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadTableLevelOnly)->Unit(benchmark::kMicrosecond)->Repetitions(21)->ReportAggregatesOnly(true);

// Keeps the medians so the ratio can be printed after the run.
class MedianReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  size_t bytes = 0;
  for (const auto& [name, text] : Tables()) bytes += text.size();
  std::printf("six tables: %zu bytes (Level %zu)\n", bytes, Tables().at("Level").size());
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double ours = reporter.medians["BM_LoadTable"];
  const double theirs = reporter.medians["BM_Nlohmann"];
  if (ours > 0 && theirs > 0) {
    std::printf("median LoadTable %.1f us, nlohmann %.1f us: %.1fx faster\n", ours, theirs,
                theirs / ours);
  }
  return 0;
}
