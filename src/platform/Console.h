#pragma once
// The automation console: reads commands one a line and answers each with exactly one
// compact JSON line, {"ok":true,...} or {"ok":false,"error":"..."}. It knows no commands of
// its own besides the registry; the engine's and the game's commands are registered on it.

#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Vesmora {

// A command line split into words at spaces; Rest keeps the original spacing for commands
// whose last argument is free text (`type PATH TEXT`).
class ConsoleArgs final {
 public:
  explicit ConsoleArgs(const std::string& line);
  const std::string& Command() const { return command_; }
  // Words after the command.
  size_t Count() const { return words_.size(); }
  const std::string& operator[](size_t i) const { return words_.at(i); }
  // The text from argument `i` to the end of the line, as typed; empty when absent.
  std::string Rest(size_t i) const;
  // Argument `i` as a number; throws ConsoleError naming `what` when absent or not a number.
  double Number(size_t i, const std::string& what) const;
  // Throws ConsoleError with `usage` unless there are at least `n` arguments.
  void Require(size_t n, const std::string& usage) const;

 private:
  std::string line_;
  std::string command_;
  std::vector<std::string> words_;
  std::vector<size_t> starts_;  // offset of each word in line_
};

// Thrown by a handler for a bad argument; becomes {"ok":false,"error":what}.
struct ConsoleError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Console final {
 public:
  // The answer's fields besides "ok"; "ok":true is put first. A handler may also set "ok"
  // false with an "error" itself.
  using Handler = std::function<nlohmann::ordered_json(const ConsoleArgs&)>;

  Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // A later registration of the same name replaces the earlier one.
  void Register(const std::string& name, Handler handler);
  bool IsRegistered(const std::string& name) const { return handlers_.count(name) != 0; }

  // Runs one command line and returns its answer as one JSON line (no newline). Blank lines
  // are not commands: they answer the empty string.
  std::string Execute(const std::string& line);
  // Reads and answers lines until a handler asks to stop or the input ends, flushing each
  // answer; returns how many commands ran.
  int Run(std::istream& in, std::ostream& out);
  // Asked by the quit command's handler: Run stops after answering it.
  void Stop() { stopped_ = true; }
  bool Stopped() const { return stopped_; }

 private:
  std::map<std::string, Handler> handlers_;
  bool stopped_ = false;
};

}  // namespace Vesmora
