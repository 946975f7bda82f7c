#pragma once
// Rates the device and sets the frame rate and quality level from the rating.

namespace Vesmora {

class Device;
class Log;

enum class DevicePerformanceLevel { Low = 0, Mid = 1, High = 2 };

const char* ToName(DevicePerformanceLevel level);

struct DevicePerformanceUtil {
  static DevicePerformanceLevel GetDevicePerformanceLevel(const Device& device, Log& log);
  // Low: 30 fps and quality 0; Mid: 60 fps and quality 1; High: 60 fps and quality 2.
  static void ModifySettingsBasedOnPerformance(Device& device, Log& log);
};

}  // namespace Vesmora
