// Cost of one host call over JNI (thread environment, local frame, cached activity and bridge
// object, the Java method, exception check) and of one host callback (a Java thread calls the
// receiver's native method, the call is queued, the frame delivers it), against a real VM.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "platform/HostCallbackQueue.h"
#include "platform/HostChannel.h"
#include "platform/Log.h"
#include "bridge/NativeHost.h"
#include "bridge/jni/JavaException.h"
#include "bridge/jni/JniHost.h"
#include "bridge/jni/JniStrings.h"

namespace {

using namespace Vesmora;

// The static's initializer runs on the first call only, so the benchmarks share one VM.
// JNI_CreateJavaVM also attaches the calling thread, which is what lets Env() find an environment
// on it.
JavaVM* Vm() {
  static JavaVM* vm = [] {
    std::string classPath = std::string("-Djava.class.path=") + VESMORA_HOST_DOUBLES_JAR;
    JavaVMOption options[1];
    // The option holds a bare pointer into classPath, so that string has to outlive the
    // JNI_CreateJavaVM call.
    options[0].optionString = classPath.data();
    JavaVMInitArgs init{};
    init.version = JNI_VERSION_1_8;
    init.nOptions = 1;
    init.options = options;
    JavaVM* made = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &init) != JNI_OK)
      throw std::runtime_error("no Java VM");
    return made;
  }();
  return vm;
}

// GetEnv attaches nothing: on a thread the VM doesn't know, env stays null.
JNIEnv* Env() {
  JNIEnv* env = nullptr;
  Vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  return env;
}

// The arguments go through C varargs unchecked, so they must already be JNI types that match the
// signature.
void CallScript(const char* name, const char* signature, auto... args) {
  JNIEnv* env = Env();
  env->PushLocalFrame(8);
  jclass cls = env->FindClass("com/vesmora/testing/Script");
  jmethodID m = env->GetStaticMethodID(cls, name, signature);
  env->CallStaticVoidMethod(cls, m, args...);
  auto e = TakeJavaException(env);
  // The frame is popped before the throw, so a Java exception doesn't leave it on the stack.
  env->PopLocalFrame(nullptr);
  if (e) throw std::runtime_error(*e);
}

void Set(const char* key, const char* value) {
  JNIEnv* env = Env();
  // This outer frame owns the two strings; they stay valid inside the frame CallScript pushes on
  // top.
  env->PushLocalFrame(4);
  CallScript("set", "(Ljava/lang/String;Ljava/lang/String;)V", ToJavaString(env, key), ToJavaString(env, value));
  env->PopLocalFrame(nullptr);
}

JniHostOptions Options() {
  JniHostOptions o;
  o.playerClass = "com.vesmora.testing.Player";
  return o;
}

struct Host {
  Host() : host(Vm(), log, Options()) {
    log.SetEcho(false);
    Set("reset", "");
    Set("record", "false");
    Set("userId", "user-7");
    Set("adsShown", "admob_getCoin");
  }
  // Declared before host, whose constructor takes it: members are built in this order and
  // destroyed in reverse.
  Log log;
  JniHost host;
};

void BM_CallGetUserId(benchmark::State& state) {
  Host h;
  for (auto _ : state) benchmark::DoNotOptimize(h.host.GetUserId());
}
BENCHMARK(BM_CallGetUserId);

void BM_CallShowAd(benchmark::State& state) {
  Host h;
  for (auto _ : state) benchmark::DoNotOptimize(h.host.ShowInterstitialOrRewardAd("admob_getCoin"));
}
BENCHMARK(BM_CallShowAd);

void BM_CallReportThreeParameters(benchmark::State& state) {
  Host h;
  // Built outside the timed loop, so string and vector allocation here isn't measured.
  const std::vector<std::string> names{"level", "time", "moves"}, values{"12", "30", "41"}, types{"1", "1", "1"};
  for (auto _ : state) h.host.OrrinCallReport("level_complete", names, values, types);
}
BENCHMARK(BM_CallReportThreeParameters);

// One Java thread sends a batch of callbacks; the next frame delivers them. Per callback.
void BM_Callback(benchmark::State& state) {
  Host h;
  h.host.StartReceiving();
  HostChannel channel;
  std::size_t received = 0;
  channel.SetReceiver([&](const std::string&, const std::string&) { ++received; });
  constexpr int kBatch = 1000;
  JNIEnv* env = Env();
  for (auto _ : state) {
    // The loop never returns to Java, so without a frame each pass would leave another string
    // reference behind.
    env->PushLocalFrame(4);
    CallScript("fire", "(IILjava/lang/String;)V", static_cast<jint>(1), static_cast<jint>(kBatch),
               ToJavaString(env, "purchaseResult"));
    env->PopLocalFrame(nullptr);
    h.host.DeliverCallbacks(channel);
  }
  // 50 iterations must give 50000 received calls, so the last batch has to be queued before its
  // delivery.
  if (received != static_cast<std::size_t>(state.iterations()) * kBatch) state.SkipWithError("callbacks lost");
  state.SetItemsProcessed(state.iterations() * kBatch);
}
// The time shown is for a whole batch: 500 us means 0.5 us a callback.
BENCHMARK(BM_Callback)->Unit(benchmark::kMicrosecond);

}  // namespace
