#pragma once
// Random starting boards for the developers' test panel, built from a handful of shape
// parameters (colours shown two or three times in the top layer, top-layer colours repeated in
// the bottom layer, balls placed next to a ball of their own colour). Boards come back top layer
// first, colours 0..C-1, C = numBottles - 2 (two tubes start empty), at most 12 colours.
//
// Randomness: coin flips come from the engine's shared source; every uniform draw of an index,
// and every shuffle, uses a generator forked from it, so a run under a fixed seed builds the same
// boards again.

#include <optional>
#include <span>
#include <vector>

namespace Vesmora {

class Log;
class Random;

class VesmoraLevelGenerator final {
 public:
  using Rows = std::vector<std::vector<int>>;

  // Both references must outlive the generator.
  VesmoraLevelGenerator(Log& log, Random& random);
  VesmoraLevelGenerator(const VesmoraLevelGenerator&) = delete;
  VesmoraLevelGenerator& operator=(const VesmoraLevelGenerator&) = delete;

  // Four rows for tubes of 4 balls. ABSameColorCount above 0 selects the stacked mode, which
  // ignores every other parameter but numBottles. Absent when the top layer cannot hold the
  // requested doubles and triples, or when the parameters ask for a board that cannot be built
  // (each refusal is logged).
  std::optional<Rows> GenerateVesmoraLevel(int numBottles, int A_DoubleSameColor,
                                           int A_TripleSameColor, int AATypeCount,
                                           int D_StifleCount, bool D_SameColor,
                                           int D_SameColorCount, int ABSameColorCount);

  // BottleHeight rows for tubes of BottleHeight balls (4 to 8); AATypeCount is not used.
  std::optional<Rows> GenerateVesmoraHighLevel(int numBottles, int A_DoubleSameColor,
                                               int A_TripleSameColor, int AATypeCount,
                                               int D_StifleCount, bool D_SameColor,
                                               int D_SameColorCount, int BottleHeight);

  // In-place shuffle, each call with a freshly forked generator.
  void ShuffleArray(std::vector<int>& list);
  void ShuffleArray(std::span<int> array);

 private:
  struct Build;

  int Draw(int n);
  int Coin(int sides);
  int ColourCount(int numBottles);
  std::optional<Rows> Standard(Build& b);
  std::optional<Rows> Stacked(int colours, int tubesStacked);
  bool RefuseStandard(const Build& b);
  void BuildTopLayer(Build& b);
  bool BuildBottomLayer(Build& b);
  void BuildBottomRepeats(Build& b, int& f);
  void BuildBottomRest(Build& b, bool ranRepeats);
  bool BuildNeighbourLayers(Build& b, std::vector<int>& second, std::vector<int>& third);
  bool RefusePlacements(const Build& b);
  int TakeDrawn(std::vector<int>& pool);
  void Finish(Rows& rows, bool compact);

  Log& log_;
  Random& random_;
};

}  // namespace Vesmora
