/*
 * Turns the host's text callbacks into game events and screen changes. HostChannel hands each
 * callback to Receive, which picks a handler by name; the handler reads the text and sends an
 * event or opens the break screen. Ad results meet AndroidUnits here: a fallback ad's result is
 * matched with the game placement that ShowAD stored there. Two timers started by the constructor
 * open the break-screen gate and repeat the network-speed report.
 */
#include "bridge/RewardAd.h"
#include "bridge/AndroidHandle.h"
#include "bridge/SplitText.h"

#include <charconv>

#include "bridge/AndroidUnits.h"
#include "bridge/EventParamType.h"
#include "bridge/FireBaseAnalyticConst.h"
#include "bridge/GameAdTagConst.h"
#include "bridge/GameFireBaseReport.h"
#include "platform/EventBus.h"
#include "platform/Log.h"
#include "platform/HostChannel.h"
#include "platform/PanelManager.h"
#include "platform/Scheduler.h"
#include "state/GameEvents.h"

namespace Vesmora {

namespace {


bool IsFallbackName(const std::string& name) {
  return name == GameAdTagConst::floorInter || name == GameAdTagConst::floorReward1 ||
         name == GameAdTagConst::floorReward2;
}

// A decimal integer: an optional sign and digits, nothing else, within the int range.
bool ParseDecimal(const std::string& text, int& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars accepts a minus but no plus, so a leading plus is stepped over: "+75" gives 75.
  if (begin != end && *begin == '+') ++begin;
  if (begin == end || (*begin == '-' && begin + 1 == end)) return false;
  auto [ptr, ec] = std::from_chars(begin, end, out);
  // Text left over after the digits fails the parse, as in "75s", and so does a number too large
  // for int, as in "3000000000".
  return ec == std::errc() && ptr == end;
}

}  // namespace

AndroidHandle::AndroidHandle(HostChannel& host, EventBus& events, Log& log, Scheduler& scheduler,
                             PanelManager& panels, AndroidUnits& bridge, GameFireBaseReport& report)
    : host_(host), events_(events), log_(log), panels_(panels), bridge_(bridge), report_(report) {
  host_.SetReceiver([this](const std::string& method, const std::string& arg) { Receive(method, arg); });
  scheduler.Delay(life_, kGateSeconds, [this] { isShowAD_ = true; });
  // The chain starts with the gate and waits one interval before each report: 128 s, 248 s ...
  scheduler.Repeat(life_, kNetworkSpeedInterval, [this] { bridge_.GetNetworkSpeed(report_); }, -1,
                   kGateSeconds + kNetworkSpeedInterval);
}

// The receiver holds a pointer to this object, so it must be gone from the channel before the
// object is.
AndroidHandle::~AndroidHandle() { host_.SetReceiver(nullptr); }

void AndroidHandle::Receive(const std::string& method, const std::string& arg) {
  if (method == "getAdDisplayedResult") getAdDisplayedResult(arg);
  else if (method == "purchaseResult") purchaseResult(arg);
  else if (method == "reviewResult") reviewResult(arg);
  else if (method == "GoBackGroundGap") GoBackGroundGap(arg);
  else if (method == "App2Background") App2Background(arg);
  else if (method == "App2Foreground") App2Foreground(arg);
  else log_.Warning("Unknown host callback \"" + method + "\" ignored");
}

void AndroidHandle::SendReward(bool success, const std::string& placement) {
  RewardAd{success, placement}.Send(events_);
}

void AndroidHandle::getAdDisplayedResult(const std::string& placement) {
  if (placement.empty()) {
    log_.Error(Format("placement is null:{0}", placement));
    return;
  }
  const std::vector<std::string> parts = SplitAll(placement, '_');
  log_.Info(Format("getAdDisplayedResult {0} parts:{1}", placement, parts.size()));
  if (parts.size() == 2) {
    // A fallback ad's result: it pays the game placement that was waiting for it. The
    // placement is cleared before sending, so a listener that asks for a new ad keeps it.
    const std::string pending = bridge_.TakeAdPlacement();
    // For example, "floorReward1_true" with admob_getCoin pending sends (true, admob_getCoin).
    SendReward(parts[1] == "true", pending);
    if (IsFallbackName(parts[0]) && !pending.empty()) return;
  }
  if (parts.size() < 3) {
    log_.Error(Format("placement is err:{0}", placement));
    return;
  }
  // A game placement holds one "_" itself, so "admob_getCoin_true" comes as three parts and the
  // first two are joined again to admob_getCoin. Just the exact text "true" counts as success.
  const std::string gamePlacement = parts[0] + "_" + parts[1];
  log_.Info(placement + "+placement:" + gamePlacement);
  SendReward(parts[2] == "true", gamePlacement);
}

void AndroidHandle::purchaseResult(const std::string& productId) {
  events_.Send(Id(GameEvent::BuyProductSuccessed), {EventArg(productId)});
}

void AndroidHandle::reviewResult(const std::string& result) {
  events_.Send(Id(GameEvent::ReviewResult), {EventArg(result)});
}

void AndroidHandle::GoBackGroundGap(const std::string& time) {
  int seconds = 0;
  if (!ParseDecimal(time, seconds)) {
    log_.Warning("GoBackGroundGap ignored: \"" + time + "\" is not a decimal integer");
    return;
  }
  log_.Info(Format("GoBackGroundGap:{0}", seconds));
  // A stay of 59 seconds opens nothing; 60 opens the screen once the gate is open. The report
  // below carries the host's own text, not the parsed number.
  if (seconds < kBreakMinSeconds || !isShowAD_) return;
  panels_.Open(kBreakPanel, Layer::PopUI);
  report_.ReportEvent(FireBaseAnalyticConst::OnPauseMain, {FireBaseAnalyticConst::State},
                      std::vector<std::string>{time}, {EventParamType::Double});
}

// Receive knows this name, so the notice is not logged as unknown; nothing else is done with it.
void AndroidHandle::App2Background(const std::string&) {}

void AndroidHandle::App2Foreground(const std::string&) {}

}  // namespace Vesmora
