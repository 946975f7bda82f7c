/*
 * Fills a table of Mix_ function pointers once per process and hands out its address. Get runs
 * Bind under a once flag, and later calls reuse the stored table or error. One macro list drives
 * both builds, taking linked addresses or looking names up at run time.
 */
#include "platform/MixerLibrary.h"

#include <SDL_loadso.h>

#include <mutex>

namespace Vesmora {
namespace {

struct Loaded {
  MixerLibrary api{};
  bool ok = false;
  std::string error;
};

// Each name must be both a MixerLibrary field and an SDL_mixer function behind Mix_: OpenAudio
// fills a.OpenAudio from Mix_OpenAudio.
#define VESMORA_MIXER_FUNCTIONS(X) \
  X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(LoadWAV_RW) X(FreeChunk) X(PlayChannelTimed) X(VolumeChunk) \
  X(Playing)

#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
// Linked into the app: nothing to open.
bool Bind(MixerLibrary& a, std::string&) {
#define VESMORA_BIND(name) a.name = &Mix_##name;
  VESMORA_MIXER_FUNCTIONS(VESMORA_BIND)
#undef VESMORA_BIND
  return true;
}
#else
// The system's SDL_mixer; the handle stays open for the life of the process.
bool Bind(MixerLibrary& a, std::string& error) {
  void* lib = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
  if (!lib) {
    error = std::string("SDL_mixer could not be opened: ") + SDL_GetError();
    return false;
  }
#define VESMORA_BIND(name)                                                            \
  a.name = reinterpret_cast<decltype(a.name)>(SDL_LoadFunction(lib, "Mix_" #name));  \
  if (!a.name) {                                                                      \
    error = "SDL_mixer lacks Mix_" #name;                                             \
    return false;                                                                     \
  }
  VESMORA_MIXER_FUNCTIONS(VESMORA_BIND)
#undef VESMORA_BIND
  return true;
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string* error) {
  static std::once_flag once;
  static Loaded loaded;
  // A Bind that returns false still uses up the flag, so loading is not tried again.
  std::call_once(once, [] { loaded.ok = Bind(loaded.api, loaded.error); });
  if (!loaded.ok) {
    if (error) *error = loaded.error;
    return nullptr;
  }
  return &loaded.api;
}

}  // namespace Vesmora
