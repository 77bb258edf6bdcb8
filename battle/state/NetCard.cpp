/*
 * Finds and moves a card among its owner's zones and works out its cost from the mana buffs in its
 * variable map. The card stores no zone of its own, so Location searches the owner's lists and a
 * move edits them. ManaCost builds on BaseManaCost, and CanActivate on ManaCost.
 */
#include "battle/state/NetCard.h"

#include <algorithm>
#include <stdexcept>

#include "battle/state/ManaBuffExtensions.h"
#include "battle/state/NetPlayer.h"
#include "common/GraphNames.h"

namespace Corvane {

namespace {

// Returned by value, so the callers loop over their own list.
BuffList<ManaBuff> ManaBuffs(const ImmutableBBVariables& map) {
  return *BuffExtensions::GetBuffList<ManaBuff>(&map, SharedConstants::ManaBuffs);
}

}  // namespace

SharedConstants::CardLocation NetCard::GetCardZone() const {
  if (const NetPlayer* owner = Player())
    for (const auto& [location, cards] : owner->CardZones)
      for (const auto& c : cards)
        if (c.get() == this) return location;
  throw std::runtime_error(Format("Card {0} does not have assigned zone", LivingID()));
}

SharedConstants::CardLocation NetCard::Location() const { return GetCardZone(); }

void NetCard::MoveCardToZone(CardLocation moveTo) {
  NetPlayer* owner = Player();
  if (!owner) throw std::logic_error(Format("Card {0} has no owner to move it in", LivingID()));
  // Shares the registry's ownership (the registry makes every object).
  auto self = std::static_pointer_cast<NetCard>(shared_from_this());
  for (auto& [location, cards] : owner->CardZones) {
    auto it = std::find(cards.begin(), cards.end(), self);
    if (it == cards.end()) continue;
    cards.erase(it);
    break;
  }
  owner->CardZones[moveTo].push_back(std::move(self));
  // Other zones leave the last essential location as it was.
  if (moveTo == CardLocation::Deck || moveTo == CardLocation::Hand || moveTo == CardLocation::Graveyard)
    LastEssentialLocation = moveTo;
}

int32_t NetCard::BaseManaCost() const {
  if (!BBVariables) return _manaCost;
  const auto permanent = BuffExtensions::GetPermanentAdditions(ManaBuffs(*BBVariables));
  int32_t cost = _manaCost;
  std::shared_ptr<ManaBuff> override;
  for (const auto& b : permanent) {
    // The last override in the list wins and the summed cost is then dropped: canon cost 5 with a
    // -2 buff and an override of 3 gives 3.
    if (b->OverrideAll) override = b;
    cost = BuffExtensions::WrappingAdd(cost, b->CostChange);
  }
  return override ? override->CostChange : cost;
}

int32_t NetCard::ManaCost() const {
  if (!BBVariables) return std::max(0, _manaCost);
  const auto all = ManaBuffs(*BBVariables);
  std::shared_ptr<ManaBuff> override;
  int32_t temporary = 0;
  for (const auto& b : all) {
    if (b->OverrideAll) override = b;
    if (!b->IsPermanent) temporary = BuffExtensions::WrappingAdd(temporary, b->CostChange);
  }
  if (override) return override->CostChange;
  // Only the final sum is clamped: base 3 with temporary -5 gives 0, not -2.
  return std::max(0, BuffExtensions::WrappingAdd(BaseManaCost(), temporary));
}

SharedConstants::CardType NetCard::CardType() const {
  return RequireMap("CardType").GetValue<SharedConstants::CardType>(SharedConstants::CardTypeString);
}

bool NetCard::CanActivate(const NetGameState*, int32_t playerMana) const {
  if (playerMana < ManaCost()) return false;
  if (CardType() == SharedConstants::CardType::Sorcery && BBVariables->ContainsKey(SharedConstants::TargetableObjects)) {
    auto targets = BBVariables->GetValue<platform::graph::ListRef<int32_t>>(SharedConstants::TargetableObjects);
    // Only a list that is present and empty blocks the sorcery; a missing or null one does not.
    if (targets && targets->empty()) return false;
  }
  return true;
}

}  // namespace Corvane
