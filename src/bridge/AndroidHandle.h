#pragma once
// Receives the host's callbacks (method name, one text argument) and turns them into events:
// ad results into RewardAd, purchases into BuyProductSuccessed, review results into
// ReviewResult. It also reports the network speed every 120 seconds (first 128 s after it
// starts) and opens the break screen after a background stay of 60 seconds or more, but not
// during the first 8 seconds after launch. Its timed actions end with it.
// It registers itself as the HostChannel's receiver and unregisters when destroyed.

#include <string>

#include "platform/Lifetime.h"

namespace Vesmora {

class HostChannel;
class EventBus;
class Log;
class Scheduler;
class PanelManager;
class AndroidUnits;
class GameFireBaseReport;

class AndroidHandle final {
 public:
  static constexpr const char* kBreakPanel = "QuickBreakPanel";
  static constexpr float kGateSeconds = 8;
  static constexpr float kNetworkSpeedInterval = 120;
  static constexpr int kBreakMinSeconds = 60;

  // Starts the 8-second gate and the network-speed chain at once.
  AndroidHandle(HostChannel& host, EventBus& events, Log& log, Scheduler& scheduler, PanelManager& panels,
                AndroidUnits& bridge, GameFireBaseReport& report);
  ~AndroidHandle();
  AndroidHandle(const AndroidHandle&) = delete;
  AndroidHandle& operator=(const AndroidHandle&) = delete;

  // Dispatches a callback by method name; an unknown name is a warning in the log.
  void Receive(const std::string& method, const std::string& arg);

  void getAdDisplayedResult(const std::string& placement);
  void purchaseResult(const std::string& productId);
  void reviewResult(const std::string& result);
  void GoBackGroundGap(const std::string& time);
  void App2Background(const std::string& info);
  void App2Foreground(const std::string& info);

  // False during the first 8 seconds: no break screen then.
  bool IsShowAD() const { return isShowAD_; }
  const Lifetime& Life() const { return life_; }

 private:
  void SendReward(bool success, const std::string& placement);

  HostChannel& host_;
  EventBus& events_;
  Log& log_;
  PanelManager& panels_;
  AndroidUnits& bridge_;
  GameFireBaseReport& report_;
  bool isShowAD_ = false;
  Lifetime life_;
};

}  // namespace Vesmora
