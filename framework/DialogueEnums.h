#pragma once
// The enumerations whose values the dialogue file holds as integers.

namespace GameClient {

// A crew member.
enum class EUnitType { None = 0, Vincent = 1, Ann = 2, Alex = 3 };

// When a line plays: while the astronaut approaches the crew member, or while it brings it home.
enum class DialogueEventType { None = 0, Approche = 1, Return = 2 };

// The portrait shown with a line.
enum class EFaceType { None = 0, Player = 1, Vincent = 2, Ann = 3, Alex = 4 };

}  // namespace GameClient
