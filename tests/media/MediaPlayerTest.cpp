// Sound players on the SDL audio service with SDL's dummy driver, which plays in real time without a
// device. The sounds are short waves written by the tests.

#include "platform/media/MediaPlayer.h"

#include "platform/backend/sdl/SdlAudio.h"
#include "platform/media/SafeSound.h"
#include "support/TempDir.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdlib.h>
#include <thread>

namespace {

// Appends the low `bytes` bytes of value, least significant first, as wave headers store them; 16
// with bytes 4 gives 16, 0, 0, 0, and any higher bytes are dropped.
void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(uint8_t(value >> (8 * i)));
}

// A PCM wave file holding a tone of the given length.
std::vector<uint8_t> WaveFile(int rate, int channels, int bits, int milliseconds) {
  // Integer division truncates: 22050 Hz for 300 ms gives 6615 frames.
  const uint32_t frames = uint32_t(rate) * uint32_t(milliseconds) / 1000;
  // Bytes per frame: 2 channels of 16 bits give 4.
  const uint32_t blockAlign = uint32_t(channels * bits / 8);
  const uint32_t dataBytes = frames * blockAlign;
  std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
  // The RIFF size counts everything after this field: 36 header bytes ("WAVE", the 8-byte fmt
  // chunk header, its 16-byte body and the 8-byte data chunk header) plus the samples.
  PutLE(out, 36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLE(out, 16, 4);
  PutLE(out, 1, 2); // PCM
  PutLE(out, uint32_t(channels), 2);
  PutLE(out, uint32_t(rate), 4);
  // Bytes per second, the rate times the frame size; 44100 Hz stereo 16-bit gives 176400.
  PutLE(out, uint32_t(rate) * blockAlign, 4);
  PutLE(out, blockAlign, 2);
  PutLE(out, uint32_t(bits), 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutLE(out, dataBytes, 4);
  for (uint32_t i = 0; i < frames; ++i) {
    // A 440 Hz sine at a quarter of full scale, so the sample stays within -0.25..0.25.
    const double sample = std::sin(i * 2 * M_PI * 440 / rate) * 0.25;
    // 8-bit samples are unsigned around 128; 16-bit ones are signed, and the int16_t cast keeps
    // two's complement, so the low two bytes PutLE writes are the right pattern for negatives too.
    for (int c = 0; c < channels; ++c)
      PutLE(out, bits == 8 ? uint32_t(128 + sample * 127) : uint32_t(int16_t(sample * 32767)), bits / 8);
  }
  return out;
}

// Polls until the condition holds or about two seconds have passed; gives the condition's last answer.
bool Eventually(const std::function<bool()>& condition) {
  // 400 tries 5 ms apart give the two seconds, plus whatever the condition itself takes.
  for (int i = 0; i < 400; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One more check after the last sleep, so a condition that became true during it still counts.
  return condition();
}

// Sets an environment variable for one scope.
class TScopedEnv {
public:
  TScopedEnv(const char* name, const char* value) : FName(name) {
    // The previous value is kept so the destructor can restore it, or unset the variable if there
    // was none.
    if (const char* old = getenv(name)) FOld = old;
    setenv(name, value, 1);
  }
  ~TScopedEnv() { FOld ? setenv(FName, FOld->c_str(), 1) : unsetenv(FName); }

private:
  // Only the pointer is stored, so the name must outlive the object; the callers pass string
  // literals.
  const char* FName;
  std::optional<std::string> FOld;
};

class MediaPlayerTest : public testing::Test {
protected:
  // The service is installed for every test and removed in the destructor, before the members that
  // own it are destroyed.
  MediaPlayerTest() { SetAudioService(FAudio.get()); }
  ~MediaPlayerTest() override { SetAudioService(nullptr); }

  std::string Wave(int milliseconds, const std::string& name = "tone.wav") {
    return FDir.Write(name, WaveFile(22050, 1, 16, milliseconds));
  }

  // Members are built in declaration order, so the dummy driver is chosen before TSdlAudio is
  // constructed, and it is restored only after the audio object is gone.
  TScopedEnv FDriver{"SDL_AUDIODRIVER", "dummy"};
  std::unique_ptr<TSdlAudio> FAudio = std::make_unique<TSdlAudio>();
  TTempDir FDir;
};

TEST_F(MediaPlayerTest, PlaysAsynchronouslyWithAdvancingPosition) {
  TMediaPlayer player;
  player.SetFileName(Wave(300));
  player.Open();
  EXPECT_EQ(player.Mode(), TMPModes::Stopped);
  EXPECT_EQ(player.Position(), 0u);
  EXPECT_NEAR(player.Length(), 300, 2);

  player.Play();
  // Play does not wait by default, so the sound is still running here.
  EXPECT_TRUE(player.IsPlaying()) << "Play returns while the sound plays";
  ASSERT_TRUE(Eventually([&] { return player.Position() >= 100; }));
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_LT(player.Position(), player.Length());

  ASSERT_TRUE(Eventually([&] { return !player.IsPlaying(); }));
  EXPECT_EQ(player.Mode(), TMPModes::Stopped);
  EXPECT_EQ(player.Position(), player.Length()) << "an ended sound stands at its end";
}

TEST_F(MediaPlayerTest, LengthIsTheFilesDurationWhateverItsFormat) {
  struct TCase {
    int rate, channels, bits, milliseconds;
  };
  // The formats differ in rate, channels and sample size: 8000 Hz for 400 ms gives 3200 frames,
  // 11025 Hz stereo 8-bit for 1000 ms gives 11025 frames of 2 bytes, and each must report its
  // length to within 2 ms.
  for (const TCase& c : {TCase{22050, 1, 16, 250}, TCase{44100, 2, 16, 250}, TCase{8000, 1, 8, 400},
                         TCase{48000, 2, 16, 120}, TCase{11025, 2, 8, 1000}}) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " ch, " << c.bits << " bit");
    TMediaPlayer player;
    player.SetFileName(FDir.Write("f.wav", WaveFile(c.rate, c.channels, c.bits, c.milliseconds)));
    player.Open();
    EXPECT_NEAR(player.Length(), c.milliseconds, 2);
  }
}

TEST_F(MediaPlayerTest, RequestWhilePlayingDoesNotRestart) {
  TMediaPlayer player;
  SafeOpenSound(player, Wave(400));
  SafePlaySound(player);
  ASSERT_TRUE(Eventually([&] { return player.Position() >= 150; }));
  // A second request arrives 150 ms or more into a 400 ms sound.
  SafePlaySound(player);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_GE(player.Position(), 150u) << "the second request restarted the sound";
}

TEST_F(MediaPlayerTest, RequestAfterTheEndPlaysFromTheStart) {
  TMediaPlayer player;
  SafeOpenSound(player, Wave(150));
  SafePlaySound(player);
  ASSERT_TRUE(Eventually([&] { return !player.IsPlaying(); }));
  ASSERT_EQ(player.Position(), player.Length());

  // At the end, with rewinding left as it was, a new request starts over from the start.
  SafePlaySound(player);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_LT(player.Position(), player.Length());
  ASSERT_TRUE(Eventually([&] { return !player.IsPlaying(); }));

  player.SetAutoRewind(false);
  player.Play();
  EXPECT_FALSE(player.IsPlaying()) << "without rewinding there is nothing left to play";
}

TEST_F(MediaPlayerTest, WaitingPlayReturnsAtTheEnd) {
  TMediaPlayer player;
  player.SetFileName(Wave(60));
  player.Open();
  // With waiting on, Play blocks until the sound has ended.
  player.SetWait(true);
  player.Play();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.Position(), player.Length());
}

TEST_F(MediaPlayerTest, PlayersOverlapAndMayBeDestroyedWhilePlaying) {
  TMediaPlayer first, second;
  SafeOpenSound(first, Wave(300, "a.wav"));
  SafeOpenSound(second, Wave(300, "b.wav"));
  SafePlaySound(first);
  SafePlaySound(second);
  EXPECT_TRUE(first.IsPlaying()) << "the second sound cut the first short";
  EXPECT_TRUE(second.IsPlaying());

  auto doomed = std::make_unique<TMediaPlayer>();
  SafeOpenSound(*doomed, Wave(300, "c.wav"));
  SafePlaySound(*doomed);
  doomed.reset(); // the mixer must stop reading its sound before it is freed
  // Gives the mixer time to run after the free, so a read of freed memory or a stopped mixer would
  // show.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(first.IsPlaying());
}

TEST_F(MediaPlayerTest, BadFilesLeaveThePlayerClosedAndSilent) {
  std::vector<uint8_t> truncated = WaveFile(22050, 1, 16, 100);
  // Thirty bytes end two bytes into the fmt chunk's byte-rate field.
  truncated.resize(30); // the format block is cut off
  // The RIFF size of 4 covers only "WAVE", so no chunk follows.
  std::vector<uint8_t> fakeWave = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
  struct TCase {
    const char* what;
    std::string fileName;
  };
  const TCase cases[] = {
      {"missing file", FDir.Folder() + "nothing.wav"},
      {"empty file name", ""},
      {"text named .wav", FDir.Write("text.wav", std::string("not a sound at all\n"))},
      {"truncated wave", FDir.Write("cut.wav", truncated)},
      {"wave without chunks", FDir.Write("bare.wav", fakeWave)},
      {"wave of another media type", FDir.Write("tone.mp3", WaveFile(22050, 1, 16, 100))},
      {"folder", FDir.Folder()},
      {"pipe, which a plain open would wait on", FDir.MakePipe("pipe.wav")},
  };
  const TTimeLimit limit(60);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TMediaPlayer player;
    player.SetFileName(c.fileName);
    EXPECT_THROW(player.Open(), EMCIDeviceError);
    EXPECT_FALSE(player.IsOpen());

    // The safe calls must not let the error out, since an exception here would end the test as a
    // failure.
    SafeOpenSound(player, c.fileName);
    SafePlaySound(player);
    EXPECT_EQ(player.Mode(), TMPModes::NotReady);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Position(), 0u);
    EXPECT_EQ(player.Length(), 0u);
  }
}

TEST_F(MediaPlayerTest, ReopeningAnotherFileReplacesTheSound) {
  TMediaPlayer player;
  SafeOpenSound(player, Wave(300, "long.wav"));
  SafeOpenSound(player, Wave(100, "short.wav"));
  EXPECT_NEAR(player.Length(), 100, 2);
  // The third file does not exist.
  SafeOpenSound(player, FDir.Folder() + "gone.wav");
  EXPECT_FALSE(player.IsOpen()) << "a failed open leaves the player closed, not on its old sound";
}

TEST(MediaPlayerWithoutDevice, EverySoundIsSilent) {
  TTempDir dir;
  const std::string wave = dir.Write("tone.wav", WaveFile(22050, 1, 16, 100));

  // No service installed at all.
  TMediaPlayer player;
  // TEST rather than TEST_F, so no audio service is installed here.
  SafeOpenSound(player, wave);
  SafePlaySound(player);
  EXPECT_EQ(player.Mode(), TMPModes::NotReady);

  // A service whose device does not open: every player stays closed, again and again.
  TScopedEnv driver("SDL_AUDIODRIVER", "no-such-audio-driver");
  TSdlAudio audio;
  SetAudioService(&audio);
  // A second attempt checks that the failure repeats rather than changing after the first try.
  for (int attempt = 0; attempt < 2; ++attempt) {
    TMediaPlayer silent;
    silent.SetFileName(wave);
    EXPECT_THROW(silent.Open(), EMCIDeviceError);
    SafeOpenSound(silent, wave);
    SafePlaySound(silent);
    EXPECT_FALSE(silent.IsOpen());
    EXPECT_FALSE(silent.IsPlaying());
  }
  // Removed before audio leaves scope, so the service never points at a destroyed object.
  SetAudioService(nullptr);
}

} // namespace
