/*
 * Keeps two on/off choices as short text in user storage and applies the sound one to the audio
 * system. The constructor reads the record and may mute; each setter changes the choice in memory,
 * then has Keep write the whole record back. Storage and audio are looked up at each use and may
 * be absent; without storage the choices last only as long as this object.
 */
#include "playfield/PlayerSettings.h"

#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/UserStorage.h"
#include "engine/runtime/Runtime.h"

namespace GameClient {

namespace {

constexpr std::string_view SOUND = "sound";
constexpr std::string_view VIBRATION = "vibration";

std::optional<bool> Switch(std::string_view value) {
  if (value == "on") return true;
  if (value == "off") return false;
  return std::nullopt;
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

Choices ParseChoices(std::string_view text) {
  Choices choices;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    // The last line may lack a newline: the text then becomes empty and ends the loop. Without
    // this case, npos + 1 would wrap to 0 and the same line would be read for ever.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const auto space = line.find(' ');
    if (space == std::string_view::npos) continue;
    const std::optional<bool> value = Switch(Trimmed(line.substr(space + 1)));
    // An unusable value leaves what is already there, the default or an earlier line's; of several
    // valid lines for one name, the last wins.
    if (!value) continue;
    const std::string_view name = line.substr(0, space);
    if (name == SOUND) choices.Sound = *value;
    if (name == VIBRATION) choices.Vibration = *value;
  }
  return choices;
}

std::string FormatChoices(const Choices& choices) {
  const auto word = [](bool on) { return on ? " on\n" : " off\n"; };
  return std::string(SOUND) + word(choices.Sound) + std::string(VIBRATION) +
         word(choices.Vibration);
}

PlayerSettings::PlayerSettings(engine::Runtime& runtime) : _runtime(runtime) {
  if (const auto* storage = runtime.Find<engine::UserStorage>())
    if (const std::optional<std::string> record = storage->Read(RECORD))
      _choices = ParseChoices(*record);
  if (!_choices.Sound)
    if (auto* audio = runtime.Find<engine::AudioSystem>()) audio->SetMuted(true);
}

bool PlayerSettings::Sound() const {
  const auto* audio = _runtime.Find<engine::AudioSystem>();
  return audio ? !audio->IsMuted() : _choices.Sound;
}

void PlayerSettings::SetSound(bool on) {
  if (auto* audio = _runtime.Find<engine::AudioSystem>()) audio->SetMuted(!on);
  _choices.Sound = on;
  Keep();
}

void PlayerSettings::SetVibration(bool on) {
  _choices.Vibration = on;
  Keep();
}

// Writes the chosen sound setting, not the live mute state, so saving a vibration change does not
// store a mute made with the M key.
void PlayerSettings::Keep() {
  if (auto* storage = _runtime.Find<engine::UserStorage>())
    storage->Write(RECORD, FormatChoices(_choices));
}

}  // namespace GameClient
