#pragma once
// The boxes the play screen's arrows and labels are placed by, upright, in canvas units: the
// pieces of the HUD they keep clear of, as they show this frame, and what a label covers.

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "screens/LabelPlacement.h"

namespace Voidrift::UI {

class Ingame;

// The upright box around a laid-out rect.
LabelBox CanvasBox(const engine::ResolvedRect& rect);

// What an arrow covers: it is drawn as a triangle from its rect's bottom corners to the middle of
// the top, its point (the rect's corners beside the point are bare).
LabelBox ArrowBox(const engine::ResolvedRect& rect);

// The template's LabelKeepOut pieces and `mutedIcon`, those that show.
std::vector<LabelBox> HudBoxes(const Ingame& screen, const engine::GameObject* mutedIcon);

// A label's rect, from its arrow's when it hangs right below it (as the template has it): moving
// the label does not move the arrow, so the arrow's rect need not be laid out again.
std::optional<engine::ResolvedRect> LabelRect(const engine::GameObject& label,
                                              const engine::GameObject& arrow,
                                              const engine::ResolvedRect& arrowRect);

// What a label's text covers inside its upright rect: the rect narrowed to the line's width
// where it is drawn (the rect is wide enough for the longest label, most are short).
LabelBox InkBox(engine::Runtime& runtime, const engine::Text& label,
                const engine::ResolvedRect& rect);

}  // namespace Voidrift::UI
