#pragma once
// The desktop's device facts: the window's pixel size and the display's dpi, SDL's processor
// count and system memory, and 4096 MB of graphics memory with an unknown vendor (0, not
// Intel's 0x8086), since a desktop reports neither and is usually the capable machine that
// rates it as. Addresses open through SDL_OpenURL.

#include "platform/DeviceFacts.h"

namespace Vesmora {

class Window;

class SdlDeviceFacts final : public DeviceFacts {
 public:
  static constexpr int kGraphicsMemoryMB = 4096;
  static constexpr int kGraphicsVendor = 0;

  explicit SdlDeviceFacts(const Window& window) : window_(window) {}
  DeviceInfo Read(DeviceInfo known) const override;
  void OpenUrl(const std::string& url) override;

 private:
  const Window& window_;
};

}  // namespace Vesmora
