#pragma once
// The play screen's edge arrows kept apart and out of the way: each slides along the edge, its
// label with it, off the HUD, off the lower corners where the thumbs rest and off the other
// arrows (EdgeSpread); it keeps its turn, so it still points the way to its target.

#include <vector>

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
  Ingame& _screen;
};

}  // namespace Voidrift::UI
