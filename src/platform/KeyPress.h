#pragma once
// One key pressed, as the engine hands it on: `key` is what the key's label says on the
// player's layout ("Z", "Escape", "Space"), `code` where the key sits on the keyboard, named
// as on a US layout ("Q" is the key right of Tab wherever a layout puts its Q). Letters and
// digits are upper case and one character; other keys carry SDL's names, but for
// "Escape", "Back" (a phone's system back button), "Enter" (either Return key), "Space" and
// "F1" to "F12". Key repeats are not key presses.

#include <string>

union SDL_Event;

namespace Vesmora {

struct KeyPress {
  std::string key;
  std::string code;
  bool ctrl = false;   // either Ctrl (or, on a Mac, Command) held
  bool shift = false;
  bool alt = false;
};

// Reads a console or test name: "Ctrl+Z", "Shift+Tab", "Escape"; the same name for key and
// code. False (and `out` untouched) for an empty name or modifier.
bool ParseKeyPress(const std::string& text, KeyPress& out);

// The key press an SDL key-down event stands for; false for other events and repeats.
bool KeyPressFromSdl(const SDL_Event& e, KeyPress& out);

}  // namespace Vesmora
