/*
 * Plays sources in a running scene and checks when they start, stop and give up their voices. Two
 * views are compared: IsPlaying on the source, and the voice count of the audio system. They can
 * differ for a moment, because a stopped voice fades briefly before it leaves, so tests step the
 * runtime before counting voices. The last test runs without an audio system and needs no fixture.
 */
#include "engine/audio/SoundSource.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/resources/Template.h"

namespace engine {
namespace {

using test::AudioRuntimeTest;
using test::Tone;

using SoundSourceTest = AudioRuntimeTest;

// The sound sits on a child while the parent is destroyed, so the stop has to reach down the
// hierarchy.
TEST_F(SoundSourceTest, DestroyingTheObjectEndsItsSound) {
  struct Case {
    const char* Way;
    void (*Destroy)(Scene&, GameObject&);
    int Frames;  // until the object is gone
  };
  const Case cases[] = {
      {"now", [](Scene& s, GameObject& o) { s.DestroyNow(o); }, 0},
      {"at the end of the frame", [](Scene& s, GameObject& o) { s.DestroyAtEndOfFrame(o); }, 1},
      {"after a delay", [](Scene& s, GameObject& o) { s.DestroyAfter(o, 0.1f); }, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Way);
    GameObject& ship = runtime.GetScene().CreateObject("Ship");
    GameObject& engine = runtime.GetScene().CreateObject("Engine", &ship);
    AddSource(engine, Tone(1.0f), true).Play();
    Step();
    // Without a voice here, the zero expected at the end would prove nothing, so the test stops at
    // once.
    ASSERT_EQ(audio->VoiceCount(), 1u);
    c.Destroy(runtime.GetScene(), ship);
    Step(c.Frames);
    Step();  // the stop's short fade
    EXPECT_EQ(audio->VoiceCount(), 0u);
  }
}

TEST_F(SoundSourceTest, HidingTheObjectStopsItsSoundAndShowingItDoesNotResume) {
  GameObject& ship = runtime.GetScene().CreateObject("Ship");
  SoundSource& hum = AddSource(runtime.GetScene().CreateObject("Hum", &ship), Tone(1.0f), true);
  hum.Play();
  Step();
  ship.SetActive(false);
  Step();
  EXPECT_FALSE(hum.IsPlaying());
  EXPECT_EQ(audio->VoiceCount(), 0u);
  // This request is dropped, not kept for later: once the ship is shown again the source is still
  // silent, and only a new Play starts it.
  hum.Play();  // hidden: nothing to hear
  ship.SetActive(true);
  Step();
  EXPECT_FALSE(hum.IsPlaying());
  hum.Play();
  EXPECT_TRUE(hum.IsPlaying());
}

TEST_F(SoundSourceTest, SoundEndsAfterItsDelayAndLengthAtItsPitch) {
  // Ends is Delay + Seconds / Pitch. At pitch 2 a 0.25 s tone lasts 0.25 / 2 = 0.125 s, and with a
  // delay of 0.5 it ends at 0.5 + 0.25 = 0.75 s. The source counts as playing during the delay as
  // well.
  struct Case {
    float Seconds;
    float Pitch;
    float Delay;
    float Ends;
  };
  for (const Case c : {Case{0.25f, 1.0f, 0.0f, 0.25f}, Case{0.25f, 2.0f, 0.0f, 0.125f},
                       Case{0.25f, 1.0f, 0.5f, 0.75f}}) {
    SCOPED_TRACE(testing::Message() << c.Pitch << " " << c.Delay);
    SoundSource& source = AddSource(runtime.GetScene().CreateObject("Beep"), Tone(c.Seconds));
    source.Pitch = c.Pitch;
    source.Delay = c.Delay;
    const double start = runtime.Time().Time;
    // The wait below gives up after 2 seconds of game time, so a sound that fails to end makes the
    // test fail instead of hang.
    source.Play();
    while (source.IsPlaying() && runtime.Time().Time - start < 2.0) Step();
    // The end is only noticed on a step, so the measured time may be off by up to one step.
    EXPECT_NEAR(runtime.Time().Time - start, c.Ends, test::kDt);
  }
}

TEST_F(SoundSourceTest, ALoopingSourcePlayedAgainKeepsOneVoice) {
  SoundSource& hum = PlayingSource("Hum", Tone(0.1f), true);
  // The source is already sounding, so this second Play must replace its voice or keep it, not add
  // another.
  hum.Play();
  Step(30);  // well past its length
  EXPECT_TRUE(hum.IsPlaying());
  EXPECT_EQ(audio->VoiceCount(), 1u);
  hum.Stop();
  EXPECT_FALSE(hum.IsPlaying());
}

TEST_F(SoundSourceTest, MaxInstancesCapsAPuffMadeEveryFrame) {
  // A MaxInstances of 0 means no limit, so all 20 sources sound together. With 3, each new source
  // beyond the third pushes out an older one.
  struct Case {
    int MaxInstances;
    std::size_t Sounding;
  };
  for (const Case c : {Case{0, 20}, Case{1, 1}, Case{3, 3}}) {
    SCOPED_TRACE(c.MaxInstances);
    // The frequency becomes 300, 301 or 303, giving each case a clip of its own, so SoundingCount
    // can't pick up voices from an earlier case.
    const SoundDescription puff = Tone(1.0f, 300.0f + c.MaxInstances);
    SoundSource* first = nullptr;
    SoundSource* last = nullptr;
    for (int frame = 0; frame < 20; ++frame) {
      SoundSource& source = AddSource(runtime.GetScene().CreateObject("Puff"), puff);
      source.MaxInstances = c.MaxInstances;
      source.Play();
      if (!first) first = &source;
      last = &source;
      Step();
    }
    auto clip = audio->Clips().Get(puff);
    EXPECT_EQ(audio->SoundingCount(*clip), c.Sounding);
    // Faded-out voices leave within a frame: the mixer holds no pile of them.
    EXPECT_LE(audio->VoiceCount(), c.Sounding + 1);
    EXPECT_TRUE(last->IsPlaying());  // the newest is always heard
    // The first source survives only when there is no limit; under a limit of 1 or 3 it has long
    // given way to newer ones.
    EXPECT_EQ(first->IsPlaying(), c.MaxInstances == 0);
    // Removes this case's sources, and the step after it lets their voices fade before the next
    // case counts voices.
    for (SoundSource* source : runtime.GetScene().FindComponents<SoundSource>())
      runtime.GetScene().DestroyNow(source->GetGameObject());
    Step();
  }
}

// Used again, a source is a new one: what it still sounded fades, and it plays as on creation.
TEST_F(SoundSourceTest, AReusedSourcePlaysAsANewOneWould) {
  struct Case {
    const char* Name;
    bool PlayOnCreate;
    bool ParentHidden;
    bool PlaysAtOnce;
    bool PlaysOnceShown;
  };
  const Case cases[] = {
      {"shown", true, false, true, true},
      {"under a hidden parent", true, true, false, true},
      {"not played on creation", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GameObject& parent = runtime.GetScene().CreateObject("Ship");
    GameObject& puff = runtime.GetScene().CreateObject("Puff", &parent);
    SoundSource& source = AddSource(puff, Tone(1.0f));
    source.PlayOnCreate = c.PlayOnCreate;
    // Played by hand so that even the case without PlayOnCreate has an old voice to lose on reuse.
    source.Play();
    Step();
    ASSERT_EQ(audio->VoiceCount(), 1u);
    // Hiding comes before Reuse, so the source is renewed while it can't be heard. Its play on
    // creation then has to wait until the parent is shown.
    parent.SetActive(!c.ParentHidden);
    runtime.GetScene().Reuse(puff);
    EXPECT_EQ(source.IsPlaying(), c.PlaysAtOnce);
    Step(2);  // the old voice's fade
    parent.SetActive(true);
    Step();
    EXPECT_EQ(source.IsPlaying(), c.PlaysOnceShown);
    EXPECT_EQ(audio->VoiceCount(), c.PlaysOnceShown ? 1u : 0u) << "the old voice has gone";
    runtime.GetScene().DestroyNow(parent);
    Step();
  }
}

TEST_F(SoundSourceTest, SynthesizesEachClipOnce) {
  // Each call builds its own description, so sharing must come from equal values. The 31 sources
  // need just two clips, one at 700 and one at 800.
  for (int i = 0; i < 30; ++i) PlayingSource("Puff", Tone(0.5f, 700.0f));
  PlayingSource("Other", Tone(0.5f, 800.0f));
  EXPECT_EQ(audio->Clips().Size(), 2u);
}

TEST_F(SoundSourceTest, TemplateSourcePlaysOnCreationOrOnItsFirstActiveFrame) {
  GameObject& hum = runtime.Instantiate("Hum");
  SoundSource& shown = *hum.GetComponent<SoundSource>();
  SoundSource& hidden = *hum.Find("Hidden")->GetComponent<SoundSource>();
  EXPECT_TRUE(shown.IsPlaying());
  EXPECT_FLOAT_EQ(shown.Volume, 0.4f);
  EXPECT_FALSE(hidden.IsPlaying());
  // Frames passing while the child is hidden must neither start its sound nor use up its play on
  // creation, unlike an explicit Play on a hidden source, which is lost.
  Step(3);
  EXPECT_FALSE(hidden.IsPlaying());
  hum.Find("Hidden")->SetActive(true);
  Step();
  EXPECT_TRUE(hidden.IsPlaying());
}

// The error gains context on its way out: the parser supplies the key within the clip, and
// template loading adds the file and the JSON path to the component.
TEST_F(SoundSourceTest, BadClipInATemplateNamesFilePlaceAndKey) {
  try {
    runtime.Instantiate("BadClip");
    ADD_FAILURE() << "no error";
  } catch (const TemplateError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("BadClip.json"), std::string::npos) << message;
    EXPECT_NE(message.find("/components/0/clip"), std::string::npos) << message;
    EXPECT_NE(message.find("\"parts[0].glideTo\": noise has no frequency"), std::string::npos)
        << message;
  }
}

TEST(SoundSourceAlone, IsSilentWithoutAnAudioSystem) {
  Runtime runtime(".", 1);
  SoundSource& source = runtime.GetScene().CreateObject("Beep").AddComponent<SoundSource>();
  source.Clip = test::Tone(0.5f);
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  // A frame must also pass without trouble after a Play that had nowhere to go.
  runtime.Step(test::kDt);
}

}  // namespace
}  // namespace engine
