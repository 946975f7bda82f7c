#include "bridge/jni/HostReceiver.h"

#include <mutex>

#include "platform/HostCallbackQueue.h"
#include "bridge/jni/JavaException.h"
#include "bridge/jni/JniStrings.h"

namespace Vesmora {

namespace {

// The JVM calls a registered native method without a context pointer, so the queue it posts
// to is process-wide; the lock also keeps a host from going while a Java thread posts.
std::mutex gMutex;
HostCallbackQueue* gQueue = nullptr;

void JNICALL OnHostCallback(JNIEnv* env, jclass, jstring method, jstring arg) {
  // Nothing may unwind into the VM.
  try {
    std::string m = FromJavaString(env, method);
    std::string a = FromJavaString(env, arg);
    std::lock_guard<std::mutex> lock(gMutex);
    if (gQueue) gQueue->Post(std::move(m), std::move(a));
  } catch (...) {
  }
}

}  // namespace

bool BindHostReceiver(JNIEnv* env, jclass cls, const std::string& name, HostCallbackQueue& queue,
                      std::string& error) {
  static const JNINativeMethod kMethods[] = {
      {const_cast<char*>("onHostCallback"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&OnHostCallback)},
  };
  const jint registered = env->RegisterNatives(cls, kMethods, 1);
  auto e = TakeJavaException(env);
  if (registered != JNI_OK || e) {
    error = "receiver " + name + ".onHostCallback(String, String) could not be registered" +
            (e ? ": " + *e : "");
    return false;
  }
  std::lock_guard<std::mutex> lock(gMutex);
  gQueue = &queue;
  return true;
}

void UnbindHostReceiver(HostCallbackQueue& queue) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (gQueue == &queue) gQueue = nullptr;
}

}  // namespace Vesmora
