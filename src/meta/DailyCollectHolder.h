#pragma once
// The home screen holds the day of the year just won in the daily challenge (copied from its
// opening record, -1 when it opened for another reason) until the calendar takes it once for
// its return animation. A home screen takes part by deriving from this beside Panel.

namespace Vesmora {

class DailyCollectHolder {
 public:
  virtual ~DailyCollectHolder() = default;

  // The held day, which is then cleared to 0.
  int TakeDailyCollect() {
    const int day = dailyCollect;
    dailyCollect = 0;
    return day;
  }

  int dailyCollect = -1;
};

}  // namespace Vesmora
