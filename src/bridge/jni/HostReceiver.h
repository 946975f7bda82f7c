#pragma once
// The native side of the receiver class: its static native method
// onHostCallback(String method, String arg), callable from any Java thread, posts the call to
// the queue bound last. With no queue bound the call is dropped.

#include <jni.h>

#include <string>

namespace Vesmora {

class HostCallbackQueue;

// Registers the native method on `receiverClass` (named `name` in messages) and binds `queue`.
// False with `error` set when the method is missing (the exception is cleared).
bool BindHostReceiver(JNIEnv* env, jclass receiverClass, const std::string& name, HostCallbackQueue& queue,
                      std::string& error);
// Unbinds `queue` if it is the bound one; callbacks arriving later are dropped.
void UnbindHostReceiver(HostCallbackQueue& queue);

}  // namespace Vesmora
