/*
 * Gathers bytes from a descriptor into a buffer that outlives the call and hands them out one line
 * at a time. A buffered line is returned without polling; otherwise one wait and one read follow.
 */
#include "platform/ConsoleInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace Vesmora {

std::optional<std::string> ConsoleInput::TakeLine() {
  const size_t end = buffer_.find('\n');
  if (end == std::string::npos) {
    // An unfinished line stays buffered until the input ends, so "ab" then "c\n" gives "abc".
    if (!ended_ || buffer_.empty()) return std::nullopt;
    std::string last;
    last.swap(buffer_);
    return last;
  }
  std::string line = buffer_.substr(0, end);
  buffer_.erase(0, end + 1);
  return line;
}

std::optional<std::string> ConsoleInput::Next(int timeoutMs) {
  if (auto line = TakeLine()) return line;
  if (ended_) return std::nullopt;
  pollfd p{fd_, POLLIN, 0};
  const int ready = poll(&p, 1, timeoutMs);
  if (ready <= 0) return std::nullopt;  // nothing yet (or a signal): try again later
  char chunk[4096];
  const ssize_t n = read(fd_, chunk, sizeof chunk);
  if (n > 0) {
    buffer_.append(chunk, static_cast<size_t>(n));
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    ended_ = true;
  }
  return TakeLine();
}

}  // namespace Vesmora
