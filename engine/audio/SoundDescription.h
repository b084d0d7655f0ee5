#pragma once
// What a synthesized clip is made of, read from a template's JSON: layered parts (tones and noise),
// an ADSR envelope over the whole clip, an optional tremolo. Times in seconds, frequencies in Hz.
//
//   {"duration": 0.4, "envelope": {"attack": 0.005, "decay": 0.3, "sustain": 0, "release": 0},
//    "tremolo": {"rate": 6, "depth": 0.3},
//    "parts": [{"wave": "sine", "frequency": 660, "glideTo": 990, "gain": 0.6},
//              {"wave": "noise", "cutoff": 900, "gain": 0.3, "start": 0.1, "length": 0.2}]}

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"

namespace engine {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Rises over Attack to 1, falls over Decay to Sustain, holds, and falls to 0 over the last Release.
struct Envelope {
  float Attack = 0.0f;
  float Decay = 0.0f;
  float Sustain = 1.0f;
  float Release = 0.0f;
};

// Loudness swings between 1 and 1 - Depth, Rate times a second.
struct Tremolo {
  float Rate = 0.0f;
  float Depth = 0.0f;
};

struct SoundPart {
  Wave Shape = Wave::Sine;
  float Frequency = 0.0f;        // tones only
  std::optional<float> GlideTo;  // tones only: the frequency reached at the part's end
  std::optional<float> Cutoff;   // one-pole low-pass
  float Gain = 1.0f;
  float Start = 0.0f;               // into the clip
  std::optional<float> Length;      // to the clip's end when absent
  std::optional<Envelope> Shaping;  // the part's own envelope, under the clip's
  std::uint32_t Seed = 1;           // noise only: the same seed gives the same noise
};

struct SoundDescription {
  float Duration = 0.0f;
  std::vector<SoundPart> Parts;
  Envelope Shaping;
  std::optional<Tremolo> Wobble;

  // No parts: nothing to play (a source whose template gives no clip).
  bool Empty() const { return Parts.empty(); }
};

// Clips are held in memory whole: this bounds one clip to about 3.7 MB.
constexpr float kMaxClipSeconds = 20.0f;

// Throws FieldError naming the key at fault ("parts[1].frequency: ...").
SoundDescription ParseSoundDescription(const nlohmann::json& json);
// The description with every default written out; equal descriptions give equal JSON.
nlohmann::json ToJson(const SoundDescription& description);
std::string WaveName(Wave wave);

template <>
struct FieldCodec<SoundDescription> {
  static constexpr bool kPlainValue = true;
  static nlohmann::json Read(const SoundDescription& value) { return ToJson(value); }
  static void Write(SoundDescription& value, const nlohmann::json& json, const ReferenceResolver&) {
    value = json.is_null() ? SoundDescription{} : ParseSoundDescription(json);
  }
};

}  // namespace engine
