/*
 * Decides whether a pawn's Spellward stops a spell and, if it does, spends the ward in the same
 * call. UnknownTargetCheckSpellWard turns a living id into a pawn and hands over to
 * DoesTargetHaveSpellWard, which reads the keyword list from the pawn's variable map, consumes the
 * ward and puts the list back.
 */
#include "battle/state/SpellWardHelper.h"

#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/KeywordExtensions.h"
#include "battle/state/NetPlayer.h"
#include "common/GraphNames.h"
#include "common/Log.h"

namespace Corvane {

bool SpellWardHelper::DoesTargetHaveSpellWard(ClientPawn& targetPawn, int32_t sourcePlayerID) {
  const NetPlayer* owner = targetPawn.Player();
  // The checks are repeated after the assert because the code goes on when it fails.
  Tolvar::Log::Assert(owner && targetPawn.BBVariables,
                      "A spell ward check needs a pawn with an owner and a variable map (pawn {0})",
                      targetPawn.LivingID());
  if (!owner || !targetPawn.BBVariables) return false;
  // An own spell leaves before the list is fetched, so the ward stays.
  if (owner->LivingID() == sourcePlayerID) return false;
  KeywordListRef keywords = KeywordExtensions::GetKeywords(*targetPawn.BBVariables);
  if (!KeywordExtensions::Contains(keywords, SharedConstants::KeyWords::Spellward)) return false;
  KeywordExtensions::Consume(*keywords, SharedConstants::KeyWords::Spellward);
  targetPawn.BBVariables->SetValue(SharedConstants::KeyWordsKey, keywords);
  return true;
}

bool SpellWardHelper::UnknownTargetCheckSpellWard(ClientStateBehaviour& game, int32_t targetLivingID,
                                                  int32_t playerID) {
  std::shared_ptr<ClientPawn> pawn;
  if (!game.NetState().TryFindNetObject<ClientPawn>(targetLivingID, pawn) || !pawn) return false;
  return DoesTargetHaveSpellWard(*pawn, playerID);
}

}  // namespace Corvane
