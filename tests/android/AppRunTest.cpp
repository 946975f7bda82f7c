// The game built as the Android app's shared library (libvesmora.so, with Android's jni.h and
// __ANDROID__), run inside a Java VM the way the app runs it: the real VesmoraActivity, Java
// host and receiver, loaded by a class loader of their own as an app's classes are, over
// stand-ins of Android's framework and of SDL's activity. The stand-in activity loads the
// libraries and calls SDL_main on a Java thread named "SDLThread"; this program is SDL's native
// glue (nativeRunMain, SDL_AndroidGetJNIEnv) and drives the game through its console, which
// the launching intent's arguments turn on. Checked JNI is on: no warning may appear.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <poll.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <streambuf>
#include <string>
#include <vector>

// The VM keeps memory of its own until the process ends.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using Json = nlohmann::json;

JavaVM* gVm = nullptr;
std::mutex gOutputMutex;
std::string gVmOutput;

extern "C" jint JNICALL CaptureVmOutput(FILE*, const char* format, va_list args) {
  char buffer[4096];
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  std::lock_guard<std::mutex> lock(gOutputMutex);
  gVmOutput += buffer;
  std::fputs(buffer, stderr);
  return n;
}

// SDL's nativeRunMain: opens the game's library (already loaded by the activity) and calls
// `function` with "app_process" and the activity's arguments, on the calling Java thread.
jint JNICALL NativeRunMain(JNIEnv* env, jclass, jstring library, jstring function, jobject array) {
  const char* lib = env->GetStringUTFChars(library, nullptr);
  const char* fn = env->GetStringUTFChars(function, nullptr);
  void* handle = dlopen(lib, RTLD_NOW);
  using Main = int (*)(int, char**);
  auto main = handle ? reinterpret_cast<Main>(dlsym(handle, fn)) : nullptr;
  if (!main) std::fprintf(stderr, "nativeRunMain: no %s in %s: %s\n", fn, lib, dlerror());
  env->ReleaseStringUTFChars(library, lib);
  env->ReleaseStringUTFChars(function, fn);
  if (!main) return -1;
  std::vector<std::string> args = {"app_process"};
  auto items = static_cast<jobjectArray>(array);
  for (jsize i = 0; i < env->GetArrayLength(items); ++i) {
    auto s = static_cast<jstring>(env->GetObjectArrayElement(items, i));
    const char* text = env->GetStringUTFChars(s, nullptr);
    args.emplace_back(text);
    env->ReleaseStringUTFChars(s, text);
    env->DeleteLocalRef(s);
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int status = main(static_cast<int>(args.size()), argv.data());
  dlclose(handle);
  return status;
}

}  // namespace

// SDL's: the calling thread's JNI environment, attaching a thread the VM does not know.
extern "C" __attribute__((visibility("default"))) void* SDL_AndroidGetJNIEnv() {
  JNIEnv* env = nullptr;
  if (gVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED)
    gVm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
  return env;
}

namespace {

jclass gSdlActivity = nullptr;

}  // namespace

// SDL's: hands the back key to the system, through SDL's activity (the game calls it where the
// back key leaves the game).
extern "C" __attribute__((visibility("default"))) void SDL_AndroidBackButton() {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  env->CallStaticVoidMethod(gSdlActivity, env->GetStaticMethodID(gSdlActivity, "manualBackButton", "()V"));
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    env->ExceptionClear();
  }
}

namespace {

// std::cout's characters into a pipe, where the test reads the console's answers.
class PipeBuf final : public std::streambuf {
 public:
  explicit PipeBuf(int fd) : fd_(fd) {}

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return 0;
    const char ch = static_cast<char>(c);
    return write(fd_, &ch, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::streamsize done = 0;
    while (done < n) {
      const ssize_t w = write(fd_, s + done, static_cast<size_t>(n - done));
      if (w <= 0) break;
      done += w;
    }
    return done;
  }

 private:
  int fd_;
};

class AndroidApp : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The game's console reads standard input and answers on std::cout: both become pipes.
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    ASSERT_GE(dup2(in[0], STDIN_FILENO), 0);
    close(in[0]);
    commands_ = in[1];
    answers_ = out[0];
    static PipeBuf buf(out[1]);
    std::cout.rdbuf(&buf);

    // The game finds its assets where the APK has them, under "vesmora/" of its files.
    const std::filesystem::path run = std::filesystem::path(VESMORA_ANDROID_RUN_DIR);
    std::filesystem::remove_all(run);
    std::filesystem::create_directories(run / "data");
    std::filesystem::create_directories(run / "nobackup");
    std::filesystem::create_directory_symlink(VESMORA_ASSETS, run / "vesmora");
    ASSERT_EQ(chdir(run.c_str()), 0);

    std::string classPath = std::string("-Djava.class.path=") + VESMORA_FRAMEWORK_JAR + ":" + VESMORA_DRIVER_JAR;
    std::string libraryPath = std::string("-Djava.library.path=") + VESMORA_ANDROID_LIBS;
    std::string tmp = "-Djava.io.tmpdir=" + (run / "nobackup").string();
    JavaVMOption options[6];
    options[0].optionString = classPath.data();
    options[1].optionString = libraryPath.data();
    options[2].optionString = const_cast<char*>("-Xcheck:jni");
    options[3].optionString = const_cast<char*>("vfprintf");
    options[3].extraInfo = reinterpret_cast<void*>(&CaptureVmOutput);
    options[4].optionString = const_cast<char*>("-Xmx128m");
    options[5].optionString = tmp.data();
    JavaVMInitArgs init{};
    init.version = JNI_VERSION_1_8;
    init.nOptions = 6;
    init.options = options;
    JNIEnv* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&env), &init), JNI_OK);
    env_ = env;

    // SDL's activity comes from the app's class loader; its native method is SDL's.
    driver_ = static_cast<jclass>(env->NewGlobalRef(env->FindClass("com/vesmora/standin/AppRun")));
    android_ = static_cast<jclass>(env->NewGlobalRef(env->FindClass("com/vesmora/standin/Android")));
    ASSERT_NE(driver_, nullptr);
    ASSERT_NE(android_, nullptr);
    jstring jar = env->NewStringUTF(VESMORA_APP_JAR);
    auto sdl = static_cast<jclass>(env->CallStaticObjectMethod(
        driver_, env->GetStaticMethodID(driver_, "prepare", "(Ljava/lang/String;)Ljava/lang/Class;"), jar));
    ASSERT_FALSE(Pending());
    const JNINativeMethod natives[] = {{const_cast<char*>("nativeRunMain"),
                                    const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/Object;)I"),
                                    reinterpret_cast<void*>(&NativeRunMain)}};
    ASSERT_EQ(env->RegisterNatives(sdl, natives, 1), JNI_OK);
    gSdlActivity = static_cast<jclass>(env->NewGlobalRef(sdl));
  }

  ~AndroidApp() override {
    std::lock_guard<std::mutex> lock(gOutputMutex);
    EXPECT_EQ(gVmOutput.find("WARNING"), std::string::npos) << gVmOutput;
    gVmOutput.clear();
  }

  static bool Pending() {
    if (!env_->ExceptionCheck()) return false;
    env_->ExceptionDescribe();
    env_->ExceptionClear();
    return true;
  }

  // Starts the activity as `am start ... --esa args A,B,...` does.
  jobject Launch(const std::vector<std::string>& args) {
    jobjectArray array = env_->NewObjectArray(static_cast<jsize>(args.size()), env_->FindClass("java/lang/String"), nullptr);
    for (size_t i = 0; i < args.size(); ++i)
      env_->SetObjectArrayElement(array, static_cast<jsize>(i), env_->NewStringUTF(args[i].c_str()));
    jobject activity = env_->CallStaticObjectMethod(
        driver_, env_->GetStaticMethodID(driver_, "launch", "([Ljava/lang/String;)Landroid/app/Activity;"), array);
    EXPECT_FALSE(Pending());
    return activity;
  }

  void Background(jobject activity, long seconds) {
    env_->CallStaticVoidMethod(driver_, env_->GetStaticMethodID(driver_, "background", "(Landroid/app/Activity;J)V"),
                               activity, static_cast<jlong>(seconds));
    EXPECT_FALSE(Pending());
  }

  int Finish(jobject activity) {
    const jint status = env_->CallStaticIntMethod(
        driver_, env_->GetStaticMethodID(driver_, "finish", "(Landroid/app/Activity;)I"), activity);
    EXPECT_FALSE(Pending());
    return status;
  }

  // Waits until the UI thread has run what was posted to it.
  void Settle() {
    env_->CallStaticVoidMethod(driver_, env_->GetStaticMethodID(driver_, "settle", "()V"));
    EXPECT_FALSE(Pending());
  }

  void Install(const std::string& name, bool system) {
    env_->CallStaticVoidMethod(driver_, env_->GetStaticMethodID(driver_, "install", "(Ljava/lang/String;Z)V"),
                               env_->NewStringUTF(name.c_str()), static_cast<jboolean>(system));
    EXPECT_FALSE(Pending());
  }

  // What the app asked of Android since the last call.
  std::vector<std::string> Asked() {
    auto items = static_cast<jobjectArray>(
        env_->CallStaticObjectMethod(android_, env_->GetStaticMethodID(android_, "take", "()[Ljava/lang/String;")));
    std::vector<std::string> out;
    if (Pending()) return out;
    for (jsize i = 0; items && i < env_->GetArrayLength(items); ++i) {
      auto s = static_cast<jstring>(env_->GetObjectArrayElement(items, i));
      const char* text = env_->GetStringUTFChars(s, nullptr);
      out.emplace_back(text);
      env_->ReleaseStringUTFChars(s, text);
      env_->DeleteLocalRef(s);
    }
    return out;
  }

  static bool AskedFor(const std::vector<std::string>& asked, const std::string& part) {
    for (const std::string& a : asked)
      if (a.find(part) != std::string::npos) return true;
    return false;
  }

  // One console command and its answer (a JSON line); fails the test after 60 s of silence.
  Json Command(const std::string& line) {
    const std::string text = line + "\n";
    EXPECT_EQ(write(commands_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    std::string answer;
    char c = 0;
    while (true) {
      pollfd p{answers_, POLLIN, 0};
      if (poll(&p, 1, 60000) <= 0) {
        ADD_FAILURE() << "no answer to: " << line;
        return Json();
      }
      if (read(answers_, &c, 1) != 1) return Json();
      if (c == '\n') break;
      answer += c;
    }
    std::fprintf(stderr, "> %s\n< %.300s\n", line.c_str(), answer.c_str());
    Json j = Json::parse(answer, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << answer;
    EXPECT_FALSE(j.contains("error")) << line << " -> " << answer;
    return j;
  }

  bool PanelOpen(const std::string& name) {
    const Json panels = Command("panels");
    for (const Json& p : panels["panels"])
      if (p.value("name", "") == name && p.value("visible", false)) return true;
    return false;
  }

  // Taps the first node of that name, as a player taps what they see.
  void TapNamed(const std::string& name) {
    const Json found = Command("find " + name);
    ASSERT_FALSE(found["paths"].empty()) << name << ": " << found.dump();
    Command("tap " + found["paths"][0].get<std::string>());
    Command("advance 0.5");
  }

  bool Logged(const Json& logs, const std::string& part) {
    for (const Json& l : logs["logs"])
      if (l.value("text", "").find(part) != std::string::npos) return true;
    return false;
  }

  static std::vector<std::string> Args() {
    return {"--debug", "--headless", "--console", "--data-dir", std::string(VESMORA_ANDROID_RUN_DIR) + "/data"};
  }

  static inline JNIEnv* env_ = nullptr;
  static inline jclass driver_ = nullptr;
  static inline jclass android_ = nullptr;
  static inline int commands_ = -1;
  static inline int answers_ = -1;
};

// A new player: level 1 at once, won by taps; the won screen's interstitial is refused at once
// by the app's host (no ad network), its fallback too, and the game goes on to level 2. A stay
// of 75 s in the background, told by the activity's host from the UI thread, opens the break
// screen. Debug mode comes from the launching intent's --debug.
TEST_F(AndroidApp, FirstStartPlaysALevelAsksForAnAdAndHearsTheBackgroundGap) {
  jobject activity = Launch(Args());
  EXPECT_TRUE(PanelOpen("GamePanel"));
  EXPECT_TRUE(PanelOpen("TestPanel"));  // debug mode only
  const char* orientation = SDL_GetHint(SDL_HINT_ORIENTATIONS);
  EXPECT_STREQ(orientation ? orientation : "", "Portrait");
  const char* back = SDL_GetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON);
  EXPECT_STREQ(back ? back : "", "1");
  EXPECT_TRUE(AskedFor(Asked(), "Log.I VesmoraAnalytics: level_start level=1:"));

  const std::string tube = "GamePanel/Center/AreaCenter/";
  Command("advance 0.5");
  for (const char* move : {"0", "1", "2", "0", "3", "2"}) {
    Command("tap " + tube + move);
    Command("advance 0.5");
  }
  Command("advance 2.5");
  ASSERT_TRUE(PanelOpen("WinPanel"));
  EXPECT_EQ(Command("tap WinPanel/Bottom/Continue").value("hit", ""), "WinPanel/Bottom/Continue");
  Command("advance 0.5");
  EXPECT_EQ(Command("player")["player"]["CurrentLevel"], 2);
  const std::vector<std::string> asked = Asked();
  EXPECT_TRUE(AskedFor(asked, "Log.I VesmoraAnalytics: level_complete"));
  EXPECT_TRUE(AskedFor(asked, "no ad network: no ad for admob_levelWin"));
  EXPECT_TRUE(AskedFor(asked, "no ad network: no ad for floorInter"));
  EXPECT_TRUE(AskedFor(asked, "Vibrator.vibrate(100 ms, amplitude 100)"));

  Command("advance 9");  // the break screen waits for the game's first 8 seconds
  Background(activity, 75);
  Command("advance 0.1");  // the callbacks are handed on at the next frame
  EXPECT_TRUE(PanelOpen("QuickBreakPanel"));
  const Json logs = Command("logs");
  EXPECT_TRUE(Logged(logs, "GoBackGroundGap:75")) << logs.dump();
  EXPECT_TRUE(AskedFor(Asked(), "Log.I VesmoraAnalytics: main_switch_background state=75:"));

  Command("quit");
  EXPECT_EQ(Finish(activity), 0);
}

// The same VM starts the app again (Android keeps the process): the player comes back to the
// home screen and its banner (none without an ad network); outside debug mode the marker app
// installed as a system app changes nothing; a purchase says billing is not available; a
// review opens the store; the network speed comes from the system; the back key on the home
// screen goes back to the system.
TEST_F(AndroidApp, SecondStartInTheSameVmComesHomeCannotBuyAndOpensTheStore) {
  Install("com.dravon.matchtestmode", true);
  std::vector<std::string> args = Args();
  args.erase(args.begin());  // no --debug
  jobject activity = Launch(args);
  EXPECT_TRUE(PanelOpen("HomePanel"));
  std::vector<std::string> asked = Asked();
  EXPECT_TRUE(AskedFor(asked, "PackageManager.getInstalledPackages(0)"));
  EXPECT_TRUE(AskedFor(asked, "no ad network: no banner for admob_banner"));
  const Json logs = Command("logs");
  for (const Json& l : logs["logs"]) EXPECT_TRUE(l.value("dropped", false)) << l.dump();

  TapNamed("NoADSBtn");
  ASSERT_TRUE(PanelOpen("NoADSPanel"));
  Command("tap NoADSPanel/BG/Button");
  Settle();
  asked = Asked();
  EXPECT_TRUE(AskedFor(asked, "billing not available: remove_ad (inapp) not bought"));
  EXPECT_TRUE(AskedFor(asked, "Toast(Purchases are not available in this version of the game) on main-ui"));
  Command("advance 0.5");
  EXPECT_EQ(Command("player")["player"]["NoADS"], false);
  TapNamed("CloseButton");

  // Five stars open the store's page; the host answers "reviewResult" from the UI thread and
  // the rating dialog closes.
  TapNamed("SettingBtn");
  TapNamed("RateUs");
  ASSERT_TRUE(PanelOpen("AppraisalPanel"));
  TapNamed("star5");
  Command("tap AppraisalPanel/BG/Button");
  Settle();
  EXPECT_TRUE(AskedFor(Asked(), "startActivity(android.intent.action.VIEW market://details?id=com.vesmora.puzzle)"));
  Command("advance 0.1");
  EXPECT_FALSE(PanelOpen("AppraisalPanel"));

  // The network speed, asked of the system every two minutes, goes out as analytics.
  Command("advance 130");
  asked = Asked();
  EXPECT_TRUE(AskedFor(asked, "ConnectivityManager.getActiveNetwork()"));
  EXPECT_TRUE(AskedFor(asked, "Log.I VesmoraAnalytics: network_speed downSpeed=1000:")) << ::testing::PrintToString(asked);

  // The back key on the home screen leaves the game: the game hands it to the system.
  EXPECT_TRUE(PanelOpen("HomePanel"));
  Command("key Back");
  Settle();
  EXPECT_TRUE(AskedFor(Asked(), "Activity.onBackPressed()"));

  Command("quit");
  EXPECT_EQ(Finish(activity), 0);
}

}  // namespace
