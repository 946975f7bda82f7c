#pragma once
// Console lines from a file descriptor without blocking the window: waits for a line at most
// a given time, so the caller can take window events between commands. It reads the
// descriptor itself (no stdio buffer that could hold lines a wait would not see).

#include <optional>
#include <string>

namespace Vesmora {

class ConsoleInput final {
 public:
  explicit ConsoleInput(int fd) : fd_(fd) {}

  // The next whole line (without its newline) once one is there within `timeoutMs`, or
  // nothing. At the end of input a last line without a newline still comes out.
  std::optional<std::string> Next(int timeoutMs);
  // True once the input ended and every line was handed out.
  bool Ended() const { return ended_ && buffer_.empty(); }

 private:
  std::optional<std::string> TakeLine();
  int fd_;
  std::string buffer_;
  bool ended_ = false;
};

}  // namespace Vesmora
