/*
 * Draws board shapes at random, keeps up to five that the search can solve, sorts them by score
 * and returns the one nearest the wanted quantile that a second solver run proves. Candidate turns
 * draws into generator arguments, Measure and Replay filter the results, Difficulty orders them
 * and ProveWithSolver decides. The draws all stem from one seed, so adding or reordering one
 * changes the boards that seed gives. MakeBoard throws rather than return an unproven board.
 */
#include "BoardMaker.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "SolverProof.h"
#include "content/VesmoraLevelGenerator.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace Vesmora::ContentTool {

namespace {

// The text of REPORT.md names this 5 in words, so change both together.
constexpr int kCandidates = 5;
constexpr int kAttempts = 60;
constexpr std::int64_t kBudget = 200000;

std::optional<VesmoraLevelGenerator::Rows> Candidate(VesmoraLevelGenerator& gen, Random& rng,
                                                     const BoardSpec& spec) {
  const int c = spec.colours;
  const int bottles = c + 2;
  if (spec.height == 4 && rng.Range(0, 7) == 0) {
    return gen.GenerateVesmoraLevel(bottles, 0, 0, 0, 0, false, 0, rng.Range(1, c / 3 + 2));
  }
  // The cap on doubles charges three colours for each triple and two for each double: with 3
  // colours and one triple it is min(3, 0) = 0, and topColours is 3 - 2 = 1.
  const int triples = rng.Range(0, std::min(2, c / 3) + 1);
  const int doubles = rng.Range(0, std::min(3, (c - 3 * triples) / 2) + 1);
  const int topColours = c - 2 * triples - doubles;
  const int stifle = rng.Range(0, topColours + 1);
  const bool same = rng.Range(0, 2) == 1;
  const int sameCount = rng.Range(0, doubles + 1);
  if (spec.height == 4) {
    const int neighbours = rng.Range(0, c / 2 + 1);
    return gen.GenerateVesmoraLevel(bottles, doubles, triples, neighbours, stifle, same, sameCount, 0);
  }
  return gen.GenerateVesmoraHighLevel(bottles, doubles, triples, 0, stifle, same, sameCount,
                                      spec.height);
}

struct Measured {
  VesmoraLevelGenerator::Rows rows;
  SearchReport report;
  double score;
};

}  // namespace

double Difficulty(const SearchReport& report) {
  const double trap =
      report.openingMoves > 0 ? double(report.openingDeadEnds) / report.openingMoves : 0.0;
  return double(report.moves.size()) + 10.0 * trap + 1.5 * std::log2(double(report.explored) + 1.0);
}

// A tube dealt full of one colour would never count as finished (the game checks a tube only
// when a ball enters it), so the board could not be won without pointless moves: not dealt.
bool DealsAFinishedTube(const SearchBoard& board) {
  for (const auto& t : board.tubes) {
    if (static_cast<int>(t.size()) != board.height || t.empty()) continue;
    if (std::all_of(t.begin(), t.end(), [&](int c) { return c == t.front(); })) return true;
  }
  return false;
}

BuiltBoard MakeBoard(const BoardSpec& spec, std::uint64_t seed) {
  Log quiet;
  quiet.SetEcho(false);
  quiet.SetLevel(LogLevel::None);
  Random rng(seed);
  Random source = rng.Fork();
  VesmoraLevelGenerator gen(quiet, source);

  const auto start = std::chrono::steady_clock::now();
  std::vector<Measured> found;
  for (int attempt = 0; attempt < kAttempts && found.size() < kCandidates; ++attempt) {
    auto rows = Candidate(gen, rng, spec);
    if (!rows) continue;
    SearchBoard board{spec.height, spec.rule, TubesFromRows(*rows, spec.colours + 2)};
    if (DealsAFinishedTube(board)) continue;
    SearchReport report = Measure(board, kBudget);
    // An Unknown result is dropped like an unsolvable one, and each rejection uses up an attempt.
    if (report.result != SearchResult::Solvable || !Replay(board, report.moves)) continue;
    const double score = Difficulty(report);
    found.push_back({std::move(*rows), std::move(report), score});
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (found.empty()) throw std::runtime_error("no solvable candidate for a board");

  std::stable_sort(found.begin(), found.end(),
                   [](const Measured& a, const Measured& b) { return a.score < b.score; });
  // Five candidates and quantile 0.4 give 1.6, so place 2. The list must not be empty here, or
  // size() - 1 would wrap.
  const int want = static_cast<int>(std::lround(spec.quantile * (found.size() - 1)));
  // Nearest to the wanted place first, then outwards.
  std::vector<int> order;
  // With want 3 of five the order is 3, 2, 4, 1, 0: at equal distance the easier board goes first.
  for (int d = 0; d < static_cast<int>(found.size()); ++d) {
    if (want - d >= 0) order.push_back(want - d);
    if (d > 0 && want + d < static_cast<int>(found.size())) order.push_back(want + d);
  }
  Proof proof;
  int pick = -1;
  for (int i : order) {
    if (i >= static_cast<int>(found.size())) continue;
    proof = ProveWithSolver(spec.height, spec.rule, spec.colours + 2, found[i].rows);
    if (proof.solvable) {
      pick = i;
      break;
    }
  }
  if (pick < 0) throw std::runtime_error("the solver proves none of the candidates: " + proof.problem);
  Measured& m = found[pick];
  BuiltBoard out;
  out.solverSeconds = proof.seconds;
  out.optimal = proof.optimal;
  out.rows = std::move(m.rows);
  out.bottleCount = spec.colours + 2;
  // The length comes from the proof, while score and the opening counts come from the earlier
  // measurement, so the score may rest on another solution length.
  out.moves = proof.moves;
  out.openingMoves = m.report.openingMoves;
  out.openingDeadEnds = m.report.openingDeadEnds;
  out.explored = m.report.explored;
  out.score = m.score;
  out.solveSeconds = seconds;
  return out;
}

}  // namespace Vesmora::ContentTool
