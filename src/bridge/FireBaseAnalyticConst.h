/*
 * Holds the texts that name analytics events and their parameters, as compile-time pointers to
 * literals that live as long as the program. A report pairs one event name with names from the
 * second group, as the level-out hook does with OutGame and level. The texts reach the host as
 * written here, so editing one changes the name it receives, while renaming a constant changes
 * nothing outside the code.
 */
#pragma once
// Analytics event and parameter names.

namespace Vesmora::FireBaseAnalyticConst {

// Events.
inline constexpr const char* LevelStart = "level_start";
inline constexpr const char* SPLevelStart = "splevel_start";
inline constexpr const char* LevelReStart = "level_restart";
inline constexpr const char* LevelComplete = "level_complete";
inline constexpr const char* SPLevelComplete = "splevel_complete";
// The constant and its text differ here: PassLevel8 is sent as aeo_passlevel8.
inline constexpr const char* PassLevel8 = "aeo_passlevel8";
inline constexpr const char* PassLevel10 = "aeo_passlevel10";
inline constexpr const char* PassLevel12 = "aeo_passlevel12";
inline constexpr const char* PassLevel15 = "aeo_passlevel15";
inline constexpr const char* SPLevelSkip = "splevel_skip";
inline constexpr const char* QuitHome = "level_quit";
inline constexpr const char* OutGame = "level_out";
inline constexpr const char* NetSpeed = "network_speed";
inline constexpr const char* UseUndo = "prop_use_undo";
inline constexpr const char* UseTube = "prop_use_tube";
inline constexpr const char* UseHint = "prop_use_hint";
inline constexpr const char* Collection = "collection_use";
inline constexpr const char* DailyRewardClaim = "dailyreward_claim";
inline constexpr const char* DailyButton = "daily_click";
inline constexpr const char* DailyPlay = "daily_play";
inline constexpr const char* OnPauseMain = "main_switch_background";

// Parameters.
inline constexpr const char* level = "level";
inline constexpr const char* restart = "restart";
inline constexpr const char* addtube = "addtube";
inline constexpr const char* duration = "duration";
inline constexpr const char* collectionId = "collectionid";
inline constexpr const char* State = "state";
// The two speed names are in camel case, unlike the parameter names above.
inline constexpr const char* DownSpeed = "downSpeed";
inline constexpr const char* UpSpeed = "upSpeed";

}  // namespace Vesmora::FireBaseAnalyticConst
