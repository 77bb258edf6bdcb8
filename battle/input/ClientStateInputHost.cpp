/*
 * Turns the input components' calls into calls on one battle hub. Play requests arrive as ids,
 * which are resolved against the hub's net state first, so the hub receives objects and not ids it
 * may not hold. The local player is read from the hub on each call and may be absent: queries then
 * answer false or 0, and requests do nothing. A pass takes its own path, through the block
 * reasons, then the scene's button, then the hub.
 */
#include "battle/input/ClientStateInputHost.h"

#include <string>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/scene/PhaseButton.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPlayer.h"

namespace Corvane {

namespace {

// Logs the refusal itself, with `what` naming the request, so callers only test the result for
// null.
std::shared_ptr<ClientCard> FindCard(ClientStateBehaviour& hub, int32_t id, std::string_view what) {
  std::shared_ptr<ClientCard> card;
  if (!hub.NetState().TryFindNetObject(id, card))
    LogInputRefusal(what, "the battle holds no card " + std::to_string(id));
  return card;
}

// The scene's pass button of this hub; none without one.
engine::Ref<PhaseButton> HubPassButton(const ClientStateBehaviour& hub) {
  // Searched anew on each call, so a button made after this host is still found. Buttons of
  // another hub, or of none, are skipped.
  for (const engine::Ref<PhaseButton>& button : engine::SceneRegistry<PhaseButton>::All(true))
    if (button->ClientState == &hub) return button;
  return {};
}

}  // namespace

MainStatePhase ClientStateInputHost::MainPhase() const { return _hub.MainPhase(); }

bool ClientStateInputHost::LocalPlayerIsCurrent() const {
  const auto& local = _hub.LocalPlayer();
  // Reads whose turn it is, not who may act: a defender with IsActivePlayer true and
  // IsCurrentPlayer false gets false.
  return local && local->IsCurrentPlayer;
}

int32_t ClientStateInputHost::LocalPlayerLivingID() const {
  const auto& local = _hub.LocalPlayer();
  return local ? local->LivingID() : 0;
}

bool ClientStateInputHost::LocalPlayerIsChoosing() const {
  const auto& local = _hub.LocalPlayer();
  return local && local->IsChoosing;
}

// Messages go out as built, without the id checks of the play requests.
void ClientStateInputHost::SendMessage(NetMessage& toServer) { _hub.SendMessage(toServer); }

// Only the card's id is looked up; the field index and the id to replace reach the hub unchecked.
void ClientStateInputHost::RequestPlayCreature(int32_t cardLivingID, int32_t fieldIndex,
                                               int32_t livingIdToReplace) {
  if (auto card = FindCard(_hub, cardLivingID, "creature play"))
    _hub.RequestPlayCreature(*card, fieldIndex, livingIdToReplace);
}

void ClientStateInputHost::RequestPlayArtifact(int32_t cardLivingID, int32_t livingIdToReplace) {
  if (auto card = FindCard(_hub, cardLivingID, "artifact play"))
    _hub.RequestPlayArtifact(*card, livingIdToReplace);
}

// No target id means an untargeted spell and hands the hub null, while an id that finds nothing
// refuses the whole play. The card is checked first, so an unknown card with an unknown target
// logs one line.
void ClientStateInputHost::RequestPlaySpell(int32_t cardLivingID, std::optional<int32_t> targetLivingID) {
  auto card = FindCard(_hub, cardLivingID, "spell play");
  if (!card) return;
  std::shared_ptr<NetObject> target;
  if (targetLivingID) {
    target = _hub.NetState().FindNetObject(*targetLivingID);
    if (!target) {
      LogInputRefusal("spell play", "the battle holds no target " + std::to_string(*targetLivingID));
      return;
    }
  }
  _hub.RequestPlaySpell(*card, target.get());
}

void ClientStateInputHost::EnableDisableTrick(int32_t cardLivingID) {
  if (auto card = FindCard(_hub, cardLivingID, "trick")) _hub.EnableDisableTrick(*card);
}

void ClientStateInputHost::RequestPlayWayriderAuraPressAndHold() {
  if (const auto& local = _hub.LocalPlayer()) _hub.RequestPlayWayriderAura(*local);
}

void ClientStateInputHost::RequestPlayWayriderAuraTargeted(int32_t targetLivingID) {
  const auto& local = _hub.LocalPlayer();
  auto target = _hub.NetState().FindNetObject(targetLivingID);
  if (!local || !target) {
    LogInputRefusal("hero power", "the battle holds no target " + std::to_string(targetLivingID));
    return;
  }
  _hub.RequestPlayWayriderAura(*local, target.get());
}

void ClientStateInputHost::RequestPlayWayriderAuraSpawn(int32_t fieldIndex,
                                                        std::optional<int32_t> livingIdToReplace) {
  if (const auto& local = _hub.LocalPlayer())
    _hub.RequestPlayWayriderAura(*local, fieldIndex, livingIdToReplace);
}

void ClientStateInputHost::PhaseButtonPressed() {
  const auto& local = _hub.LocalPlayer();
  if (!local) return;
  // Tested before the button is looked up, so a block stops both routes below. Reasons form a set:
  // blocking twice for Dragging is lifted by one allow, but a second reason still holds.
  if (!PassButtonInteractable()) {
    LogInputRefusal("pass", "the pass button is held back");
    return;
  }
  // The key presses the hub's pass button where the scene has one: it passes
  // a step once, so the key and a tap in one frame pass once.
  if (const engine::Ref<PhaseButton> button = HubPassButton(_hub)) {
    button->OnPassPress();
    return;
  }
  _hub.PhaseButtonPressed(*local);
}

// Pass blocks are not consulted: a held-back button is still refreshed.
void ClientStateInputHost::UpdatePassButton(std::optional<MainStatePhase> phase) {
  if (const engine::Ref<PhaseButton> button = HubPassButton(_hub)) button->UpdatePassButton(phase);
}

}  // namespace Corvane
