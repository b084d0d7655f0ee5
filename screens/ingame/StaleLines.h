#pragma once
// Whether a line of dialogue still says something true: a crew member's approach lines only
// while it is still out there to be found, its return lines only while it is in tow. Lines of no
// crew member, or of one not in the list, are always true.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/DialogueData.h"
#include "playfield/AbstractRefugee.h"

namespace Voidrift::UI {

bool StillTrue(const GameClient::DialogueData& line,
               const std::vector<engine::Ref<Player::AbstractRefugee>>& crew);

}  // namespace Voidrift::UI
