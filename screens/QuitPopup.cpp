/*
 * The question is open exactly while the popup's own game object is active: asking turns it on,
 * either answer turns it off, and yes then passes control to the nearest host above.
 */
#include "screens/QuitPopup.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "screens/PopupHost.h"

namespace Voidrift::UI {

void QuitPopup::Ask() {
  GetGameObject().SetActive(true);
}

bool QuitPopup::IsAsking() const {
  return GetGameObject().ActiveSelf();
}

void QuitPopup::OnClickYes() {
  GetRuntime().GetLog().Write("OnClick Quit Yes !");
  // Closed before the host is looked up, so yes closes the popup even when no host is found.
  GetGameObject().SetActive(false);
  if (PopupHost* host = PopupHost::Of(GetGameObject())) host->Leave();
}

void QuitPopup::OnClickNo() {
  GetGameObject().SetActive(false);
}

void QuitPopup::DescribeHandlers(engine::HandlerList& handlers) {
  handlers.Add("OnClickQuitYes", [this] { OnClickYes(); });
  handlers.Add("OnClickQuitNo", [this] { OnClickNo(); });
}

}  // namespace Voidrift::UI
