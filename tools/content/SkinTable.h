#pragma once
// The skins the game offers, in table order. A skin other than a theme ships only when the art
// for it is in the asset folder (its tube template, ball bundle or background picture), so the
// table grows as the art does. The defaults 1001, 2001, 3001 and 4001 are owned from the start.

namespace Vesmora::ContentTool {

struct SkinEntry {
  int id;
  int unlockLevel;
  int unlockCoin;  // > 0 coins, 0 a rewarded advertisement, -1 free
};

inline constexpr SkinEntry kSkins[] = {
    {1001, 0, -1}, {2001, 0, -1}, {3001, 0, -1}, {4001, 0, -1},
    {1002, 12, -1}, {3002, 20, 0}, {2002, 30, 0},  {4002, 40, -1},
    {1003, 55, 0},  {3003, 70, 300}, {2003, 85, -1}, {4003, 100, 0},
    {1004, 120, 500}, {3004, 140, 0}, {2004, 160, 400}, {4004, 180, -1},
    {1005, 200, 0}, {3005, 230, 600}, {2005, 260, 0}, {4005, 290, 500},
    {1100, 320, -1}, {1101, 360, 800}, {1110, 400, 0},
};

}  // namespace Vesmora::ContentTool
