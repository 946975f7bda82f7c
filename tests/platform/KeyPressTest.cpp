/*
 * Checks the two ways a KeyPress is made: from an SDL key event and from a typed name such as
 * ctrl+z. Both fill in the same fields and return false when there is no press to report. The SDL
 * cases run on events built by hand, so no window or keyboard is needed.
 */
#include "platform/KeyPress.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace Vesmora {
namespace {

SDL_Event KeyDown(SDL_Keycode sym, SDL_Scancode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// The label and the place of a key are read apart: on a French layout the key right of Tab
// says A, and the row the game picks tubes with is still found by place.
TEST(KeyPress, SdlKeysGiveTheirLabelAndTheirPlace) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode code;
    Uint16 mod;
    const char* key;
    const char* where;
    bool ctrl;
  };
  // ctrl is set for the left Ctrl key and for the left GUI key alike. The keypad 3 keeps its own
  // place name, while the keypad Enter is reported just as the main one.
  const Case cases[] = {
      {SDLK_z, SDL_SCANCODE_Z, KMOD_NONE, "Z", "Z", false},
      {SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL, "Z", "Z", true},
      {SDLK_z, SDL_SCANCODE_Z, KMOD_LGUI, "Z", "Z", true},
      {SDLK_a, SDL_SCANCODE_Q, KMOD_NONE, "A", "Q", false},
      {SDLK_AMPERSAND, SDL_SCANCODE_1, KMOD_NONE, "&", "1", false},
      {SDLK_0, SDL_SCANCODE_0, KMOD_NONE, "0", "0", false},
      {SDLK_KP_3, SDL_SCANCODE_KP_3, KMOD_NONE, "3", "Keypad 3", false},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, "Escape", "Escape", false},
      {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, KMOD_NONE, "Back", "Back", false},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, "Enter", "Enter", false},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, "Enter", "Enter", false},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, "Space", "Space", false},
      {SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, "F11", "F11", false},
  };
  for (const Case& c : cases) {
    KeyPress k;
    ASSERT_TRUE(KeyPressFromSdl(KeyDown(c.sym, c.code, c.mod), k)) << c.key;
    EXPECT_EQ(k.key, c.key);
    EXPECT_EQ(k.code, c.where) << c.key;
    EXPECT_EQ(k.ctrl, c.ctrl) << c.key;
  }
  KeyPress k;
  EXPECT_FALSE(KeyPressFromSdl(KeyDown(SDLK_z, SDL_SCANCODE_Z, KMOD_NONE, 1), k));  // a repeat
  // Same key and not a repeat, so only the event type can be the reason for the refusal.
  SDL_Event up = KeyDown(SDLK_z, SDL_SCANCODE_Z);
  up.type = SDL_KEYUP;
  EXPECT_FALSE(KeyPressFromSdl(up, k));
}

TEST(KeyPress, NamesReadAsTheConsoleWritesThem) {
  KeyPress k;
  ASSERT_TRUE(ParseKeyPress("ctrl+z", k));
  EXPECT_EQ(k.key, "Z");
  EXPECT_EQ(k.code, "Z");
  EXPECT_TRUE(k.ctrl);
  EXPECT_FALSE(k.shift);
  ASSERT_TRUE(ParseKeyPress("Shift+R", k));
  EXPECT_TRUE(k.shift);
  EXPECT_EQ(k.key, "R");
  ASSERT_TRUE(ParseKeyPress("esc", k));
  EXPECT_EQ(k.key, "Escape");
  ASSERT_TRUE(ParseKeyPress("Return", k));
  EXPECT_EQ(k.key, "Enter");
  // The plus sign is the separator as well as a key, so alone it must be read as the key and not
  // as two empty parts.
  ASSERT_TRUE(ParseKeyPress("+", k));
  EXPECT_EQ(k.key, "+");
  for (const char* bad : {"", "Ctrl+", "Hyper+Z", "Ctrl"}) {
    // Filled in beforehand to show that a failed parse leaves the caller's value alone.
    KeyPress kept;
    kept.key = "kept";
    EXPECT_FALSE(ParseKeyPress(bad, kept)) << bad;
    EXPECT_EQ(kept.key, "kept") << bad;
  }
}

}  // namespace
}  // namespace Vesmora
