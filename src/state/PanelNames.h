#pragma once
// Every screen and dialog is a panel opened by name; these are the names (and the template
// each is made from). A screen opens another by name, so no layer includes another's screen.

namespace Vesmora::PanelNames {

inline constexpr const char* GamePanel = "GamePanel";
inline constexpr const char* HomePanel = "HomePanel";
inline constexpr const char* WinPanel = "WinPanel";
inline constexpr const char* RewardDialog = "RewardDialog";
inline constexpr const char* MovePanel = "MovePanel";
inline constexpr const char* DailyWinPanel = "DailyWinPanel";
inline constexpr const char* SettingDialog = "SettingDialog";
inline constexpr const char* AppraisalPanel = "AppraisalPanel";
inline constexpr const char* Toast = "Toast";
inline constexpr const char* GameUpdatePanel = "GameUpdatePanel";
inline constexpr const char* ShopPanel = "ShopPanel";
inline constexpr const char* ADCoinPanel = "ADCoinPanel";
inline constexpr const char* NoADSPanel = "NoADSPanel";
inline constexpr const char* CollectionPanel = "CollectionPanel";
inline constexpr const char* CollectionGetPanel = "CollectionGetPanel";
inline constexpr const char* ChallengesPanel = "ChallengesPanel";
inline constexpr const char* OpenBoxPanel = "OpenBoxPanel";
inline constexpr const char* GuideUIPanel = "GuideUIPanel";
inline constexpr const char* QuickBreakPanel = "QuickBreakPanel";
inline constexpr const char* SPLevelStartPanel = "SPLevelStartPanel";
inline constexpr const char* ErrorPanel = "ErrorPanel";
inline constexpr const char* TestPanel = "TestPanel";

}  // namespace Vesmora::PanelNames
