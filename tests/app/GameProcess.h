#pragma once
// The game binary as a child process with pipes: the tests speak to its console as a script
// would, one command a line, and read one JSON answer a line.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Vesmora::testing {

class GameProcess final {
 public:
  // Starts build/vesmora with `args`; `env` entries ("NAME=value") are added to the
  // environment, a bare "NAME" is taken out of it. Standard error goes to a file kept for failure messages.
  explicit GameProcess(const std::vector<std::string>& args,
                       const std::vector<std::string>& env = {});
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Sends one line and parses the one answer line (a JSON null when none comes in time).
  nlohmann::json Send(const std::string& line);
  // A line of standard output, or "" when none comes within the timeout.
  std::string ReadLine(int timeoutMs = 30000);
  void CloseInput();
  // Sends a signal to the game (SIGTERM: as a system shutting it down).
  void Signal(int sig);
  // Waits for the exit; the exit code, or -1 on a signal or a timeout.
  int Wait(int timeoutMs = 30000);
  std::string Stderr() const;
  // Everything standard output held after the last answer (should stay empty).
  std::string DrainOutput();

 private:
  int pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string buffer_;
  std::string errFile_;
  bool exited_ = false;
  int status_ = 0;
};

// The folder of a fresh scratch directory removed with the object.
class ScratchDir final {
 public:
  ScratchDir();
  ~ScratchDir();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace Vesmora::testing
