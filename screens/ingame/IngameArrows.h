#pragma once
// The play screen's four arrows: one at each crew member still to be found and one at the
// command module ("Ship"), each labelled with its distance, at the edge of the box while the
// target is out of view and beside it while it shows.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/DialogueEnums.h"
#include "screens/ArrowFrame.h"
#include "screens/LabelPlacement.h"
#include "screens/ingame/IngameArrowLabels.h"

namespace Voidrift::UI {

class Ingame;

class IngameArrows {
 public:
  explicit IngameArrows(Ingame& screen) : _screen(screen) {}

  // Every arrow placed this frame with its label, in the order their labels are placed; none
  // until the play state has set both the player's and the command module's transforms. `hud`
  // (canvas units): what an arrow beside a target in view must not sit on.
  std::optional<std::vector<ArrowIndicator>> UpdateIndicator(const std::vector<LabelBox>& hud);

 private:
  // What the arrows are placed in this frame: the camera's view seen from the arrows' box (none
  // without a camera), half the box's size, and the HUD.
  struct View {
    std::optional<ArrowFrame> Frame;
    glm::vec2 Half;
    const std::vector<LabelBox>* Hud;
  };

  // Points the arrow at `target`: from the box's edge while the target is out of view (or no view
  // is known) or shows under the HUD, from just beside it while it shows inside the box.
  ArrowIndicator PlaceIndicator(const engine::Ref<engine::RectTransform>& arrow,
                                const engine::Ref<engine::Text>& label,
                                const engine::GameObject& target, const glm::vec3& player,
                                const View& view, std::string text);

  Ingame& _screen;
};

// A label that rides on its arrow keeps the arrows' frame, so it reads upright at any edge.
void KeepUpright(engine::Transform& label, const engine::Transform& arrow);

// A crew member taken in tow: its arrow goes for the rest of this play.
void HideArrowOf(Ingame& screen, GameClient::EUnitType type);

}  // namespace Voidrift::UI
