/*
 * Finds the screen that holds a popup by climbing the transform tree from the popup's parent and
 * testing each component with a dynamic_cast.
 */
#include "screens/PopupHost.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Voidrift::UI {

PopupHost* PopupHost::Of(const engine::GameObject& popup) {
  for (const engine::Transform* at = popup.GetTransform().Parent(); at; at = at->Parent())
    for (const auto& component : at->GetGameObject().Components())
      if (auto* host = dynamic_cast<PopupHost*>(component.get())) return host;
  return nullptr;
}

}  // namespace Voidrift::UI
