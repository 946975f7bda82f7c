/*
 * Sorts a device into three levels from its graphics vendor, processor count and memory, then
 * applies a frame rate and quality level to that same device. The rating itself changes nothing on
 * the device and logs the figures it used, except for an Intel vendor id, which returns first.
 */
#include "state/DevicePerformanceUtil.h"

#include "platform/Device.h"
#include "platform/Log.h"

namespace Vesmora {

namespace {
constexpr int kIntelVendor = 0x8086;
}

const char* ToName(DevicePerformanceLevel level) {
  switch (level) {
    case DevicePerformanceLevel::Low: return "Low";
    case DevicePerformanceLevel::Mid: return "Mid";
    case DevicePerformanceLevel::High: return "High";
  }
  // Reached only by a value outside the enum, such as one cast from an int.
  return "Low";
}

DevicePerformanceLevel DevicePerformanceUtil::GetDevicePerformanceLevel(const Device& device, Log& log) {
  const DeviceInfo& info = device.Info();
  if (info.graphicsVendorId == kIntelVendor) return DevicePerformanceLevel::Low;
  if (info.processorCount <= 4) {
    log.Info(Format("SystemInfo.processorCount：{0}", info.processorCount));
    return DevicePerformanceLevel::Low;
  }
  const int g = info.graphicsMemoryMB;
  const int s = info.systemMemoryMB;
  log.Info(std::to_string(s) + "VS" + std::to_string(g));
  // Both sizes must reach the bar, and the stricter pair goes first because a High device also
  // passes the Mid test. With 4000 MB graphics, 6000 MB system memory gives Mid and 2000 MB gives
  // Low.
  if (g >= 3000 && s >= 7000) return DevicePerformanceLevel::High;
  if (g >= 2000 && s >= 3000) return DevicePerformanceLevel::Mid;
  return DevicePerformanceLevel::Low;
}

void DevicePerformanceUtil::ModifySettingsBasedOnPerformance(Device& device, Log& log) {
  const DevicePerformanceLevel level = GetDevicePerformanceLevel(device, log);
  log.Info(Format("DevicePerformanceLevel level:{0}", ToName(level)));
  switch (level) {
    case DevicePerformanceLevel::Low:
      device.SetTargetFrameRate(30);
      device.SetQualityLevel(0);
      break;
    case DevicePerformanceLevel::Mid:
      device.SetTargetFrameRate(60);
      device.SetQualityLevel(1);
      break;
    case DevicePerformanceLevel::High:
      device.SetTargetFrameRate(60);
      device.SetQualityLevel(2);
      break;
  }
}

}  // namespace Vesmora
