/*
 * Finds the calling thread's JNI environment, attaching the thread if necessary and leaving a
 * thread-local object to detach it when it ends.
 */
#include "bridge/jni/ThreadEnv.h"

#include "bridge/NativeHost.h"

namespace Vesmora {

namespace {

// Detaches the thread at its end if we attached it.
struct Detacher {
  JavaVM* vm = nullptr;
  ~Detacher() {
    if (vm) vm->DetachCurrentThread();
  }
};

thread_local Detacher tDetacher;

}  // namespace

JNIEnv* ThreadEnv(JavaVM* vm) {
  if (!vm) throw HostError("no Java VM");
  JNIEnv* env = nullptr;
  const jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (got == JNI_OK) return env;
  if (got != JNI_EDETACHED) throw HostError("the Java VM does not speak JNI 1.6");
  JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("VesmoraNative"), nullptr};
#ifdef __ANDROID__
  const jint attached = vm->AttachCurrentThread(&env, &args);
#else
  const jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args);
#endif
  if (attached != JNI_OK || !env) throw HostError("the thread could not be attached to the Java VM");
  // Set only after an attach made here. A thread that Java started has returned above with vm
  // still null, so its end does not detach it.
  tDetacher.vm = vm;
  return env;
}

}  // namespace Vesmora
