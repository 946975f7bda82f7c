/*
 * Lets the console play the part of the Android host. The `host` command switches the slot between
 * the scripted host and none, or sets the answers that host gives; taking it out changes the slot
 * alone, so its scripted answers stay. Around a pause, the two hooks deliver background callbacks
 * through the HostChannel, so they take the same path as a host's own.
 */
#include "bridge/HostCommands.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "bridge/NativeHost.h"
#include "bridge/ScriptedHost.h"
#include "platform/Console.h"
#include "platform/EngineCommands.h"
#include "platform/HostChannel.h"

namespace Vesmora {
namespace {

using Json = nlohmann::ordered_json;

bool ParseBool(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  // Other spellings, such as "True" or "1", are a console error.
  throw ConsoleError("expected true or false, not " + text);
}

}  // namespace

HostCommands::HostCommands(HostChannel& channel, HostSlot& slot, ScriptedHost& host)
    : channel_(channel), slot_(slot), host_(host) {}

void HostCommands::RegisterOn(Console& console, EngineCommands& engineCommands) {
  console.Register("host", [this](const ConsoleArgs& a) {
    a.Require(1, "host on|off|ad PLACEMENT true|false|userid TEXT|speed TEXT|calls");
    const std::string& sub = a[0];
    Json j = Json::object();
    if (sub == "on") {
      slot_.Set(&host_);
    } else if (sub == "off") {
      slot_.Set(nullptr);
    } else if (sub == "ad") {
      a.Require(3, "host ad PLACEMENT true|false");
      host_.SetAdAnswer(a[1], ParseBool(a[2]));
    } else if (sub == "userid") {
      host_.SetUserId(a.Rest(1));
    } else if (sub == "speed") {
      host_.SetNetworkSpeed(a.Rest(1));
    } else if (sub == "calls") {
      Json calls = Json::array();
      for (const HostCall& c : host_.TakeCalls()) calls.push_back({{"method", c.method}, {"args", c.args}});
      j["calls"] = calls;
    } else {
      throw ConsoleError("unknown host command: " + sub);
    }
    return j;
  });
  engineCommands.AroundPause(
      [this] {
        if (slot_.Present()) channel_.Deliver("App2Background", "");
      },
      [this](double seconds) {
        if (!slot_.Present()) return;
        channel_.Deliver("App2Foreground", "");
        // Rounded down to a whole number, since GoBackGroundGap ignores text such as "59.9": that
        // stay is sent as "59", one short of the break screen's 60.
        channel_.Deliver("GoBackGroundGap", std::to_string(static_cast<long long>(std::floor(seconds))));
      });
}

}  // namespace Vesmora
