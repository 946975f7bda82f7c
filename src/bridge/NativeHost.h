#pragma once
// The Android host as the game reaches it: its bridge object's methods, the vibration helper
// and the package list, and callbacks delivered by method name with one text argument.
// Off Android there is no host (HostSlot holds none). A scripted host stands in for tests and
// the console; a JNI host implements it on Android. Calls may throw HostError.

#include <stdexcept>
#include <string>
#include <vector>

namespace Vesmora {

struct HostError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct InstalledPackage {
  std::string packageName;
  int flags = 0;  // applicationInfo.flags
};

class NativeHost {
 public:
  virtual ~NativeHost() = default;

  // Bridge object ("com.quorvel.OrrinHelper").
  virtual bool ShowInterstitialOrRewardAd(const std::string& placement) = 0;
  virtual void ShowBanner(const std::string& placement) = 0;
  virtual void HiddenBanner(const std::string& placement) = 0;
  virtual void AppPurchase(const std::string& productId, const std::string& productType) = 0;
  virtual void ReviewInApp() = 0;
  virtual void RemoveSplash() = 0;
  virtual std::string GetUserId() = 0;
  virtual std::string GetNetworkSpeed() = 0;
  virtual void OrrinCallReport(const std::string& eventName, const std::vector<std::string>& names,
                               const std::vector<std::string>& values,
                               const std::vector<std::string>& types) = 0;
  // Vibration class ("com.quorvel.VibrateHelper").
  virtual void StartShortVibrate(int a, int b) = 0;
  // Package manager.
  virtual std::vector<InstalledPackage> GetInstalledPackages() = 0;
  virtual int FlagSystem() const { return 1; }  // ApplicationInfo.FLAG_SYSTEM
};

// The callbacks a host sends, by method name (each with one text argument).
inline const std::vector<std::string>& HostCallbackNames() {
  static const std::vector<std::string> names = {"getAdDisplayedResult", "purchaseResult",
                                                 "reviewResult",         "GoBackGroundGap",
                                                 "App2Background",       "App2Foreground"};
  return names;
}

// Where the game finds the host, if any. Its callbacks come through the engine's HostChannel.
class HostSlot final {
 public:
  NativeHost* Get() const { return host_; }
  bool Present() const { return host_ != nullptr; }
  void Set(NativeHost* host) { host_ = host; }

 private:
  NativeHost* host_ = nullptr;
};

}  // namespace Vesmora
