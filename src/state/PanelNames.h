#pragma once
// Every screen and dialog is a panel opened by name; these are the names (and the template
// each is made from).

namespace Vesmora::PanelNames {

inline constexpr const char* GamePanel = "GamePanel";
inline constexpr const char* HomePanel = "HomePanel";
inline constexpr const char* WinPanel = "WinPanel";
inline constexpr const char* DailyWinPanel = "DailyWinPanel";
inline constexpr const char* SettingPanel = "SettingPanel";
inline constexpr const char* CollectionPanel = "CollectionPanel";
inline constexpr const char* GuideUIPanel = "GuideUIPanel";
inline constexpr const char* QuickBreakPanel = "QuickBreakPanel";
inline constexpr const char* SPLevelStartPanel = "SPLevelStartPanel";

}  // namespace Vesmora::PanelNames
