/*
 * Switches a widget's game object on or off; a plain object is touched only when its own flag
 * differs.
 */
#include "screens/ingame/Shown.h"

namespace Voidrift::UI {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  engine::GameObject* target = object.Get();
  if (target && target->ActiveSelf() != shown) target->SetActive(shown);
}

void SetShown(const engine::Ref<engine::Image>& image, bool shown) {
  if (engine::Image* target = image.Get()) target->GetGameObject().SetActive(shown);
}

}  // namespace Voidrift::UI
