/*
 * Turns a clip's JSON into a checked SoundDescription and back. ParseSoundDescription works from
 * the top down: the reader of each object confirms that it has an object, refuses unknown keys and
 * then reads the fields, and the first problem throws a FieldError carrying the path of the key.
 * The duration is read before the parts because their starts and envelopes are checked against it.
 * Optional keys that are absent leave the defaults of the structs in place. ToJson goes the other
 * way and uses the same key names, so a key added to one side needs adding to the other.
 */
#include "engine/audio/SoundDescription.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "engine/core/ShortNumber.h"

namespace engine {

namespace {

// Inclusive upper ends of the ranges accepted below.
constexpr float kMaxFrequency = 20000.0f;
constexpr float kMaxCutoff = 24000.0f;
constexpr float kMaxGain = 16.0f;
constexpr float kMaxTremoloRate = 100.0f;

// Same order as the Wave enum: ReadWave casts an index here to a Wave and WaveName indexes with
// one, so a new wave takes the same place in both.
constexpr std::array<const char*, 5> kWaveNames = {"sine", "square", "saw", "triangle", "noise"};

// Being noreturn lets ReadWave end in a call to this without returning a value.
[[noreturn]] void Fail(const std::string& key, const std::string& what) {
  throw FieldError("\"" + key + "\": " + what);
}

std::string Join(const std::string& where, const std::string& key) {
  // An empty `where` is the top level, so "duration" stays bare, while "parts[1]" and "frequency"
  // give "parts[1].frequency".
  return where.empty() ? key : where + "." + key;
}

// Low is open (above) or closed (from); high is closed.
struct Range {
  float Low;
  float High;
  bool LowOpen;
  std::string Describe() const {
    return (LowOpen ? "above " + ShortNumber(Low) + " and at most "
                    : "from " + ShortNumber(Low) + " to ") +
           ShortNumber(High);
  }
};

// Integers pass as well as fractions. The range is checked after narrowing to float, so it holds
// for the value that is stored.
float Number(const nlohmann::json& value, const std::string& key, Range range) {
  if (!value.is_number()) Fail(key, "expected a number " + range.Describe());
  const float number = value.get<float>();
  // With {0, 1, false} a 0 is accepted; with {0, 20000, true} it is refused, while 20000 itself
  // passes.
  const bool tooLow = range.LowOpen ? number <= range.Low : number < range.Low;
  if (tooLow || number > range.High)
    Fail(key, "expected a number " + range.Describe() + ", got " + ShortNumber(number));
  return number;
}

void RequireObject(const nlohmann::json& json, const std::string& where) {
  if (!json.is_object()) Fail(where.empty() ? "clip" : where, "expected an object");
}

// Without this a misspelt optional key would go unnoticed: {"gian": 0.5} would leave Gain at its
// default of 1.
void RefuseUnknownKeys(const nlohmann::json& json, const std::string& where,
                       std::initializer_list<const char*> known) {
  for (const auto& [key, value] : json.items()) {
    bool found = false;
    std::string list;
    for (const char* name : known) {
      found = found || key == name;
      list += (list.empty() ? "" : ", ") + std::string(name);
    }
    if (!found) Fail(Join(where, key), "unknown key (expected one of " + list + ")");
  }
}

// The result refers into `json` and lives no longer than it does. A key holding null counts as
// present, and is left to the caller's type check.
const nlohmann::json& Required(const nlohmann::json& json, const std::string& where,
                               const char* key) {
  if (!json.contains(key)) Fail(Join(where, key), "missing");
  return json.at(key);
}

// `length` is the time the envelope shapes: the whole clip, or the heard span of one part.
Envelope ReadEnvelope(const nlohmann::json& json, const std::string& where, float length) {
  RequireObject(json, where);
  RefuseUnknownKeys(json, where, {"attack", "decay", "sustain", "release"});
  Envelope envelope;
  const Range time{0.0f, kMaxClipSeconds, false};
  if (json.contains("attack"))
    envelope.Attack = Number(json["attack"], Join(where, "attack"), time);
  if (json.contains("decay")) envelope.Decay = Number(json["decay"], Join(where, "decay"), time);
  if (json.contains("sustain"))
    envelope.Sustain = Number(json["sustain"], Join(where, "sustain"), {0.0f, 1.0f, false});
  if (json.contains("release"))
    envelope.Release = Number(json["release"], Join(where, "release"), time);
  const float total = envelope.Attack + envelope.Decay + envelope.Release;
  // The small slack keeps float rounding from refusing times that just fill the length. A real
  // overlap has to be refused: EnvelopeLevel finishes the decay before it looks at the release, so
  // the level would jump down where the decay ends.
  if (total > length + 1e-6f)
    Fail(where, "attack + decay + release (" + ShortNumber(total) + " s) exceed the " +
                    ShortNumber(length) + " s they shape");
  return envelope;
}

Tremolo ReadTremolo(const nlohmann::json& json, const std::string& where) {
  RequireObject(json, where);
  RefuseUnknownKeys(json, where, {"rate", "depth"});
  Tremolo tremolo;
  tremolo.Rate =
      Number(Required(json, where, "rate"), Join(where, "rate"), {0.0f, kMaxTremoloRate, true});
  tremolo.Depth = Number(Required(json, where, "depth"), Join(where, "depth"), {0.0f, 1.0f, false});
  return tremolo;
}

Wave ReadWave(const nlohmann::json& json, const std::string& key) {
  std::string list;
  for (const char* name : kWaveNames) list += (list.empty() ? "" : ", ") + std::string(name);
  // Checked before get<std::string>, which would throw the JSON library's own error instead of a
  // FieldError naming the key.
  if (!json.is_string()) Fail(key, "expected one of " + list);
  const std::string name = json.get<std::string>();
  for (std::size_t i = 0; i < kWaveNames.size(); ++i) {
    // The index is the enum value: "triangle" is found at 3, which is Wave::Triangle.
    if (name == kWaveNames[i]) return static_cast<Wave>(i);
  }
  Fail(key, "unknown wave \"" + name + "\" (expected one of " + list + ")");
}

void ReadTone(SoundPart& part, const nlohmann::json& json, const std::string& where) {
  // Open at zero for both ends of a glide, since the synthesizer raises GlideTo / Frequency to a
  // power to get its ratio per sample.
  const Range frequency{0.0f, kMaxFrequency, true};
  if (json.contains("seed")) Fail(Join(where, "seed"), "only noise takes a seed");
  part.Frequency = Number(Required(json, where, "frequency"), Join(where, "frequency"), frequency);
  if (json.contains("glideTo"))
    part.GlideTo = Number(json["glideTo"], Join(where, "glideTo"), frequency);
}

void ReadNoise(SoundPart& part, const nlohmann::json& json, const std::string& where) {
  for (const char* toneKey : {"frequency", "glideTo"}) {
    if (json.contains(toneKey)) Fail(Join(where, toneKey), "noise has no frequency");
  }
  // The default seed stays, so noise parts that name no seed all draw on the same one.
  if (!json.contains("seed")) return;
  const nlohmann::json& seed = json["seed"];
  // The parser stores -1 as signed and 3.0 as a float, so both are refused. The size is compared
  // in 64 bits before narrowing; otherwise 4294967296 would wrap to 0.
  if (!seed.is_number_unsigned() || seed.get<std::uint64_t>() > UINT32_MAX)
    Fail(Join(where, "seed"), "expected a whole number from 0 to " + std::to_string(UINT32_MAX));
  part.Seed = seed.get<std::uint32_t>();
}

SoundPart ReadPart(const nlohmann::json& json, const std::string& where, float duration) {
  RequireObject(json, where);
  RefuseUnknownKeys(
      json, where,
      {"wave", "frequency", "glideTo", "cutoff", "gain", "start", "length", "envelope", "seed"});
  SoundPart part;
  // Read first because the wave decides which of the other keys are allowed.
  part.Shape = ReadWave(Required(json, where, "wave"), Join(where, "wave"));
  if (part.Shape == Wave::Noise) {
    ReadNoise(part, json, where);
  } else {
    ReadTone(part, json, where);
  }
  if (json.contains("cutoff"))
    part.Cutoff = Number(json["cutoff"], Join(where, "cutoff"), {0.0f, kMaxCutoff, true});
  if (json.contains("gain"))
    part.Gain = Number(json["gain"], Join(where, "gain"), {0.0f, kMaxGain, false});
  if (json.contains("start")) {
    part.Start = Number(json["start"], Join(where, "start"), {0.0f, duration, false});
    // Range cannot express an open upper end, so a start equal to the duration is refused here.
    // That keeps the heard span below above zero.
    if (part.Start >= duration) Fail(Join(where, "start"), "must come before the clip's end");
  }
  if (json.contains("length"))
    part.Length = Number(json["length"], Join(where, "length"), {0.0f, kMaxClipSeconds, true});
  // A length may run past the clip's end; only the part inside counts. In a 0.4 s clip, a start of
  // 0.1 and a length of 0.2 give 0.2, and without a length 0.3. PartInProgress computes its Length
  // the same way, and the envelope check relies on the two agreeing.
  const float heard = std::min(part.Length.value_or(duration), duration - part.Start);
  if (json.contains("envelope"))
    part.Shaping = ReadEnvelope(json["envelope"], Join(where, "envelope"), heard);
  return part;
}

nlohmann::json EnvelopeJson(const Envelope& envelope) {
  return {{"attack", envelope.Attack},
          {"decay", envelope.Decay},
          {"sustain", envelope.Sustain},
          {"release", envelope.Release}};
}

}  // namespace

std::string WaveName(Wave wave) {
  // The index is not checked, so `wave` must be one of the enumerators.
  return kWaveNames[static_cast<std::size_t>(wave)];
}

SoundDescription ParseSoundDescription(const nlohmann::json& json) {
  RequireObject(json, "");
  RefuseUnknownKeys(json, "", {"duration", "parts", "envelope", "tremolo"});
  SoundDescription description;
  description.Duration =
      Number(Required(json, "", "duration"), "duration", {0.0f, kMaxClipSeconds, true});
  const nlohmann::json& parts = Required(json, "", "parts");
  // An empty list is an error here: a source without a clip is written as null, which FieldCodec
  // handles before parsing.
  if (!parts.is_array() || parts.empty()) Fail("parts", "expected a list of one or more parts");
  for (std::size_t i = 0; i < parts.size(); ++i) {
    description.Parts.push_back(
        ReadPart(parts[i], "parts[" + std::to_string(i) + "]", description.Duration));
  }
  if (json.contains("envelope"))
    description.Shaping = ReadEnvelope(json["envelope"], "envelope", description.Duration);
  if (json.contains("tremolo")) description.Wobble = ReadTremolo(json["tremolo"], "tremolo");
  return description;
}

nlohmann::json ToJson(const SoundDescription& description) {
  // Null is what FieldCodec turns back into an empty description.
  if (description.Empty()) return nullptr;
  nlohmann::json parts = nlohmann::json::array();
  for (const SoundPart& part : description.Parts) {
    nlohmann::json out{{"wave", WaveName(part.Shape)}, {"gain", part.Gain}, {"start", part.Start}};
    // Only the key that belongs to the wave is written, as the parser refuses a seed on a tone and
    // a frequency on noise.
    if (part.Shape == Wave::Noise) {
      out["seed"] = part.Seed;
    } else {
      out["frequency"] = part.Frequency;
    }
    if (part.GlideTo) out["glideTo"] = *part.GlideTo;
    if (part.Cutoff) out["cutoff"] = *part.Cutoff;
    if (part.Length) out["length"] = *part.Length;
    if (part.Shaping) out["envelope"] = EnvelopeJson(*part.Shaping);
    parts.push_back(std::move(out));
  }
  nlohmann::json out{{"duration", description.Duration},
                     {"parts", std::move(parts)},
                     {"envelope", EnvelopeJson(description.Shaping)}};
  if (description.Wobble)
    out["tremolo"] = {{"rate", description.Wobble->Rate}, {"depth", description.Wobble->Depth}};
  return out;
}

}  // namespace engine
