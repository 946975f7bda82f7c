/*
 * Overwrites the screen, processor, memory and graphics fields of the record passed in and hands
 * it back with its other values as they were.
 */
#include "platform/SdlDeviceFacts.h"

#include <SDL.h>

#include "platform/Window.h"

namespace Vesmora {

DeviceInfo SdlDeviceFacts::Read(DeviceInfo d) const {
  window_.PixelSize(d.screenWidth, d.screenHeight);
  d.dpi = window_.Dpi(d.dpi);
  d.processorCount = SDL_GetCPUCount();
  d.systemMemoryMB = SDL_GetSystemRAM();
  d.graphicsMemoryMB = kGraphicsMemoryMB;
  d.graphicsVendorId = kGraphicsVendor;
  return d;
}

void SdlDeviceFacts::OpenUrl(const std::string& url) { SDL_OpenURL(url.c_str()); }

}  // namespace Vesmora
