#pragma once
// The Android host reached over JNI. Calls go to the bridge object (the static getInstance()
// of com.quorvel.OrrinHelper), the static StartShortVibrate of com.quorvel.VibrateHelper and
// the package manager, most of them with the current activity, read from the static field
// "currentActivity" of the player class. The classes are looked up when the receiver starts
// (on the game's thread, which Java started and whose FindClass knows the app's classes),
// through the player class's loader, so a thread the game attached itself finds them too;
// activity and bridge object on first use; all are kept as global references. Each call runs in its own frame of local references and attaches the
// calling thread when the VM does not know it yet. A Java exception is cleared, logged to the
// engine's log and reported as HostError, so the bridge falls back as for any host failure.
//
// Callbacks come in through the receiver class's native method onHostCallback(method, arg),
// on any Java thread; they are only queued, and DeliverCallbacks (the engine's frame pump once
// InstallIn ran) hands them on in order on the main thread. The game finds the host through
// its HostSlot, set by whoever owns both.

#include <jni.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "bridge/NativeHost.h"
#include "platform/HostCallbackQueue.h"
#include "bridge/jni/GlobalRef.h"
#include "bridge/jni/JavaClasses.h"

namespace Vesmora {

class HostChannel;
class Log;

struct JniHostOptions {
  static constexpr const char* kDefaultPlayerClass = "com.vesmora.puzzle.VesmoraActivity";
  static constexpr const char* kDefaultReceiverClass = "com.vesmora.puzzle.HostReceiver";
  std::string playerClass = kDefaultPlayerClass;      // holds static Activity currentActivity
  std::string receiverClass = kDefaultReceiverClass;  // declares native onHostCallback
  std::size_t queueCapacity = HostCallbackQueue::kDefaultCapacity;
};

class JniHost final : public NativeHost {
 public:
  JniHost(JavaVM* vm, Log& log, JniHostOptions options = {});
  ~JniHost() override;
  JniHost(const JniHost&) = delete;
  JniHost& operator=(const JniHost&) = delete;

  // On the game's thread, after SetPlayerClass: looks the host's classes up, registers the
  // receiver's native method and points it at this host's queue (the latest host to start
  // receiving takes the callbacks). False, logged, when the class or its method is missing.
  bool StartReceiving();
  // Makes DeliverCallbacks the channel's frame pump; the channel must not outlive this host.
  void InstallIn(HostChannel& channel);
  // Main thread: the queued callbacks, in order, to the channel's receiver.
  std::size_t DeliverCallbacks(const HostChannel& channel);
  HostCallbackQueue& Callbacks() { return queue_; }
  // Before the first call (the player class is a setting, read after the host is made).
  void SetPlayerClass(const std::string& name);

  bool ShowInterstitialOrRewardAd(const std::string& placement) override;
  void ShowBanner(const std::string& placement) override;
  void HiddenBanner(const std::string& placement) override;
  void AppPurchase(const std::string& productId, const std::string& productType) override;
  void ReviewInApp() override;
  void RemoveSplash() override;
  std::string GetUserId() override;
  std::string GetNetworkSpeed() override;
  void OrrinCallReport(const std::string& eventName, const std::vector<std::string>& names,
                       const std::vector<std::string>& values,
                       const std::vector<std::string>& types) override;
  void StartShortVibrate(int a, int b) override;
  std::vector<InstalledPackage> GetInstalledPackages() override;
  int FlagSystem() const override { return flagSystem_; }

 private:
  template <class Fn>
  auto Run(const char* what, Fn&& fn);
  // Throws HostError (after logging) when the last JNI call left an exception or a null.
  void Check(JNIEnv* env, const char* what);
  [[noreturn]] void Fail(const char* what, const std::string& why);
  // The player class's loader and the classes every call needs, once.
  void PrepareClasses(JNIEnv* env, const char* what);
  jclass FindClass(JNIEnv* env, const std::string& name, const char* what);
  jobject Activity(JNIEnv* env, const char* what);
  jobject Bridge(JNIEnv* env, const char* what);
  jmethodID BridgeMethod(JNIEnv* env, const char* name, const char* signature);
  jobjectArray StringArray(JNIEnv* env, const std::vector<std::string>& items, const char* what);
  jstring String(JNIEnv* env, const std::string& text, const char* what);
  std::string CallText(const char* method);
  void CallWithActivity(const char* method, const char* signature, const std::string& text);

  JavaVM* vm_;
  Log& log_;
  JniHostOptions options_;
  HostCallbackQueue queue_;
  JavaClasses classes_;
  bool classesReady_ = false;
  GlobalRef<jobject> activity_;
  GlobalRef<jobject> bridge_;
  GlobalRef<jclass> bridgeClass_;
  std::map<std::string, jmethodID> bridgeMethods_;
  jmethodID vibrate_ = nullptr;
  int flagSystem_ = 1;  // ApplicationInfo.FLAG_SYSTEM, read with the package list
  bool receiving_ = false;
};

}  // namespace Vesmora
