#pragma once
// Texts between the game (UTF-8) and Java (UTF-16). The conversion is done here rather than
// with the JNI's "modified UTF-8" calls, which mangle characters outside the basic plane and
// abort the VM on bytes that are not valid UTF-8: invalid input becomes U+FFFD instead.

#include <jni.h>

#include <string>

namespace Vesmora {

std::u16string Utf8ToUtf16(const std::string& text);
std::string Utf16ToUtf8(const std::u16string& text);

// A new local Java string, or null with an exception pending (out of memory).
jstring ToJavaString(JNIEnv* env, const std::string& text);
// The text of a Java string; "" for null.
std::string FromJavaString(JNIEnv* env, jstring text);

}  // namespace Vesmora
