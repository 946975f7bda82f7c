#pragma once
// What the game may know of the device: screen, dots per inch, processors, memory, graphics
// vendor, network reachability, the installed version text, opening a URL, and the target
// frame rate and quality level (0 to 2) it asks for.

#include <functional>
#include <string>
#include <vector>

namespace Vesmora {

enum class Reachability { None, Carrier, LocalNetwork };

struct DeviceInfo {
  int screenWidth = 1080;
  int screenHeight = 1920;
  float dpi = 420;
  int processorCount = 8;
  int systemMemoryMB = 8192;
  int graphicsMemoryMB = 4096;
  int graphicsVendorId = 0;
  std::string versionText = "1.0.0";
};

class Device final {
 public:
  explicit Device(DeviceInfo info) : info_(std::move(info)) {}

  const DeviceInfo& Info() const { return info_; }
  DeviceInfo& MutableInfo() { return info_; }

  Reachability GetReachability() const { return reachability_; }
  void SetReachability(Reachability r) { reachability_ = r; }

  // Records the URL and, when a handler is set (the desktop app), opens it.
  void OpenURL(const std::string& url);
  void SetUrlHandler(std::function<void(const std::string&)> handler) { urlHandler_ = std::move(handler); }
  std::vector<std::string> TakeOpenedUrls();

  // Vibrations asked for by the game (counted on every platform, for tests and the console).
  void RecordVibration() { ++vibrations_; }
  int TakeVibrations() {
    int n = vibrations_;
    vibrations_ = 0;
    return n;
  }

  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int QualityLevel() const { return qualityLevel_; }
  void SetQualityLevel(int level) { qualityLevel_ = level < 0 ? 0 : (level > 2 ? 2 : level); }
  // Share of particles drawn at the current quality level.
  float ParticleShare() const { return qualityLevel_ == 0 ? 0.25f : (qualityLevel_ == 1 ? 0.6f : 1.0f); }

 private:
  DeviceInfo info_;
  Reachability reachability_ = Reachability::LocalNetwork;
  std::vector<std::string> opened_;
  std::function<void(const std::string&)> urlHandler_;
  int targetFrameRate_ = 60;
  int qualityLevel_ = 2;
  int vibrations_ = 0;
};

}  // namespace Vesmora
