#pragma once
// The JNI environment of the calling thread. A thread the VM does not know yet (one the game
// started) is attached on first use and detached again when it ends.

#include <jni.h>

namespace Vesmora {

// Throws HostError when the VM refuses the thread.
JNIEnv* ThreadEnv(JavaVM* vm);

}  // namespace Vesmora
