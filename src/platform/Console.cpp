/*
 * Splits a command line into words, runs the handler registered for the first word and turns its
 * result, or the exception it threw, into one line of JSON. Run repeats this for an input stream
 * through Execute, which also works alone. An unknown command and a throwing handler share the
 * same form of error answer.
 */
#include "platform/Console.h"

#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>

namespace Vesmora {
namespace {

using Json = nlohmann::ordered_json;

std::string Failure(const std::string& error) {
  Json answer;
  answer["ok"] = false;
  answer["error"] = error;
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

ConsoleArgs::ConsoleArgs(const std::string& line) : line_(line) {
  size_t i = 0;
  bool first = true;
  while (i < line_.size()) {
    while (i < line_.size() && (line_[i] == ' ' || line_[i] == '\t')) ++i;
    if (i >= line_.size()) break;
    const size_t start = i;
    while (i < line_.size() && line_[i] != ' ' && line_[i] != '\t') ++i;
    if (first) {
      command_ = line_.substr(start, i - start);
      first = false;
    } else {
      // starts_ and words_ grow together, so Rest can cut the untouched line: in "type a  b c"
      // argument 1 starts at offset 8 and Rest(1) is "b c".
      starts_.push_back(start);
      words_.push_back(line_.substr(start, i - start));
    }
  }
}

std::string ConsoleArgs::Rest(size_t i) const {
  return i < starts_.size() ? line_.substr(starts_[i]) : std::string();
}

double ConsoleArgs::Number(size_t i, const std::string& what) const {
  if (i >= words_.size()) throw ConsoleError("missing " + what);
  const std::string& w = words_[i];
  size_t used = 0;
  double v = 0;
  try {
    v = std::stod(w, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // stod accepts a numeric prefix, so "12x" uses 2 of 3 characters and is refused; "inf" and "nan"
  // parse whole and fail the finite check.
  if (used != w.size() || !std::isfinite(v)) throw ConsoleError(what + " is not a number: " + w);
  return v;
}

void ConsoleArgs::Require(size_t n, const std::string& usage) const {
  if (words_.size() < n) throw ConsoleError("usage: " + usage);
}

void Console::Register(const std::string& name, Handler handler) {
  handlers_[name] = std::move(handler);
}

std::string Console::Execute(const std::string& rawLine) {
  std::string line = rawLine;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  const ConsoleArgs args(line);
  if (args.Command().empty()) return {};
  auto it = handlers_.find(args.Command());
  if (it == handlers_.end()) return Failure("unknown command: " + args.Command());
  Json fields;
  try {
    fields = it->second(args);
  } catch (const std::exception& e) {
    return Failure(e.what());
  }
  Json answer;
  // The JSON type keeps insertion order, so ok goes in before the other fields are copied.
  if (fields.is_object() && fields.contains("ok")) {
    answer["ok"] = fields["ok"];
  } else {
    answer["ok"] = true;
  }
  if (fields.is_object()) {
    for (auto& [key, value] : fields.items())
      if (key != "ok") answer[key] = value;
  } else if (!fields.is_null()) {
    answer["value"] = fields;
  }
  // Texts from the game are not always valid UTF-8: replace bad bytes rather than throw.
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

int Console::Run(std::istream& in, std::ostream& out) {
  int commands = 0;
  std::string line;
  // Testing stopped_ first leaves the lines after a stop unread in the stream.
  while (!stopped_ && std::getline(in, line)) {
    const std::string answer = Execute(line);
    if (answer.empty()) continue;
    ++commands;
    out << answer << '\n';
    out.flush();
  }
  return commands;
}

}  // namespace Vesmora
