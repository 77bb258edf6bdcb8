// Client handlers of the answers to the player's hero power, trick and
// artifact requests: a refused hero power, an armed or disarmed trick, a
// confirmed or refused artifact activation; and the opponent's emote.
#include <functional>
#include <memory>
#include <string>

#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/triggers/TriggerTypes.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/BBVariables.h"
#include "battle/protocol/messages/ActivationConfirmed.h"
#include "battle/protocol/messages/ActivationRejected.h"
#include "battle/protocol/messages/ArmOrDisarmTrick.h"
#include "battle/protocol/messages/PlayWayriderAuraRejected.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPlayer.h"
#include "common/Format.h"
#include "common/Log.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {

engine::Routine PlayWayriderAuraRejected::ProcessMessageClient(ClientStateBehaviour& state) {
  // Whichever player it names, only the local player's power can have been asked for.
  if (state.LocalPlayer()) state.LocalPlayer()->SetCanAuraBePlayed(false);
  state.Presentation().Input().ReturnHeroPowerDrag();
  co_return;
}

engine::Routine ArmOrDisarmTrick::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientCard> card = state.NetState().FindNetObject<ClientCard>(LivingID);
  if (!card) co_return;
  if (!card->IsCardBackNull())
    state.Presentation().Cards().SetCardViewVisible(LivingID, CardViewKind::Detail, true);
  IBattleInput& input = state.Presentation().Input();
  if (!input.IsTrickView(LivingID)) co_return;
  engine::Ref<ClientStateBehaviour> hub(&state);
  // The animation calls back after this handler's frame: it keeps the values.
  // Held as the function the animation takes, not as a lambda, as the
  // routine's frame holds it.
  std::function<void()> atManaMoment = [hub, card, disabled = IsDisabled, standard = StandardMana,
                                        temporary = TemporaryMana, reserved = ReservedMana,
                                        tricks = ReservedTricks] {
    ClientPlayer* owner = card->Player();
    if (!hub || !owner) return;
    owner->ReservedTricks.clear();
    for (int32_t id : tricks) {
      std::shared_ptr<NetCard> trick;
      if (hub->NetState().TryFindNetObject<NetCard>(id, trick)) owner->ReservedTricks.push_back(trick);
    }
    owner->Mana().SetStandard(standard);
    card->IsDisabled = disabled;
    owner->Mana().SetTemporary(temporary);
    owner->Mana().SetReserved(reserved);
    hub->Presentation().Heroes().TriggerReaction(disabled ? "TrickDisabled" : "TrickEnabled");
  };
  engine::Routine present = input.AnimatePresentTrick(LivingID, !IsDisabled, atManaMoment);
  co_await present;
}

engine::Routine ActivationConfirmed::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientArtifact> artifact = state.NetState().FindNetObject<ClientArtifact>(LivingID);
  if (!artifact) co_return;
  engine::Ref<ClientStateBehaviour> hub(&state);
  artifact->LastTurnActivated = LastTurnActivated;
  if (BBVariables) {
    artifact->BBVariables = BBVariables;
    if (engine::Ref<platform::graph::Blackboard> bb = artifact->Blackboard())
      ActionUtilities::SetBlackboardVal(*bb, BBVariables);
  }
  ClientPlayer* owner = artifact->Player();
  if (owner) state.Presentation().Board().EnableArtifactGlow(owner->LivingID());
  engine::Routine graphs = artifact->RunBehaviourTree("OnActivationBehaviour");
  co_await graphs;
  if (!hub || !artifact->ArtifactBehavior || !owner) co_return;
  const std::shared_ptr<ClientPlayer>& local = hub->LocalPlayer();
  if (local && local.get() == owner && owner->IsActivePlayer) {
    hub->Presentation().Input().EnableArtifactCollider(LivingID);
    hub->Presentation().Board().GlowArtifactUsable(LivingID);
  }
}

engine::Routine ActivationRejected::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientArtifact> artifact = state.NetState().FindNetObject<ClientArtifact>(LivingID);
  if (!artifact || !artifact->ArtifactBehavior) co_return;
  state.Presentation().Input().EnableArtifactCollider(LivingID);
  state.Presentation().Board().GlowArtifactUsable(LivingID);
  co_return;
}

}  // namespace Corvane
