// vesmora-content: builds the six content tables from a fixed seed, every board proven
// solvable, and writes them with REPORT.md into assets/tables/ (or --out DIR).
// --check [DIR] instead proves the boards of the tables already there and checks their keys.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "BoardMaker.h"
#include "ContentCheck.h"
#include "ContentPlan.h"
#include "SkinTable.h"
#include "SolverProof.h"
#include "TableWriter.h"

namespace fs = std::filesystem;
using namespace Vesmora::ContentTool;

namespace {

constexpr std::uint64_t kDefaultSeed = 20240601;

// Mixes seed, table number and id into one well-spread value with the SplitMix64 steps; unsigned
// overflow wraps and is harmless. The table number (1 Level, 2 SpecialLevel, 3 Daily) keeps level
// 5 and special level 5 from sharing a seed.
std::uint64_t BoardSeed(std::uint64_t master, std::uint64_t table, std::uint64_t id) {
  std::uint64_t z = master ^ (table << 40) ^ (id * 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Builds boards 0..count-1 on every core; each board depends only on its own seed, so the
// result is the same whatever the thread count.
std::vector<BuiltBoard> BuildAll(int count, const std::function<BuiltBoard(int)>& make) {
  // Sized before the threads start: each worker writes only to the slots it claims, so the vector
  // needs no lock and must not grow.
  std::vector<BuiltBoard> out(count);
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  // hardware_concurrency may return 0 when the count is not known, and then one worker still runs.
  const int workers = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  for (int w = 0; w < workers; ++w) {
    pool.emplace_back([&] {
      // The atomic increment hands each index to exactly one worker. Slow boards therefore do not
      // hold up the others, as fixed shares would.
      for (int i = next++; i < count; i = next++) {
        out[i] = make(i);
        ++done;
      }
    });
  }
  // The workers hold references to locals of this function, so they must all end before it
  // returns.
  for (auto& t : pool) t.join();
  return out;
}

// Level 1 teaches the move: tube 0 shows a ball that goes onto the three of its colour in
// tube 1, which finishes that tube; two more moves win.
BuiltBoard TutorialBoard() {
  BuiltBoard b;
  // Read from the last row up, this gives the tubes {1, 1, 1, 0}, {0, 0, 0}, {2, 2, 1}, {2, 2} and
  // an empty one. The measured fields stay at zero until Generate fills them in.
  b.rows = {{0}, {1, 0, 1}, {1, 0, 2, 2}, {1, 0, 2, 2}};
  b.bottleCount = 5;
  return b;
}

// Serves both Level and SpecialLevel. The ordered JSON type writes the keys in the order they are
// set here, so moving a line changes every record in the file.
Record LevelRecord(int id, const BuiltBoard& b, int height, int type) {
  Record r;
  r["Id"] = id;
  r["BottleCount"] = b.bottleCount;
  r["BottleHeight"] = height;
  r["LevelType"] = type;
  r["Rows"] = b.rows;
  return r;
}

// Rewards is a list of name and amount pairs: a comma inside a pair, a semicolon between pairs.
Record RewardRecord(int id, int num, const char* rewards) {
  Record r;
  r["Id"] = id;
  r["Num"] = num;
  r["Rewards"] = rewards;
  return r;
}

// A skin ships when its art is there; themes and the defaults always do (the defaults are
// owned from the start, and 1001 draws no picture).
bool SkinShips(const fs::path& assets, int id) {
  // The thousands give the category and the rest the number in it: 3005 is category 3, number 5,
  // and needs sprites/gameballs_5.
  const int n = id % 1000;
  if (n == 1) return true;
  switch (id / 1000) {
    case 1: return true;
    case 2: return fs::exists(assets / "templates" / ("GameTube_" + std::to_string(n) + ".json"));
    case 3: return fs::exists(assets / "sprites" / ("gameballs_" + std::to_string(n)));
    case 4: return fs::exists(assets / "sprites" / "BG" / ("GameBG_" + std::to_string(n) + ".png"));
    default: return false;
  }
}

// Entry i of ids belongs to entry i of boards. Generate fills the two separately, and ReportTable
// needs them equally long.
struct TableStats {
  std::string name;
  std::vector<BuiltBoard> boards;
  std::vector<int> ids;
};

std::string Fixed(double v, int digits = 1) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// Prints the times of one table to the console and writes its summary to the report, one line for
// each rangeSize boards.
void ReportTable(std::ostream& md, const TableStats& t, int rangeSize) {
  double seconds = 0, solver = 0;
  int optimal = 0;
  for (const auto& b : t.boards) {
    seconds += b.solveSeconds;
    solver += b.solverSeconds;
    optimal += b.optimal ? 1 : 0;
  }
  // Times go to the console, not the report: the same seed must give the same files.
  std::cout << t.name << ": the solver's proofs took " << Fixed(solver, 2)
            << " s; measuring all candidates (summed over threads) " << Fixed(seconds, 2) << " s\n";
  // The board count stands for the proven count as well, because MakeBoard and the level 1 check
  // throw instead of letting an unproven board through.
  md << "## " << t.name << "\n\n"
     << "- boards: " << t.boards.size() << ", proven solvable: "
     << t.boards.size() << " (100%), " << optimal << " of them with a proven shortest solution\n\n"
     << "| ids | colours | solution moves (mean) | opening dead ends (mean share) | difficulty (mean) | "
        "difficulty (max) |\n|---|---|---|---|---|---|\n";
  for (size_t from = 0; from < t.boards.size(); from += rangeSize) {
    // The last range may be shorter, so the means divide by to - from and not by rangeSize.
    const size_t to = std::min(t.boards.size(), from + rangeSize);
    double moves = 0, trap = 0, score = 0, top = 0;
    // The start values lie outside the planned colour counts, so the first board sets both.
    int cmin = 99, cmax = 0;
    for (size_t i = from; i < to; ++i) {
      const auto& b = t.boards[i];
      moves += b.moves;
      // A board without opening moves adds 0 rather than dividing by zero.
      trap += b.openingMoves ? double(b.openingDeadEnds) / b.openingMoves : 0;
      score += b.score;
      top = std::max(top, b.score);
      cmin = std::min(cmin, b.bottleCount - 2);
      cmax = std::max(cmax, b.bottleCount - 2);
    }
    const double n = double(to - from);
    md << "| " << t.ids[from] << "-" << t.ids[to - 1] << " | " << cmin;
    if (cmax != cmin) md << "-" << cmax;
    md << " | " << Fixed(moves / n) << " | "
       << Fixed(100 * trap / n) << "% | " << Fixed(score / n) << " | " << Fixed(top) << " |\n";
  }
  md << "\n";
}

// Builds, proves and writes the tables one by one, then the report from the boards kept in memory.
// An exception midway leaves the tables written before it in place.
int Generate(const fs::path& out, const fs::path& assets, std::uint64_t seed) {
  fs::create_directories(out);
  const auto started = std::chrono::steady_clock::now();

  TableStats levels{"Level", {}, {}};
  levels.boards = BuildAll(kLevelCount, [&](int i) {
    const int level = i + 1;
    // Level 1 is fixed by hand and does not depend on the seed.
    if (level == 1) return TutorialBoard();
    return MakeBoard(LevelSpec(level), BoardSeed(seed, 1, level));
  });
  {
    // The tutorial board is proven like every other one.
    BuiltBoard& b = levels.boards[0];
    SearchBoard board{4, BallRule::Plain, TubesFromRows(b.rows, b.bottleCount)};
    SearchReport r = Measure(board, 100000);
    // The proof alone decides whether level 1 is accepted; the measurement only supplies the
    // figures for the score. This runs before Level.json is written, so a failure leaves that file
    // untouched.
    const Proof proof = ProveWithSolver(4, BallRule::Plain, b.bottleCount, b.rows);
    if (!proof.solvable) throw std::runtime_error("level 1 is not solvable: " + proof.problem);
    b.moves = proof.moves;
    b.optimal = proof.optimal;
    b.solverSeconds = proof.seconds;
    b.openingMoves = r.openingMoves;
    b.openingDeadEnds = r.openingDeadEnds;
    b.explored = r.explored;
    b.score = Difficulty(r);
  }
  std::vector<Record> levelRecords;
  for (int i = 0; i < kLevelCount; ++i) {
    levels.ids.push_back(i + 1);
    levelRecords.push_back(LevelRecord(i + 1, levels.boards[i], 4, LevelType(i + 1)));
  }
  WriteTable((out / "Level.json").string(), levelRecords);

  TableStats specials{"SpecialLevel", {}, {}};
  const int specialCount = kLevelCount / 5;
  specials.boards = BuildAll(specialCount, [&](int i) {
    // Index 0 is special level 5 and index 399 is 2000. The same formula is used again below for
    // the records, and the two must agree.
    const int id = 5 * (i + 1);
    return MakeBoard(SpecialSpec(id), BoardSeed(seed, 2, id));
  });
  std::vector<Record> specialRecords;
  for (int i = 0; i < specialCount; ++i) {
    const int id = 5 * (i + 1);
    specials.ids.push_back(id);
    specialRecords.push_back(LevelRecord(id, specials.boards[i], SpecialSpec(id).height, 0));
  }
  WriteTable((out / "SpecialLevel.json").string(), specialRecords);

  TableStats daily{"Daily", {}, {}};
  daily.boards = BuildAll(kDayCount, [&](int i) {
    return MakeBoard(DailySpec(i + 1), BoardSeed(seed, 3, i + 1));
  });
  std::vector<Record> dailyRecords;
  for (int i = 0; i < kDayCount; ++i) {
    // Height and bottle count are left out: CheckTables derives the height from LevelType and the
    // count from the top row.
    Record r;
    r["Id"] = i + 1;
    r["LevelType"] = DailyType(i + 1);
    r["Rows"] = daily.boards[i].rows;
    daily.ids.push_back(i + 1);
    dailyRecords.push_back(std::move(r));
  }
  WriteTable((out / "Daily.json").string(), dailyRecords);

  std::vector<Record> skins;
  std::string skinList;
  for (const SkinEntry& s : kSkins) {
    // Looks for art in the asset folder even when --out sends the tables elsewhere.
    if (!SkinShips(assets, s.id)) continue;
    Record r;
    r["Id"] = s.id;
    r["UnlockLevel"] = s.unlockLevel;
    r["UnlockCoin"] = s.unlockCoin;
    skins.push_back(std::move(r));
    skinList += (skinList.empty() ? "" : ", ") + std::to_string(s.id);
  }
  WriteTable((out / "Collection.json").string(), skins);

  // Num is the number of days for a box. CheckTables holds the same reward strings, so a change
  // here needs one there.
  WriteTable((out / "ChallengeReward.json").string(),
             {RewardRecord(1, 3, "Coin,150"), RewardRecord(2, 7, "Coin,150;Tube,1"),
              RewardRecord(3, 14, "Coin,200;Tube,1;Undo,5"),
              RewardRecord(4, 21, "Coin,300;Tube,2;Undo,10")});
  WriteTable((out / "ActivityReward.json").string(),
             {RewardRecord(1, 1, "Coin,50"), RewardRecord(2, 3, "Coin,100;Undo,2"),
              RewardRecord(3, 5, "Coin,150;Tube,1")});

  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::ofstream md(out / "REPORT.md");
  md << "# Content tables\n\n"
     << "Written by `vesmora-content` (tools/content) from seed " << seed
     << "; run `make content` to rebuild them and `make content-check` to prove them again.\n"
     << "Every board below was proven solvable by " << ProverName() << " and its\n"
     << "solution replayed by the move rule (hidden-ball levels and mystery dailies with\n"
     << "the covered-ball restriction). Difficulty is measured with the game's solver: its\n"
     << "solution moves + 10 x share of opening moves that can no longer win + 1.5 x\n"
     << "log2(positions searched); each board is the candidate at its planned place among 5\n"
     << "generated for it.\n\n";
  ReportTable(md, levels, 100);
  md << "First levels (the gentle start and the first waves):\n\n| level | colours | type | "
        "moves | difficulty |\n|---|---|---|---|---|\n";
  // Reads the first 40 boards without a bounds test, so kLevelCount must not fall below 40.
  for (int i = 0; i < 40; ++i) {
    const auto& b = levels.boards[i];
    md << "| " << i + 1 << " | " << b.bottleCount - 2 << " | " << LevelType(i + 1) << " | "
       << b.moves << " | " << Fixed(b.score) << " |\n";
  }
  md << "\nThe waves, levels 331 to 2000 (position 1 follows the hardest board of the last "
        "wave):\n\n| position in wave | difficulty (mean) |\n|---|---|\n";
  for (int pos = 0; pos < 10; ++pos) {
    double sum = 0;
    int n = 0;
    for (int level = 331; level <= kLevelCount; ++level) {
      // The same position formula as in LevelSpec. Levels 331 to 2000 are 1670 boards, 167 for
      // each position, so n is never zero.
      if ((level - 1) % 10 != pos) continue;
      sum += levels.boards[level - 1].score;
      ++n;
    }
    md << "| " << pos + 1 << " | " << Fixed(sum / n) << " |\n";
  }
  md << "\n";
  ReportTable(md, specials, 50);
  ReportTable(md, daily, 61);
  md << "## Collection\n\n- skins shipped: " << skins.size() << " (" << skinList
     << ")\n- skins listed in the tool but waiting for their art are left out.\n\n"
     << "## ChallengeReward\n\n- 4 boxes at 3, 7, 14 and 21 days.\n\n"
     << "## ActivityReward\n\n- 3 records (loaded, not read by the game).\n";
  // Wall time and thread count vary from run to run, so they are printed here and kept out of the
  // report.
  std::cout << "wrote the six tables and REPORT.md to " << out << " in " << Fixed(wall) << " s of wall time on "
            << std::max(1u, std::thread::hardware_concurrency()) << " threads\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path assets = VESMORA_ASSET_DIR;
  // One variable serves both modes: the folder to write to, or with --check the folder to read.
  fs::path out = assets / "tables";
  std::uint64_t seed = kDefaultSeed;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that lacks its value fails this test and ends at the usage message with code 2.
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = std::stoull(argv[++i]);
    } else if (arg == "--check") {
      check = true;
      // The folder after --check is optional; an argument that starts with a dash is left for the
      // next round as an option.
      if (i + 1 < argc && argv[i + 1][0] != '-') out = argv[++i];
    } else {
      std::cerr << "usage: vesmora-content [--out DIR] [--seed N] | --check [DIR]\n";
      return 2;
    }
  }
  try {
    // The seed has no effect on a check. A check that finds problems and a run that throws both
    // end with code 1.
    return check ? CheckTables(out) : Generate(out, assets, seed);
  } catch (const std::exception& e) {
    std::cerr << "vesmora-content: " << e.what() << "\n";
    return 1;
  }
}
