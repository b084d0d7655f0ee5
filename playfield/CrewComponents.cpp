/*
 * Binds crew classes to the type names that templates use; changing a string here breaks the
 * templates that still hold the old name, whatever the class is called.
 */
#include "playfield/CrewComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "playfield/Alex.h"
#include "playfield/Ann.h"
#include "playfield/CharacterDisperser.h"
#include "playfield/Tether.h"
#include "playfield/Vincent.h"

void RegisterCrewComponents(engine::ComponentRegistry& registry) {
  registry.Register<Player::Vincent>("Player.Vincent");
  registry.Register<Player::Ann>("Player.Ann");
  registry.Register<Player::Alex>("Player.Alex");
  registry.Register<CharacterDisperser>("CharacterDisperser");
  registry.Register<Player::Tether>("Player.Tether");
}
