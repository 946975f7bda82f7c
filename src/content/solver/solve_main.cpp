// vesmora-solve: reads boards on standard input, one a line as "HEIGHT TUBES ROWS" (or the boards
// of a content table with --table FILE), and answers one line per board: "solvable N a>b ...",
// "unsolvable", "unknown" (the budget ran out) or "invalid" (the line or record is broken; the
// reason goes to standard error).
#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/solver/BallSortSolver.h"
#include "content/solver/BoardLine.h"
#include "content/solver/SortRules.h"
#include "content/solver/TableBoard.h"
#include "content/solver/TableJson.h"

namespace {

using Vesmora::BallSortSolver;
using Vesmora::BoardLine;
using Vesmora::CoverMode;
using Vesmora::SortBoard;
using Vesmora::SolveStatus;
using Vesmora::TableBoard;

constexpr const char* kUsage =
    "usage: vesmora-solve [--budget STATES] [--hidden | --mystery] [--table FILE [--as-played]]\n"
    "  Reads boards on standard input, one a line: HEIGHT TUBES ROWS (ROWS top layer first,\n"
    "  ';' between rows, ',' between entries). Answers one line per board:\n"
    "  'solvable N a>b ...', 'unsolvable', 'unknown' or 'invalid'.\n"
    "  --budget STATES  positions one search may store (default 1000000)\n"
    "  --hidden         covered balls as on hidden-ball levels (all but each top ball)\n"
    "  --mystery        covered balls as on 4-ball daily boards (every ball)\n"
    "                   (default: plain, no covered balls)\n"
    "  --table FILE     solve the boards of a content table (JSON) in table order\n"
    "  --as-played      with --table: covers as the game gives each record's board\n"
    "                   (hidden on LevelType 1 levels, mystery on 4-ball daily boards)\n";

// `asPlayed` matters only with a table, where it makes SolveTable ignore `mode`.
struct Options {
  Vesmora::SolveOptions solve;
  CoverMode mode = CoverMode::Plain;
  std::string table;
  bool asPlayed = false;
  bool help = false;
};

// Answer uses the solver's status value as the index, so the first three places must follow the
// order of that enum; Invalid uses the fourth.
struct Tally {
  int counts[4] = {0, 0, 0, 0};  // solvable, unsolvable, unknown, invalid
};

// Returns nothing once it has printed why an argument is refused. When options conflict the later
// one wins: `--hidden --mystery` leaves Mystery.
std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A `--budget` or `--table` at the very end has no value, matches no branch and is refused as
    // an unknown argument.
    const bool hasValue = i + 1 < argc;
    if (arg == "--budget" && hasValue) {
      const std::string value = argv[++i];
      std::size_t budget = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), budget);
      // from_chars stops at the first character it can't use, so "12k" parses as 12 with `end`
      // short of the end and is refused. A number too large for size_t comes back in `ec`.
      if (ec != std::errc() || end != value.data() + value.size() || budget == 0) {
        std::cerr << "vesmora-solve: --budget needs a positive number of states, not \"" << value << "\"\n";
        return std::nullopt;
      }
      options.solve.budget = budget;
    } else if (arg == "--table" && hasValue) {
      options.table = argv[++i];
    } else if (arg == "--hidden") {
      options.mode = CoverMode::Hidden;
    } else if (arg == "--mystery") {
      options.mode = CoverMode::Mystery;
    } else if (arg == "--as-played") {
      options.asPlayed = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else {
      std::cerr << "vesmora-solve: unknown argument \"" << arg << "\"\n" << kUsage;
      return std::nullopt;
    }
  }
  return options;
}

// The game marks a tube finished only when a ball enters it, so a tube dealt finished does not
// count towards the win until its balls have left and come back: worth a warning on content.
void WarnDealtFinished(const std::string& where, const SortBoard& board) {
  // Warnings go to standard error, which keeps standard output to the answers alone. The board is
  // still solved.
  for (std::size_t t = 0; t < board.tubes.size(); ++t)
    if (Vesmora::SortRules::IsFinished(board, board.tubes[t]))
      std::cerr << "vesmora-solve: " << where << ": warning: tube " << t << " starts finished\n";
}

void Answer(const std::string& where, const BallSortSolver& solver, const SortBoard& board, Tally& tally) {
  WarnDealtFinished(where, board);
  const auto result = solver.Solve(board);
  ++tally.counts[static_cast<int>(result.status)];
  std::cout << BoardLine::Answer(result) << '\n';
}

// Prints a line in place of the answer, so that the output stays in step with the input even when
// a board is broken.
void Invalid(const std::string& where, const std::string& why, Tally& tally) {
  ++tally.counts[3];
  std::cerr << "vesmora-solve: " << where << ": " << why << '\n';
  std::cout << "invalid\n";
}

void SolveLines(const Options& options, Tally& tally) {
  const BallSortSolver solver(options.solve);
  std::string line;
  int number = 0;
  while (std::getline(std::cin, line)) {
    // Counted before blank and '#' lines are skipped, so messages give the line's true place in
    // the input. Skipped lines get no answer.
    ++number;
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    // Board and error are made anew for each line, so nothing carries over from the one before.
    SortBoard board;
    std::string error;
    const std::string where = "line " + std::to_string(number);
    if (BoardLine::Parse(line, options.mode, board, error)) Answer(where, solver, board, tally);
    else Invalid(where, error, tally);
    // Lets a program at the other end of a pipe read this answer before it sends the next board.
    std::cout.flush();
  }
}

// Returns false only when the table as a whole can't be read. A broken record is answered as
// invalid and the loop goes on to the next.
bool SolveTable(const Options& options, Tally& tally) {
  std::ifstream file(options.table, std::ios::binary);
  if (!file) {
    std::cerr << "vesmora-solve: cannot open table \"" << options.table << "\"\n";
    return false;
  }
  std::stringstream text;
  text << file.rdbuf();
  std::vector<Vesmora::TableJson::ReadRecordResult> records;
  std::string error;
  if (!Vesmora::TableJson::ReadTable(text.str(), records, error)) {
    std::cerr << "vesmora-solve: table \"" << options.table << "\": " << error << '\n';
    return false;
  }
  const BallSortSolver solver(options.solve);
  for (std::size_t i = 0; i < records.size(); ++i) {
    // The number is the record's position in the table, counted from 0, not its Id.
    const std::string where = options.table + " record " + std::to_string(i);
    // Reading stops at the first bad field, so the record may be half filled and must not be
    // built.
    if (!records[i].error.empty()) {
      Invalid(where, records[i].error, tally);
      continue;
    }
    // Build clears `error` first, so one string can serve all records.
    SortBoard board = TableBoard::Build(records[i].record, options.asPlayed, error);
    // Build gave a plain board in this case, so the covers chosen on the command line are laid
    // here, before solving.
    if (!options.asPlayed) board.CoverAsDealt(options.mode);
    if (error.empty()) Answer(where, solver, board, tally);
    else Invalid(where, error, tally);
  }
  return true;
}

}  // namespace

// Exits with 2 for bad arguments, 1 for an unreadable table or at least one invalid board, and
// otherwise 0. Unsolvable and unknown boards are ordinary answers and do not change the code.
int main(int argc, char** argv) {
  const auto options = ParseArguments(argc, argv);
  if (!options) return 2;
  // Reached only if the whole command line parsed, so `--help` next to an unknown argument still
  // ends in 2.
  if (options->help) {
    std::cout << kUsage;
    return 0;
  }
  Tally tally;
  if (options->table.empty()) SolveLines(*options, tally);
  else if (!SolveTable(*options, tally)) return 1;
  // The totals go to standard error for the same reason as the warnings.
  if (!options->table.empty())
    std::cerr << "vesmora-solve: " << tally.counts[0] << " solvable, " << tally.counts[1] << " unsolvable, "
              << tally.counts[2] << " unknown, " << tally.counts[3] << " invalid\n";
  return tally.counts[3] > 0 ? 1 : 0;
}
