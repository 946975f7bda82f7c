#pragma once
// A host that answers from a script: which placements show an ad, the user id and network
// speed texts. It records every call (Java method name and its arguments as texts, without the
// activity) for tests and the console.

#include <map>
#include <string>
#include <vector>

#include "bridge/NativeHost.h"

namespace Vesmora {

struct HostCall {
  std::string method;
  std::vector<std::string> args;
};

class ScriptedHost final : public NativeHost {
 public:
  bool ShowInterstitialOrRewardAd(const std::string& placement) override;
  void ShowBanner(const std::string& placement) override;
  void HiddenBanner(const std::string& placement) override;
  void AppPurchase(const std::string& productId, const std::string& productType) override;
  void ReviewInApp() override;
  void RemoveSplash() override;
  std::string GetUserId() override;
  std::string GetNetworkSpeed() override;
  void OrrinCallReport(const std::string& eventName, const std::vector<std::string>& names,
                       const std::vector<std::string>& values,
                       const std::vector<std::string>& types) override;
  void StartShortVibrate(int a, int b) override;
  std::vector<InstalledPackage> GetInstalledPackages() override;

  // Script.
  void SetAdAnswer(const std::string& placement, bool shown) { ads_[placement] = shown; }
  void SetUserId(std::string id) { userId_ = std::move(id); }
  void SetNetworkSpeed(std::string speed) { speed_ = std::move(speed); }
  void SetPackages(std::vector<InstalledPackage> p) { packages_ = std::move(p); }
  // The next call of this method (its Java name, e.g. "showBanner") throws HostError, to test
  // failure handling; a call that throws is not recorded, as it never reached the host.
  void FailNext(const std::string& method) { failNext_ = method; }

  std::vector<HostCall> TakeCalls();
  const std::vector<HostCall>& Calls() const { return calls_; }
  int VibrationCount() const { return vibrations_; }
  int TakeVibrations();

 private:
  void Record(std::string method, std::vector<std::string> args);
  std::map<std::string, bool> ads_;
  std::string userId_;
  std::string speed_ = "0_0";
  std::vector<InstalledPackage> packages_;
  std::string failNext_;
  std::vector<HostCall> calls_;
  int vibrations_ = 0;
};

}  // namespace Vesmora
