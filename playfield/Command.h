#pragma once
// Marks the command module, the rescue point; it is found by its object's tag "Command" and
// located through its transform.

#include "engine/core/Component.h"

namespace NPC {

class Command : public engine::Component {};

}  // namespace NPC
