#include "platform/web/BrowserAudio.h"

#include <emscripten.h>

#include "platform/web/BrowserLoop.h"

namespace Vesmora {
namespace {

// clang-format off
EM_JS(void, vesmora_audio_suspend, (), {
  var sdl = Module.SDL2;
  if (sdl && sdl.audioContext && sdl.audioContext.state === 'running') sdl.audioContext.suspend();
});

// Resumes only what we suspended: a context the browser holds until the player's first
// gesture stays as the browser wants it.
EM_JS(void, vesmora_audio_resume, (), {
  var sdl = Module.SDL2;
  if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
});
// clang-format on

void OpenWhenIdle(void* arg) {
  auto* pending = static_cast<std::weak_ptr<Audio>*>(arg);
  if (std::shared_ptr<Audio> mixer = pending->lock()) mixer->OpenDevice();
  delete pending;
}

}  // namespace

void BrowserAudio::OpenDeviceInBackground() {
  if (mixer_->HasDevice()) return;
  BrowserLoop::WhenIdle(OpenWhenIdle, new std::weak_ptr<Audio>(mixer_));
}

void BrowserAudio::Play(const std::string& name) {
  if (mixer_->HasDevice()) vesmora_audio_resume();
  mixer_->Play(name);
}

void BrowserAudio::Rest() {
  if (mixer_->HasDevice() && !mixer_->Sounding()) vesmora_audio_suspend();
}

}  // namespace Vesmora
