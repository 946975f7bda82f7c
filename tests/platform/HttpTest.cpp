/*
 * Drives the asynchronous HTTP client against a real server on the loopback interface. Get returns
 * before its callback runs; answers, errors and refusals are delivered from Poll, so tests have to
 * keep polling as a frame loop would. Every request is bound to a Lifetime, and ending or
 * resetting that owner drops its requests without a callback. A route that hangs keeps a transfer
 * in flight for the timeout, cancellation and shutdown cases.
 */
#include "platform/CurlHttp.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/Lifetime.h"
#include "platform/Log.h"
#include "support/LoopbackServer.h"

namespace Vesmora {
namespace {

using namespace std::chrono_literals;

constexpr const char* kDate = "Sun, 20 Dec 2026 11:49:06 GMT";

// A loopback server that answers, fails and hangs (until the test ends).
class TestServer {
 public:
  TestServer() {
    httplib::Server& http = loop_.Server();
    http.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Date", kDate);
      res.set_header("X-Mixed-Case", "Value");
      res.set_content("{\"hello\":1}", "application/json");
    });
    http.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("boom", "text/plain");
    });
    http.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
      // The 5 s wait outlasts the 4 s that the timeout test allows, so the late answer cannot be
      // taken for a timeout.
      loop_.WaitWhileHung(5s);
      res.set_content("late", "text/plain");
    });
    // Set before the server starts, so even the first request to /hang waits.
    loop_.Hang();
    loop_.Start();
  }
  std::string Url(const std::string& path) const { return loop_.Url(path); }

 private:
  LoopbackServer loop_;
};

// A loopback port with nothing listening on it.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in addr is still zero, which lets the system pick a free one; getsockname then reads
  // back which it was, and closing the socket leaves nobody listening there.
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

class HttpTest : public testing::Test {
 protected:
  HttpTest() : http_(log_) {
    log_.SetEcho(false);
    log_.AddSink([this](const LogRecord& r) {
      if (r.kind == LogKind::Warning) ++warnings_;
    });
  }

  // Polls like the frame loop until nothing is pending (or a few seconds pass).
  void PollUntilIdle() {
    // The deadline turns a request that never finishes into a failed expectation instead of an
    // endless loop.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (http_.Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
      http_.Poll();
      std::this_thread::sleep_for(2ms);
    }
    // One more poll after the loop gives an unwanted late callback the chance to show itself.
    http_.Poll();
  }

  // Runs one request to its end and checks on the way that Get did not call back at once. An empty
  // result means that no callback came before the deadline.
  std::optional<HttpResponse> Fetch(const std::string& url) {
    std::optional<HttpResponse> got;
    http_.Get(owner_, url, [&](const HttpResponse& r) { got = r; });
    EXPECT_FALSE(got.has_value()) << "delivered inside Get";
    PollUntilIdle();
    return got;
  }

  // The order of these members matters: http_ is built from log_, so log_ comes first. Destruction
  // runs in reverse, so owner_ ends its bindings while http_ still exists, and http_ goes before
  // the log and the server.
  TestServer server_;
  Log log_;
  CurlHttp http_;
  Lifetime owner_;
  int warnings_ = 0;
};

TEST_F(HttpTest, AnswerArrivesWithBodyStatusAndLowerCasedHeaders) {
  const auto r = Fetch(server_.Url("/ok"));
  ASSERT_TRUE(r.has_value());
  EXPECT_TRUE(r->ok);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, "{\"hello\":1}");
  EXPECT_EQ(r->Header("date"), kDate);
  EXPECT_EQ(r->Header("x-mixed-case"), "Value");
  EXPECT_EQ(r->Header("X-Mixed-Case"), "");  // callers ask in lower case
  EXPECT_EQ(http_.Pending(), 0u);
}

// ok says that the transfer finished, not that the server was content: a 500 has ok true and keeps
// its body, while a refused connection has ok false, status 0 and an error text.
TEST_F(HttpTest, ServerErrorIsAFinishedTransferAndClosedPortIsNot) {
  const auto failed = Fetch(server_.Url("/fail"));
  ASSERT_TRUE(failed.has_value());
  EXPECT_TRUE(failed->ok);
  EXPECT_EQ(failed->status, 500);
  EXPECT_EQ(failed->body, "boom");

  const auto refused = Fetch("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ok");
  ASSERT_TRUE(refused.has_value());
  EXPECT_FALSE(refused->ok);
  EXPECT_EQ(refused->status, 0);
  EXPECT_FALSE(refused->error.empty());
  EXPECT_GE(warnings_, 1);
}

TEST_F(HttpTest, HangingServerTimesOutWithoutBlockingPolls) {
  http_.SetTimeouts(1000, 300);
  std::optional<HttpResponse> got;
  http_.Get(owner_, server_.Url("/hang"), [&](const HttpResponse& r) { got = r; });
  const auto start = std::chrono::steady_clock::now();
  int polls = 0;
  while (!got && std::chrono::steady_clock::now() - start < 4s) {
    http_.Poll();
    ++polls;
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_TRUE(got.has_value());
  EXPECT_FALSE(got->ok);
  // The first letter is left out so that both "Timeout" and "timeout" match.
  EXPECT_NE(got->error.find("imeout"), std::string::npos) << got->error;
  // A poll that waited for the transfer would have delivered it in the first poll.
  EXPECT_GT(polls, 5);
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreFetchedAndRefusalsArriveOnTheNextPoll) {
  // The last address has the right scheme but a single slash, and is refused like the foreign
  // schemes.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "", "http:/x"}) {
    std::optional<HttpResponse> got;
    http_.Get(owner_, url, [&](const HttpResponse& r) { got = r; });
    EXPECT_FALSE(got.has_value()) << url;
    // A refusal is queued like a transfer and counts as pending until Poll delivers it.
    EXPECT_EQ(http_.Pending(), 1u) << url;
    http_.Poll();
    ASSERT_TRUE(got.has_value()) << url;
    EXPECT_FALSE(got->ok) << url;
    EXPECT_EQ(got->status, 0) << url;
  }
  EXPECT_EQ(Fetch(std::string("HTTP://127.0.0.1") + server_.Url("/ok").substr(16))->status, 200);
}

TEST_F(HttpTest, RequestMadeDuringADeliveryArrivesInALaterPoll) {
  int poll = 0;
  // Each holds the number of the Poll that delivered the answer; -1 means not yet.
  int firstAt = -1, secondAt = -1, refusedAt = -1;
  http_.Get(owner_, server_.Url("/ok"), [&](const HttpResponse&) {
    firstAt = poll;
    http_.Get(owner_, server_.Url("/ok"), [&](const HttpResponse&) { secondAt = poll; });
    http_.Get(owner_, "ftp://nowhere", [&](const HttpResponse&) { refusedAt = poll; });
  });
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while ((secondAt < 0 || refusedAt < 0) && std::chrono::steady_clock::now() < deadline) {
    ++poll;
    http_.Poll();
    std::this_thread::sleep_for(2ms);
  }
  ASSERT_GE(firstAt, 1);
  EXPECT_GT(secondAt, firstAt);
  // A refusal needs no network, so it comes exactly one poll later, whereas the real transfer may
  // take several.
  EXPECT_EQ(refusedAt, firstAt + 1);
}

TEST_F(HttpTest, OwnerGoneDeliversNothing) {
  int calls = 0;
  auto owner = std::make_unique<Lifetime>();
  http_.Get(*owner, server_.Url("/ok"), [&](const HttpResponse&) { ++calls; });
  http_.Get(*owner, server_.Url("/hang"), [&](const HttpResponse&) { ++calls; });
  http_.Poll();  // transfers are under way
  // The owner now has a quick transfer, a hanging one and an undelivered refusal, so its end is
  // tested against all three.
  http_.Get(*owner, "ftp://refused", [&](const HttpResponse&) { ++calls; });
  owner.reset();
  http_.Poll();
  EXPECT_EQ(http_.Pending(), 0u);  // the hanging one was removed, not left to time out
  PollUntilIdle();
  EXPECT_EQ(calls, 0);

  // Reset() ends the bindings too, and a second owner's request is unaffected.
  Lifetime other;
  int otherCalls = 0;
  http_.Get(owner_, server_.Url("/ok"), [&](const HttpResponse&) { ++calls; });
  http_.Get(other, server_.Url("/ok"), [&](const HttpResponse&) { ++otherCalls; });
  // Only this owner's request is dropped; the one bound to other still completes.
  owner_.Reset();
  PollUntilIdle();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(otherCalls, 1);
}

TEST_F(HttpTest, DestroyingHttpWithTransfersInFlightIsClean) {
  // A separate client, so it can be destroyed while the fixture's server and owner live on.
  auto http = std::make_unique<CurlHttp>(log_);
  bool called = false;
  http->Get(owner_, server_.Url("/hang"), [&](const HttpResponse&) { called = true; });
  http->Poll();
  http.reset();  // ASan and the server's shutdown catch a leaked or dangling handle
  // Destruction drops the callback rather than reporting an error through it.
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace Vesmora
