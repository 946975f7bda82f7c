#include "bridge/jni/JavaClasses.h"

#include <algorithm>

#include "bridge/jni/JniStrings.h"

namespace Vesmora {

bool JavaClasses::UseLoaderOf(JNIEnv* env, jclass anchor) {
  Reset();
  jclass classClass = env->GetObjectClass(anchor);
  jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
  jobject loader = getLoader ? env->CallObjectMethod(anchor, getLoader) : nullptr;
  env->DeleteLocalRef(classClass);
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return false;
  }
  if (!loader) return true;  // the boot loader: FindClass sees what it sees
  jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  loadClass_ = loaderClass ? env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;") : nullptr;
  if (loaderClass) env->DeleteLocalRef(loaderClass);
  if (!loadClass_ || env->ExceptionCheck()) {
    env->ExceptionClear();
    env->DeleteLocalRef(loader);
    loadClass_ = nullptr;
    return false;
  }
  loader_ = GlobalRef<jobject>(vm_, env, loader);
  env->DeleteLocalRef(loader);
  return true;
}

jclass JavaClasses::Get(JNIEnv* env, const std::string& name) {
  auto it = classes_.find(name);
  if (it != classes_.end()) return static_cast<jclass>(env->NewLocalRef(it->second.Get()));
  jclass cls = nullptr;
  if (loader_) {
    std::string dotted = name;
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    jstring text = ToJavaString(env, dotted);
    if (!text) return nullptr;
    cls = static_cast<jclass>(env->CallObjectMethod(loader_.Get(), loadClass_, text));
    env->DeleteLocalRef(text);
  } else {
    cls = env->FindClass(name.c_str());
  }
  if (!cls || env->ExceptionCheck()) return nullptr;
  classes_.emplace(name, GlobalRef<jclass>(vm_, env, cls));
  return cls;
}

void JavaClasses::Reset() {
  classes_.clear();
  loader_.Reset();
  loadClass_ = nullptr;
}

}  // namespace Vesmora
