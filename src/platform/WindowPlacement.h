#pragma once
// Where the desktop window was and how large, kept in a small text file of the preference
// folder (not in the player's record) so the next start opens it there again: one line
// "X Y WIDTH HEIGHT MAXIMISED". A file that is missing, broken or absurd reads as none, and
// the window opens at its default size in the middle of the screen.

#include <optional>
#include <string>

namespace Vesmora {

struct WindowPlacement {
  static constexpr int kMinSide = 200;
  static constexpr int kMaxSide = 16384;
  static constexpr const char* kFileName = "window.txt";

  int x = 0, y = 0;           // the window's top-left corner, in screen coordinates
  int width = 0, height = 0;  // its size when neither maximised nor full screen
  bool maximised = false;

  static std::optional<WindowPlacement> Load(const std::string& path);
  // Written whole (a temporary file renamed over the old one); false when it cannot be.
  bool Save(const std::string& path) const;
};

}  // namespace Vesmora
