/*
 * Keeps the setting as one text record in which only the exact text of OFF, newline included,
 * hides the ghost; without storage it shows.
 */
#include "framework/GhostSetting.h"

#include "engine/platform/UserStorage.h"

namespace GameClient {

namespace {

constexpr const char* RECORD = "ghost";
constexpr const char* OFF = "off\n";

}  // namespace

bool GhostShown(const engine::UserStorage* storage) {
  return !storage || storage->Read(RECORD) != OFF;
}

bool SetGhostShown(engine::UserStorage* storage, bool shown) {
  return storage && storage->Write(RECORD, shown ? "on\n" : OFF);
}

}  // namespace GameClient
