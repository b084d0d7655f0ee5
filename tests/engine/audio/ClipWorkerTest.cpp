// Long clips made on the worker thread: asking never waits, nothing is made before the first
// frame has been drawn, the sound starts in the first frame after it is made, it counts as
// playing meanwhile and can be stopped, and a runtime torn down while a clip is being made ends
// at once with its thread.

#include <chrono>
#include <future>
#include <memory>

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/SoundSynth.h"

namespace engine::test {
namespace {

class WorkerAudioTest : public ::testing::Test {
 protected:
  WorkerAudioTest() {
    runtime->AddSubsystem<InputPump>({FramePhase::Input});
    InstallAudio(*runtime, AudioOutput::None, ClipMaking::Worker);
    audio = runtime->Find<AudioSystem>();
  }
  SoundSource& Source(const SoundDescription& clip) {
    SoundSource& source = runtime->GetScene().CreateObject("drone").AddComponent<SoundSource>();
    source.Clip = clip;
    source.PlayOnCreate = false;
    return source;
  }

  std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>(VOIDRIFT_TEST_DIR "/audio/data", 1);
  AudioSystem* audio = nullptr;
};

TEST_F(WorkerAudioTest, ALongClipSoundsOnceMadeAndCountsAsPlayingMeanwhile) {
  const SoundDescription drone = Tone(4.0f, 55.0f);
  SoundSource& source = Source(drone);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  // Waits for the worker, as nothing in play does.
  const auto clip = audio->Clips().Get(drone);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Samples, Synthesize(drone).Samples);
  runtime->Step(kDt);
  EXPECT_EQ(audio->VoiceCount(), 1u);
  EXPECT_EQ(audio->SoundingCount(*clip), 1u);
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(WorkerAudioTest, NothingIsMadeBeforeTheFirstFrameIsDrawn) {
  const ClipTicket clip = audio->Clips().Request(Tone(1.5f, 80.0f));
  EXPECT_EQ(clip.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  runtime->Step(kDt);
  EXPECT_NE(clip.get(), nullptr);
}

TEST_F(WorkerAudioTest, AShortClipIsMadeAtOnce) {
  SoundSource& source = Source(Tone(0.2f));
  source.Play();
  EXPECT_EQ(audio->VoiceCount(), 1u);
}

TEST_F(WorkerAudioTest, StoppedOrHiddenBeforeItIsMadeItNeverSounds) {
  for (const bool hide : {false, true}) {
    const SoundDescription drone = Tone(3.0f, hide ? 70.0f : 65.0f);
    SoundSource& source = Source(drone);
    source.Play();
    if (hide) {
      source.GetGameObject().SetActive(false);
      runtime->Step(kDt);
    } else {
      source.Stop();
    }
    EXPECT_FALSE(source.IsPlaying()) << hide;
    audio->Clips().Get(drone);
    runtime->Step(kDt);
    EXPECT_EQ(audio->VoiceCount(), 0u) << hide;
  }
}

TEST_F(WorkerAudioTest, ARuntimeTornDownWhileAClipIsMadeEndsWithItsThread) {
  for (int i = 0; i < 5; ++i) {
    // The longest clip there is, asked for and left unfinished.
    const SoundDescription drone = Tone(kMaxClipSeconds, 40.0f + i);
    Source(drone).Play();
    runtime->Step(kDt);
    const ClipTicket ticket = audio->Clips().Request(drone);
    runtime = std::make_unique<Runtime>(VOIDRIFT_TEST_DIR "/audio/data", 1);
    // The thread is gone and took the clip in the making with it: cut short, never finished.
    ASSERT_EQ(ticket.wait_for(std::chrono::seconds(0)), std::future_status::ready) << i;
    EXPECT_THROW(ticket.get(), std::future_error) << i;
    runtime->AddSubsystem<InputPump>({FramePhase::Input});
    InstallAudio(*runtime, AudioOutput::None, ClipMaking::Worker);
    audio = runtime->Find<AudioSystem>();
  }
}

}  // namespace
}  // namespace engine::test
