#pragma once
// The game's shared constants: default skins, skin resource prefixes, the coin slider, the
// remove-ads product and the month labels.

#include <array>

namespace Vesmora::GameConst {

inline constexpr int DefaultTheme = 1001;
inline constexpr int DefaultTube = 2001;
inline constexpr int DefaultBall = 3001;
inline constexpr int DefaultBG = 4001;

// A skin's resource name is its prefix followed by Id mod 1000.
inline constexpr const char* ResThemeName = "GameTheme_";
inline constexpr const char* ResTubeName = "GameTube_";
inline constexpr const char* ResBallName = "GameBall_";
inline constexpr const char* ResBGName = "GameBG_";
// Bundle holding a ball skin's twelve pictures, followed by Id mod 1000.
inline constexpr const char* ResBallBundleName = "gameballs_";

inline constexpr int WinCoinNeed = 8;   // wins that fill the coin slider
inline constexpr int WinCoinCount = 50; // coins paid when it is full

inline constexpr const char* BuyNOADSProductId = "remove_ad";

// Month labels, entry 0 for January.
inline constexpr std::array<const char*, 12> Moths = {"Jan.", "Feb.", "Mar.", "Apr.", "May.", "Jun.",
                                                      "Jul.", "Aug.", "Sept.", "Oct.", "Nov.", "Dec."};

}  // namespace Vesmora::GameConst
