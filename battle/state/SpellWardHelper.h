#pragma once

#include <cstdint>

namespace Corvane {

class ClientPawn;
class ClientStateBehaviour;

// The check graph tasks make before they play a spell's effect on a pawn:
// a pawn with Spellward absorbs the first spell an opponent aims at it. The
// ward is an entry of the pawn's keyword list, used up (temporary), marked
// consumed (permanent) or kept (infinite) by each absorbed spell, so the
// check is made once per spell and target. Main thread only.
class SpellWardHelper {
 public:
  // Whether the spell of the player sourcePlayerID (a living id) aimed at
  // the pawn is absorbed; the ward is used up when it is. A player's own
  // spells never meet the ward. A pawn without an owner or a variable map
  // asserts and absorbs nothing.
  [[nodiscard]] static bool DoesTargetHaveSpellWard(ClientPawn& targetPawn, int32_t sourcePlayerID);
  // The same for the pawn under targetLivingID in the battle's state; false
  // when no pawn has that id.
  [[nodiscard]] static bool UnknownTargetCheckSpellWard(ClientStateBehaviour& game, int32_t targetLivingID,
                                                        int32_t playerID);
};

}  // namespace Corvane
