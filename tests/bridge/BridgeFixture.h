#pragma once
// A bridge over a scripted host (or none), recording RewardAd and BuyProductSuccessed events
// and the error lines of the log.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bridge/AndroidUnits.h"
#include "bridge/GameFireBaseReport.h"
#include "platform/Device.h"
#include "platform/EventBus.h"
#include "platform/Log.h"
#include "bridge/NativeHost.h"
#include "bridge/ScriptedHost.h"
#include "platform/HostChannel.h"
#include "state/GameEvents.h"

namespace Vesmora {

class BridgeFixture : public ::testing::Test {
 protected:
  // The flag is read through the lambda at call time, so a test may flip noAds after construction
  // and the units will see the new value.
  BridgeFixture() : device(DeviceInfo{}), units(slot, bus, log, device, [this] { return noAds; }), report(units, log) {
    log.SetEcho(false);
    log.AddSink([this](const LogRecord& r) {
      if (r.kind == LogKind::Error) errors.push_back(r.text);
      lines.push_back(r.text);
    });
    bus.Subscribe(Id(GameEvent::RewardAd), [this](int, const EventArgs& a) {
      rewards.emplace_back(std::get<bool>(a.at(0)), std::get<std::string>(a.at(1)));
    });
    bus.Subscribe(Id(GameEvent::BuyProductSuccessed),
                  [this](int, const EventArgs& a) { purchases.push_back(std::get<std::string>(a.at(0))); });
  }
  void OnAndroid() { slot.Set(&host); }
  // The host's calls of one method, each as its arguments joined by "|".
  std::vector<std::string> HostCalls(const std::string& method) { return HostCalls(host, method); }
  static std::vector<std::string> HostCalls(const ScriptedHost& h, const std::string& method) {
    std::vector<std::string> out;
    for (const HostCall& c : h.Calls()) {
      if (c.method != method) continue;
      std::string joined;
      // Arguments "a" and "b" give "a|b"; a call without arguments still adds one entry, an empty
      // string, so the size of the result is the number of calls.
      for (size_t i = 0; i < c.args.size(); ++i) joined += (i ? "|" : "") + c.args[i];
      out.push_back(joined);
    }
    return out;
  }
  // Leaves `placement` pending, as a fallback ad shown for it would.
  void MakePending(const std::string& placement) {
    ScriptedHost fallbackOnly;
    fallbackOnly.SetAdAnswer("floorReward1", true);
    NativeHost* was = slot.Get();
    slot.Set(&fallbackOnly);
    units.ShowAD(placement, "1");
    // The stand-by host is a local, so the earlier one must be back in the slot before this method
    // returns, or the slot would point at a dead object. Draining the ad calls and clearing
    // rewards and lines then leaves only what the test itself causes.
    slot.Set(was);
    units.TakeAdCalls();
    rewards.clear();
    lines.clear();
  }
  bool Logged(const std::string& text) const {
    for (const std::string& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  Log log;
  EventBus bus;
  HostSlot slot;
  HostChannel channel;  // where the host's callbacks come in
  ScriptedHost host;
  Device device;
  bool noAds = false;
  AndroidUnits units;
  GameFireBaseReport report;
  std::vector<std::pair<bool, std::string>> rewards;
  std::vector<std::string> purchases;
  std::vector<std::string> errors;
  std::vector<std::string> lines;
};

}  // namespace Vesmora
