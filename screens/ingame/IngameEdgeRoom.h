#pragma once
// The play screen's edge arrows kept apart and out of the way: each slides along the edge, its
// label with it, off the HUD, off the lower corners where the thumbs rest and off the other
// arrows (EdgeSpread). One moved from where it pointed out from the centre is turned to point at
// its target from where it settled (then given room again), so pushed round a corner below the
// HUD it still points at a target up and to the side, not away from it.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/RectTransform.h"
#include "screens/LabelPlacement.h"
#include "screens/ingame/IngameArrowLabels.h"

namespace Voidrift::UI {

class Ingame;

class IngameEdgeRoom {
 public:
  explicit IngameEdgeRoom(Ingame& screen) : _screen(screen) {}

  // The arrows placed this frame, with their labels where the template puts them; `hud` in
  // canvas units.
  void Spread(const std::vector<ArrowIndicator>& indicators, const std::vector<LabelBox>& hud);

 private:
  struct Settled {
    engine::RectTransform* Arrow;
    glm::vec2 Wanted, At;
  };
  // The edge arrows moved along the edge from where they stand now, clear of what is taken.
  std::vector<Settled> Settle(const std::vector<ArrowIndicator>& indicators,
                              const std::vector<LabelBox>& hud);

  Ingame& _screen;
};

}  // namespace Voidrift::UI
