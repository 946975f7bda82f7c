// Many calls leave the JNI local reference table as they found it. Checked JNI warns as soon
// as the table outgrows its capacity; the first test shows that it does warn on a leak.

#include "JniFixture.h"

namespace Vesmora {
namespace {

using Testing::Script;
using Testing::TakeVmOutput;

TEST(JniLocalReferences, CheckedJniWarnsWhenReferencesPileUp) {
  TakeVmOutput();
  JNIEnv* env = Testing::Env();
  env->PushLocalFrame(16);
  for (int i = 0; i < 200; ++i) env->NewStringUTF("leak");
  env->ExceptionCheck();  // any checked call looks at the table
  env->PopLocalFrame(nullptr);
  EXPECT_NE(TakeVmOutput().find("JNI local refs"), std::string::npos);
}

class JniLocalReferenceUse : public JniFixture {};

TEST_F(JniLocalReferenceUse, HundredThousandCallsLeaveNoReferenceBehind) {
  Script("userId", "someone");
  Script("packages", "a.one:0;a.two:1;a.three:0");
  for (int i = 0; i < 100000; ++i) {
    switch (i % 5) {
      case 0: host.ShowInterstitialOrRewardAd("admob_getCoin"); break;
      case 1: host.GetUserId(); break;
      case 2: host.OrrinCallReport("level_complete", {"level", "time"}, {"12", "30"}, {"1", "2"}); break;
      case 3: host.StartShortVibrate(100, 100); break;
      case 4:
        if (i % 1000 == 4) host.GetInstalledPackages();
        else host.HiddenBanner("admob_banner");
        break;
    }
    if (i % 10000 == 0) Testing::TakeJavaCalls();
  }
  Testing::TakeJavaCalls();
  // The fixture checks the VM's output; say what failed here too.
  const std::string vm = TakeVmOutput();
  EXPECT_EQ(vm.find("JNI local refs"), std::string::npos) << vm.substr(0, 400);
}

TEST_F(JniLocalReferenceUse, FailingCallsLeaveNoReferenceBehind) {
  Script("throwIn", "getUserId");
  for (int i = 0; i < 20000; ++i) EXPECT_THROW(host.GetUserId(), HostError);
  Testing::TakeJavaCalls();
  const std::string vm = TakeVmOutput();
  EXPECT_EQ(vm.find("JNI local refs"), std::string::npos) << vm.substr(0, 400);
}

}  // namespace
}  // namespace Vesmora
