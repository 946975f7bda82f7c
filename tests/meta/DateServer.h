#pragma once
// A loopback web server for the calendar's date request. cpp-httplib sends no Date header of
// its own, so each answer carries exactly the header the test sets (or none); it can also
// answer with an error status or hang until released.

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

#include "support/LoopbackServer.h"

namespace Vesmora {

class DateServer {
 public:
  DateServer() {
    loop_.Server().Get("/", [this](const httplib::Request&, httplib::Response& res) {
      loop_.WaitWhileHung(std::chrono::seconds(10));
      std::lock_guard<std::mutex> lock(mutex_);
      ++requests_;
      if (date_) res.set_header("Date", *date_);
      res.status = status_;
      res.set_content("ok", "text/plain");
    });
    loop_.Start();
  }
  DateServer(const DateServer&) = delete;
  DateServer& operator=(const DateServer&) = delete;

  std::string Url() const { return loop_.Url("/"); }
  // The Date header of the next answers; nothing: no header at all.
  void SetDate(std::optional<std::string> date) {
    std::lock_guard<std::mutex> lock(mutex_);
    date_ = std::move(date);
  }
  void SetStatus(int status) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = status;
  }
  void Hang() { loop_.Hang(); }
  void Release() { loop_.Release(); }
  int Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

 private:
  std::mutex mutex_;
  std::optional<std::string> date_ = std::string("Sun, 20 Dec 2026 11:49:06 GMT");
  int status_ = 200;
  int requests_ = 0;
  LoopbackServer loop_;  // last: it stops, and its thread ends, before the answers' data goes
};

}  // namespace Vesmora
