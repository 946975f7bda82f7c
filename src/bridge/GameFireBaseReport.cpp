/*
 * Records each event and hands it to the bridge. The integer overload turns its values into text
 * and calls the string overload, which does the recording, the host call and the log line.
 * TakeEvents empties that record.
 */
#include "bridge/GameFireBaseReport.h"

#include "bridge/AndroidUnits.h"
#include "platform/Log.h"

namespace Vesmora {

GameFireBaseReport::GameFireBaseReport(AndroidUnits& bridge, Log& log) : bridge_(bridge), log_(log) {}

void GameFireBaseReport::ReportEvent(const std::string& name, const std::vector<std::string>& paramName,
                                     const std::vector<int>& param, const std::vector<std::string>& paramType) {
  std::vector<std::string> values;
  values.reserve(param.size());
  for (int v : param) values.push_back(std::to_string(v));
  ReportEvent(name, paramName, values, paramType);
}

void GameFireBaseReport::ReportEvent(const std::string& name, const std::vector<std::string>& paramName,
                                     const std::vector<std::string>& param,
                                     const std::vector<std::string>& paramType) {
  // Makes room before adding, so with 1024 events stored the next one pushes out the oldest. Only
  // the record is bounded; the bridge gets every event.
  if (events_.size() >= kMaxRecorded) events_.pop_front();
  events_.push_back({name, paramName, param, paramType});
  bridge_.OrrinCallReport(name, paramName, param, paramType);
  log_.Info("ReportEvent " + name);
}

std::vector<AnalyticsEvent> GameFireBaseReport::TakeEvents() {
  std::vector<AnalyticsEvent> out(events_.begin(), events_.end());
  events_.clear();
  return out;
}

}  // namespace Vesmora
