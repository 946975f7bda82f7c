// Fuzzes the host's callbacks as they reach the game: any method name and argument, mixed
// with ad requests that leave fallback placements pending and with time passing. Nothing may
// crash, every RewardAd must carry (bool, text), and the pending placement may only stay or
// be cleared by a callback, never be made up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bridge/AndroidHandle.h"
#include "bridge/AndroidUnits.h"
#include "bridge/GameFireBaseReport.h"
#include "platform/Device.h"
#include "platform/EventBus.h"
#include "platform/HostChannel.h"
#include "platform/Log.h"
#include "bridge/NativeHost.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "platform/Resources.h"
#include "platform/Scheduler.h"
#include "bridge/ScriptedHost.h"
#include "state/GameEvents.h"

namespace {

using namespace Vesmora;

struct World {
  World() {
    log.SetEcho(false);
    host.SetAdAnswer("floorInter", true);
    host.SetAdAnswer("floorReward1", true);
    host.SetNetworkSpeed("10_2");
    slot.Set(&host);
    bus.Subscribe(Id(GameEvent::RewardAd), [](int, const EventArgs& a) {
      if (a.size() != 2 || !std::holds_alternative<bool>(a[0]) || !std::holds_alternative<std::string>(a[1]))
        std::abort();
    });
  }
  Log log;
  EventBus bus;
  HostSlot slot;
  HostChannel channel;
  ScriptedHost host;
  Device device{DeviceInfo{}};
  AndroidUnits units{slot, bus, log, device, [] { return false; }};
  GameFireBaseReport report{units, log};
  Scheduler scheduler;
  Node canvas{"Canvas"};
  Resources resources{ResourcePaths{"", {}}, log};
  PanelManager panels{canvas, resources, log};
  AndroidHandle handle{channel, bus, log, scheduler, panels, units, report};
};

const char* const kMethods[] = {"getAdDisplayedResult", "purchaseResult", "reviewResult", "GoBackGroundGap",
                                "App2Background", "App2Foreground"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World w;
  if (size == 0) return 0;
  const uint8_t op = data[0];
  const std::string arg(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (op % 9) {
    case 6:  // a rewarded or interstitial request that falls back
      w.units.ShowAD(arg, op & 0x10 ? "1" : "2");
      break;
    case 7:
      w.scheduler.Update(static_cast<float>(op) * 0.5f);
      break;
    case 8:  // an unknown method, with the argument as its name
      w.channel.Deliver(arg, arg);
      break;
    default: {
      const std::string before = w.units.AdPlacement();
      w.channel.Deliver(kMethods[op % 9], arg);
      const std::string& after = w.units.AdPlacement();
      if (after != before && !after.empty()) std::abort();
    }
  }
  w.report.TakeEvents();
  w.units.TakeAdCalls();
  w.host.TakeCalls();
  w.panels.CloseAll();
  w.panels.Flush();
  w.canvas.FlushDestroyed();
  return 0;
}
