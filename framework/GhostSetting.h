#pragma once
// Whether the ghost of your best flies beside the player: on unless the player turned it off,
// kept in user storage as "on" or "off".

namespace engine {
class UserStorage;
}  // namespace engine

namespace GameClient {

bool GhostShown(const engine::UserStorage* storage);
// False when it could not be kept.
bool SetGhostShown(engine::UserStorage* storage, bool shown);

}  // namespace GameClient
