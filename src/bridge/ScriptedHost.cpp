#include "bridge/ScriptedHost.h"

namespace Vesmora {

namespace {

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    out += items[i];
  }
  return out;
}

}  // namespace

void ScriptedHost::Record(std::string method, std::vector<std::string> args) {
  if (!failNext_.empty() && failNext_ == method) {
    failNext_.clear();
    throw HostError("scripted failure of " + method);
  }
  calls_.push_back({std::move(method), std::move(args)});
}

bool ScriptedHost::ShowInterstitialOrRewardAd(const std::string& placement) {
  Record("showInterstitialOrRewardAd", {placement});
  auto it = ads_.find(placement);
  return it != ads_.end() && it->second;
}

void ScriptedHost::ShowBanner(const std::string& placement) { Record("showBanner", {placement}); }

void ScriptedHost::HiddenBanner(const std::string& placement) {
  Record("hiddenBanner", {placement});
}

void ScriptedHost::AppPurchase(const std::string& productId, const std::string& productType) {
  Record("appPurchase", {productId, productType});
}

void ScriptedHost::ReviewInApp() { Record("reviewInApp", {}); }

void ScriptedHost::RemoveSplash() { Record("removeSplash", {}); }

std::string ScriptedHost::GetUserId() {
  Record("getUserId", {});
  return userId_;
}

std::string ScriptedHost::GetNetworkSpeed() {
  Record("getNetworkSpeed", {});
  return speed_;
}

void ScriptedHost::OrrinCallReport(const std::string& eventName,
                                   const std::vector<std::string>& names,
                                   const std::vector<std::string>& values,
                                   const std::vector<std::string>& types) {
  Record("orrinCallReport", {eventName, Join(names), Join(values), Join(types)});
}

void ScriptedHost::StartShortVibrate(int a, int b) {
  Record("StartShortVibrate", {std::to_string(a), std::to_string(b)});
  ++vibrations_;
}

std::vector<InstalledPackage> ScriptedHost::GetInstalledPackages() {
  Record("getInstalledPackages", {});
  return packages_;
}

std::vector<HostCall> ScriptedHost::TakeCalls() {
  std::vector<HostCall> out;
  out.swap(calls_);
  return out;
}

int ScriptedHost::TakeVibrations() {
  const int n = vibrations_;
  vibrations_ = 0;
  return n;
}

}  // namespace Vesmora
