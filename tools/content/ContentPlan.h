#pragma once
// What each board of the tables should be: how many colours, how tall, which ball rule, and
// where its difficulty should sit among the candidates built for it (0 easiest, 1 hardest).

#include "BoardSearch.h"

namespace Vesmora::ContentTool {

struct BoardSpec {
  int colours = 3;
  int height = 4;
  BallRule rule = BallRule::Plain;
  double quantile = 0.5;
};

inline constexpr int kLevelCount = 2000;
inline constexpr int kDayCount = 366;

// Normal levels: a gentle start from 3 colours, then waves of ten levels that rise in
// difficulty and start again easy after their hardest board; hidden balls from level 25 on.
BoardSpec LevelSpec(int level);
int LevelType(int level);
// Special levels (every multiple of 5): tubes of 5 to 8 in turn.
BoardSpec SpecialSpec(int id);
// Daily boards: odd days mystery balls in tubes of 4 (type 1), even days tubes of 5 (type 2).
BoardSpec DailySpec(int day);
int DailyType(int day);

}  // namespace Vesmora::ContentTool
