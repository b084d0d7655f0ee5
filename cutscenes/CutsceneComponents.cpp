/*
 * Ties each cutscene component class to the name it is looked up by.
 */
#include "cutscenes/CutsceneComponents.h"

#include "cutscenes/BadEndingController.h"
#include "cutscenes/HappyEndingController.h"
#include "cutscenes/IntroController.h"
#include "cutscenes/PlayerEndingController.h"
#include "cutscenes/PlayerIntroController.h"
#include "cutscenes/SpaceshipController.h"
#include "engine/resources/ComponentRegistry.h"

// The string is the key, separate from the C++ type: renaming a class must leave its string alone,
// or templates using the old name no longer match.
void RegisterCutsceneComponents(engine::ComponentRegistry& registry) {
  registry.Register<IntroController>("IntroController");
  registry.Register<PlayerIntroController>("PlayerIntroController");
  registry.Register<SpaceshipController>("SpaceshipController");
  registry.Register<HappyEndingController>("HappyEndingController");
  registry.Register<PlayerEndingController>("PlayerEndingController");
  registry.Register<BadEndingController>("BadEndingController");
}
