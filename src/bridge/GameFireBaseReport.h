#pragma once
// The one entry point for analytics: hands each event to the bridge (the host on Android, a
// log line elsewhere) and keeps a record of it for the console's `events` command. One call is
// one event: no queue, no retry. The three arrays are passed as given, equal length or not.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace Vesmora {

class AndroidUnits;
class Log;

struct AnalyticsEvent {
  std::string name;
  std::vector<std::string> names;
  std::vector<std::string> values;
  std::vector<std::string> types;
  bool operator==(const AnalyticsEvent&) const = default;
};

class GameFireBaseReport final {
 public:
  GameFireBaseReport(AndroidUnits& bridge, Log& log);
  GameFireBaseReport(const GameFireBaseReport&) = delete;
  GameFireBaseReport& operator=(const GameFireBaseReport&) = delete;

  // Integer values travel as their decimal texts.
  void ReportEvent(const std::string& name, const std::vector<std::string>& paramName,
                   const std::vector<int>& param, const std::vector<std::string>& paramType);
  void ReportEvent(const std::string& name, const std::vector<std::string>& paramName,
                   const std::vector<std::string>& param, const std::vector<std::string>& paramType);

  // Every event reported since the last call, oldest first (at most kMaxRecorded are kept).
  std::vector<AnalyticsEvent> TakeEvents();
  static constexpr std::size_t kMaxRecorded = 1024;

 private:
  AndroidUnits& bridge_;
  Log& log_;
  std::deque<AnalyticsEvent> events_;
};

}  // namespace Vesmora
