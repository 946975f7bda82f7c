#pragma once
// A JNI global reference owned by one object: made from a local reference, deleted with it
// (through the VM, from whichever thread the owner dies on).

#include <jni.h>

#include <utility>

#include "bridge/jni/ThreadEnv.h"

namespace Vesmora {

template <class T>
class GlobalRef final {
 public:
  GlobalRef() = default;
  GlobalRef(JavaVM* vm, JNIEnv* env, T local)
      : vm_(vm), ref_(local ? static_cast<T>(env->NewGlobalRef(local)) : nullptr) {}
  ~GlobalRef() { Reset(); }
  GlobalRef(GlobalRef&& o) noexcept : vm_(o.vm_), ref_(std::exchange(o.ref_, nullptr)) {}
  GlobalRef& operator=(GlobalRef&& o) noexcept {
    if (this != &o) {
      Reset();
      vm_ = o.vm_;
      ref_ = std::exchange(o.ref_, nullptr);
    }
    return *this;
  }
  GlobalRef(const GlobalRef&) = delete;
  GlobalRef& operator=(const GlobalRef&) = delete;

  T Get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }

  void Reset() {
    if (!ref_) return;
    try {
      ThreadEnv(vm_)->DeleteGlobalRef(ref_);
    } catch (...) {
      // The VM is gone or refuses this thread: nothing left to release.
    }
    ref_ = nullptr;
  }

 private:
  JavaVM* vm_ = nullptr;
  T ref_ = nullptr;
};

}  // namespace Vesmora
