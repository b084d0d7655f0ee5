#pragma once
// Showing and hiding the play screen's optional widgets: an unset one is left alone.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Voidrift::UI {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
void SetShown(const engine::Ref<engine::Image>& image, bool shown);

}  // namespace Voidrift::UI
