/*
 * Turns log calls into lines on standard error and records for the sinks, and fills numbered
 * placeholders in message patterns. Write weighs the kind against the current level, while Engine
 * skips that test; both then pass a record to the sinks in the order they were added. Turning the
 * echo off silences only the printed line, so sinks still get their records.
 */
#include "platform/Log.h"

#include <cstdio>

namespace Vesmora {

namespace {

const char* KindMarker(LogKind kind) {
  switch (kind) {
    case LogKind::Info:
      return "info";
    case LogKind::Warning:
      return "warning";
    case LogKind::Error:
      return "error";
    case LogKind::Engine:
      return "engine";
  }
  return "log";
}

// Puts a kind on the LogLevel scale so that Write can compare the two as numbers; Engine shares
// the rank of Error.
int KindRank(LogKind kind) {
  switch (kind) {
    case LogKind::Info:
      return static_cast<int>(LogLevel::Info);
    case LogKind::Warning:
      return static_cast<int>(LogLevel::Warning);
    case LogKind::Error:
      return static_cast<int>(LogLevel::Error);
    case LogKind::Engine:
      break;
  }
  return static_cast<int>(LogLevel::Error);
}

// One fwrite per line so lines from several writers do not interleave mid-line.
void EchoLine(LogKind kind, const std::string& text) {
  std::string line = "[";
  line += KindMarker(kind);
  line += "] ";
  line += text;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// Parses the decimal index at pattern[pos...] up to a closing brace; returns false when the
// text there is not "<digits>}".
bool ParseIndex(const std::string& pattern, size_t pos, size_t& index, size_t& end) {
  size_t i = pos;
  size_t value = 0;
  while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') {
    // Checked before the multiplication, so value stays at or below 1000009 and cannot overflow
    // however many digits follow.
    if (value > 100000) return false;  // absurd index: leave the text as it is
    value = value * 10 + static_cast<size_t>(pattern[i] - '0');
    ++i;
  }
  // Rejects "{}", an unclosed "{12" and "{1a}"; index and end are written only on success.
  if (i == pos || i >= pattern.size() || pattern[i] != '}') return false;
  index = value;
  end = i + 1;
  return true;
}

}  // namespace

void Log::Write(LogKind kind, const std::string& text) {
  // At level Warning (1) an Info line (0) is dropped, while Warning (1) and Error (2) pass.
  const bool dropped = level_ == LogLevel::None || KindRank(kind) < static_cast<int>(level_);
  if (!dropped && echo_) EchoLine(kind, text);
  const LogRecord record{kind, text, dropped};
  for (const auto& sink : sinks_) sink(record);
}

void Log::Engine(const std::string& text) {
  if (echo_) EchoLine(LogKind::Engine, text);
  const LogRecord record{LogKind::Engine, text, false};
  for (const auto& sink : sinks_) sink(record);
}

std::string FormatArgs(const std::string& pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  size_t i = 0;
  while (i < pattern.size()) {
    size_t index = 0;
    size_t end = 0;
    // An index with no argument keeps its braces in the output. Inserted text is not scanned
    // again, so an argument containing "{0}" appears as it is.
    if (pattern[i] == '{' && ParseIndex(pattern, i + 1, index, end) && index < args.size()) {
      out += args[index];
      i = end;
    } else {
      out += pattern[i];
      ++i;
    }
  }
  return out;
}

}  // namespace Vesmora
