#pragma once
// A Java exception left pending by a JNI call, taken and cleared.

#include <jni.h>

#include <optional>
#include <string>

namespace Vesmora {

// When an exception is pending: clears it and returns its text (its toString(), or its class
// name when that fails too). Nothing pending: nothing.
std::optional<std::string> TakeJavaException(JNIEnv* env);

}  // namespace Vesmora
