#pragma once
// The player's choices kept between games beside the best time: sound and vibration. Sound off is
// the same silence as the M key's (the key is for this game only; the setting is kept). Vibration
// off keeps the device still.

#include <string>
#include <string_view>

#include "engine/core/Subsystem.h"

namespace engine {
class Runtime;
}

namespace GameClient {

struct Choices {
  bool Sound = true;
  bool Vibration = true;
  bool operator==(const Choices&) const = default;
};

// One "name on|off" a line; lines it does not know are left out, so a record from a later game
// still gives what this one knows.
Choices ParseChoices(std::string_view text);
std::string FormatChoices(const Choices& choices);

class PlayerSettings : public engine::Subsystem {
 public:
  static constexpr const char* RECORD = "settings";

  // Reads the kept choices (none, or a record that cannot be used: both on) and mutes the sound
  // when it was turned off.
  explicit PlayerSettings(engine::Runtime& runtime);

  // What is heard now: off while muted, by the setting or by the M key.
  bool Sound() const;
  bool Vibration() const { return _choices.Vibration; }
  void SetSound(bool on);
  void SetVibration(bool on);

  // Runs in no phase.
  void RunPhase(engine::FramePhase, engine::Runtime&) override {}

 private:
  void Keep();

  engine::Runtime& _runtime;
  Choices _choices;
};

}  // namespace GameClient
