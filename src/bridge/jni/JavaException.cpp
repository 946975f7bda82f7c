#include "bridge/jni/JavaException.h"

#include "bridge/jni/JniStrings.h"

namespace Vesmora {

std::optional<std::string> TakeJavaException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return std::nullopt;
  jthrowable thrown = env->ExceptionOccurred();
  env->ExceptionClear();
  std::string text = "a Java exception";
  if (!thrown) return text;
  jclass objectClass = env->FindClass("java/lang/Object");
  jmethodID toString = objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
  if (toString) {
    jstring s = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (!env->ExceptionCheck() && s) text = FromJavaString(env, s);
    if (s) env->DeleteLocalRef(s);
  }
  env->ExceptionClear();  // toString itself may have thrown
  if (objectClass) env->DeleteLocalRef(objectClass);
  env->DeleteLocalRef(thrown);
  return text;
}

}  // namespace Vesmora
