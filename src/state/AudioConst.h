#pragma once
// Sound names: the audio player finds each sound by this name.

namespace Vesmora::AudioConst {

inline constexpr const char* ButtonClick = "button";
inline constexpr const char* Coin = "getCoin";
inline constexpr const char* AddTube = "addtube";
inline constexpr const char* BallDown = "balldown";
inline constexpr const char* BallUp = "ballup";
inline constexpr const char* Undo = "undo";
inline constexpr const char* LevelStart = "levelstart";
inline constexpr const char* LevelWin = "levelwin";
// A finished tube plays this followed by 1 to 5 in turn.
inline constexpr const char* BottleOK = "bottleok";

}  // namespace Vesmora::AudioConst
