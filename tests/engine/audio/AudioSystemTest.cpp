/*
 * Checks muting, volume, pausing and the opening of the sound device. The fixture tests run with
 * no output device, so a sound moves on only when the test steps a frame or calls Render to pull
 * samples itself. The device tests build their own Runtime and choose SDL's audio driver through
 * an environment variable, which has to be set before the device is opened. Most checks compare a
 * clip's length with the frames stepped: 16 frames are about 0.267 s, just enough to finish a 0.25
 * s beep.
 */
#include "engine/audio/AudioSystem.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/engine/ScopedEnvironment.h"

#include "AudioTestSupport.h"

namespace engine {
namespace {

using test::AudioRuntimeTest;
using test::Tone;

using AudioSystemTest = AudioRuntimeTest;

// Two floats are needed for each frame, one per channel. The buffer starts at 123, far above any
// real sample, so a part the mixer failed to write would show up in the peak instead of passing
// for silence.
std::vector<float> Render(AudioSystem& audio, std::size_t frames) {
  std::vector<float> out(2 * frames, 123.0f);
  audio.Render(out.data(), frames);
  return out;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

TEST_F(AudioSystemTest, MKeyTogglesMuteOnEachPress) {
  runtime.Find<InputPump>()->SetScript(
      InputScript::Parse("2 key-down m\n4 key-up m\n6 key-down m\n7 key-up m\n", "mute.txt"));
  // One entry for each frame from 1: the press in frame 2 mutes, the release in frame 4 changes
  // nothing, and the press in frame 6 unmutes.
  const bool expected[] = {false, true, true, true, true, false, false};
  for (bool muted : expected) {
    Step();
    EXPECT_EQ(audio->IsMuted(), muted) << "frame " << runtime.Time().Frame;
  }
}

TEST_F(AudioSystemTest, MutedSoundIsSilentButRunsOn) {
  SoundSource& beep = PlayingSource("Beep", Tone(0.25f, 1000.0f));
  audio->SetMuted(true);
  EXPECT_EQ(Peak(Render(*audio, 480)), 0.0f);
  audio->SetMuted(false);
  EXPECT_GT(Peak(Render(*audio, 480)), 0.5f);
  audio->SetMuted(true);
  // Muted for all 16 frames, the beep still reaches its end; had muting held it in place, it would
  // still be playing.
  Step(16);
  EXPECT_FALSE(beep.IsPlaying());
}

TEST_F(AudioSystemTest, MasterVolumeScalesTheMix) {
  PlayingSource("Beep", Tone(0.25f, 1000.0f));
  // The tone peaks near 1, so the mix should peak at the volume itself. 480 frames are 10 ms, ten
  // full cycles at 1000 Hz, enough to catch the peak.
  audio->SetMasterVolume(0.25f);
  EXPECT_NEAR(Peak(Render(*audio, 480)), 0.25f, 0.01f);
  // Values above 1 are cut to 1.
  audio->SetMasterVolume(7.0f);
  EXPECT_EQ(audio->MasterVolume(), 1.0f);
}

TEST_F(AudioSystemTest, SoundPausesWhileTheGameHasNoFocus) {
  runtime.Find<InputPump>()->SetScript(
      InputScript::Parse("2 focus-lost\n40 focus-gained\n", "focus.txt"));
  SoundSource& beep = PlayingSource("Beep", Tone(0.25f, 1000.0f));
  // 39 frames are 0.65 s, more than twice the beep's length, yet it played only in frame 1. The 16
  // steps after this start with the regained focus in frame 40 and finish it.
  Step(39);  // frames 2 to 39 are in the background
  EXPECT_TRUE(audio->IsPaused());
  EXPECT_TRUE(beep.IsPlaying());
  EXPECT_EQ(Peak(Render(*audio, 480)), 0.0f);
  Step(16);
  EXPECT_FALSE(audio->IsPaused());
  EXPECT_FALSE(beep.IsPlaying());
}

TEST_F(AudioSystemTest, PausedByThePlatformSoundHoldsItsPlace) {
  SoundSource& beep = PlayingSource("Beep", Tone(0.25f, 1000.0f));
  audio->SetPaused(true);
  Step(30);
  EXPECT_TRUE(beep.IsPlaying());
  audio->SetPaused(false);
  Step(16);
  EXPECT_FALSE(beep.IsPlaying());
}

TEST(AudioDevice, WithoutOneSoundsPlaySilentlyAndSayItOnce) {
  // Declared before the runtime, so the variable is set before audio is installed and restored
  // only after the runtime is gone.
  VoidriftTest::ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
  Runtime runtime(".", 1);
  InstallAudio(runtime);
  AudioSystem& audio = *runtime.Find<AudioSystem>();
  SoundSource& beep = runtime.GetScene().CreateObject("Beep").AddComponent<SoundSource>();
  beep.Clip = Tone(0.25f);
  beep.Play();
  // The second Play meets the missing device again; the count below shows that this adds no second
  // log line.
  beep.Play();
  EXPECT_FALSE(audio.HasDevice());
  std::size_t lines = 0;
  // rfind with position 0 matches only at the start of the line, and the comparison adds 1 or 0.
  for (const std::string& line : runtime.GetLog().Lines()) lines += line.rfind("audio:", 0) == 0;
  EXPECT_EQ(lines, 1u);
  EXPECT_TRUE(beep.IsPlaying());
  for (int i = 0; i < 16; ++i) runtime.Step(test::kDt);
  EXPECT_FALSE(beep.IsPlaying());
}

TEST(AudioDevice, OpensOnTheFirstSoundAndMixesOnItsOwnThread) {
  VoidriftTest::ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
  Runtime runtime(".", 1);
  InstallAudio(runtime);
  AudioSystem& audio = *runtime.Find<AudioSystem>();
  runtime.Step(test::kDt);
  EXPECT_FALSE(audio.HasDevice());
  SoundSource& beep = runtime.GetScene().CreateObject("Beep").AddComponent<SoundSource>();
  beep.Clip = Tone(0.05f);
  beep.Play();
  ASSERT_TRUE(audio.HasDevice()) << (runtime.GetLog().Lines().empty()
                                         ? std::string("no log")
                                         : runtime.GetLog().Lines().front());
  // The device's callback plays it out in real time; no frame needs to run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The deadline keeps a stalled device from hanging the test; the check after the loop then
  // fails.
  while (beep.IsPlaying() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(beep.IsPlaying());
  for (int i = 0; i < 10; ++i) runtime.Step(test::kDt);
}

TEST(AudioDevice, ADeviceFallingBehindTheGameHoldsNoSoundPastItsTime) {
  // The dummy device mixes in real time; these frames pass far quicker, as a browser's do while
  // its page's audio is suspended and asks for nothing.
  VoidriftTest::ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
  Runtime runtime(".", 1);
  InstallAudio(runtime);
  AudioSystem& audio = *runtime.Find<AudioSystem>();
  SoundSource& drone = runtime.GetScene().CreateObject("Drone").AddComponent<SoundSource>();
  drone.Clip = Tone(3.0f);
  drone.Play();
  ASSERT_TRUE(audio.HasDevice());
  // The clip alone takes 180 frames at 60 a second, and the permitted lag adds its own share. The
  // 2 extra frames make up for the cut to a whole number.
  const int frames = static_cast<int>((3.0f + kMaxDeviceLagSeconds) / test::kDt) + 2;
  for (int i = 0; i < frames; ++i) runtime.Step(test::kDt);
  EXPECT_FALSE(drone.IsPlaying());
  EXPECT_EQ(audio.VoiceCount(), 0u);
}

TEST(AudioDevice, ABrowsersOutputOpensOnThePlayersFirstTouch) {
  VoidriftTest::ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
  Runtime runtime(".", 1);
  // A bare Runtime has no input pump, so it is added here before its script can be set.
  runtime.AddSubsystem<InputPump>({FramePhase::Input});
  runtime.Find<InputPump>()->SetScript(
      InputScript::Parse("3 touch-down 1 10 10\n4 touch-up 1\n", "touch.txt"));
  InstallAudio(runtime, AudioOutput::Device, ClipMaking::Sliced, DeviceOpening::FirstInput);
  AudioSystem& audio = *runtime.Find<AudioSystem>();
  SoundSource& beep = runtime.GetScene().CreateObject("Beep").AddComponent<SoundSource>();
  beep.Clip = Tone(0.5f);
  beep.Play();
  EXPECT_TRUE(beep.IsPlaying());
  // The touch comes in frame 3. Until then the sound counts as playing although no device is open.
  for (int frame = 1; frame <= 2; ++frame) {
    runtime.Step(test::kDt);
    EXPECT_FALSE(audio.HasDevice()) << "frame " << frame;
  }
  EXPECT_TRUE(beep.IsPlaying());
  runtime.Step(test::kDt);
  EXPECT_TRUE(audio.HasDevice());
}

}  // namespace
}  // namespace engine
