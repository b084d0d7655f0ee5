/*
 * Ties type-name strings to component classes, so that a template naming one of them gets the
 * matching component. The strings are lookup keys: changing one here breaks the templates that
 * still use the old spelling.
 */
#include "playfield/PlayerComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "playfield/AirFactory.h"
#include "playfield/Command.h"
#include "playfield/KeyboardNudge.h"
#include "playfield/MainPlayer.h"
#include "playfield/MeteoriteFactory.h"
#include "playfield/Oxygen.h"

namespace Player {

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
  registry.Register<MainPlayer>("Player.MainPlayer");
  registry.Register<KeyboardNudge>("Player.KeyboardNudge");
  registry.Register<Factory::AirFactory>("Factory.AirFactory");
  registry.Register<Factory::MeteoriteFactory>("Factory.MeteoriteFactory");
  registry.Register<Item::Oxygen>("Item.Oxygen");
  registry.Register<NPC::Command>("NPC.Command");
}

}  // namespace Player
