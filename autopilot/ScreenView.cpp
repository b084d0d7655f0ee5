/*
 * Turns the live scene into a snapshot of what the play screen shows. LookAtScreen finds the
 * active screen, builds a projection from the box the arrows sit in, and fills in the astronaut
 * first; arrows, crew, canisters, rocks and gauges follow. World objects pass through that
 * projection and are dropped when their centre falls outside the view, while arrows are read
 * straight from their own transforms. The two agree because both use the box's frame. No state is
 * kept between calls.
 */
#include "autopilot/ScreenView.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiElements.h"
#include "playfield/AbstractRefugee.h"
#include "playfield/Command.h"
#include "playfield/MainPlayer.h"
#include "playfield/Oxygen.h"
#include "screens/ArrowFrame.h"
#include "screens/Ingame.h"

namespace Autopilot {

namespace {

using GameClient::EUnitType;

// Matched as a prefix of the object's name, so "Meteorite2" counts as a rock too.
constexpr std::string_view kRockName = "Meteorite";
constexpr float kDefaultRadius = 0.5f;

// The largest circle wins when an object carries several; one with no circle, or only zero radii,
// gets the default, so the result is always positive.
float WorldRadius(const engine::GameObject& object) {
  float radius = 0.0f;
  for (const auto* shape : object.GetComponents<engine::CircleCollider2D>())
    radius = std::max(radius, shape->Radius);
  return radius > 0.0f ? radius : kDefaultRadius;
}

// The walk over the scene cannot stop early, so the null check inside keeps the first active
// screen and ignores later ones. Null means no play screen is showing.
const Voidrift::UI::Ingame* ShownPlayScreen(const engine::Scene& scene) {
  const Voidrift::UI::Ingame* screen = nullptr;
  scene.ForEachOfType<Voidrift::UI::Ingame>([&screen](const Voidrift::UI::Ingame& shown) {
    if (!screen && shown.GetGameObject().ActiveInHierarchy()) screen = &shown;
  });
  return screen;
}

// Position is local to the arrow's parent, which is the frame ArrowBox hands to the projection. A
// hidden arrow gives nothing, but a missing label only leaves Distance empty.
std::optional<SeenArrow> ReadArrow(const engine::Ref<engine::RectTransform>& arrow,
                                   const engine::Ref<engine::Text>& label) {
  const engine::RectTransform* rect = arrow.Get();
  if (!rect || !rect->GetGameObject().ActiveInHierarchy()) return std::nullopt;
  SeenArrow seen;
  const glm::vec3 at = rect->GetTransform().LocalPosition();
  seen.Position = {at.x, at.y};
  const glm::vec3 up = rect->GetTransform().LocalRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
  // An arrow turned out of the screen plane has almost no flat part, and normalizing that would
  // divide by nearly zero; the default direction stays instead. A quarter turn anticlockwise gives
  // (-1, 0).
  if (glm::length(glm::vec2(up)) > 1e-4f) seen.Pointing = glm::normalize(glm::vec2(up));
  if (const engine::Text* text = label.Get()) seen.Distance = LeadingNumber(text->Text);
  return seen;
}

// The first arrow that still resolves supplies the box, even if it is hidden, since arrows come
// and go during play.
const engine::Transform* ArrowBox(const Voidrift::UI::Ingame& screen) {
  for (const auto* arrow :
       {&screen.WhiteArrow, &screen.GreenArrow, &screen.RedArrow, &screen.BlueArrow}) {
    if (const engine::RectTransform* rect = arrow->Get()) return rect->GetTransform().Parent();
  }
  return nullptr;
}

// Where an object shows, when it lies inside the view.
std::optional<SeenThing> Sight(const Voidrift::UI::ArrowFrame& frame,
                               const engine::GameObject& object) {
  if (!object.ActiveInHierarchy()) return std::nullopt;
  const glm::vec3 at = object.GetTransform().Position();
  const std::optional<glm::vec2> seen = frame.Project(at);
  if (!seen || !frame.Inside(*seen)) return std::nullopt;
  // The scale is taken at the object's own position: radius 0.5 at 40 units per world unit is
  // drawn as 20.
  return SeenThing{*seen, WorldRadius(object) * frame.UnitsPerWorldUnitAt(at)};
}

// Each live crew member is added even with no arrow and out of view, so both optionals can be
// empty at once.
void ReadCrew(const Voidrift::UI::Ingame& screen, const Voidrift::UI::ArrowFrame& frame,
              ScreenView& view) {
  if (!screen.Refugees) return;
  for (const engine::Ref<Player::AbstractRefugee>& entry : *screen.Refugees) {
    const Player::AbstractRefugee* refugee = entry.Get();
    if (!refugee) continue;
    SeenCrew crew;
    crew.Type = refugee->GetUnitType();
    switch (crew.Type) {
      case EUnitType::Vincent:
        crew.Arrow = ReadArrow(screen.GreenArrow, screen.GreenArrowText);
        break;
      case EUnitType::Ann:
        crew.Arrow = ReadArrow(screen.RedArrow, screen.RedArrowText);
        break;
      case EUnitType::Alex:
        crew.Arrow = ReadArrow(screen.BlueArrow, screen.BlueArrowText);
        break;
      case EUnitType::None:
        break;
    }
    if (const auto seen = Sight(frame, refugee->GetGameObject())) crew.OnScreen = seen->Position;
    view.Crew.push_back(crew);
  }
}

void ReadField(const engine::Scene& scene, const Voidrift::UI::ArrowFrame& frame,
               ScreenView& view) {
  scene.ForEachOfType<Item::Oxygen>([&](const Item::Oxygen& canister) {
    if (const auto seen = Sight(frame, canister.GetGameObject())) view.Canisters.push_back(*seen);
  });
  scene.ForEachOfType<engine::RigidBody2D>([&](const engine::RigidBody2D& body) {
    // Rocks are told from other rigid bodies by name alone.
    if (!std::string_view(body.GetGameObject().Name()).starts_with(kRockName)) return;
    if (const auto seen = Sight(frame, body.GetGameObject())) view.Rocks.push_back(*seen);
  });
}

}  // namespace

// Parsing starts at the very first character: "2/3" reads 2, while " 12", an empty text or a
// number too large for an int gives nothing.
std::optional<int> LeadingNumber(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

ScreenView LookAtScreen(engine::Runtime& runtime) {
  ScreenView view;
  const engine::Scene& scene = runtime.GetScene();
  const Voidrift::UI::Ingame* screen = ShownPlayScreen(scene);
  if (!screen) return view;
  const engine::Transform* astronaut = screen->MainPlayerTr.Get();
  const engine::Transform* box = ArrowBox(*screen);
  if (!astronaut || !box || !astronaut->GetGameObject().ActiveInHierarchy()) return view;
  const std::optional<Voidrift::UI::ArrowFrame> frame = Voidrift::UI::ArrowFrame::Of(runtime, *box);
  if (!frame) return view;
  const glm::vec3 at = astronaut->Position();
  const std::optional<glm::vec2> centre = frame->Project(at);
  // Projecting a second point one unit ahead gives the heading as drawn. If the two land almost
  // together there is no direction to normalize, and the view is returned unfilled.
  const std::optional<glm::vec2> ahead = frame->Project(at + astronaut->Up());
  if (!centre || !ahead || glm::length(*ahead - *centre) < 1e-4f) return view;
  // Set only once every check has passed, so a caller that sees true can rely on Astronaut and
  // Heading; every earlier return leaves it false with the defaults.
  view.PlayScreen = true;
  view.Astronaut = *centre;
  view.Heading = glm::normalize(*ahead - *centre);
  // If the box's size cannot be resolved, HalfSize keeps its default of 640 by 360.
  if (const auto found = engine::ResolveUiRect(box->GetGameObject()))
    view.HalfSize = found->Size * 0.5f;
  ReadCrew(*screen, *frame, view);
  view.Ship = ReadArrow(screen->WhiteArrow, screen->WhiteArrowText);
  ReadField(scene, *frame, view);
  if (const engine::Text* gauge = screen->AirGaugeText.Get()) view.Air = LeadingNumber(gauge->Text);
  if (const engine::Text* rescued = screen->RescuedText.Get())
    view.Home = LeadingNumber(rescued->Text);
  return view;
}

}  // namespace Autopilot
