// The looping effects that graphs keep on their blackboards.
#include <string>

#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/tasks/PresentationTaskSupport.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/state/ClientPlayer.h"
#include "common/Log.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "platform/graph/BBParameter.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/ValueTypeRegistration.h"
#include "platform/json/RunObjectJson.h"

namespace Corvane {

GRAPH_VALUE_TYPE(LoopableVFXList, "list<ParticleSystem>");
// A task's effect: bound to a variable that holds one, or null.
GRAPH_VALUE_TYPE(engine::Ref<engine::ParticleSystem>, "ParticleSystem");

void ActionUtilities::AddLoopableVFXToBlackboard(const engine::Ref<engine::ParticleSystem>& ps,
                                                 platform::graph::BBParameter<LoopableVFXList>& loopableVFX,
                                                 platform::graph::Blackboard* opponentBB) {
  // The opponent's list is handled first and on its own; whatever happens there, the effect still
  // joins the graph's list below. An unbound parameter has no name to look up, so the opponent's
  // side is then skipped.
  if (opponentBB && loopableVFX.isBound()) {
    const std::string& name = loopableVFX.name();
    if (auto shared = opponentBB->GetVariable<LoopableVFXList>(name)) {
      // Working through the pointer stores a newly made list in the existing variable, which
      // therefore stays the same variable.
      LoopableVFXList* list = shared->As<LoopableVFXList>();
      if (!*list) *list = std::make_shared<std::vector<engine::Ref<engine::ParticleSystem>>>();
      (*list)->push_back(ps);
    } else if (auto other = opponentBB->GetVariable(name); other && other->isProtected()) {
      Tolvar::Log::Warn("ActionUtilities", "a looping effect is not kept on the protected variable " + name);
    } else {
      // What is left here is a missing variable or an unprotected one of another type; the old one
      // has to go before the name can be added with the list type.
      opponentBB->RemoveVariable(name);
      opponentBB->AddVariable(
          name, std::any(std::make_shared<std::vector<engine::Ref<engine::ParticleSystem>>>(1, ps)));
    }
  }
  // This copies the shared pointer, not the vector, so the push_back below reaches the list the
  // parameter holds without a SetValue.
  LoopableVFXList list = loopableVFX.value();
  if (list) {
    list->push_back(ps);
    return;
  }
  loopableVFX.SetValue(std::make_shared<std::vector<engine::Ref<engine::ParticleSystem>>>(1, ps));
}

void ActionUtilities::PlayVFXAtNewPawnSlot(ClientProxy& agent,
                                           const engine::Ref<engine::ParticleSystem>& particleSystem,
                                           std::string_view /*tag*/, bool parentToPawn,
                                           bool playForOpponent) {
  engine::Ref<ClientStateBehaviour> state = agent.ClientState();
  if (!particleSystem || !state || !state->Presentation().Board().BattleSceneVisible()) return;
  std::shared_ptr<IPlayable> playable = agent.ClientPlayable();
  const ClientPlayer* own = playable ? playable->Player() : nullptr;
  if (!own) return;
  const ClientPlayer* side = own;
  if (playForOpponent) {
    // Cleared so that a battle without a second player, or one whose entry is not a ClientPlayer,
    // ends at the check below instead of using the agent's own side.
    side = nullptr;
    for (const std::shared_ptr<NetPlayer>& p : state->NetState().Players)
      if (p && p->LivingID() != own->LivingID()) {
        side = dynamic_cast<const ClientPlayer*>(p.get());
        break;
      }
  }
  // A looping effect would not end by itself, while the copy made below is removed only once it is
  // done.
  if (!side || Presentation::IsLooping(*particleSystem)) return;
  // The count doubles as the index of the new slot: with 3 pawns in slots 0 to 2 and a limit of 4
  // the effect goes to slot 3, and with 4 pawns nothing is opened.
  const auto pawns = static_cast<int32_t>(side->PawnGround.size());
  if (pawns >= side->GetPawnGroundLimit(false)) return;
  IBattleBoardView& board = state->Presentation().Board();
  // The slot is opened before its position is asked for, so the query is made on the row that
  // already has the gap.
  board.OpenPawnSlot(side->LivingID());
  const engine::Vector3 at = board.PawnSlotPosition(side->LivingID(), pawns, true, false);
  engine::Ref<engine::ParticleSystem> copy =
      Presentation::Spawn(*particleSystem, at, particleSystem->transform().rotation());
  if (parentToPawn && copy) board.AddPawnSlotEffect(side->LivingID(), pawns, copy);
  Presentation::KillOnceDone(copy);
}

}  // namespace Corvane
