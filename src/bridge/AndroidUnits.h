#pragma once
// The one way the game calls the native host. "On Android" means a host sits in the
// HostSlot; without one, ads count as watched at once (RewardAd (true, placement) is sent
// before ShowAD returns) and purchases as completed at once, so every flow plays on a desktop.
// The bridge applies two gates only: the platform, and the player's NoADS flag (which skips
// interstitials, never rewarded ads, and hides the banner).
// A failing host call never escapes: it is logged and the operation answers its safe default.

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Vesmora {

class HostSlot;
class EventBus;
class Log;
class Device;
class GameFireBaseReport;

// One ShowAD request and its answer, as the console's `ads` command reports them.
struct AdCall {
  std::string placement;
  std::string type;
  bool result = false;
  bool operator==(const AdCall&) const = default;
};

class AndroidUnits final {
 public:
  // `noAds` reads the player's NoADS flag at each call.
  AndroidUnits(HostSlot& host, EventBus& events, Log& log, Device& device, std::function<bool()> noAds);
  AndroidUnits(const AndroidUnits&) = delete;
  AndroidUnits& operator=(const AndroidUnits&) = delete;

  bool OnAndroid() const;

  // True: the outcome arrives as RewardAd (or already has, before the return). False: no ad
  // is shown and nothing will arrive. `type`: GameAdTagConst::TypeReward or TypeInterstitial.
  bool ShowAD(const std::string& placement, const std::string& type);
  // A rewarded ad's result pays at most once per ad shown: a screen that pays calls this when
  // a result for its placement arrives and pays only on true. Each rewarded ShowAD that
  // answered true allows one; a repeated or unasked-for result is logged and pays nothing.
  bool TakeReward(const std::string& placement);
  // Showing while NoADS is set hides it instead.
  void ShowBanner(bool showOrHide);
  // Counted by the Device on every platform; the host vibrates on Android.
  void ShortVibrate();
  // The host's user id; "" off Android or when the host fails.
  std::string GetUUID();
  void OpenReviewDialog();
  // Off Android BuyProductSuccessed (product id) is sent at once.
  void BuyProductByID(const std::string& productId, const std::string& productType);
  void RemoveSplash();
  // On Android: reads "down_up" and reports "network_speed" through `report`.
  void GetNetworkSpeed(GameFireBaseReport& report);
  // Hands one analytics event to the host; off Android it only logs.
  void OrrinCallReport(const std::string& eventName, const std::vector<std::string>& paramNames,
                       const std::vector<std::string>& param, const std::vector<std::string>& paramType);

  // The game placement whose fallback ad is on screen ("" when none). A second fallback ad
  // shown before the first one's result replaces it.
  const std::string& AdPlacement() const { return adPlacement_; }
  // Returns the pending placement and clears it (the ad-result callback).
  std::string TakeAdPlacement();

  // Every ShowAD call since the last call, oldest first (at most kMaxRecorded are kept).
  std::vector<AdCall> TakeAdCalls();
  static constexpr std::size_t kMaxRecorded = 1024;

 private:
  bool ShowOnHost(const std::string& placement, const std::string& type);
  bool Record(const std::string& placement, const std::string& type, bool result);
  void SendReward(const std::string& placement);

  HostSlot& host_;
  EventBus& events_;
  Log& log_;
  Device& device_;
  std::function<bool()> noAds_;
  std::string adPlacement_;
  std::deque<AdCall> adCalls_;
  std::map<std::string, int> rewardsOwed_;  // rewarded ads shown and not yet paid, by placement
};

}  // namespace Vesmora
