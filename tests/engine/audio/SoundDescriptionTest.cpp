/*
 * Checks how clip descriptions are read from JSON, written back and cleared. Bad input has to
 * raise a FieldError whose text holds the path of the key at fault and the reason. Good input has
 * to survive a trip through ToJson and ParseSoundDescription unchanged. A null value written
 * through the FieldCodec has to leave an empty description.
 */
#include "engine/audio/SoundDescription.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"

namespace engine {
namespace {

using test::Describe;

TEST(SoundDescription, BadDescriptionsNameTheKeyAtFault) {
  // Complaint is only a fragment of the expected message, so wording around it may change without
  // breaking the case.
  struct Case {
    const char* Json;
    const char* Complaint;
  };
  // The envelope limits are worked out from the time available. With attack 0.3 and release 0.3
  // the sum is 0.6 s, too long for a 0.5 s clip. A part starting at 0.8 in a 1 s clip has 0.2 s
  // left, so an attack of 0.3 alone is too long, and the complaint names that part's envelope, not
  // the clip's.
  const Case cases[] = {
      {R"([1, 2])", "\"clip\": expected an object"},
      {R"({"parts": [{"wave": "sine", "frequency": 440}]})", "\"duration\": missing"},
      {R"({"duration": -1, "parts": [{"wave": "sine", "frequency": 440}]})",
       "\"duration\": expected a number above 0"},
      {R"({"duration": 60, "parts": [{"wave": "sine", "frequency": 440}]})",
       "\"duration\": expected a number above 0 and at most 20, got 60"},
      {R"({"duration": 1, "parts": []})", "\"parts\": expected a list"},
      {R"({"duration": 1, "lenght": 2, "parts": [{"wave": "sine", "frequency": 440}]})",
       "\"lenght\": unknown key"},
      {R"({"duration": 1, "parts": [{"wave": "sine", "frequency": 440},
                                     {"wave": "sine", "frequency": -5}]})",
       "\"parts[1].frequency\": expected a number above 0"},
      {R"({"duration": 1, "parts": [{"wave": "sawtooth", "frequency": 440}]})",
       "\"parts[0].wave\": unknown wave \"sawtooth\""},
      {R"({"duration": 1, "parts": [{"wave": "sine"}]})", "\"parts[0].frequency\": missing"},
      {R"({"duration": 1, "parts": [{"wave": "sine", "freq": 440}]})",
       "\"parts[0].freq\": unknown key"},
      {R"({"duration": 1, "parts": [{"wave": "noise", "frequency": 440}]})",
       "\"parts[0].frequency\": noise has no frequency"},
      {R"({"duration": 1, "parts": [{"wave": "sine", "frequency": 440, "seed": 3}]})",
       "\"parts[0].seed\": only noise"},
      {R"({"duration": 1, "parts": [{"wave": "noise", "seed": -3}]})", "\"parts[0].seed\""},
      {R"({"duration": 1, "parts": [{"wave": "noise", "gain": "loud"}]})",
       "\"parts[0].gain\": expected a number"},
      {R"({"duration": 1, "parts": [{"wave": "noise", "start": 1}]})",
       "\"parts[0].start\": must come before the clip's end"},
      {R"({"duration": 1, "parts": [{"wave": "noise", "cutoff": 0}]})", "\"parts[0].cutoff\""},
      {R"({"duration": 0.5, "envelope": {"attack": 0.3, "release": 0.3},
           "parts": [{"wave": "noise"}]})",
       "\"envelope\": attack + decay + release (0.6 s) exceed the 0.5 s"},
      {R"({"duration": 1, "parts": [{"wave": "noise", "start": 0.8,
                                      "envelope": {"attack": 0.3}}]})",
       "\"parts[0].envelope\": attack + decay + release (0.3 s) exceed the 0.2 s"},
      {R"({"duration": 1, "envelope": {"sustain": 2}, "parts": [{"wave": "noise"}]})",
       "\"envelope.sustain\": expected a number from 0 to 1"},
      {R"({"duration": 1, "tremolo": {"rate": 4, "depth": 1.5}, "parts": [{"wave": "noise"}]})",
       "\"tremolo.depth\""},
      {R"({"duration": 1, "tremolo": {"depth": 0.5}, "parts": [{"wave": "noise"}]})",
       "\"tremolo.rate\": missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Json);
    try {
      Describe(c.Json);
      // Reached only when parsing threw nothing. The failure is recorded without leaving the loop,
      // so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const FieldError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Complaint), std::string::npos) << e.what();
    }
  }
}

// The description mixes clip-wide and per-part settings, and both a pitched and a noise part, so
// that optional keys of either kind pass through the writer.
TEST(SoundDescription, WrittenOutItReadsBackTheSame) {
  const SoundDescription description = Describe(R"({
      "duration": 1.5, "envelope": {"attack": 0.1, "release": 0.4},
      "tremolo": {"rate": 3, "depth": 0.25},
      "parts": [{"wave": "square", "frequency": 110, "glideTo": 55, "gain": 0.5},
                {"wave": "noise", "cutoff": 600, "seed": 9, "start": 0.2, "length": 0.5,
                 "envelope": {"decay": 0.5, "sustain": 0}}]})");
  const nlohmann::json written = ToJson(description);
  // Comparing the JSON forms covers every key that is written, with no need for an equality
  // operator on the description.
  EXPECT_EQ(ToJson(ParseSoundDescription(written)), written);
  // A value the writer dropped would be absent from both sides of the comparison above and go
  // unnoticed, so two optional values are also checked against the source text.
  EXPECT_EQ(written["parts"][1]["seed"], 9);
  EXPECT_EQ(written["parts"][0]["glideTo"], 55.0);
}

// Stands in where the codec requires a resolver. A clip refers to no game objects, so a lookup
// here is an error and throws.
class NoReferences : public ReferenceResolver {
 public:
  GameObject& ResolveObject(const std::string& path) const override {
    throw FieldError("no reference expected, got \"" + path + "\"");
  }
};

TEST(SoundDescription, NullInATemplateIsNoClip) {
  // Starts from a description with a part in it, so that being empty afterwards proves the null
  // cleared it.
  SoundDescription description = Describe(R"({"duration": 1, "parts": [{"wave": "noise"}]})");
  FieldCodec<SoundDescription>::Write(description, nullptr, NoReferences{});
  EXPECT_TRUE(description.Empty());
}

}  // namespace
}  // namespace engine
