#include "playfield/CrewComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "playfield/Alex.h"
#include "playfield/Ann.h"
#include "playfield/CharacterDisperser.h"
#include "playfield/Vincent.h"

void RegisterCrewComponents(engine::ComponentRegistry& registry) {
  registry.Register<NPC::Vincent>("NPC.Vincent");
  registry.Register<NPC::Ann>("NPC.Ann");
  registry.Register<NPC::Alex>("NPC.Alex");
  registry.Register<CharacterDisperser>("CharacterDisperser");
}
