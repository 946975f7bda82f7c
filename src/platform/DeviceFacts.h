#pragma once
// Where the device facts come from: the platform reports its screen, density, processors and
// memory and opens addresses. The desktop reads them from SDL and the window (SdlDeviceFacts);
// a browser or Android build brings its own.

#include <string>

#include "platform/Device.h"

namespace Vesmora {

class DeviceFacts {
 public:
  virtual ~DeviceFacts() = default;
  // The facts this platform knows written over `known`; what it cannot tell stays as it was.
  virtual DeviceInfo Read(DeviceInfo known) const = 0;
  // Opens an address in the platform's browser or mail program.
  virtual void OpenUrl(const std::string& url) = 0;
};

}  // namespace Vesmora
