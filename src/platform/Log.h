#pragma once
// The game's log facility (information, warning, error; level None drops everything) and,
// beside it, the engine's log, which no level affects. Lines go to standard error, never to
// standard output (the automation console owns that). Sinks see every facility line with a
// flag telling whether the level dropped it.

#include <functional>
#include <string>
#include <vector>

namespace Vesmora {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };
enum class LogKind { Info, Warning, Error, Engine };

struct LogRecord {
  LogKind kind;
  std::string text;
  bool dropped;  // the facility's level kept it from the output
};

class Log final {
 public:
  Log() = default;
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Info(const std::string& text) { Write(LogKind::Info, text); }
  void Warning(const std::string& text) { Write(LogKind::Warning, text); }
  void Error(const std::string& text) { Write(LogKind::Error, text); }
  // Straight to the engine's log, whatever the facility's level.
  void Engine(const std::string& text);

  void SetLevel(LogLevel level) { level_ = level; }
  LogLevel Level() const { return level_; }
  // Whether lines are printed to standard error at all (tests keep them quiet).
  void SetEcho(bool echo) { echo_ = echo; }
  void AddSink(std::function<void(const LogRecord&)> sink) { sinks_.push_back(std::move(sink)); }

 private:
  void Write(LogKind kind, const std::string& text);
  LogLevel level_ = LogLevel::Info;
  bool echo_ = true;
  std::vector<std::function<void(const LogRecord&)>> sinks_;
};

// "{0}" style formatting used by the game's messages: Format("LEVEL {0}", 3) is "LEVEL 3".
std::string FormatArgs(const std::string& pattern, const std::vector<std::string>& args);
template <class... T>
std::string Format(const std::string& pattern, const T&... args);

}  // namespace Vesmora

#include "platform/LogFormat.inl"
