// Classes of an app found from a thread the game attached itself: FindClass there sees only
// the system's classes (so on Android a lazy lookup fails), the app's class loader sees them.
#include <gtest/gtest.h>

#include <thread>

#include "JavaVm.h"
#include "bridge/jni/JavaClasses.h"
#include "bridge/jni/JavaException.h"
#include "bridge/jni/JniStrings.h"
#include "bridge/jni/ThreadEnv.h"

namespace Vesmora {
namespace {

// com.vesmora.isolated.Anchor, through a class loader of its own.
jclass IsolatedAnchor(JNIEnv* env) {
  jclass script = env->FindClass("com/vesmora/testing/Script");
  jmethodID isolated =
      env->GetStaticMethodID(script, "isolated", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/Class;");
  auto anchor = static_cast<jclass>(env->CallStaticObjectMethod(
      script, isolated, ToJavaString(env, VESMORA_ISOLATED_APP_JAR), ToJavaString(env, "com.vesmora.isolated.Anchor")));
  if (auto e = TakeJavaException(env)) ADD_FAILURE() << *e;
  return anchor;
}

TEST(JavaClasses, AThreadTheGameAttachedFindsTheAppsClassesThroughItsLoader) {
  JNIEnv* env = Testing::Env();
  env->PushLocalFrame(16);
  JavaClasses classes(Testing::Vm());
  ASSERT_TRUE(classes.UseLoaderOf(env, IsolatedAnchor(env)));
  bool plainFound = true, lookedUpFound = false;
  std::thread attached([&] {
    JNIEnv* e = ThreadEnv(Testing::Vm());
    e->PushLocalFrame(16);
    plainFound = e->FindClass("com/vesmora/isolated/Thing") != nullptr;
    TakeJavaException(e);
    lookedUpFound = classes.Get(e, "com/vesmora/isolated/Thing") != nullptr;
    TakeJavaException(e);
    e->PopLocalFrame(nullptr);
  });
  attached.join();
  EXPECT_FALSE(plainFound);  // what a lazy FindClass would meet on Android
  EXPECT_TRUE(lookedUpFound);
  // A name the loader does not know is an exception, not a crash.
  EXPECT_EQ(classes.Get(env, "com/vesmora/isolated/Missing"), nullptr);
  EXPECT_TRUE(TakeJavaException(env).has_value());
  env->PopLocalFrame(nullptr);
  EXPECT_EQ(Testing::TakeVmOutput().find("WARNING"), std::string::npos);
}

}  // namespace
}  // namespace Vesmora
