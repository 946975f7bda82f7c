#pragma once
// Java classes looked up through one class loader, the app's, and kept as global references.
// On Android FindClass from a thread the game attached itself sees only the system's classes,
// so the app's are found through the loader of one of its classes, taken on a thread that
// knows it (the game's own, which Java started).

#include <jni.h>

#include <map>
#include <string>

#include "bridge/jni/GlobalRef.h"

namespace Vesmora {

class JavaClasses final {
 public:
  explicit JavaClasses(JavaVM* vm) : vm_(vm) {}

  // From now on names are looked up through `anchor`'s class loader (FindClass for a class of
  // the boot loader). False, exception cleared, when the loader cannot be read.
  bool UseLoaderOf(JNIEnv* env, jclass anchor);
  // The class `name` ("a/b/C"), looked up on first use: a local reference, or null with the
  // lookup's exception pending.
  jclass Get(JNIEnv* env, const std::string& name);
  // Forgets the loader and every class.
  void Reset();

 private:
  JavaVM* vm_;
  GlobalRef<jobject> loader_;
  jmethodID loadClass_ = nullptr;
  std::map<std::string, GlobalRef<jclass>> classes_;
};

}  // namespace Vesmora
