/*
 * Builds KeyPress values from two sources, typed text and SDL events, and gives common keys the
 * same names in both. For an event, the keycode supplies the key and the scancode supplies the
 * code, each through its own lookup that falls back to SDL's name. For text, modifiers are peeled
 * off the front and the remaining name is brought to its standard spelling.
 */
#include "platform/KeyPress.h"

#include <SDL.h>

#include <cctype>

namespace Vesmora {
namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool SameText(const std::string& a, const char* b) { return Upper(a) == Upper(b); }

// The names the game matches on, whatever SDL calls them.
std::string KeyName(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return std::string(1, static_cast<char>('A' + (sym - SDLK_a)));
  if (sym >= SDLK_0 && sym <= SDLK_9) return std::string(1, static_cast<char>('0' + (sym - SDLK_0)));
  // SDL numbers the keypad digits 1 to 9 and then 0, so 0 cannot join this range and is handled in
  // the switch.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return std::string(1, static_cast<char>('1' + (sym - SDLK_KP_1)));
  switch (sym) {
    case SDLK_KP_0: return "0";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_AC_BACK: return "Back";
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return "Enter";
    case SDLK_SPACE: return "Space";
    default: break;
  }
  const char* name = SDL_GetKeyName(sym);
  return name ? name : "";
}

std::string CodeName(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return std::string(1, static_cast<char>('A' + (code - SDL_SCANCODE_A)));
  // Only the top-row digits are folded here: keypad 1 has the key "1", but its code is SDL's own
  // scancode name.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return std::string(1, static_cast<char>('1' + (code - SDL_SCANCODE_1)));
  switch (code) {
    case SDL_SCANCODE_0: return "0";
    case SDL_SCANCODE_ESCAPE: return "Escape";
    case SDL_SCANCODE_AC_BACK: return "Back";
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER: return "Enter";
    case SDL_SCANCODE_SPACE: return "Space";
    default: break;
  }
  const char* name = SDL_GetScancodeName(code);
  return name ? name : "";
}

}  // namespace

bool ParseKeyPress(const std::string& text, KeyPress& out) {
  KeyPress k;
  std::string rest = text;
  for (;;) {
    const size_t plus = rest.find('+');
    // "Ctrl++" first sheds "Ctrl", then stops at the lone "+", which becomes the key. "Ctrl+"
    // stops at once with its plus still attached and is refused below.
    if (plus == std::string::npos || plus + 1 == rest.size()) break;  // "+" alone is a key
    const std::string mod = rest.substr(0, plus);
    if (SameText(mod, "Ctrl"))
      k.ctrl = true;
    else if (SameText(mod, "Shift"))
      k.shift = true;
    else if (SameText(mod, "Alt"))
      k.alt = true;
    else
      return false;
    rest = rest.substr(plus + 1);
  }
  if (rest.empty()) return false;
  if (rest.size() > 1 && rest.back() == '+') return false;  // a modifier without its key
  // Spelling is normalised so that typed names compare equal to those from events: "z" becomes
  // "Z", "return" becomes "Enter", "f5" becomes "F5". A longer name not in the list is kept as
  // typed.
  if (rest.size() == 1)
    rest = Upper(rest);
  else if (SameText(rest, "Esc"))
    rest = "Escape";
  else if (SameText(rest, "Return"))
    rest = "Enter";
  else if (SameText(rest, "Ctrl") || SameText(rest, "Shift") || SameText(rest, "Alt"))
    return false;
  else
    for (const char* known : {"Escape", "Back", "Enter", "Space", "Tab", "Backspace", "Delete", "Home", "End",
                              "Left", "Right", "Up", "Down", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8",
                              "F9", "F10", "F11", "F12"})
      if (SameText(rest, known)) rest = known;
  k.key = rest;
  k.code = rest;
  out = k;
  return true;
}

bool KeyPressFromSdl(const SDL_Event& e, KeyPress& out) {
  // SDL_Event is a union, so the type has to be tested before e.key is read.
  if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
  KeyPress k;
  k.key = KeyName(e.key.keysym.sym);
  k.code = CodeName(e.key.keysym.scancode);
  const Uint16 mod = e.key.keysym.mod;
  k.ctrl = (mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  k.shift = (mod & KMOD_SHIFT) != 0;
  k.alt = (mod & KMOD_ALT) != 0;
  // One name is enough; the event is refused only when both lookups came back empty.
  if (k.key.empty() && k.code.empty()) return false;
  out = k;
  return true;
}

}  // namespace Vesmora
