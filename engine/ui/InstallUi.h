// Puts the UI into a runtime: its component types under their template names ("Canvas",
// "RectTransform", "Text", "Image", "Button") and the UiSystem. Call it after the input pump
// and the 3D rendering are installed, so scripted presses find buttons and UI draws on top.
#pragma once

namespace engine {

class Runtime;

void InstallUi(Runtime& runtime);

}  // namespace engine
