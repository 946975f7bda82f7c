/*
 * Checks how a MixerAudio finds, plays and reports sounds, with SDL's driver chosen through the
 * SDL_AUDIODRIVER environment variable so that no real sound hardware is needed. The fixture fills
 * a scratch folder with one good and one broken WAV and collects the log's warnings. Tests then
 * play names from that folder and compare two records: the names taken back from the audio and the
 * warnings gathered. The driver variable belongs to the whole process and has to be set before the
 * device is opened.
 */
#include "platform/MixerAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdint>
#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>

#include "platform/Log.h"

#include "support/TempDir.h"

namespace Vesmora {
namespace {

namespace fs = std::filesystem;

// Low byte first, as WAV wants, whatever the byte order of the host: 22050 (0x5622) goes out as 22
// 56.
void Put16(std::ofstream& f, std::uint16_t v) { f.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& f, std::uint32_t v) {
  Put16(f, static_cast<std::uint16_t>(v & 0xffff));
  Put16(f, static_cast<std::uint16_t>(v >> 16));
}

// A tenth of a second of 16-bit mono silence.
void WriteWav(const fs::path& path) {
  const std::uint32_t rate = 22050, samples = 2205, bytes = samples * 2;
  std::ofstream f(path, std::ios::binary);
  f.write("RIFF", 4);
  // The size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and 8 of
  // the data header make 36, plus 4410 of samples.
  Put32(f, 36 + bytes);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, 1);  // mono
  Put32(f, rate);
  Put32(f, rate * 2);
  Put16(f, 2);
  Put16(f, 16);
  f.write("data", 4);
  Put32(f, bytes);
  for (std::uint32_t i = 0; i < samples; ++i) Put16(f, 0);
}

class AudioTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.Made());
    dir_ = temp_.Path();
    WriteWav(dir_ / "ballup.wav");
    std::ofstream(dir_ / "broken.wav") << "not a wave file";
    log_.SetEcho(false);
    log_.AddSink([this](const LogRecord& r) {
      if (r.kind == LogKind::Warning) warnings_.push_back(r.text);
    });
  }

  // Tests pass the name with its quotes, so a search for "ballup" does not also count a warning
  // about "../ballup".
  int WarningsAbout(const std::string& word) const {
    int n = 0;
    for (const auto& w : warnings_) n += w.find(word) != std::string::npos;
    return n;
  }

  TempDir temp_{"audio"};  // removed last, after what the test left open in it
  fs::path dir_;
  Log log_;
  std::vector<std::string> warnings_;
};

TEST_F(AudioTest, DisabledNeverOpensADeviceButRecordsEveryName) {
  MixerAudio audio(dir_.string(), log_, false);
  EXPECT_FALSE(audio.HasDevice());
  audio.Play("ballup");
  audio.Play("missing");
  audio.Play("ballup");
  EXPECT_EQ(audio.TakePlayed(), (std::vector<std::string>{"ballup", "missing", "ballup"}));
  // Taking the names empties the record, so a second take finds nothing.
  EXPECT_TRUE(audio.TakePlayed().empty());
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(AudioTest, DeviceThatFailsToOpenWarnsOnceAndPlaysSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    MixerAudio audio(dir_.string(), log_, true);
    EXPECT_FALSE(audio.HasDevice());
    audio.Play("ballup");
    audio.Play("missing");
    EXPECT_EQ(audio.TakePlayed(), (std::vector<std::string>{"ballup", "missing"}));
  }
  // Put back after the audio is gone, since the variable outlives this test.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The one warning is for the device: the missing sound adds none while there is nothing to play
  // it on.
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("silent"), std::string::npos);
}

TEST_F(AudioTest, MissingOrBrokenSoundWarnsOncePerName) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio audio(dir_.string(), log_, true);
  ASSERT_TRUE(audio.HasDevice()) << (warnings_.empty() ? "" : warnings_[0]);
  for (int i = 0; i < 3; ++i) {
    audio.Play("ballup");
    audio.Play("missing");
    audio.Play("broken");
    audio.Play("../ballup");
  }
  EXPECT_EQ(WarningsAbout("\"ballup\""), 0);
  EXPECT_EQ(WarningsAbout("\"missing\""), 1);
  EXPECT_EQ(WarningsAbout("\"broken\""), 1);
  EXPECT_EQ(WarningsAbout("\"../ballup\""), 1);
  EXPECT_EQ(warnings_.size(), 3u);
  // Three rounds of four names: a failed sound is still recorded each time, though warned about
  // once.
  EXPECT_EQ(audio.TakePlayed().size(), 12u);
}

TEST_F(AudioTest, DeviceCanBeOpenedAgainAfterAnAudioIsDestroyed) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The second round opens a device only after the first audio's destructor has run.
  for (int i = 0; i < 2; ++i) {
    MixerAudio audio(dir_.string(), log_, true);
    EXPECT_TRUE(audio.HasDevice());
    audio.Play("ballup");
  }
  EXPECT_TRUE(warnings_.empty());
}

// Opened on a thread: the caller goes on at once; sounds asked for meanwhile are recorded
// and skipped; the result (and a warning where it fails) arrives on the caller's thread.
TEST_F(AudioTest, DeviceOpenedInTheBackgroundArrivesLaterOrWarnsOnce) {
  const struct {
    const char* driver;
    bool opens;
  } cases[] = {{"dummy", true}, {"no-such-driver", false}};
  for (const auto& c : cases) {
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    warnings_.clear();
    {
      MixerAudio audio(dir_.string(), log_, false);
      audio.OpenDeviceInBackground();
      audio.OpenDeviceInBackground();  // one opening at a time
      audio.Play("ballup");
      // Polls for at least a second at most; the driver that fails uses up the whole wait.
      for (int i = 0; i < 500 && !audio.HasDevice(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      EXPECT_EQ(audio.HasDevice(), c.opens) << c.driver;
      audio.OpenDevice();  // waits for the opening under way, does not open twice
      EXPECT_EQ(audio.HasDevice(), c.opens) << c.driver;
      audio.Play("ballup");
      EXPECT_EQ(audio.TakePlayed().size(), 2u);
    }
    EXPECT_EQ(warnings_.size(), c.opens ? 0u : 2u) << c.driver;  // the failed opening, then OpenDevice's own try
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(AudioTest, OggIsPlayedBeforeAWavOfTheSameNameAndABrokenOneNamesItsFile) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  fs::copy_file(fs::path(VESMORA_ASSET_DIR) / "sounds" / "ballup.ogg", dir_ / "both.ogg");
  // Were this broken WAV chosen over the good Ogg, a warning about "both" would show it.
  std::ofstream(dir_ / "both.wav") << "not a wave file";
  std::ofstream(dir_ / "badogg.ogg") << "OggS but not really";
  // A good WAV beside the broken Ogg: the warning expected below shows that the Ogg was still the
  // one tried.
  WriteWav(dir_ / "badogg.wav");
  MixerAudio audio(dir_.string(), log_, true);
  ASSERT_TRUE(audio.HasDevice());
  audio.Play("both");
  audio.Play("badogg");
  EXPECT_EQ(WarningsAbout("\"both\""), 0);
  ASSERT_EQ(WarningsAbout("\"badogg\""), 1);
  EXPECT_EQ(WarningsAbout("badogg.ogg"), 1);
}

}  // namespace
}  // namespace Vesmora
