/*
 * Creates the VM on first use and wraps the static methods of the Java class Script as plain C++
 * calls. Each wrapper gets its JNIEnv from Env(), works inside a local reference frame and turns a
 * Java exception into a std::runtime_error, so a test fails with the Java side's message. Results
 * are copied into C++ strings before the frame is popped. What the VM prints arrives through a
 * hook and gathers in one string until TakeVmOutput() fetches it.
 */
#include "JavaVm.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <stdexcept>

#include "bridge/jni/JavaException.h"
#include "bridge/jni/JniStrings.h"
#include "bridge/jni/ThreadEnv.h"

// The VM keeps memory of its own until the process ends, which LeakSanitizer would report as
// leaks; the binary says so itself, whoever runs it.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace Vesmora::Testing {

namespace {

// Guards gOutput: the VM may print from one of its own threads while a test takes the text.
std::mutex gOutputMutex;
std::string gOutput;

// The VM calls this in place of vfprintf, hence the signature. The text still goes to stderr, so a
// run shows it even when no test takes it.
extern "C" jint JNICALL CaptureVmOutput(FILE*, const char* format, va_list args) {
  char buffer[4096];
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  std::lock_guard<std::mutex> lock(gOutputMutex);
  gOutput += buffer;
  std::fputs(buffer, stderr);
  return n;
}

JavaVM* CreateVm() {
  std::string classPath = std::string("-Djava.class.path=") + VESMORA_HOST_DOUBLES_JAR;
  // A small heap and one collector thread: ctest runs many of these processes at once.
  JavaVMOption options[5];
  // The option holds a bare pointer, so classPath has to outlive the JNI_CreateJavaVM call below.
  options[0].optionString = classPath.data();
  options[1].optionString = const_cast<char*>("-Xcheck:jni");
  options[2].optionString = const_cast<char*>("vfprintf");
  options[2].extraInfo = reinterpret_cast<void*>(&CaptureVmOutput);
  options[3].optionString = const_cast<char*>("-Xmx128m");
  options[4].optionString = const_cast<char*>("-XX:+UseSerialGC");
  JavaVMInitArgs init{};
  init.version = JNI_VERSION_1_8;
  init.nOptions = 5;
  init.options = options;
  // An option the VM does not know makes the creation fail instead of being skipped without
  // notice.
  init.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &init) != JNI_OK)
    throw std::runtime_error("no Java VM could be created");
  return vm;
}

void ThrowIfPending(JNIEnv* env, const char* what) {
  if (auto e = TakeJavaException(env)) throw std::runtime_error(std::string(what) + ": " + *e);
}

jclass ScriptClass(JNIEnv* env) {
  jclass cls = env->FindClass("com/vesmora/testing/Script");
  ThrowIfPending(env, "Script class");
  return cls;
}

// The string array a static method of Script answers.
std::vector<std::string> StaticTexts(const char* method) {
  JNIEnv* env = Env();
  env->PushLocalFrame(8);
  jclass cls = ScriptClass(env);
  jmethodID take = env->GetStaticMethodID(cls, method, "()[Ljava/lang/String;");
  ThrowIfPending(env, method);
  auto calls = static_cast<jobjectArray>(env->CallStaticObjectMethod(cls, take));
  ThrowIfPending(env, method);
  std::vector<std::string> out;
  for (jsize i = 0; i < env->GetArrayLength(calls); ++i) {
    auto s = static_cast<jstring>(env->GetObjectArrayElement(calls, i));
    out.push_back(FromJavaString(env, s));
    // Freed on each turn, so a frame of 8 references is enough however long the array is.
    env->DeleteLocalRef(s);
  }
  env->PopLocalFrame(nullptr);
  return out;
}

}  // namespace

JavaVM* Vm() {
  static JavaVM* vm = CreateVm();
  return vm;
}

JNIEnv* Env() { return ThreadEnv(Vm()); }

void Script(const std::string& key, const std::string& value) {
  JNIEnv* env = Env();
  env->PushLocalFrame(8);
  jclass cls = ScriptClass(env);
  jmethodID set = env->GetStaticMethodID(cls, "set", "(Ljava/lang/String;Ljava/lang/String;)V");
  ThrowIfPending(env, "Script.set");
  env->CallStaticVoidMethod(cls, set, ToJavaString(env, key), ToJavaString(env, value));
  // Taken before the frame is popped but thrown after it, so a failed call leaves no frame pushed.
  auto e = TakeJavaException(env);
  env->PopLocalFrame(nullptr);
  if (e) throw std::runtime_error("Script.set: " + *e);
}

std::vector<std::string> TakeJavaCalls() { return StaticTexts("take"); }

std::vector<std::string> LiveJavaThreads() { return StaticTexts("liveThreads"); }


void FireFromJavaThreads(int threads, int each, const std::string& method) {
  JNIEnv* env = Env();
  env->PushLocalFrame(8);
  jclass cls = ScriptClass(env);
  jmethodID fire = env->GetStaticMethodID(cls, "fire", "(IILjava/lang/String;)V");
  ThrowIfPending(env, "Script.fire");
  env->CallStaticVoidMethod(cls, fire, static_cast<jint>(threads), static_cast<jint>(each),
                            ToJavaString(env, method));
  auto e = TakeJavaException(env);
  env->PopLocalFrame(nullptr);
  if (e) throw std::runtime_error("Script.fire: " + *e);
}

std::string TakeVmOutput() {
  std::lock_guard<std::mutex> lock(gOutputMutex);
  // The swap empties gOutput under the same lock, so text printed meanwhile lands in the next
  // call's result.
  std::string out;
  out.swap(gOutput);
  return out;
}

}  // namespace Vesmora::Testing
