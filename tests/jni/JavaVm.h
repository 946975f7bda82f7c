#pragma once
// One Java VM for the whole test binary (a process can make only one), with the host's test
// doubles on its class path and checked JNI on: the VM then warns about a growing local
// reference table or a JNI call made with an exception pending. Its output is captured, so a
// test can assert that no such warning appeared.

#include <jni.h>

#include <string>
#include <vector>

namespace Vesmora::Testing {

JavaVM* Vm();
JNIEnv* Env();  // of the calling thread, attached if need be

// Drives the doubles' com.vesmora.testing.Script: set(key, value), take(), fire(...).
void Script(const std::string& key, const std::string& value);
std::vector<std::string> TakeJavaCalls();
void FireFromJavaThreads(int threads, int each, const std::string& method);
// The names of the VM's live threads, seen from the calling thread.
std::vector<std::string> LiveJavaThreads();

// Everything the VM printed since the last call (and clears it).
std::string TakeVmOutput();

}  // namespace Vesmora::Testing
