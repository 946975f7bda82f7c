#include "platform/MixerAudio.h"

#include <SDL.h>

#include <atomic>
#include <map>
#include <set>

#include "platform/Log.h"
#include "platform/MixerLibrary.h"

namespace Vesmora {

namespace {

// Chunks and the device exist only once the library is open.
const MixerLibrary& Mixer() { return *MixerLibrary::Get(); }

struct ChunkFree {
  void operator()(Mix_Chunk* c) const { Mixer().FreeChunk(c); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

// A sound name is a plain file name: nothing that could reach outside the sound folder.
bool PlainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name != "." && name != "..";
}

}  // namespace

struct MixerAudio::Impl {
  Impl(std::string dir, Log& l) : soundDir(std::move(dir)), log(l) {}
  ~Impl();

  void OpenDevice();
  // Opens the device; the warning when it does not open.
  std::string Open();
  // Takes the result of an opening on the thread once it is done (waits for it with `wait`).
  void Collect(bool wait = false);
  Mix_Chunk* Chunk(const std::string& name);
  void WarnOnce(const std::string& name, const std::string& why);

  std::string soundDir;
  Log& log;
  bool sdlAudio = false;  // this object started SDL's audio subsystem
  bool device = false;
  std::map<std::string, ChunkPtr> cache;  // a null entry: the sound could not be loaded
  std::set<std::string> warned;
  std::vector<std::string> played;
  // Opening the device in the background. An SDL thread: SDL frees what it keeps per thread
  // (its error text) when one of its own threads ends.
  SDL_Thread* opener = nullptr;
  std::atomic<bool> opened{false}; // the opener is done; its warning is in openWarning
  std::string openWarning;
};

MixerAudio::Impl::~Impl() {
  Collect(true);
  cache.clear();  // chunks must go before the device closes
  if (device) Mixer().CloseAudio();
  if (sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudio::Impl::Open() {
  std::string error;
  const MixerLibrary* mixer = MixerLibrary::Get(&error);
  if (!mixer) return "Audio: " + error + "; playing silent";
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return std::string("Audio: no audio device (") + SDL_GetError() + "); playing silent";
  sdlAudio = true;
  if (mixer->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::string warning = std::string("Audio: no audio device (") + Mix_GetError() + "); playing silent";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudio = false;
    return warning;
  }
  mixer->AllocateChannels(16);  // a cascade of ball sounds needs more than the default 8
  device = true;
  return "";
}

void MixerAudio::Impl::OpenDevice() {
  Collect(true);
  if (device) return;
  const std::string warning = Open();
  if (!warning.empty()) log.Warning(warning);
}

void MixerAudio::Impl::Collect(bool wait) {
  if (!opener || (!wait && !opened.load(std::memory_order_acquire))) return;
  SDL_WaitThread(opener, nullptr);
  opener = nullptr;
  // The log is the main thread's: the opener's warning is written here.
  if (!openWarning.empty()) log.Warning(openWarning);
  openWarning.clear();
}

void MixerAudio::OpenDevice() { impl_->OpenDevice(); }

void MixerAudio::OpenDeviceInBackground() {
  Impl& i = *impl_;
  i.Collect();
  if (i.opener || i.device) return;
  i.opened = false;
  // Until it is done only the opener touches the device's state (`device` is read once
  // it has been waited for).
  i.opener = SDL_CreateThread(
      [](void* data) {
        auto& self = *static_cast<Impl*>(data);
        self.openWarning = self.Open();
        self.opened.store(true, std::memory_order_release);
        return 0;
      },
      "audio-open", &i);
  if (!i.opener) OpenDevice();  // no thread to be had: here and now
}

void MixerAudio::Impl::WarnOnce(const std::string& name, const std::string& why) {
  if (warned.insert(name).second) log.Warning("Audio: sound \"" + name + "\" " + why);
}

Mix_Chunk* MixerAudio::Impl::Chunk(const std::string& name) {
  auto it = cache.find(name);
  if (it != cache.end()) return it->second.get();
  ChunkPtr chunk;
  if (!PlainName(name)) {
    WarnOnce(name, "is not a valid sound name");
  } else {
    // The sounds ship as Ogg Vorbis; a WAV of the same name still plays where no OGG is.
    const std::string base = soundDir + "/" + name;
    std::string path = base + ".ogg";
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
      path = base + ".wav";
      file = SDL_RWFromFile(path.c_str(), "rb");
    }
    chunk.reset(Mixer().LoadWAV_RW(file, 1));
    if (chunk) Mixer().VolumeChunk(chunk.get(), MIX_MAX_VOLUME);
    else WarnOnce(name, std::string("could not be loaded from ") + path + ": " + Mix_GetError());
  }
  return cache.emplace(name, std::move(chunk)).first->second.get();
}

MixerAudio::MixerAudio(std::string soundDir, Log& log, bool enabled)
    : impl_(std::make_unique<Impl>(std::move(soundDir), log)) {
  if (enabled) impl_->OpenDevice();
}

MixerAudio::~MixerAudio() = default;

void MixerAudio::Play(const std::string& name) {
  impl_->played.push_back(name);
  impl_->Collect();
  if (impl_->opener || !impl_->device) return;
  Mix_Chunk* chunk = impl_->Chunk(name);
  // All channels busy is not worth a log line: the sound is simply skipped, as on a device.
  if (chunk) Mixer().PlayChannelTimed(-1, chunk, 0, -1);
}

bool MixerAudio::HasDevice() const {
  impl_->Collect();
  return !impl_->opener && impl_->device;
}

bool MixerAudio::Sounding() const { return HasDevice() && Mixer().Playing(-1) > 0; }

std::vector<std::string> MixerAudio::TakePlayed() {
  std::vector<std::string> out;
  out.swap(impl_->played);
  return out;
}

}  // namespace Vesmora
