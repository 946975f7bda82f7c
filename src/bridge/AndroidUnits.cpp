/*
 * Passes the game's requests to the native host and plays ads and purchases out locally when no
 * host is present. Host calls run inside Guarded or GuardedVoid, so an exception ends in the log.
 * A rewarded ad that was shown adds to a count in rewardsOwed_, which TakeReward lowers when a
 * screen pays. If a fallback ad was shown instead, adPlacement_ also keeps the game placement
 * until the ad-result callback takes it. Methods test OnAndroid before they use the slot's
 * pointer, which is null without a host.
 */
#include "bridge/RewardAd.h"
#include "bridge/AndroidUnits.h"
#include "bridge/SplitText.h"

#include <exception>

#include "bridge/FireBaseAnalyticConst.h"
#include "bridge/EventParamType.h"
#include "bridge/GameAdTagConst.h"
#include "bridge/GameFireBaseReport.h"
#include "platform/Device.h"
#include "platform/EventBus.h"
#include "platform/Log.h"
#include "bridge/NativeHost.h"
#include "state/GameEvents.h"

namespace Vesmora {

namespace {

// Runs a host call; a failure is logged and `fallback` returned instead.
template <class Fn, class T>
T Guarded(Log& log, const char* what, Fn&& fn, T fallback) {
  // HostError is a std::exception too, so its handler has to stand first or the general one would
  // take it. The type of `fallback` sets the return type.
  try {
    return fn();
  } catch (const HostError& e) {
    log.Error(std::string(what) + " failed in the host: " + e.what());
  } catch (const std::exception& e) {
    log.Error(std::string(what) + " failed: " + e.what());
  } catch (...) {
    log.Error(std::string(what) + " failed with an unknown error");
  }
  return fallback;
}

template <class Fn>
void GuardedVoid(Log& log, const char* what, Fn&& fn) {
  // Guarded needs a value to return, so the call is wrapped to answer true, and that answer is
  // dropped.
  Guarded(log, what, [&] { fn(); return true; }, false);
}


}  // namespace

AndroidUnits::AndroidUnits(HostSlot& host, EventBus& events, Log& log, Device& device,
                           std::function<bool()> noAds)
    : host_(host), events_(events), log_(log), device_(device), noAds_(std::move(noAds)) {}

bool AndroidUnits::OnAndroid() const { return host_.Present(); }

std::string AndroidUnits::TakeAdPlacement() {
  std::string p = std::move(adPlacement_);
  // A moved-from string has an unspecified value; clearing it makes sure nothing is pending.
  adPlacement_.clear();
  return p;
}

std::vector<AdCall> AndroidUnits::TakeAdCalls() {
  std::vector<AdCall> out(adCalls_.begin(), adCalls_.end());
  adCalls_.clear();
  return out;
}

bool AndroidUnits::Record(const std::string& placement, const std::string& type, bool result) {
  // At the limit the oldest entry makes room: the 1025th untaken call pushes out the first.
  if (adCalls_.size() >= kMaxRecorded) adCalls_.pop_front();
  adCalls_.push_back({placement, type, result});
  return result;
}

void AndroidUnits::SendReward(const std::string& placement) {
  RewardAd{true, placement}.Send(events_);
}

bool AndroidUnits::ShowAD(const std::string& placement, const std::string& type) {
  log_.Info("ShowAD placement:" + placement);
  // Tested before the platform, so with NoADS set an interstitial counts as watched on Android
  // too, and a flow waiting for its RewardAd goes on. No reward is owed for it.
  if (noAds_ && noAds_() && type == GameAdTagConst::TypeInterstitial) {
    Record(placement, type, true);
    SendReward(placement);
    return true;
  }
  if (!OnAndroid()) {
    Record(placement, type, true);
    adPlacement_.clear();
    // Counted before the event goes out: a listener calls TakeReward while SendReward is still
    // running and would otherwise find nothing owed.
    if (type == GameAdTagConst::TypeReward) ++rewardsOwed_[placement];
    SendReward(placement);
    return true;
  }
  // If the host throws on the game placement, the whole attempt ends with false and the fallbacks
  // are not tried.
  const bool shown = Guarded(log_, "ShowAD", [&] { return ShowOnHost(placement, type); }, false);
  if (shown && type == GameAdTagConst::TypeReward) ++rewardsOwed_[placement];
  return Record(placement, type, shown);
}

bool AndroidUnits::TakeReward(const std::string& placement) {
  auto it = rewardsOwed_.find(placement);
  if (it == rewardsOwed_.end() || it->second <= 0) {
    log_.Warning("A rewarded-ad result for \"" + placement + "\" came with no ad shown for it; nothing is paid");
    return false;
  }
  // Two ads shown for a placement allow two payments; the second removes the entry, and a third
  // result finds none.
  if (--it->second == 0) rewardsOwed_.erase(it);
  return true;
}

// The game placement first, then the host's fallbacks for its type.
bool AndroidUnits::ShowOnHost(const std::string& placement, const std::string& type) {
  NativeHost& host = *host_.Get();
  if (host.ShowInterstitialOrRewardAd(placement)) return true;
  if (type == GameAdTagConst::TypeInterstitial) {
    if (host.ShowInterstitialOrRewardAd(GameAdTagConst::floorInter)) {
      // The host's result will name the fallback, not the game placement, so the latter is kept
      // here for getAdDisplayedResult to take.
      adPlacement_ = placement;
      log_.Info("ShowAD fallback interstitial floorInter shown for " + placement);
      return true;
    }
  }
  if (type != GameAdTagConst::TypeReward) return false;
  for (const char* fallback : {GameAdTagConst::floorReward1, GameAdTagConst::floorReward2}) {
    if (host.ShowInterstitialOrRewardAd(fallback)) {
      adPlacement_ = placement;
      log_.Info(std::string("ShowAD fallback reward ad ") + fallback + " shown for " + placement);
      return true;
    }
  }
  return false;
}

void AndroidUnits::ShowBanner(bool showOrHide) {
  if (!OnAndroid()) {
    log_.Info(Format("DoBannerAd ,showOrHide = {0}", showOrHide));
    return;
  }
  const bool show = showOrHide && !(noAds_ && noAds_());
  GuardedVoid(log_, "ShowBanner", [&] {
    if (show) host_.Get()->ShowBanner(GameAdTagConst::banner);
    else host_.Get()->HiddenBanner(GameAdTagConst::banner);
  });
}

void AndroidUnits::ShortVibrate() {
  device_.RecordVibration();
  if (!OnAndroid()) {
    log_.Info("ShortVibrate");
    return;
  }
  GuardedVoid(log_, "ShortVibrate", [&] { host_.Get()->StartShortVibrate(100, 100); });
}

std::string AndroidUnits::GetUUID() {
  if (!OnAndroid()) return "";
  // The fallback is std::string() and not "" because its type becomes the return type, and a plain
  // literal would make that const char*.
  return Guarded(log_, "GetUUID", [&] { return host_.Get()->GetUserId(); }, std::string());
}

void AndroidUnits::OpenReviewDialog() {
  if (!OnAndroid()) return;
  GuardedVoid(log_, "OpenReviewDialog", [&] { host_.Get()->ReviewInApp(); });
}

void AndroidUnits::BuyProductByID(const std::string& productId, const std::string& productType) {
  if (!OnAndroid()) {
    events_.Send(Id(GameEvent::BuyProductSuccessed), {EventArg(productId)});
    return;
  }
  GuardedVoid(log_, "BuyProductByID", [&] { host_.Get()->AppPurchase(productId, productType); });
}

void AndroidUnits::RemoveSplash() {
  if (!OnAndroid()) return;
  GuardedVoid(log_, "RemoveSplash", [&] { host_.Get()->RemoveSplash(); });
}

void AndroidUnits::GetNetworkSpeed(GameFireBaseReport& report) {
  if (!OnAndroid()) return;
  GuardedVoid(log_, "GetNetworkSpeed", [&] {
    // "350_120" reports 350 down and 120 up. With fewer than two parts nothing is reported;
    // further parts are ignored.
    const std::vector<std::string> parts = SplitAll(host_.Get()->GetNetworkSpeed(), '_');
    if (parts.size() < 2) return;
    log_.Info("Download Speed: " + parts[0] + "KB/s, Upload Speed:" + parts[1] + "KB/s");
    report.ReportEvent(FireBaseAnalyticConst::NetSpeed,
                       {FireBaseAnalyticConst::DownSpeed, FireBaseAnalyticConst::UpSpeed},
                       std::vector<std::string>{parts[0], parts[1]},
                       {EventParamType::Double, EventParamType::Double});
  });
}

void AndroidUnits::OrrinCallReport(const std::string& eventName, const std::vector<std::string>& paramNames,
                                   const std::vector<std::string>& param,
                                   const std::vector<std::string>& paramType) {
  if (!OnAndroid()) {
    log_.Info("OrrinCallReport " + eventName);
    return;
  }
  GuardedVoid(log_, "OrrinCallReport",
              [&] { host_.Get()->OrrinCallReport(eventName, paramNames, param, paramType); });
}

}  // namespace Vesmora
