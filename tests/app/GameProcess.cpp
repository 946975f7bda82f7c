/*
 * Runs the game binary as a forked child and talks to it over two pipes, with standard error going
 * to a temp file. Send writes a line and takes the next line from ReadLine, which keeps surplus
 * bytes in buffer_ for later calls. Wait reaps the child once and records that in exited_, which
 * Signal and the destructor consult. ScratchDir separately owns a temporary directory for its
 * lifetime.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace Vesmora::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll treats a negative timeout as "wait forever"; less than 1 ms left also
// counts as 0.
int MsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  static int counter = 0;
  errFile_ = (std::filesystem::temp_directory_path() /
              ("vesmora_stderr_" + std::to_string(getpid()) + "_" + std::to_string(++counter)))
                 .string();
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) std::abort();
  const std::string binary = std::string(VESMORA_BINARY_DIR) + "/vesmora";
  pid_ = fork();
  if (pid_ == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    int err = open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, 2);
    // If the child kept this write end, its own standard input would never reach end of file after
    // CloseInput.
    close(toChild[1]);
    close(fromChild[0]);
    // "NAME=value" sets a variable, a bare "NAME" removes it.
    for (const std::string& e : env) {
      // putenv keeps the pointer, not a copy; the strings in env outlive it, since execv follows
      // directly.
      if (e.find('=') == std::string::npos)
        unsetenv(e.c_str());
      else
        putenv(const_cast<char*>(e.c_str()));
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    // Reached only if execv fails; _exit skips the exit handlers and stdio buffers inherited from
    // the parent.
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
  signal(SIGPIPE, SIG_IGN);  // a child that died must fail the test, not kill it
}

void GameProcess::Signal(int sig) {
  // Once reaped, the pid may belong to another process.
  if (pid_ > 0 && !exited_) kill(pid_, sig);
}

GameProcess::~GameProcess() {
  CloseInput();
  // Death by signal also gives -1, so exited_ singles out a child still to be killed and reaped.
  if (Wait(10000) == -1 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) close(out_);
  std::filesystem::remove(errFile_);
}

nlohmann::json GameProcess::Send(const std::string& line) {
  const std::string text = line + "\n";
  if (write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return nullptr;
  const std::string answer = ReadLine();
  if (answer.empty()) return nullptr;
  // Malformed JSON gives a discarded value here, not null and not an exception.
  return nlohmann::json::parse(answer, nullptr, false);
}

std::string GameProcess::ReadLine(int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // One read may bring several lines or part of one: "a\nb" returns "a" and leaves "b" buffered.
    const size_t nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return line;
    }
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, MsLeft(deadline)) <= 0) return "";
    char chunk[4096];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) return "";
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

std::string GameProcess::DrainOutput() {
  std::string rest = buffer_;
  buffer_.clear();
  char chunk[4096];
  pollfd p{out_, POLLIN, 0};
  // Ends after 200 ms of silence, counted afresh after each chunk, or at end of file.
  while (poll(&p, 1, 200) > 0) {
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) break;
    rest.append(chunk, static_cast<size_t>(n));
  }
  return rest;
}

void GameProcess::CloseInput() {
  if (in_ >= 0) close(in_);
  in_ = -1;
}

int GameProcess::Wait(int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!exited_) {
    const pid_t r = waitpid(pid_, &status_, WNOHANG);
    if (r == pid_) {
      exited_ = true;
      break;
    }
    if (r < 0 || MsLeft(deadline) == 0) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Later calls skip the loop and decode the stored status again.
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

std::string GameProcess::Stderr() const {
  std::ifstream in(errFile_);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

ScratchDir::ScratchDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "vesmora_test_XXXXXX").string();
  // mkdtemp replaces the X's in place, so tmpl then holds the real path.
  if (!mkdtemp(tmpl.data())) std::abort();
  path_ = tmpl;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace Vesmora::testing
