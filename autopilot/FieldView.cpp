#include "autopilot/FieldView.h"

#include <charconv>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "playfield/Alex.h"
#include "playfield/Ann.h"
#include "playfield/Oxygen.h"
#include "playfield/Vincent.h"
#include "screens/Ingame.h"

namespace Autopilot {

namespace {

using GameClient::EUnitType;

constexpr std::string_view kAstronautTag = "Player";
constexpr std::string_view kCommandTag = "Command";
// The rock templates are all named after what they show.
constexpr std::string_view kRockName = "Meteorite";

glm::vec2 Planar(const engine::GameObject& object) {
  const glm::vec3 position = object.GetTransform().Position();
  return {position.x, position.y};
}

EUnitType CrewTypeOf(const engine::GameObject& object) {
  if (object.GetComponent<Player::Vincent>()) return EUnitType::Vincent;
  if (object.GetComponent<Player::Ann>()) return EUnitType::Ann;
  if (object.GetComponent<Player::Alex>()) return EUnitType::Alex;
  return EUnitType::None;
}

std::optional<int> ReadNumber(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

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

class Looker {
 public:
  explicit Looker(FieldView& view) : _view(view) {}

  void Visit(const engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) return;
    See(object);
    for (const auto& child : object.GetTransform().Children()) Visit(*child);
  }
  const Voidrift::UI::Ingame* Screen() const { return _screen; }

 private:
  void See(const engine::GameObject& object) {
    if (object.CompareTag(kAstronautTag) && !_view.AstronautInSight) {
      _view.AstronautInSight = true;
      _view.Astronaut = Planar(object);
      const glm::vec3 up = object.GetTransform().Up();
      _view.Heading = glm::vec2(up.x, up.y);
    } else if (object.CompareTag(kCommandTag)) {
      _view.Command = Planar(object);
    } else if (object.GetComponent<Item::Oxygen>()) {
      _view.Canisters.push_back(Planar(object));
    } else if (std::string_view(object.Name()).starts_with(kRockName)) {
      _view.Rocks.push_back(Planar(object));
    } else if (const EUnitType type = CrewTypeOf(object); type != EUnitType::None) {
      _view.Crew.push_back({type, Planar(object), true});
    } else if (const auto* screen = object.GetComponent<Voidrift::UI::Ingame>()) {
      _screen = screen;
    }
  }

  FieldView& _view;
  const Voidrift::UI::Ingame* _screen = nullptr;
};

}  // namespace

FieldView LookAtField(const engine::Scene& scene) {
  FieldView view;
  Looker looker(view);
  for (const auto& root : scene.Roots()) looker.Visit(*root);
  if (looker.Screen()) {
    view.PlayScreen = true;
    ReadScreen(*looker.Screen(), view);
  }
  return view;
}

}  // namespace Autopilot
