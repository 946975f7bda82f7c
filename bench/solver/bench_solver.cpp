// Times the ball-sort solver on the committed random boards and on the shipped content tables
// (when present), and prints boards per second, time per board, solution lengths and memory.
// usage: bench_solver [--boards FILE]... [--tables DIR] [--budget STATES] [--exact] [--compare] [--hidden | --mystery]
//   --exact    only the exact search, within the whole budget: the search a hint makes, and the
//              one that finds a dealt board's shortest for the won screen (budget 250000)
//   --hidden, --mystery  covers for the boards of the board files
//   --compare  also finds every board's optimum with a large exact search and reports how far the
//              answers are above it.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "content/solver/BallSortSolver.h"
#include "content/solver/BoardLine.h"
#include "content/solver/SortRules.h"
#include "content/solver/TableJson.h"

namespace {

using namespace Vesmora;

// Boards are gathered into named sets, one per board file or content table, and each set is solved
// and summed up in a few printed lines. Board files go through Run alone; tables go through Run
// and then RunHints, which replays each solution to time searches from the middle of a game. The
// readers report bad input on stderr and carry on with what they could read, and a set left empty
// prints no figures. Process memory is read last, so it covers all the work before it.
struct NamedBoards {
  std::string name;
  std::vector<SortBoard> boards;
};

struct Options {
  std::vector<std::string> boardFiles;
  // The two parts join as adjacent string literals, so the macro must expand to a quoted string.
  std::string tables = VESMORA_ASSET_DIR "/tables";
  SolveOptions solve;
  bool compare = false;
  CoverMode mode = CoverMode::Plain;  // for the board files
};

NamedBoards ReadBoardFile(const std::string& path, CoverMode mode) {
  // Indexed by the numeric value of CoverMode, so the order here must match the enum's.
  static const char* const kModes[] = {"", " (hidden)", " (mystery)"};
  NamedBoards set{std::filesystem::path(path).filename().string() + kModes[static_cast<int>(mode)], {}};
  std::ifstream in(path);
  // No early return is needed: reading from the failed stream ends the loop at once and the set
  // comes back empty.
  if (!in) std::cerr << "bench_solver: cannot read " << path << '\n';
  std::string line;
  while (std::getline(in, line)) {
    // Skips blank lines and '#' lines such as the heading make_random_boards writes.
    if (line.empty() || line[0] == '#') continue;
    SortBoard board;
    std::string error;
    if (BoardLine::Parse(line, mode, board, error)) set.boards.push_back(std::move(board));
    else std::cerr << "bench_solver: " << path << ": " << error << '\n';
  }
  return set;
}

// Boards of one table as the game plays them (hidden and mystery balls included).
bool ReadTableFile(const std::string& path, NamedBoards& set) {
  std::ifstream in(path, std::ios::binary);
  // False means only that the file could not be opened, which the caller passes over silently. A
  // table that opens but does not parse is reported and still returns true, with no boards.
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  std::vector<TableJson::ReadRecordResult> records;
  std::string error;
  set.name = std::filesystem::path(path).filename().string() + " (as played)";
  if (!TableJson::ReadTable(text.str(), records, error)) {
    std::cerr << "bench_solver: " << path << ": " << error << '\n';
    return true;
  }
  for (const auto& entry : records) {
    if (!entry.error.empty()) continue;
    SortBoard board = TableBoard::Build(entry.record, true, error);
    if (error.empty()) set.boards.push_back(std::move(board));
  }
  return true;
}

// Takes its own copy to sort, so the caller's order is kept. The index is q times the count,
// rounded down and held to the last element: with 10 values, 0.5 picks index 5, the upper of the
// two middle ones, and 1.0 gives 10, held to 9, the maximum. An empty list yields zero, as when no
// board of a set was solvable.
template <class T>
T Quantile(std::vector<T> values, double q) {
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(q * static_cast<double>(values.size())))];
}

void Run(const NamedBoards& set, const Options& options) {
  if (set.boards.empty()) return;
  // Built once, outside the timed span, so its construction is not charged to any board.
  const BallSortSolver solver(options.solve);
  std::vector<double> millis;
  std::vector<int> lengths;
  std::vector<int> aboveOptimum;
  std::vector<int> aboveBound;  // solution length minus the starting lower bound
  int solvable = 0, unsolvable = 0, unknown = 0, optimal = 0;
  std::size_t peakBytes = 0;
  double total = 0;
  for (const SortBoard& board : set.boards) {
    const auto begin = std::chrono::steady_clock::now();
    const SolveResult result = solver.Solve(board);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    millis.push_back(ms);
    total += ms;
    peakBytes = std::max(peakBytes, result.memoryBytes);
    switch (result.status) {
      case SolveStatus::Solvable:
        ++solvable;
        optimal += result.optimal;
        lengths.push_back(static_cast<int>(result.moves.size()));
        // A solution of 14 moves with a lower bound of 11 adds 3; a gap of 0 means the bound
        // itself was reached.
        aboveBound.push_back(static_cast<int>(result.moves.size()) - result.lowerBound);
        break;
      case SolveStatus::Unsolvable: ++unsolvable; break;
      case SolveStatus::Unknown: ++unknown; break;
    }
    // Runs after the board's time is taken, so comparing does not change the reported speed.
    if (options.compare && result.status == SolveStatus::Solvable) {
      SolveOptions exact;
      exact.budget = exact.exactBudget = 8'000'000;
      const SolveResult best = BallSortSolver(exact).Solve(board);
      // Only boards whose optimum was proven are counted, so the total printed below can be
      // smaller than the number solved. A proven optimum is never longer than the answer, which
      // keeps the unsigned subtraction from wrapping: 23 moves against 21 gives 2.
      if (best.optimal) aboveOptimum.push_back(static_cast<int>(result.moves.size() - best.moves.size()));
    }
  }
  std::printf("%s: %zu boards, %d solvable (%d proven shortest), %d unsolvable, %d unknown\n", set.name.c_str(),
              set.boards.size(), solvable, optimal, unsolvable, unknown);
  std::printf("  %.0f boards/s, total %.1f ms; per board: median %.3f ms, 90th percentile %.3f ms, max %.1f ms\n",
              1000.0 * static_cast<double>(set.boards.size()) / std::max(total, 1e-9), total,
              Quantile(millis, 0.5), Quantile(millis, 0.9), Quantile(millis, 1.0));
  std::printf("  solution length: median %d, max %d (above the lower bound: median %d, max %d)\n",
              Quantile(lengths, 0.5), Quantile(lengths, 1.0), Quantile(aboveBound, 0.5), Quantile(aboveBound, 1.0));
  std::printf("  solver peak memory %.1f MB\n", static_cast<double>(peakBytes) / 1e6);
  if (!aboveOptimum.empty()) {
    const auto above = std::count_if(aboveOptimum.begin(), aboveOptimum.end(), [](int d) { return d > 0; });
    std::printf("  moves above the optimum: median %d, max %d, %td of %zu boards above\n", Quantile(aboveOptimum, 0.5),
                Quantile(aboveOptimum, 1.0), above, aboveOptimum.size());
  }
}

// Hint latency: the search a hint makes, from the start of each board and from the positions a
// third and two thirds along its solution (where a stuck player asks), on the hardest boards.
void RunHints(const NamedBoards& set) {
  // The full plans come from a solver with default options, so --budget affects Run but not these
  // figures. Boards without a found solution add no positions.
  if (set.boards.empty()) return;
  const BallSortSolver solver;
  const BallSortSolver hint(HintSolveOptions());
  std::vector<double> millis;
  int dead = 0, unknown = 0;
  for (const SortBoard& board : set.boards) {
    const SolveResult plan = solver.Solve(board);
    if (plan.status != SolveStatus::Solvable) continue;
    SortBoard position = board;
    std::size_t played = 0;
    for (int third = 0; third < 3; ++third) {
      // For a plan of 20 moves the stops are 0, 6 and 13.
      const std::size_t until = plan.moves.size() * static_cast<std::size_t>(third) / 3;
      // The count of played moves carries over between stops, so the position only moves forward:
      // 0, then 6, then 7 more moves. Plans shorter than two moves stay at the start for all three
      // searches.
      for (; played < until; ++played) SortRules::Apply(position, plan.moves[played].from, plan.moves[played].to);
      const auto begin = std::chrono::steady_clock::now();
      const SolveResult answer = hint.Solve(position);
      millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
      // These positions lie on a solution already found, so this counts hint searches that call a
      // position on a winning line unsolvable.
      dead += answer.status == SolveStatus::Unsolvable;
      unknown += answer.status == SolveStatus::Unknown;
    }
  }
  std::printf("%s, hints: %zu positions; median %.3f ms, 90th percentile %.3f ms, worst %.1f ms; %d unsettled, %d dead\n",
              set.name.c_str(), millis.size(), Quantile(millis, 0.5), Quantile(millis, 0.9), Quantile(millis, 1.0),
              unknown, dead);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool exact = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--boards" && i + 1 < argc) options.boardFiles.push_back(argv[++i]);
    else if (arg == "--tables" && i + 1 < argc) options.tables = argv[++i];
    else if (arg == "--budget" && i + 1 < argc) options.solve.budget = std::stoul(argv[++i]);
    else if (arg == "--compare") options.compare = true;
    else if (arg == "--exact") exact = true;
    else if (arg == "--hidden") options.mode = CoverMode::Hidden;
    else if (arg == "--mystery") options.mode = CoverMode::Mystery;
    else {
      std::cerr << "usage: bench_solver [--boards FILE]... [--tables DIR] [--budget STATES] [--exact] [--compare] [--hidden | --mystery]\n";
      return 2;
    }
  }
  if (exact) options.solve = HintSolveOptions(options.solve.budget);
  if (options.boardFiles.empty()) options.boardFiles.push_back(VESMORA_BENCH_SOLVER_DIR "/random14.txt");
  for (const auto& file : options.boardFiles) Run(ReadBoardFile(file, options.mode), options);
  for (const char* table : {"Level.json", "SpecialLevel.json", "Daily.json"}) {
    NamedBoards set;
    if (ReadTableFile(options.tables + "/" + table, set)) {
      Run(set, options);
      RunHints(set);
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("process peak memory (max RSS): %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
