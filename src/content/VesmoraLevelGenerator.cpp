/*
 * Builds a board by dealing a pool with one entry per ball, so each colour keeps as many balls as
 * a tube holds. Both public entry points fill a Build and pass it to Standard, which lays the top
 * layer, then the bottom, then those between, each step taking its balls out of the shared pool.
 * Stacked works apart from this, on a pool of its own. Colours run from 1 while building, because
 * 0 marks a free cell; Finish shifts them to start from 0 and logs the board. The order of random
 * calls decides the board, so moving a draw changes what a seed gives.
 */
#include "content/VesmoraLevelGenerator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "content/solver/SortBoard.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace Vesmora {

namespace {

// Both limits come from SortBoard, the board type the solver searches. The refusal text in
// RefuseStandard spells out the height range, so it has to follow a change here.
constexpr int kMaxColours = SortBoard::kColours;
constexpr int kMaxTubeHeight = SortBoard::kMaxHeight;

// Messages of the two variants where they differ: 4-ball first, tall second.
constexpr const char* kTopGuard[2] = {"cuole di yi hang yan se zongshu duo duo le ",
                                      "err  di yi hang zongshu duo le "};
constexpr const char* kTooManyPairs[2] = {
    "cuo le ，ya zhi tong se  shu liang  bi di yi hang de tong se shu liang duo ",
    "又错啦，压制同色数比第一行的同色数多啦！！！"};
constexpr const char* kTooFewMissing =
    "ya zhi shu liang tian cuo。>0shi, fei ya zhi de yanse+ di yi hang de yanse> yanse zong shu ";

bool Holds(const std::vector<int>& v, int colour) {
  return std::find(v.begin(), v.end(), colour) != v.end();
}

// Takes out the first ball of the colour; the caller knows one is there.
void RemoveColour(std::vector<int>& pool, int colour, int times = 1) {
  // A colour that has run out is skipped silently, so the pool would then keep more balls than
  // there are free cells. Callers rely on the balls being there.
  for (int k = 0; k < times; ++k) {
    auto it = std::find(pool.begin(), pool.end(), colour);
    if (it != pool.end()) pool.erase(it);
  }
}

int DistinctColours(const std::vector<int>& v) {
  std::vector<int> seen;
  for (int c : v) {
    if (!Holds(seen, c)) seen.push_back(c);
  }
  return static_cast<int>(seen.size());
}

}  // namespace

// One board under construction: the parameters of the call and the layers built so far.
struct VesmoraLevelGenerator::Build {
  bool tall = false;
  // Kept as passed in, not clamped like colours; BuildNeighbourLayers picks its odds from it.
  int numBottles = 0;
  int colours = 0;  // C
  int height = 4;   // H
  int triples = 0;  // T
  int doubles = 0;  // D
  // Stays 0 for tall boards, which have no neighbour step.
  int neighbours = 0;
  // Top-layer colours to repeat in the bottom layer.
  int stifle = 0;   // f
  bool sameColour = false;
  // Doubled colours to repeat as pairs; below 1 means one doubled colour, with one or two balls.
  int sameCount = 0;
  // Balls not placed yet, one entry each.
  std::vector<int> pool;
  std::vector<int> top;
  std::vector<int> bottom;
  // Colours placed twice in the top layer. BuildBottomRepeats removes the ones it uses as pairs.
  std::vector<int> doubled;
};

VesmoraLevelGenerator::VesmoraLevelGenerator(Log& log, Random& random)
    : log_(log), random_(random) {}

// Callers index n items with the result, so it lies in 0..n-1 and n must be at least 1. Each call
// forks from the shared source, unlike Coin, which draws from that source directly.
int VesmoraLevelGenerator::Draw(int n) {
  Random fresh = random_.Fork();
  return fresh.Range(0, n);
}

int VesmoraLevelGenerator::Coin(int sides) { return random_.Range(0, sides); }

void VesmoraLevelGenerator::ShuffleArray(std::vector<int>& list) {
  ShuffleArray(std::span<int>(list));
}

// Fisher-Yates: position k swaps with one from k to n-1, so positions before k are settled. One
// fork serves the whole shuffle.
void VesmoraLevelGenerator::ShuffleArray(std::span<int> array) {
  Random fresh = random_.Fork();
  const int n = static_cast<int>(array.size());
  for (int k = 0; k < n; ++k) {
    std::swap(array[k], array[k + fresh.Range(0, n - k)]);
  }
}

// Only the upper end is limited: 20 tubes give 18, clamped to the maximum, while 2 tubes give 0.
// Stacked and RefuseStandard turn away results below 1.
int VesmoraLevelGenerator::ColourCount(int numBottles) {
  int colours = numBottles - 2;
  if (colours > kMaxColours) {
    log_.Engine("Too many colors requested. Clamping to " + std::to_string(kMaxColours) + ".");
    colours = kMaxColours;
  }
  return colours;
}

// Draws a ball, not a colour, so a colour with three balls left is three times as likely as one
// with a single ball. The pool must not be empty.
int VesmoraLevelGenerator::TakeDrawn(std::vector<int>& pool) {
  const int at = Draw(static_cast<int>(pool.size()));
  const int colour = pool[at];
  pool.erase(pool.begin() + at);
  return colour;
}

std::optional<VesmoraLevelGenerator::Rows> VesmoraLevelGenerator::GenerateVesmoraLevel(
    int numBottles, int A_DoubleSameColor, int A_TripleSameColor, int AATypeCount,
    int D_StifleCount, bool D_SameColor, int D_SameColorCount, int ABSameColorCount) {
  Build b;
  b.numBottles = numBottles;
  b.colours = ColourCount(numBottles);
  b.doubles = A_DoubleSameColor;
  b.triples = A_TripleSameColor;
  b.neighbours = AATypeCount;
  b.stifle = D_StifleCount;
  b.sameColour = D_SameColor;
  b.sameCount = D_SameColorCount;
  // This leaves before RefuseStandard runs, so Stacked checks the colour count itself.
  if (ABSameColorCount > 0) return Stacked(b.colours, ABSameColorCount);
  return Standard(b);
}

std::optional<VesmoraLevelGenerator::Rows> VesmoraLevelGenerator::GenerateVesmoraHighLevel(
    int numBottles, int A_DoubleSameColor, int A_TripleSameColor, int /*AATypeCount*/,
    int D_StifleCount, bool D_SameColor, int D_SameColorCount, int BottleHeight) {
  Build b;
  b.tall = true;
  b.numBottles = numBottles;
  b.colours = ColourCount(numBottles);
  b.height = BottleHeight;
  b.doubles = A_DoubleSameColor;
  b.triples = A_TripleSameColor;
  b.stifle = D_StifleCount;
  b.sameColour = D_SameColor;
  b.sameCount = D_SameColorCount;
  return Standard(b);
}

std::optional<VesmoraLevelGenerator::Rows> VesmoraLevelGenerator::Stacked(int colours,
                                                                          int tubesStacked) {
  if (colours < 1) {
    log_.Error(Format("VesmoraLevelGenerator: {0} tubes leave no colour; at least 3 are needed",
                      colours + 2));
    return std::nullopt;
  }
  // Each stacked tube needs an index of its own, so a larger number would keep the choose-again
  // loop below running for ever.
  if (tubesStacked > colours) {
    log_.Error(Format("VesmoraLevelGenerator: {0} stacked tubes asked for, but the board has only "
                      "{1} colours",
                      tubesStacked, colours));
    return std::nullopt;
  }
  std::vector<int> pool;
  for (int c = 1; c <= colours; ++c) pool.insert(pool.end(), 4, c);
  ShuffleArray(pool);

  Rows layers(4, std::vector<int>(colours, 0));
  std::vector<int> chosen;
  for (int k = 0; k < tubesStacked; ++k) {
    int t = 0;
    do {
      t = Draw(colours);
    } while (Holds(chosen, t));
    chosen.push_back(t);
    // The colour follows from the tube index, so different tubes get different colours and all
    // four balls of this one are still in the pool.
    const int colour = t + 1;
    // Three equal balls fill layers 0 to 2 or 1 to 3 of the tube; the fourth stays in the pool.
    const int first = Coin(2) == 1 ? 0 : 1;
    for (int layer = first; layer < first + 3; ++layer) layers[layer][t] = colour;
    RemoveColour(pool, colour, 3);
  }
  // Free cells and balls match: with 5 colours and 2 stacked tubes, 20 - 6 = 14 of each remain, so
  // the pool empties with the last cell.
  for (auto& layer : layers) {
    for (int& cell : layer) {
      if (cell == 0) cell = TakeDrawn(pool);
    }
  }
  Finish(layers, false);
  return layers;
}

// Parameters that would make a choose-again loop spin for ever or ask the pool for a ball it
// lacks. Everything here depends on the parameters only, so it runs before any drawing.
bool VesmoraLevelGenerator::RefuseStandard(const Build& b) {
  if (b.colours < 1) {
    log_.Error(Format("VesmoraLevelGenerator: {0} tubes leave no colour; at least 3 are needed",
                      b.numBottles));
    return true;
  }
  if (b.tall && (b.height < 4 || b.height > kMaxTubeHeight)) {
    log_.Error(Format("VesmoraLevelGenerator: tube height {0} is outside 4 to 8", b.height));
    return true;
  }
  if (b.triples < 0 || b.doubles < 0 || (!b.tall && b.neighbours < 0)) {
    log_.Error(Format("VesmoraLevelGenerator: negative counts (triples {0}, doubles {1}, "
                      "neighbours {2})",
                      b.triples, b.doubles, b.neighbours));
    return true;
  }
  return false;
}

std::optional<VesmoraLevelGenerator::Rows> VesmoraLevelGenerator::Standard(Build& b) {
  if (RefuseStandard(b)) return std::nullopt;
  // Triples take three top cells and doubles two. With 8 colours, 2 triples and 1 double fill the
  // layer exactly, while 2 triples and 2 doubles need 10 and are refused.
  if (3 * b.triples + 2 * b.doubles > b.colours) {
    log_.Error(kTopGuard[b.tall ? 1 : 0]);
    return std::nullopt;
  }
  // The bottom layer's repeats must find enough top-layer colours not yet below. The pairs of
  // the doubled colours (or the single doubled colour) are decided by the parameters alone, so
  // the count of colours left for the random repeats is known before anything is drawn.
  const int topColours = b.colours - 2 * b.triples - b.doubles;
  // Mirrors how BuildBottomRepeats lowers its count, so the two must change together. With 5 top
  // colours, 6 random repeats are refused here; BuildBottomLayer would otherwise look for a sixth
  // colour for ever.
  if (b.stifle >= 1) {
    int below = 0;
    int left = b.stifle;
    if (b.sameColour && b.doubles > 0) {
      if (b.sameCount < 1) {
        below = 1;
        left -= 1;
      } else if (b.sameCount <= b.doubles) {
        below = b.sameCount;
        left -= b.sameCount;
      }
    }
    if (left >= 1 && left > topColours - below) {
      log_.Error(Format("VesmoraLevelGenerator: the bottom layer should repeat {0} top-layer "
                        "colours, but the top layer has only {1}",
                        b.stifle, topColours));
      return std::nullopt;
    }
  }

  for (int c = 1; c <= b.colours; ++c) b.pool.insert(b.pool.end(), b.height, c);
  ShuffleArray(b.pool);
  BuildTopLayer(b);
  if (!BuildBottomLayer(b)) return std::nullopt;
  // Both layers were built grouped by colour. The shuffles must come before BuildNeighbourLayers,
  // which matches balls to tubes by their position in these rows.
  ShuffleArray(b.top);
  ShuffleArray(b.bottom);

  Rows rows;
  rows.push_back(b.top);
  if (b.tall) {
    // Top and bottom took two balls per colour's worth of cells, so the pool holds exactly colours
    // * (height - 2) balls for these rows.
    for (int layer = 0; layer < b.height - 2; ++layer) {
      std::vector<int> row;
      for (int t = 0; t < b.colours; ++t) row.push_back(TakeDrawn(b.pool));
      rows.push_back(std::move(row));
    }
  } else {
    std::vector<int> second;
    std::vector<int> third;
    if (!BuildNeighbourLayers(b, second, third)) return std::nullopt;
    rows.push_back(std::move(second));
    rows.push_back(std::move(third));
  }
  rows.push_back(b.bottom);
  Finish(rows, b.tall);
  return rows;
}

void VesmoraLevelGenerator::BuildTopLayer(Build& b) {
  // Ends because the triples, doubles and singles together never need more than the available
  // colours.
  auto pickNew = [&] {
    int colour = 0;
    do {
      colour = Draw(b.colours) + 1;
    } while (Holds(b.top, colour));
    return colour;
  };
  auto place = [&](int copies) {
    const int colour = pickNew();
    b.top.insert(b.top.end(), copies, colour);
    RemoveColour(b.pool, colour, copies);
    return colour;
  };
  for (int k = 0; k < b.triples; ++k) place(3);
  for (int k = 0; k < b.doubles; ++k) b.doubled.push_back(place(2));
  const int singles = b.colours - 3 * b.triples - 2 * b.doubles;
  for (int k = 0; k < singles; ++k) place(1);
}

bool VesmoraLevelGenerator::BuildBottomLayer(Build& b) {
  // A working copy: BuildBottomRepeats lowers it, and what is left is the number of random
  // repeats.
  int f = b.stifle;
  bool ranRepeats = false;
  if (f >= 1) {
    BuildBottomRepeats(b, f);
    if (f >= 1) {
      ranRepeats = true;
      for (int appended = 0; appended < f;) {
        const int at = Draw(static_cast<int>(b.pool.size()));
        const int colour = b.pool[at];
        // A rejected draw leaves the pool as it was and does not count. Every top colour still has
        // a ball to offer, since the top takes at most three of at least four.
        if (!Holds(b.top, colour) || Holds(b.bottom, colour)) continue;
        b.pool.erase(b.pool.begin() + at);
        b.bottom.push_back(colour);
        ++appended;
      }
    }
  }
  if (static_cast<int>(b.bottom.size()) > b.colours) {
    // Cannot happen after the checks in Standard; kept so a change there cannot build a board
    // with a ball too many.
    log_.Error("VesmoraLevelGenerator: the bottom layer came out longer than the board");
    return false;
  }
  BuildBottomRest(b, ranRepeats);
  return true;
}

// The doubled colours that go to the bottom layer; lowers f by the repeats they stand for.
void VesmoraLevelGenerator::BuildBottomRepeats(Build& b, int& f) {
  if (!b.sameColour) return;
  // Here f keeps its full value, so BuildBottomLayer makes all the repeats from random top colours
  // instead. The same happens below when more pairs are asked for than exist.
  if (b.doubled.empty()) {
    log_.Engine("err: no same color to stifle");
    return;
  }
  if (b.sameCount < 1) {
    const int colour = b.doubled[Draw(static_cast<int>(b.doubled.size()))];
    // One or two balls count as a single repeat. Two are always left, as the top took only two of
    // at least four.
    const int copies = Coin(2) == 1 ? 2 : 1;
    b.bottom.insert(b.bottom.end(), copies, colour);
    RemoveColour(b.pool, colour, copies);
    f -= 1;
    return;
  }
  if (b.sameCount > static_cast<int>(b.doubled.size())) {
    log_.Error(kTooManyPairs[b.tall ? 1 : 0]);
    return;
  }
  for (int k = 0; k < b.sameCount; ++k) {
    const int at = Draw(static_cast<int>(b.doubled.size()));
    const int colour = b.doubled[at];
    b.bottom.insert(b.bottom.end(), 2, colour);
    RemoveColour(b.pool, colour, 2);
    // Keeps a colour from being chosen for a second pair, for which a tube height of 4 leaves no
    // balls.
    b.doubled.erase(b.doubled.begin() + at);
  }
  // Can go below zero: 1 repeat with 2 pairs gives -1, which the caller treats as nothing left to
  // do.
  f -= b.sameCount;
}

void VesmoraLevelGenerator::BuildBottomRest(Build& b, bool ranRepeats) {
  const int cells = b.colours - static_cast<int>(b.bottom.size());
  const int topColours = DistinctColours(b.top);
  // True when fewer colours are missing from the top than cells are free. With 8 colours and 5 on
  // top, 3 are missing: 6 free cells give 11 > 8 and draw from the whole pool, while 3 give 8 and
  // use missing colours only.
  if (topColours + cells > b.colours) {
    if (ranRepeats) log_.Error(kTooFewMissing);
    for (int k = 0; k < cells; ++k) b.bottom.push_back(TakeDrawn(b.pool));
    return;
  }
  // Enough colours are missing from the top layer, each with all its balls still in the pool.
  for (int k = 0; k < cells; ++k) {
    int at = 0;
    do {
      at = Draw(static_cast<int>(b.pool.size()));
    } while (Holds(b.top, b.pool[at]));
    b.bottom.push_back(b.pool[at]);
    b.pool.erase(b.pool.begin() + at);
  }
}

// Every placement beside the top or bottom layer uses one free cell of its colour (the cell
// under the colour's first top ball, or over its first bottom ball) and one ball of that colour,
// so a colour can take min(cells, balls) placements whatever order they come in.
bool VesmoraLevelGenerator::RefusePlacements(const Build& b) {
  int room = 0;
  for (int c = 1; c <= b.colours; ++c) {
    // A colour once on top and once at the bottom of a 4-ball board has 2 cells and 2 balls, so
    // room for 2; one doubled on top and absent below has 1 cell and 2 balls, so room for 1.
    const int cells = (Holds(b.top, c) ? 1 : 0) + (Holds(b.bottom, c) ? 1 : 0);
    const int balls = static_cast<int>(std::count(b.pool.begin(), b.pool.end(), c));
    room += std::min(cells, balls);
  }
  if (b.neighbours <= room) return false;
  log_.Error(Format("VesmoraLevelGenerator: {0} balls beside their own colour asked for, but "
                    "this board has room for {1}",
                    b.neighbours, room));
  return true;
}

bool VesmoraLevelGenerator::BuildNeighbourLayers(Build& b, std::vector<int>& second,
                                                 std::vector<int>& third) {
  second.assign(b.colours, 0);
  third.assign(b.colours, 0);
  // Must precede the loop below, which retries until each placement succeeds. It needs the
  // finished top and bottom layers, so it cannot join the earlier parameter checks.
  if (RefusePlacements(b)) return false;
  for (int k = 0; k < b.neighbours; ++k) {
    for (;;) {
      const int at = Draw(static_cast<int>(b.pool.size()));
      const int colour = b.pool[at];
      // Up to 12 tubes, either side is equally likely; above that, four flips in five choose the
      // top.
      const bool topSide = b.numBottles <= 12 ? Coin(2) == 1 : Coin(5) != 1;
      const std::vector<int>& beside = topSide ? b.top : b.bottom;
      std::vector<int>& layer = topSide ? second : third;
      // Only the first ball of the colour counts, so each side offers one cell per colour. A miss
      // or a taken cell starts over with a new ball and a new flip.
      const auto it = std::find(beside.begin(), beside.end(), colour);
      if (it == beside.end()) continue;
      int& cell = layer[it - beside.begin()];
      if (cell != 0) continue;
      cell = colour;
      b.pool.erase(b.pool.begin() + at);
      break;
    }
  }
  for (int& cell : second) {
    if (cell == 0) cell = TakeDrawn(b.pool);
  }
  for (int& cell : third) {
    // Balls and free cells run out together, so any cells left at this point were already filled
    // by placements.
    if (b.pool.empty()) break;
    if (cell == 0) cell = TakeDrawn(b.pool);
  }
  return true;
}

// Call once, when no free cell remains: a leftover 0 would become -1. Rows 0,2 and 1,1 are logged
// as "0,2;1,1" when compact, otherwise as "row 1:,0,2" and "row 2:,1,1".
void VesmoraLevelGenerator::Finish(Rows& rows, bool compact) {
  for (auto& row : rows) {
    for (int& cell : row) cell -= 1;
  }
  if (compact) {
    std::string text;
    for (size_t r = 0; r < rows.size(); ++r) {
      if (r > 0) text += ';';
      for (size_t e = 0; e < rows[r].size(); ++e) {
        if (e > 0) text += ',';
        text += std::to_string(rows[r][e]);
      }
    }
    log_.Engine(text);
    return;
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    std::string line = Format("row {0}:", r + 1);
    for (int cell : rows[r]) line += Format(",{0}", cell);
    log_.Engine(line);
  }
}

}  // namespace Vesmora
