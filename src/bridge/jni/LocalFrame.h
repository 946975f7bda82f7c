#pragma once
// A frame of JNI local references for the length of one scope: every local reference made
// inside is released when the scope ends, so a call leaves the reference table as it found it.

#include <jni.h>

#include "bridge/NativeHost.h"

namespace Vesmora {

class LocalFrame final {
 public:
  static constexpr jint kCapacity = 16;

  explicit LocalFrame(JNIEnv* env, jint capacity = kCapacity) : env_(env) {
    if (env_->PushLocalFrame(capacity) != 0) {
      env_->ExceptionClear();  // OutOfMemoryError
      throw HostError("no room for JNI local references");
    }
  }
  ~LocalFrame() { env_->PopLocalFrame(nullptr); }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* env_;
};

}  // namespace Vesmora
