#pragma once
// The home screen's update check. Online it asks the update service (an HTTPS GET on
// "/api/v1/update/" + the application id) and, from its answer, may open the update prompt
// forced or optional; offline, or when the service fails, the prompt follows only after 180
// days without one. The request belongs to `owner` (the home screen): when it ends, the
// answer is dropped. Nothing here waits: the answer arrives in a later frame.

#include <string>

#include "ui/ScreenContext.h"

namespace Vesmora {

class Lifetime;

class UpdateCheck final {
 public:
  static constexpr int kOfflineDays = 180;
  static constexpr int kOptionalPauseDays = 3;
  // The service reads these two as they are, whatever the installed version or the player.
  static constexpr const char* kQuery = "appVersion=1.0.0&userId=123";

  UpdateCheck(ScreenContext ctx, const Lifetime& owner) : ctx_(ctx), owner_(owner) {}

  void Run();
  // The service's address for this application.
  std::string RequestUrl() const;
  // Opens the prompt (forced: no close button), honouring the 3-day pause for optional ones,
  // and dates it in the player record.
  void OpenPrompt(bool isShowClose);

 private:
  void OnAnswer(int status, bool ok, const std::string& body);
  // True when more than 180 whole days have passed since the last prompt (a date that
  // cannot be read counts as no).
  bool LongWithoutPrompt() const;

  ScreenContext ctx_;
  const Lifetime& owner_;
};

}  // namespace Vesmora
