#include "screens/ingame/IngameArrows.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/UiElements.h"
#include "screens/ArrowPlacement.h"
#include "screens/Ingame.h"
#include "screens/ingame/ArrowBoxes.h"

namespace Voidrift::UI {

namespace {

using GameClient::EUnitType;

constexpr const char* SHIP_LABEL = "Ship";
// Room between a target's body and the point of the arrow beside it, in canvas units.
constexpr float BESIDE = 6.0f;
// For a target without a circle shape, in world units.
constexpr float DEFAULT_BODY_RADIUS = 0.5f;
// How near the box's edge (canvas units) an arrow must be to count as on it.
constexpr float EDGE_TOLERANCE = 0.5f;

// How big a target's body is, in world units: its largest solid circle shape (a catching shape
// reaches further than the body that is drawn).
float BodyRadius(const engine::GameObject& target) {
  float radius = 0.0f;
  for (const auto* shape : target.GetComponents<engine::CircleCollider2D>())
    if (!shape->IsTrigger) radius = std::max(radius, shape->Radius);
  return radius > 0.0f ? radius : DEFAULT_BODY_RADIUS;
}

// The largest catching (trigger) circle of a body; 0 for one that has none.
float CatchRadius(const engine::GameObject& body) {
  float radius = 0.0f;
  for (const auto* shape : body.GetComponents<engine::CircleCollider2D>())
    if (shape->IsTrigger) radius = std::max(radius, shape->Radius);
  return radius;
}

void Place(engine::RectTransform* arrow, const ArrowPlacement& placement) {
  if (!arrow) return;
  engine::Transform& transform = arrow->GetTransform();
  transform.SetLocalPosition(placement.Position);
  transform.SetLocalEulerAngles({0.0f, 0.0f, placement.AngleDegrees});
}

bool OnHud(const engine::RectTransform* arrow, const std::vector<LabelBox>& hud) {
  const std::optional<engine::ResolvedRect> rect =
      arrow ? engine::ResolveUiRect(arrow->GetGameObject()) : std::nullopt;
  if (!rect) return false;
  const LabelBox shape = ArrowBox(*rect);
  return std::any_of(hud.begin(), hud.end(),
                     [&shape](const LabelBox& piece) { return shape.Overlaps(piece); });
}

std::array<const engine::Ref<engine::RectTransform>*, 4> AllArrows(const Ingame& s) {
  return {&s.WhiteArrow, &s.GreenArrow, &s.RedArrow, &s.BlueArrow};
}

}  // namespace

std::optional<std::vector<ArrowIndicator>> IngameArrows::UpdateIndicator(
    const std::vector<LabelBox>& hud) {
  Ingame& s = _screen;
  // Until play has been built there is nothing to point at, nor anyone to point from.
  if (!s.MainPlayerTr || !s.CommandTr) {
    for (const auto* arrow : AllArrows(s))
      if (engine::RectTransform* shown = arrow->Get()) shown->GetGameObject().SetActive(false);
    return std::nullopt;
  }
  const glm::vec3 player = s.MainPlayerTr->Position();
  const engine::Transform* box = nullptr;
  for (const auto* arrow : AllArrows(s)) {
    if (!box && arrow->Get()) box = arrow->Get()->GetTransform().Parent();
  }
  View view{box ? ArrowFrame::Of(s.GetRuntime(), *box) : std::nullopt, glm::vec2(640.0f, 360.0f),
            &hud};
  // The box follows the screen's shape (and its safe area): the arrows clamp to its edge.
  if (const auto boxRect = box ? engine::ResolveUiRect(box->GetGameObject()) : std::nullopt)
    view.Half = boxRect->Size * 0.5f;
  const float playerReach = CatchRadius(s.MainPlayerTr->GetGameObject());
  std::vector<ArrowIndicator> indicators;
  bool towing = false;
  if (s.Refugees) {
    for (const engine::Ref<Player::AbstractRefugee>& entry : *s.Refugees) {
      const Player::AbstractRefugee* refugee = entry.Get();
      if (!refugee) continue;
      const engine::Ref<engine::RectTransform>* arrow = nullptr;
      const engine::Ref<engine::Text>* label = nullptr;
      switch (refugee->GetUnitType()) {
        case EUnitType::Vincent:
          arrow = &s.GreenArrow, label = &s.GreenArrowText;
          break;
        case EUnitType::Ann:
          arrow = &s.RedArrow, label = &s.RedArrowText;
          break;
        case EUnitType::Alex:
          arrow = &s.BlueArrow, label = &s.BlueArrowText;
          break;
        case EUnitType::None:
          break;
      }
      if (!arrow) continue;
      // Only crew still to be found are pointed at: not one in tow or home, but again one that
      // Space threw off the tether.
      const Player::EUnitState state = refugee->GetUnitState();
      towing = towing || state == Player::EUnitState::Return;
      if (engine::RectTransform* shown = arrow->Get())
        shown->GetGameObject().SetActive(state == Player::EUnitState::None ||
                                         state == Player::EUnitState::Approch);
      const glm::vec3 offset = refugee->GetTransform().Position() - player;
      const float reach = playerReach + CatchRadius(refugee->GetGameObject());
      indicators.push_back(PlaceIndicator(*arrow, *label, refugee->GetGameObject(), player, view,
                                          DistanceLabel(offset, reach)));
    }
  }
  // While towing, the way home is what counts: the Ship's label says how far it is too.
  const engine::GameObject& command = s.CommandTr->GetGameObject();
  std::string ship = SHIP_LABEL;
  if (towing)
    ship += " " + DistanceLabel(command.GetTransform().Position() - player,
                                playerReach + CatchRadius(command));
  if (engine::RectTransform* shown = s.WhiteArrow.Get()) shown->GetGameObject().SetActive(true);
  indicators.push_back(
      PlaceIndicator(s.WhiteArrow, s.WhiteArrowText, command, player, view, std::move(ship)));
  return indicators;
}

ArrowIndicator IngameArrows::PlaceIndicator(const engine::Ref<engine::RectTransform>& arrow,
                                            const engine::Ref<engine::Text>& label,
                                            const engine::GameObject& target,
                                            const glm::vec3& player, const View& view,
                                            std::string text) {
  const glm::vec3 at = target.GetTransform().Position();
  const ArrowPlacement fromEdge = PlaceArrow(at - player, view.Half);
  const std::optional<glm::vec2> seen = view.Frame ? view.Frame->Project(at) : std::nullopt;
  bool inView = seen && view.Frame->Inside(*seen);
  engine::RectTransform* arrowRect = arrow.Get();
  if (inView) {
    const glm::vec2 from = view.Frame->Project(player).value_or(glm::vec2(0.0f));
    Place(arrowRect,
          PlaceArrowBeside(*seen, from,
                           BodyRadius(target) * view.Frame->UnitsPerWorldUnitAt(at) + BESIDE));
    // A target that shows under the HUD is pointed at from the edge, like one out of view.
    inView = !OnHud(arrowRect, *view.Hud);
  }
  if (!inView) Place(arrowRect, fromEdge);
  engine::Text* labelText = label.Get();
  if (labelText) {
    labelText->SetText(std::move(text));
    if (arrowRect) KeepUpright(labelText->GetTransform(), arrowRect->GetTransform());
  }
  // A target right on the astronaut (or straight out of the plane) leaves no edge to sit on.
  const glm::vec2 tip(fromEdge.Position);
  const bool onEdge = !inView && (std::abs(tip.x) >= view.Half.x - EDGE_TOLERANCE ||
                                  std::abs(tip.y) >= view.Half.y - EDGE_TOLERANCE);
  return {arrowRect, labelText, onEdge, seen};
}

void KeepUpright(engine::Transform& label, const engine::Transform& arrow) {
  if (!label.IsChildOf(arrow)) return;
  const engine::Transform* frame = arrow.Parent();
  label.SetRotation(frame ? frame->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void HideArrowOf(Ingame& s, EUnitType type) {
  switch (type) {
    case EUnitType::Vincent:
      if (s.GreenArrow) s.GreenArrow->GetGameObject().SetActive(false);
      break;
    case EUnitType::Alex:
      if (s.BlueArrow) s.BlueArrow->GetGameObject().SetActive(false);
      break;
    case EUnitType::Ann:
      if (s.RedArrow) s.RedArrow->GetGameObject().SetActive(false);
      break;
    case EUnitType::None:
      break;
  }
}

}  // namespace Voidrift::UI
