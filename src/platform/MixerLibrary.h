#pragma once
// SDL_mixer, opened when the sound device is opened (after the first frame) rather than linked:
// it and the codec libraries it pulls in cost the start-up a dozen milliseconds. Android and the
// browser carry it linked in.

#include <SDL_mixer.h>

#include <string>

namespace Vesmora {

struct MixerLibrary {
  int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize);
  void (*CloseAudio)();
  int (*AllocateChannels)(int count);
  Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* src, int freeSrc);
  void (*FreeChunk)(Mix_Chunk* chunk);
  int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
  int (*VolumeChunk)(Mix_Chunk* chunk, int volume);
  int (*Playing)(int channel);

  // The library, opened on the first call; null when it could not be opened (`error` says why).
  static const MixerLibrary* Get(std::string* error = nullptr);
};

}  // namespace Vesmora
