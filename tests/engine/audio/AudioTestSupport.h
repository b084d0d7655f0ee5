#pragma once
// Shared by the audio tests: descriptions from JSON text, and a runtime whose sound is mixed
// into nothing frame by frame, so timing follows game time exactly.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/InstallAudio.h"
#include "engine/audio/SoundDescription.h"
#include "engine/audio/SoundSource.h"
#include "engine/platform/InputPump.h"
#include "engine/runtime/Runtime.h"

namespace engine::test {

constexpr float kDt = 1.0f / 60.0f;

inline SoundDescription Describe(const std::string& json) {
  return ParseSoundDescription(nlohmann::json::parse(json));
}

// A plain tone of `seconds`, loud enough to see in a mix.
inline SoundDescription Tone(float seconds, float frequency = 440.0f) {
  return Describe(R"({"duration": )" + std::to_string(seconds) +
                  R"(, "parts": [{"wave": "sine", "frequency": )" + std::to_string(frequency) +
                  "}]}");
}

class AudioRuntimeTest : public ::testing::Test {
 protected:
  AudioRuntimeTest() {
    runtime.AddSubsystem<InputPump>({FramePhase::Input});
    InstallAudio(runtime, AudioOutput::None);
    audio = runtime.Find<AudioSystem>();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.Step(kDt);
  }
  SoundSource& AddSource(GameObject& object, const SoundDescription& clip, bool loop = false) {
    SoundSource& source = object.AddComponent<SoundSource>();
    source.Clip = clip;
    source.Loop = loop;
    return source;
  }
  SoundSource& PlayingSource(const std::string& name, const SoundDescription& clip,
                             bool loop = false) {
    SoundSource& source = AddSource(runtime.GetScene().CreateObject(name), clip, loop);
    source.Play();
    return source;
  }

  Runtime runtime{VOIDRIFT_TEST_DIR "/audio/data", 1};
  AudioSystem* audio = nullptr;
};

}  // namespace engine::test
