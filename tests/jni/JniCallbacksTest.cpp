// Callbacks sent from Java threads are only queued; the engine hands them on in order at the
// start of its next frame, on its own thread.

#include <atomic>
#include <map>
#include <thread>

#include "JniFixture.h"
#include "platform/HostChannel.h"
#include "platform/Engine.h"

namespace Vesmora {
namespace {

using Testing::FireFromJavaThreads;

// One delivered callback, with the thread the receiver ran on, so a test can tell whether it came
// on the engine's thread.
struct Received {
  std::thread::id thread;
  std::string method, arg;
};

// Joins an engine to the Java host and records both outcomes of a callback: those handed on go to
// received, log lines to lines. The host is declared after the engine because it is built on the
// engine's log, so it is also destroyed first.
class JniCallbacks : public ::testing::Test {
 protected:
  JniCallbacks() : engine(Options()), host(Testing::Vm(), engine.GetLog(), TestHostOptions()) {
    Testing::Script("reset", "");
    engine.GetLog().AddSink([this](const LogRecord& r) { lines.push_back(r.text); });
    host.InstallIn(engine.Host());
    engine.Host().SetReceiver([this](const std::string& m, const std::string& a) {
      received.push_back({std::this_thread::get_id(), m, a});
    });
    // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failure here is
    // recorded and the test body still runs.
    EXPECT_TRUE(host.StartReceiving());
  }
  ~JniCallbacks() override {
    // Checks every test of the fixture for JNI warnings. Taking the output also clears it, so one
    // test's warning is not blamed on the next.
    const std::string vm = Testing::TakeVmOutput();
    EXPECT_EQ(vm.find("WARNING"), std::string::npos) << vm;
  }
  static EngineOptions Options() {
    EngineOptions o;
    o.dataDir = ":memory:";
    o.echoLog = false;
    o.seed = 1;
    return o;
  }
  // Matches part of a line and searches everything logged since the fixture was built.
  bool Logged(const std::string& part) const {
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  Engine engine;
  JniHost host;
  std::vector<Received> received;
  std::vector<std::string> lines;
};

TEST_F(JniCallbacks, FromSeveralJavaThreadsInOrderOnTheNextFrame) {
  constexpr int kThreads = 8, kEach = 100;
  // 8 x 100 = 800 calls stay below the queue's 1024, so none may be dropped. The size check below
  // counts on every call having been queued by the time this returns.
  FireFromJavaThreads(kThreads, kEach, "purchaseResult");
  EXPECT_TRUE(received.empty()) << "nothing is handed on outside a frame";
  EXPECT_EQ(host.Callbacks().Size(), static_cast<size_t>(kThreads * kEach));
  engine.Step(1.f / 60.f);
  ASSERT_EQ(received.size(), static_cast<size_t>(kThreads * kEach));
  std::map<std::string, int> next;  // per Java thread, the next number expected
  for (const Received& r : received) {
    EXPECT_EQ(r.thread, std::this_thread::get_id());
    EXPECT_EQ(r.method, "purchaseResult");
    const std::string thread = r.arg.substr(0, r.arg.find('_'));
    // The threads may interleave freely; only the order within each counts. A name seen for the
    // first time starts at 0, so "t0_0" must come before "t0_1".
    EXPECT_EQ(r.arg, thread + "_" + std::to_string(next[thread]++)) << "in the order each thread sent";
  }
  EXPECT_EQ(next.size(), static_cast<size_t>(kThreads));
  engine.Step(1.f / 60.f);
  EXPECT_EQ(received.size(), static_cast<size_t>(kThreads * kEach)) << "each is delivered once";
}

TEST_F(JniCallbacks, CallbacksArrivingWhileFramesRunAreAllDeliveredInOrder) {
  // Each round sends 200 / 10 = 20 calls from each of 4 threads, 80 in all, and the ten rounds
  // together make 800.
  constexpr int kThreads = 4, kEach = 200, kRounds = 10;
  std::atomic<bool> done{false};
  // Java threads keep sending (in rounds, so the queue never fills) while the frames run.
  std::thread sender([&] {
    for (int round = 0; round < kRounds; ++round) FireFromJavaThreads(kThreads, kEach / kRounds, "reviewResult");
    done = true;
  });
  int frames = 0;
  while (!done) {
    engine.Step(1.f / 60.f);
    ++frames;
  }
  sender.join();
  // Calls queued after the loop's last frame are still waiting; with the sender joined no more can
  // come, so one further frame delivers the rest.
  engine.Step(1.f / 60.f);
  ASSERT_EQ(received.size(), static_cast<size_t>(kThreads * kEach));
  // Each round restarts the numbers: per sending thread name, they run 0 .. kEach/kRounds-1
  // and start again, never out of order within a round.
  std::map<std::string, int> next;
  for (const Received& r : received) {
    EXPECT_EQ(r.thread, std::this_thread::get_id());
    const std::string thread = r.arg.substr(0, r.arg.find('_'));
    const int n = std::stoi(r.arg.substr(r.arg.find('_') + 1));
    int& expected = next[thread];
    // With 20 calls a round, a 0 is accepted as a new round only once 0 to 19 have all arrived. A
    // 0 that comes while 7 is expected fails the check below.
    if (n == 0 && expected == kEach / kRounds) expected = 0;
    EXPECT_EQ(n, expected++) << r.arg;
  }
  EXPECT_GT(frames, 0);
}

TEST_F(JniCallbacks, AFullQueueAndUnknownNamesAreLoggedNotDelivered) {
  const size_t capacity = HostCallbackQueue::kDefaultCapacity;
  // 1029 calls from one thread with no frame between: t0_0 to t0_1023 fill the queue and the last
  // 5 find no room.
  FireFromJavaThreads(1, static_cast<int>(capacity) + 5, "reviewResult");
  // These 2 x 3 = 6 calls come while the queue is full, yet they are counted as unknown names, and
  // the count for a full queue stays at 5.
  FireFromJavaThreads(2, 3, "sendMessage");
  engine.Step(1.f / 60.f);
  EXPECT_EQ(received.size(), capacity);
  EXPECT_EQ(received.back().arg, "t0_" + std::to_string(capacity - 1)) << "the oldest are kept";
  EXPECT_TRUE(Logged("Host callbacks dropped (queue full at 1024): 5"));
  EXPECT_TRUE(Logged("Host callbacks dropped (not a host callback): 6 (\"sendMessage\""));
  received.clear();
  Testing::Script("throwIn", "");
  FireFromJavaThreads(1, 1, "GoBackGroundGap");
  engine.Step(1.f / 60.f);
  EXPECT_EQ(received.size(), 1u) << "the queue takes calls again";
}

TEST_F(JniCallbacks, ANullMethodOrArgumentArrivesAsAnEmptyText) {
  JNIEnv* env = Testing::Env();
  env->PushLocalFrame(4);
  jclass receiver = env->FindClass("com/vesmora/puzzle/HostReceiver");
  jmethodID send = env->GetStaticMethodID(receiver, "onHostCallback", "(Ljava/lang/String;Ljava/lang/String;)V");
  env->CallStaticVoidMethod(receiver, send, env->NewStringUTF("getAdDisplayedResult"), nullptr);
  EXPECT_FALSE(env->ExceptionCheck());
  // The null method becomes an empty name, which is no host callback: it is logged, and only the
  // first call is delivered.
  env->CallStaticVoidMethod(receiver, send, nullptr, env->NewStringUTF("x"));
  EXPECT_FALSE(env->ExceptionCheck());
  env->PopLocalFrame(nullptr);
  engine.Step(1.f / 60.f);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "getAdDisplayedResult");
  EXPECT_EQ(received[0].arg, "");
  EXPECT_TRUE(Logged("not a host callback"));
}

TEST(JniCallbacksAfterTheHost, CallbacksAfterTheHostIsGoneAreDropped) {
  Log log;
  log.SetEcho(false);
  {
    // The inner scope destroys the host while the VM and its Java classes live on, so Java can
    // still call. The log is declared outside and outlives the host.
    JniHost host(Testing::Vm(), log, TestHostOptions());
    ASSERT_TRUE(host.StartReceiving());
  }
  // FireFromJavaThreads throws when the Java call ends in an exception, so this also covers the
  // Java side.
  EXPECT_NO_THROW(FireFromJavaThreads(2, 10, "purchaseResult"));
}

TEST(JniCallbacksReceiver, AMissingReceiverClassIsLogged) {
  Log log;
  log.SetEcho(false);
  std::vector<std::string> lines;
  log.AddSink([&](const LogRecord& r) { lines.push_back(r.text); });
  JniHostOptions o = TestHostOptions();
  // Given with dots, but the log line is expected to name the class with slashes, the form JNI
  // looks it up by.
  o.receiverClass = "com.vesmora.puzzle.NoReceiver";
  JniHost host(Testing::Vm(), log, o);
  EXPECT_FALSE(host.StartReceiving());
  // Stops the test here if nothing was logged, since back() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("com/vesmora/puzzle/NoReceiver"), std::string::npos) << lines.back();
  // This test has no fixture to check the VM's output for it. A lookup exception left pending
  // could show up here as a warning.
  EXPECT_EQ(Testing::TakeVmOutput().find("WARNING"), std::string::npos);
}

}  // namespace
}  // namespace Vesmora
