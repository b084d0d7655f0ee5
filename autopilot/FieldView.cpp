/*
 * Copies what one frame shows into a FieldView that keeps no reference to the scene. LookAtField
 * walks the shown objects one component type at a time, then looks for the active play screen.
 * Crew must be gathered before that screen is read, because ReadScreen sets ArrowShown on entries
 * SeeCrew has already added. With no play screen, or with the teaching box up, Air stays empty and
 * arrows keep counting as shown.
 */
#include "autopilot/FieldView.h"

#include <charconv>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody2D.h"
#include "playfield/Alex.h"
#include "playfield/Ann.h"
#include "playfield/Command.h"
#include "playfield/MainPlayer.h"
#include "playfield/Oxygen.h"
#include "playfield/Vincent.h"
#include "screens/Ingame.h"

namespace Autopilot {

namespace {

using GameClient::EUnitType;

// The rock templates are all named after what they show.
constexpr std::string_view kRockName = "Meteorite";

glm::vec2 Planar(const engine::GameObject& object) {
  const glm::vec3 position = object.GetTransform().Position();
  return {position.x, position.y};
}

// Reads the number at the start and ignores what follows: "87%" gives 87. Text that is empty,
// starts with a space or a letter, or holds a number too large for an int gives nothing.
std::optional<int> ReadNumber(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

// A reference without a target counts as hidden, and so does an arrow below a hidden parent.
bool Shown(const engine::Ref<engine::RectTransform>& arrow) {
  const engine::RectTransform* target = arrow.Get();
  return target && target->GetGameObject().ActiveInHierarchy();
}

void ReadScreen(const Voidrift::UI::Ingame& screen, FieldView& view) {
  if (const engine::Text* gauge = screen.AirGaugeText.Get()) view.Air = ReadNumber(gauge->Text);
  for (CrewSighting& crew : view.Crew) {
    switch (crew.Type) {
      case EUnitType::Vincent:
        crew.ArrowShown = Shown(screen.GreenArrow);
        break;
      case EUnitType::Ann:
        crew.ArrowShown = Shown(screen.RedArrow);
        break;
      case EUnitType::Alex:
        crew.ArrowShown = Shown(screen.BlueArrow);
        break;
      case EUnitType::None:
        break;
    }
  }
}

// Objects hidden, or below a hidden one, are not on the screen.
template <class T, class See>
void ForEachShown(const engine::Scene& scene, See&& see) {
  scene.ForEachOfType<T>([&see](const T& part) {
    if (part.GetGameObject().ActiveInHierarchy()) see(part.GetGameObject());
  });
}

void SeeCrew(const engine::Scene& scene, FieldView& view) {
  const auto sighting = [&view](EUnitType type) {
    // The inner function outlives this call, so it takes the type by value; the view belongs to
    // the caller and is shared.
    return [&view, type](const engine::GameObject& object) {
      view.Crew.push_back({type, Planar(object), true});
    };
  };
  ForEachShown<Player::Vincent>(scene, sighting(EUnitType::Vincent));
  ForEachShown<Player::Ann>(scene, sighting(EUnitType::Ann));
  ForEachShown<Player::Alex>(scene, sighting(EUnitType::Alex));
}

}  // namespace

FieldView LookAtField(const engine::Scene& scene) {
  FieldView view;
  ForEachShown<Player::MainPlayer>(scene, [&view](const engine::GameObject& astronaut) {
    // The first shown astronaut counts and later ones are ignored; for the command module below,
    // the last one found stays.
    if (view.AstronautInSight) return;
    view.AstronautInSight = true;
    view.Astronaut = Planar(astronaut);
    const glm::vec3 up = astronaut.GetTransform().Up();
    view.Heading = glm::vec2(up.x, up.y);
  });
  ForEachShown<NPC::Command>(
      scene, [&view](const engine::GameObject& command) { view.Command = Planar(command); });
  ForEachShown<Item::Oxygen>(scene, [&view](const engine::GameObject& canister) {
    view.Canisters.push_back(Planar(canister));
  });
  // Rocks carry no part of their own: they are the bodies named after what they show.
  ForEachShown<engine::RigidBody2D>(scene, [&view](const engine::GameObject& body) {
    // The name must begin with the word, in this case: "Meteorite2" counts, "BigMeteorite" does
    // not.
    if (std::string_view(body.Name()).starts_with(kRockName)) view.Rocks.push_back(Planar(body));
  });
  SeeCrew(scene, view);
  const Voidrift::UI::Ingame* screen = nullptr;
  // Takes the first active screen; the pointer is used only within this call.
  scene.ForEachOfType<Voidrift::UI::Ingame>([&screen](const Voidrift::UI::Ingame& shown) {
    if (!screen && shown.GetGameObject().ActiveInHierarchy()) screen = &shown;
  });
  // While the teaching's box is up the pilot does not fly: it taps the box away first.
  const engine::GameObject* teaching = screen ? screen->TutorialPopup.Get() : nullptr;
  if (screen && !(teaching && teaching->ActiveInHierarchy())) {
    view.PlayScreen = true;
    ReadScreen(*screen, view);
  }
  return view;
}

}  // namespace Autopilot
