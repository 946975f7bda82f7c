#pragma once
// A JNI host on the shared test VM, in a slot with its callbacks pumped into a channel, with the bridge over it; records the
// bridge's RewardAd and BuyProductSuccessed events and every log line.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "JavaVm.h"
#include "bridge/AndroidUnits.h"
#include "bridge/GameFireBaseReport.h"
#include "platform/Device.h"
#include "platform/EventBus.h"
#include "platform/HostChannel.h"
#include "platform/Log.h"
#include "bridge/NativeHost.h"
#include "bridge/jni/JniHost.h"
#include "state/GameEvents.h"

namespace Vesmora {

inline JniHostOptions TestHostOptions() {
  JniHostOptions o;
  o.playerClass = "com.vesmora.testing.Player";
  return o;
}

class JniFixture : public ::testing::Test {
 protected:
  JniFixture()
      : host(Testing::Vm(), log, TestHostOptions()),
        device(DeviceInfo{}),
        units(slot, bus, log, device, [] { return false; }),
        report(units, log) {
    Testing::Script("reset", "");
    Testing::TakeVmOutput();
    log.SetEcho(false);
    log.AddSink([this](const LogRecord& r) { lines.push_back(r.text); });
    bus.Subscribe(Id(GameEvent::RewardAd), [this](int, const EventArgs& a) {
      rewards.emplace_back(std::get<bool>(a.at(0)), std::get<std::string>(a.at(1)));
    });
    bus.Subscribe(Id(GameEvent::BuyProductSuccessed),
                  [this](int, const EventArgs& a) { purchases.push_back(std::get<std::string>(a.at(0))); });
    slot.Set(&host);
    host.InstallIn(channel);
  }
  ~JniFixture() override {
    // Checked JNI reports misuse (a call with an exception pending, a growing local
    // reference table) as warnings: none may appear.
    const std::string vm = Testing::TakeVmOutput();
    EXPECT_EQ(vm.find("WARNING"), std::string::npos) << vm;
  }
  bool Logged(const std::string& part) const {
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  Log log;
  JniHost host;
  HostSlot slot;
  HostChannel channel;
  EventBus bus;
  Device device;
  AndroidUnits units;
  GameFireBaseReport report;
  std::vector<std::string> lines;
  std::vector<std::pair<bool, std::string>> rewards;
  std::vector<std::string> purchases;
};

}  // namespace Vesmora
