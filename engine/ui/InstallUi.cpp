/*
 * Adds the UI's subsystems and component types to a runtime, then lets the input pump, when there
 * is one, ask the UI for button centres. A second call on the same runtime changes nothing.
 */
#include "engine/ui/InstallUi.h"

#include "engine/platform/InputPump.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void InstallUi(Runtime& runtime) {
  if (runtime.Find<UiSystem>()) return;
  runtime.AddSubsystem<Canvases>({});
  ComponentRegistry& registry = runtime.Registry();
  registry.Register<Canvas>("Canvas");
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Text>("Text");
  registry.Register<Image>("Image");
  registry.Register<Button>("Button");
  UiSystem& ui =
      runtime.AddSubsystem<UiSystem>({FramePhase::AfterCallbacks, FramePhase::Render}, runtime);
  // The lambda holds a reference to the UiSystem, so it must not be called after that subsystem is
  // gone.
  if (InputPump* pump = runtime.Find<InputPump>())
    pump->SetButtonLocator(
        [&ui](const std::string& handler) { return ui.FindButtonCentre(handler); });
}

}  // namespace engine
