#pragma once
// Advertisement placements. Every game placement holds exactly one "_"; the host's fallback
// placements hold none. The ad-result callback tells the two apart by that.

namespace Vesmora::GameAdTagConst {

inline constexpr const char* banner = "admob_banner";
// Interstitials ("2").
inline constexpr const char* levelWin = "admob_levelWin";
inline constexpr const char* levelRestart = "admob_levelRestart";
inline constexpr const char* dailyLevelBack = "admob_dailyLevelBack";
inline constexpr const char* dailyLevelWin = "admob_dailyLevelWin";
inline constexpr const char* buyProp = "admob_buyprop";
inline constexpr const char* CutBackground = "admob_cutBackground";
// Rewarded ads ("1").
inline constexpr const char* getUndo = "admob_getUndo";
inline constexpr const char* getTube = "admob_getTube";
inline constexpr const char* getCoin = "admob_getCoin";
inline constexpr const char* getCollection = "admob_getCollection";
inline constexpr const char* multiCoin = "admob_multiCoin";
inline constexpr const char* getHint = "admob_getHint";

// Fallbacks the host knows, tried by ShowAD when the game placement has no ad.
inline constexpr const char* floorInter = "floorInter";
inline constexpr const char* floorReward1 = "floorReward1";
inline constexpr const char* floorReward2 = "floorReward2";

// Ad types as the host takes them.
inline constexpr const char* TypeReward = "1";
inline constexpr const char* TypeInterstitial = "2";

}  // namespace Vesmora::GameAdTagConst
