// Client handlers of the messages that overwrite state of existing objects:
// players' mana, reserved tricks and deck counts, cards' owners, zones and
// stats, the variable maps that decide what can be targeted, and the
// attackers of a combat. (Pawns' and artifacts' stats: PawnHandlers.cpp.)
// Everything a message names is checked before anything changes.
#include <algorithm>
#include <map>

#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/handlers/HandlerRefusal.h"
#include "battle/protocol/BBVariables.h"
#include "battle/protocol/messages/UpdateAuraVariables.h"
#include "battle/protocol/messages/UpdateCard.h"
#include "battle/protocol/messages/UpdateDefense.h"
#include "battle/protocol/messages/UpdateMana.h"
#include "battle/protocol/messages/UpdatePlayerDeckSize.h"
#include "battle/protocol/messages/UpdatePlayerReservedProperties.h"
#include "battle/protocol/messages/UpdateTargetableObjects.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

// Resolves a list of card ids in message order. The first id that finds no ClientCard throws out
// of the loop, so callers resolve their lists before writing to the player. Repeated ids are kept
// as repeated entries, and an empty list gives an empty vector.
std::vector<std::shared_ptr<NetCard>> Cards(const NetGameState& net, std::string_view message,
                                            const std::vector<int32_t>& ids) {
  std::vector<std::shared_ptr<NetCard>> cards;
  for (int32_t id : ids) cards.push_back(Refuse::UnlessFound<ClientCard>(net, message, id));
  return cards;
}

}  // namespace

// Sets a player's mana and reserved tricks as absolute values, not as changes to add. Both lookups
// come first because either can throw; after them nothing here refuses the message.
engine::Routine UpdateMana::ProcessMessageClient(ClientStateBehaviour& state) {
  auto& net = state.NetState();
  std::shared_ptr<ClientPlayer> player = Refuse::UnlessFound<ClientPlayer>(net, "UpdateMana", LivingID);
  std::vector<std::shared_ptr<NetCard>> tricks = Cards(net, "UpdateMana", ReservedTricks);
  // Only the four mana values depend on TrySyncStep accepting SyncIndex. The reserved tricks below
  // are replaced whether or not it accepts.
  if (player->TrySyncStep(SyncIndex)) {
    player->Mana().SetStandard(Mana);
    player->Mana().SetMax(MaxMana);
    player->Mana().SetTemporary(TemporaryMana);
    player->Mana().SetReserved(ReservedMana);
  }
  // The whole list is replaced, so a message with no reserved tricks clears the player's list.
  player->ReservedTricks = std::move(tricks);
  co_return;
}

// Narrower than UpdateMana: the maximum mana is left as it was, and the hand glow is refreshed
// because what the player can spend has changed. The same SyncIndex gate covers the mana values
// and the glow, but not the tricks.
engine::Routine UpdatePlayerReservedProperties::ProcessMessageClient(ClientStateBehaviour& state) {
  auto& net = state.NetState();
  std::shared_ptr<ClientPlayer> player =
      Refuse::UnlessFound<ClientPlayer>(net, "UpdatePlayerReservedProperties", PlayerLivingID);
  std::vector<std::shared_ptr<NetCard>> tricks = Cards(net, "UpdatePlayerReservedProperties", ReservedTricks);
  if (player->TrySyncStep(SyncIndex)) {
    player->Mana().SetStandard(StandardMana);
    state.Presentation().Board().UpdateHandGlow(PlayerLivingID);
    player->Mana().SetTemporary(TemporaryMana);
    player->Mana().SetReserved(ReservedMana);
  }
  player->ReservedTricks = std::move(tricks);
  co_return;
}

engine::Routine UpdatePlayerDeckSize::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientPlayer> player =
      Refuse::UnlessFound<ClientPlayer>(state.NetState(), "UpdatePlayerDeckSize", LivingID);
  // Zero is a valid size and means an empty deck; only negative counts are refused, before
  // DeckCount is touched.
  if (DeckSize < 0) throw HandlerRefusal("UpdatePlayerDeckSize", LivingID, "negative deck size");
  player->DeckCount = DeckSize;
  const std::shared_ptr<ClientPlayer>& local = state.LocalPlayer();
  // DeckCount takes the new size alone, while the view also gets the previous one: going from 30
  // to 29, the field holds 29 and the board is passed both numbers. With no local player the first
  // flag is false, since player is never null here, and the test of local keeps the second from
  // reading through a null pointer.
  state.Presentation().Board().UpdateDeckCount(LivingID, DeckSize, PrevDeckSize, local == player,
                                               local && local->IsCurrentPlayer);
  co_return;
}

// Overwrites a card's owner, zone and stats, then refreshes what is drawn if the card has a detail
// view. Card, owner and zone are all checked first, so a bad zone cannot leave a card with a new
// owner and its old place.
engine::Routine UpdateCard::ProcessMessageClient(ClientStateBehaviour& state) {
  auto& net = state.NetState();
  std::shared_ptr<ClientCard> card = Refuse::UnlessFound<ClientCard>(net, "UpdateCard", LivingID);
  std::shared_ptr<ClientPlayer> owner =
      Refuse::UnlessFound<ClientPlayer>(net, "UpdateCard", PlayerLivingID, "owner");
  Refuse::UnlessKnownZone("UpdateCard", LivingID, Location);
  card->SetClientState(engine::Ref<ClientStateBehaviour>(&state));
  // Three cases: a card held by another player is swapped to the new owner, a card without an
  // owner is simply given one, and a card already with this owner is left alone. The swap is told
  // the target zone and runs before SetLocation, so it still finds the card in its old zone.
  if (card->Player() && card->Player() != owner.get()) {
    card->SwapPlayers(owner, Location);
  } else if (!card->Player()) {
    card->SetPlayer(owner);
  }
  card->SetLocation(Location);
  card->SetCanonHealth(MaxHealth);
  card->SetHealth(Health);
  card->SetCanonPower(Power);
  card->SetCanonManaCost(ManaCost);
  // A card without a detail view needs only the state written above; the graph and view steps
  // below are skipped for it.
  if (!card->HasCardDetail()) co_return;
  // The map's stats win over the message's, except the mana cost shown.
  if (engine::Ref<platform::graph::Blackboard> bb = card->Blackboard()) {
    // The map used is the one the card already holds, as this handler takes none from the message.
    // Its stats are applied after the setters above, which is why they win.
    ActionUtilities::SetBlackboardVal(*bb, card->BBVariables);
    if (card->BBVariables) card->SetStatsFromBlackboard(*card->BBVariables);
  }
  ICardViews& views = state.Presentation().Cards();
  views.ShowManaCost(LivingID, ManaCost);
  views.RefreshCardDetail(LivingID);
  card->UpdateStatusText();
}

engine::Routine UpdateTargetableObjects::ProcessMessageClient(ClientStateBehaviour& state) {
  // The two lists are parallel: entry i of BBVariables belongs to entry i of LivingIdList. Unequal
  // lengths are refused here, because the loop indexes both with the same i.
  Refuse::UnlessSameCount("UpdateTargetableObjects", "LivingIdList and BBVariables", LivingIdList.size(),
                          BBVariables.size());
  auto& net = state.NetState();
  for (std::size_t i = 0; i < LivingIdList.size(); ++i) {
    // An id that finds nothing is not refused: each cast of a null pointer gives null, bb stays
    // null and the entry is skipped. The same happens to an object of another kind or one without
    // a graph host, so the other entries still take effect.
    std::shared_ptr<NetObject> found = net.FindNetObject(LivingIdList[i]);
    platform::graph::Blackboard* bb = nullptr;
    if (auto* card = dynamic_cast<ClientCard*>(found.get())) {
      bb = card->ProxyObject ? card->ProxyObject->Blackboard() : nullptr;
    } else if (auto* artifact = dynamic_cast<ClientArtifact*>(found.get())) {
      bb = artifact->Blackboard().get();
    } else if (auto* player = dynamic_cast<ClientPlayer*>(found.get())) {
      bb = player->Blackboard().get();
    }
    if (!bb) continue;
    // The object's own map and its graph's variables are set together, so that both give the same
    // answer about targeting.
    found->BBVariables = BBVariables[i];
    ActionUtilities::SetBlackboardVal(*bb, BBVariables[i]);
  }
  // Runs once after the loop, when every map that could be written has been, and also when the
  // lists are empty.
  state.Presentation().Board().LocalGlowsOn();
  co_return;
}

engine::Routine UpdateDefense::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientPlayer> attacker = Refuse::UnlessFound<ClientPlayer>(
      state.NetState(), "UpdateDefense", AttackingPlayerID, "attacking player");
  // The loop walks a copy because it erases from the attacker's own collection. The copy also
  // keeps each pawn alive while its view is reset.
  const auto attacking = attacker->AttackingPawns;
  for (const std::shared_ptr<NetPawn>& p : attacking) {
    auto* pawn = dynamic_cast<ClientPawn*>(p.get());
    // An entry that is not a ClientPawn or has no PawnBehavior cannot be shown attacking, so it is
    // dropped without touching the board.
    if (!pawn || !pawn->PawnBehavior) {
      attacker->AttackingPawns.erase(p);
      continue;
    }
    if (std::find(AttackingPawns.begin(), AttackingPawns.end(), pawn->LivingID()) != AttackingPawns.end())
      continue;
    // A selected pawn missing from the message has been called back. With pawns 11, 12 and 13
    // attacking and a message listing 11 and 13, pawn 12 is reset, calmed, unselected and erased,
    // while the other two stay.
    if (pawn->PawnBehavior->SelectedToAttack) {
      state.Presentation().Board().ResetPawn(pawn->LivingID());
      state.Presentation().Board().PawnAnimatorTrigger(pawn->LivingID(), "CalmDown");
      pawn->PawnBehavior->SelectedToAttack = false;
      attacker->AttackingPawns.erase(p);
    }
  }
  // Only a client whose local player is not the attacker sets up a defense. DefenseSetup gets
  // local copies, so nothing it does to them reaches the message's own fields.
  if (const std::shared_ptr<ClientPlayer>& local = state.LocalPlayer(); local && attacker != local) {
    const std::map<int32_t, std::vector<int32_t>> defenders(DefendPawnDict.begin(), DefendPawnDict.end());
    std::vector<int32_t> attackers = AttackingPawns;
    local->DefenseSetup(defenders, attackers);
    state.ReturnToDefenseIfAppropriate();
  }
  co_return;
}

engine::Routine UpdateAuraVariables::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientPlayer> player =
      Refuse::UnlessFound<ClientPlayer>(state.NetState(), "UpdateAuraVariables", PlayerLivingID);
  using Flag = SharedConstants::AuraFlagType;
  if (AuraTypeToUpdate == Flag::AuraObjectShouldDisplay) {
    // The board's rule can force the aura to be shown but never to be hidden: if it says always
    // shown, a message asking for false still gives true. The player's field and the hero view
    // receive the same result.
    const bool shown =
        state.Presentation().Board().AuraObjectAlwaysShown(PlayerLivingID) || ShouldAuraBeDisplayed;
    player->ShouldDisplayAuraObject = shown;
    state.Presentation().Heroes().UpdateAuraDisplay(PlayerLivingID, shown);
  } else if (AuraTypeToUpdate == Flag::AuraCanBePlayed) {
    player->UpdatePlayerAuraPlayability(CanAuraBePlayed);
  }
  co_return;
}

}  // namespace Corvane
