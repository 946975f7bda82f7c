#include "bridge/jni/JniHost.h"

#include <algorithm>

#include "platform/HostChannel.h"
#include "platform/Log.h"
#include "bridge/jni/HostReceiver.h"
#include "bridge/jni/JavaException.h"
#include "bridge/jni/JniStrings.h"
#include "bridge/jni/LocalFrame.h"
#include "bridge/jni/ThreadEnv.h"

namespace Vesmora {

namespace {

// The host's Java side, as the game calls it.
constexpr const char* kBridgeClass = "com/quorvel/OrrinHelper";
constexpr const char* kGetInstance = "()Lcom/quorvel/OrrinHelper;";
constexpr const char* kVibrateClass = "com/quorvel/VibrateHelper";
constexpr const char* kVibrate = "(Landroid/app/Activity;II)V";
constexpr const char* kActivityField = "currentActivity";
constexpr const char* kActivityType = "Landroid/app/Activity;";
constexpr const char* kActivityAndText = "(Landroid/app/Activity;Ljava/lang/String;)V";
constexpr const char* kShowAd = "(Landroid/app/Activity;Ljava/lang/String;)Z";
constexpr const char* kPurchase = "(Landroid/app/Activity;Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kReview = "(Landroid/app/Activity;)V";
constexpr const char* kNoArgs = "()V";
constexpr const char* kText = "()Ljava/lang/String;";
constexpr const char* kReport =
    "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V";

std::string JniName(std::string dotted) {
  std::replace(dotted.begin(), dotted.end(), '.', '/');
  return dotted;
}

}  // namespace

JniHost::JniHost(JavaVM* vm, Log& log, JniHostOptions options)
    : vm_(vm),
      log_(log),
      options_(std::move(options)),
      queue_(HostCallbackNames(), options_.queueCapacity),
      classes_(vm) {}

JniHost::~JniHost() {
  if (receiving_) UnbindHostReceiver(queue_);
}

void JniHost::SetPlayerClass(const std::string& name) {
  if (name == options_.playerClass) return;
  options_.playerClass = name;
  activity_.Reset();
  bridge_.Reset();
  bridgeMethods_.clear();
  vibrate_ = nullptr;
  classes_.Reset();
  classesReady_ = false;
}

bool JniHost::StartReceiving() {
  try {
    JNIEnv* env = ThreadEnv(vm_);
    LocalFrame frame(env);
    try {
      PrepareClasses(env, "StartReceiving");
    } catch (const HostError&) {
      // Logged; the host's calls fail, but its callbacks can still arrive.
    }
    const std::string receiver = JniName(options_.receiverClass);
    jclass cls = classes_.Get(env, receiver);
    std::string error;
    if (auto e = TakeJavaException(env); e || !cls) {
      error = "receiver class " + receiver + " not found" + (e ? ": " + *e : "");
      receiving_ = false;
    } else {
      receiving_ = BindHostReceiver(env, cls, receiver, queue_, error);
    }
    if (!receiving_) log_.Engine("Host callbacks cannot arrive: " + error);
  } catch (const HostError& e) {
    log_.Engine(std::string("Host callbacks cannot arrive: ") + e.what());
    receiving_ = false;
  }
  return receiving_;
}

void JniHost::InstallIn(HostChannel& channel) {
  channel.SetPump([this, &channel] { DeliverCallbacks(channel); });
}

std::size_t JniHost::DeliverCallbacks(const HostChannel& channel) { return queue_.Deliver(channel, log_); }

void JniHost::Fail(const char* what, const std::string& why) {
  const std::string text = std::string(what) + ": " + why;
  log_.Engine("Host call failed, " + text);
  throw HostError(text);
}

void JniHost::Check(JNIEnv* env, const char* what) {
  if (auto e = TakeJavaException(env)) Fail(what, "Java exception " + *e);
}

// One call: the thread's environment and a frame that releases every local reference made.
template <class Fn>
auto JniHost::Run(const char* what, Fn&& fn) {
  JNIEnv* env = nullptr;
  try {
    env = ThreadEnv(vm_);
  } catch (const HostError& e) {
    Fail(what, e.what());
  }
  LocalFrame frame(env);
  return fn(env);
}

void JniHost::PrepareClasses(JNIEnv* env, const char* what) {
  if (classesReady_) return;
  const std::string player = JniName(options_.playerClass);
  jclass cls = env->FindClass(player.c_str());
  Check(env, what);
  if (!cls) Fail(what, "class " + player + " not found");
  if (!classes_.UseLoaderOf(env, cls)) Fail(what, "the class loader of " + player + " cannot be read");
  classesReady_ = true;
  // Looked up now, while this thread can: a class that is missing is reported by the call
  // that needs it.
  for (const char* name : {player.c_str(), kBridgeClass, kVibrateClass, "java/lang/String", "java/util/List",
                           "android/content/pm/PackageInfo", "android/content/pm/ApplicationInfo"}) {
    if (jclass c = classes_.Get(env, name)) env->DeleteLocalRef(c);
    env->ExceptionClear();
  }
}

jclass JniHost::FindClass(JNIEnv* env, const std::string& name, const char* what) {
  PrepareClasses(env, what);
  jclass cls = classes_.Get(env, name);
  if (auto e = TakeJavaException(env)) Fail(what, "class " + name + " not found: " + *e);
  if (!cls) Fail(what, "class " + name + " not found");
  return cls;
}

jobject JniHost::Activity(JNIEnv* env, const char* what) {
  if (activity_) return activity_.Get();
  const std::string player = JniName(options_.playerClass);
  jclass cls = FindClass(env, player, what);
  jfieldID field = env->GetStaticFieldID(cls, kActivityField, kActivityType);
  Check(env, what);
  jobject activity = env->GetStaticObjectField(cls, field);
  Check(env, what);
  if (!activity) Fail(what, player + "." + kActivityField + " is null");
  activity_ = GlobalRef<jobject>(vm_, env, activity);
  return activity_.Get();
}

jobject JniHost::Bridge(JNIEnv* env, const char* what) {
  if (bridge_) return bridge_.Get();
  jclass cls = FindClass(env, kBridgeClass, what);
  jmethodID getInstance = env->GetStaticMethodID(cls, "getInstance", kGetInstance);
  Check(env, what);
  jobject bridge = env->CallStaticObjectMethod(cls, getInstance);
  Check(env, what);
  if (!bridge) Fail(what, "OrrinHelper.getInstance() returned null");
  bridgeClass_ = GlobalRef<jclass>(vm_, env, cls);
  bridge_ = GlobalRef<jobject>(vm_, env, bridge);
  return bridge_.Get();
}

jmethodID JniHost::BridgeMethod(JNIEnv* env, const char* name, const char* signature) {
  const std::string key = std::string(name) + signature;
  auto it = bridgeMethods_.find(key);
  if (it != bridgeMethods_.end()) return it->second;
  Bridge(env, name);
  jmethodID method = env->GetMethodID(bridgeClass_.Get(), name, signature);
  Check(env, name);
  bridgeMethods_.emplace(key, method);
  return method;
}

jstring JniHost::String(JNIEnv* env, const std::string& text, const char* what) {
  jstring s = ToJavaString(env, text);
  Check(env, what);
  return s;
}

jobjectArray JniHost::StringArray(JNIEnv* env, const std::vector<std::string>& items, const char* what) {
  jobjectArray array =
      env->NewObjectArray(static_cast<jsize>(items.size()), FindClass(env, "java/lang/String", what), nullptr);
  Check(env, what);
  for (std::size_t i = 0; i < items.size(); ++i) {
    jstring s = String(env, items[i], what);
    env->SetObjectArrayElement(array, static_cast<jsize>(i), s);
    env->DeleteLocalRef(s);  // long arrays must not fill the frame
    Check(env, what);
  }
  return array;
}

void JniHost::CallWithActivity(const char* method, const char* signature, const std::string& text) {
  Run(method, [&](JNIEnv* env) {
    jobject activity = Activity(env, method);
    jmethodID m = BridgeMethod(env, method, signature);
    env->CallVoidMethod(bridge_.Get(), m, activity, String(env, text, method));
    Check(env, method);
  });
}

std::string JniHost::CallText(const char* method) {
  return Run(method, [&](JNIEnv* env) {
    jmethodID m = BridgeMethod(env, method, kText);
    jstring s = static_cast<jstring>(env->CallObjectMethod(bridge_.Get(), m));
    Check(env, method);
    return FromJavaString(env, s);
  });
}

bool JniHost::ShowInterstitialOrRewardAd(const std::string& placement) {
  constexpr const char* method = "showInterstitialOrRewardAd";
  return Run(method, [&](JNIEnv* env) {
    jobject activity = Activity(env, method);
    jmethodID m = BridgeMethod(env, method, kShowAd);
    const jboolean shown = env->CallBooleanMethod(bridge_.Get(), m, activity, String(env, placement, method));
    Check(env, method);
    return shown == JNI_TRUE;
  });
}

void JniHost::ShowBanner(const std::string& placement) { CallWithActivity("showBanner", kActivityAndText, placement); }

void JniHost::HiddenBanner(const std::string& placement) {
  CallWithActivity("hiddenBanner", kActivityAndText, placement);
}

void JniHost::AppPurchase(const std::string& productId, const std::string& productType) {
  constexpr const char* method = "appPurchase";
  Run(method, [&](JNIEnv* env) {
    jobject activity = Activity(env, method);
    jmethodID m = BridgeMethod(env, method, kPurchase);
    env->CallVoidMethod(bridge_.Get(), m, activity, String(env, productId, method),
                        String(env, productType, method));
    Check(env, method);
  });
}

void JniHost::ReviewInApp() {
  constexpr const char* method = "reviewInApp";
  Run(method, [&](JNIEnv* env) {
    jobject activity = Activity(env, method);
    jmethodID m = BridgeMethod(env, method, kReview);
    env->CallVoidMethod(bridge_.Get(), m, activity);
    Check(env, method);
  });
}

void JniHost::RemoveSplash() {
  constexpr const char* method = "removeSplash";
  Run(method, [&](JNIEnv* env) {
    jmethodID m = BridgeMethod(env, method, kNoArgs);
    env->CallVoidMethod(bridge_.Get(), m);
    Check(env, method);
  });
}

std::string JniHost::GetUserId() { return CallText("getUserId"); }

std::string JniHost::GetNetworkSpeed() { return CallText("getNetworkSpeed"); }

void JniHost::OrrinCallReport(const std::string& eventName, const std::vector<std::string>& names,
                              const std::vector<std::string>& values, const std::vector<std::string>& types) {
  constexpr const char* method = "orrinCallReport";
  Run(method, [&](JNIEnv* env) {
    jmethodID m = BridgeMethod(env, method, kReport);
    env->CallVoidMethod(bridge_.Get(), m, String(env, eventName, method), StringArray(env, names, method),
                        StringArray(env, values, method), StringArray(env, types, method));
    Check(env, method);
  });
}

void JniHost::StartShortVibrate(int a, int b) {
  constexpr const char* method = "StartShortVibrate";
  Run(method, [&](JNIEnv* env) {
    jobject activity = Activity(env, method);
    jclass cls = FindClass(env, kVibrateClass, method);
    if (!vibrate_) {
      vibrate_ = env->GetStaticMethodID(cls, method, kVibrate);
      Check(env, method);
    }
    env->CallStaticVoidMethod(cls, vibrate_, activity, static_cast<jint>(a), static_cast<jint>(b));
    Check(env, method);
  });
}

// getPackageManager().getInstalledPackages(0).toArray(), then applicationInfo.flags and
// packageName of each entry. Each entry's references go with the entry.
std::vector<InstalledPackage> JniHost::GetInstalledPackages() {
  constexpr const char* what = "getInstalledPackages";
  return Run(what, [&](JNIEnv* env) {
    jobject activity = Activity(env, what);
    jmethodID getPm = env->GetMethodID(env->GetObjectClass(activity), "getPackageManager",
                                       "()Landroid/content/pm/PackageManager;");
    Check(env, what);
    jobject pm = env->CallObjectMethod(activity, getPm);
    Check(env, what);
    if (!pm) Fail(what, "getPackageManager() returned null");
    jmethodID installed = env->GetMethodID(env->GetObjectClass(pm), "getInstalledPackages", "(I)Ljava/util/List;");
    Check(env, what);
    jobject list = env->CallObjectMethod(pm, installed, static_cast<jint>(0));
    Check(env, what);
    if (!list) Fail(what, "getInstalledPackages(0) returned null");
    jmethodID toArray = env->GetMethodID(FindClass(env, "java/util/List", what), "toArray", "()[Ljava/lang/Object;");
    Check(env, what);
    auto entries = static_cast<jobjectArray>(env->CallObjectMethod(list, toArray));
    Check(env, what);

    jclass infoClass = FindClass(env, "android/content/pm/PackageInfo", what);
    jfieldID appInfo = env->GetFieldID(infoClass, "applicationInfo", "Landroid/content/pm/ApplicationInfo;");
    Check(env, what);
    jfieldID packageName = env->GetFieldID(infoClass, "packageName", "Ljava/lang/String;");
    Check(env, what);
    jclass appClass = FindClass(env, "android/content/pm/ApplicationInfo", what);
    jfieldID flags = env->GetFieldID(appClass, "flags", "I");
    Check(env, what);
    jfieldID flagSystem = env->GetStaticFieldID(appClass, "FLAG_SYSTEM", "I");
    Check(env, what);
    flagSystem_ = env->GetStaticIntField(appClass, flagSystem);

    std::vector<InstalledPackage> packages;
    const jsize count = entries ? env->GetArrayLength(entries) : 0;
    for (jsize i = 0; i < count; ++i) {
      LocalFrame entryFrame(env, 4);
      jobject entry = env->GetObjectArrayElement(entries, i);
      Check(env, what);
      if (!entry) continue;
      InstalledPackage p;
      jobject info = env->GetObjectField(entry, appInfo);
      p.flags = info ? env->GetIntField(info, flags) : 0;
      p.packageName = FromJavaString(env, static_cast<jstring>(env->GetObjectField(entry, packageName)));
      packages.push_back(std::move(p));
    }
    return packages;
  });
}

}  // namespace Vesmora
