#include "ContentPlan.h"

#include <algorithm>

namespace Vesmora::ContentTool {

namespace {

// First level of each colour count; from 331 on every board may have 12 colours.
struct Step {
  int from;
  int colours;
};
constexpr Step kColourSteps[] = {{1, 3},   {7, 4},    {16, 5},   {31, 6},  {51, 7},
                                 {81, 8},  {121, 9},  {171, 10}, {241, 11}, {331, 12}};

int ColoursAt(int level) {
  int colours = 3;
  for (const Step& s : kColourSteps) {
    if (level >= s.from) colours = s.colours;
  }
  return colours;
}

}  // namespace

int LevelType(int level) { return level >= 25 && level % 6 == 0 ? 1 : 0; }

BoardSpec LevelSpec(int level) {
  BoardSpec spec;
  const int wave = (level - 1) % 10;  // 0 just after the hardest board of the last wave
  spec.colours = ColoursAt(level);
  if (level >= 331) {
    // Past the ramp the wave also breathes in colours: its easy start has fewer of them.
    spec.colours = wave == 0 ? 10 : wave <= 2 ? 11 : 12;
  }
  // Within a wave the boards get harder; across a hundred levels the waves themselves climb,
  // and the next hundred starts low again. The first levels stay in the easy half.
  const double climb = level > 100 ? 0.25 * ((level - 1) % 100) / 99.0 : 0.0;
  const double early = level <= 20 ? 0.4 : 1.0;
  spec.quantile = std::clamp(early * (0.05 + 0.7 * wave / 9.0 + climb), 0.0, 1.0);
  spec.rule = LevelType(level) == 1 ? BallRule::Hidden : BallRule::Plain;
  return spec;
}

BoardSpec SpecialSpec(int id) {
  BoardSpec spec;
  const int k = id / 5;                    // 1..400
  spec.height = 5 + (k - 1) % 4;           // 5, 6, 7, 8, 5, ...
  const int growth = std::min(3, k / 60);  // more colours as the player advances
  spec.colours = (spec.height <= 6 ? 5 : 4) + growth - (spec.height == 6 ? 1 : 0);
  spec.quantile = ((k - 1) % 8) / 7.0;
  return spec;
}

int DailyType(int day) { return day % 2 == 1 ? 1 : 2; }

BoardSpec DailySpec(int day) {
  BoardSpec spec;
  if (DailyType(day) == 1) {
    spec.height = 4;
    spec.rule = BallRule::Mystery;
    spec.colours = 6 + (day / 2) % 4;  // 6..9
  } else {
    spec.height = 5;
    spec.colours = 5 + (day / 2) % 3;  // 5..7
  }
  spec.quantile = (day % 7) / 6.0;
  return spec;
}

}  // namespace Vesmora::ContentTool
