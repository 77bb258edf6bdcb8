#pragma once

#include <cstdint>

#include "battle/state/NetPlayable.h"
#include "common/BattleEnums.h"
#include "common/CardEnums.h"

namespace Corvane {

class NetGameState;

// A card in one of its owner's zones. The zone is wherever the owner's
// CardZones list holds it; moves remove it first and append it last, so a
// card is in at most one list. The cost comes from the canon cost and the
// map's "ManaBuffs": permanent additions make the base cost, temporary ones
// the current cost (never below 0), and an override-all buff sets it outright.
class NetCard : public NetPlayable {
 public:
  using CardLocation = SharedConstants::CardLocation;

  // The last of Deck, Hand and Graveyard the card entered.
  CardLocation LastEssentialLocation = CardLocation::Deck;
  // As the server's trick arm/disarm message last set it.
  bool IsDisabled = false;
  SharedConstants::CardStatus CardStatus = SharedConstants::CardStatus::Normal;

  // std::runtime_error "Card {0} does not have assigned zone" when no zone
  // of the owner holds it.
  CardLocation Location() const;
  void SetLocation(CardLocation moveTo) { MoveCardToZone(moveTo); }
  // Out of its zone (if any) and to the end of moveTo's list.
  virtual void MoveCardToZone(CardLocation moveTo);

  int32_t CanonManaCost() const { return _manaCost; }
  void SetCanonManaCost(int32_t v) { _manaCost = v; }
  // No lower bound.
  int32_t BaseManaCost() const;
  int32_t ManaCost() const;
  // The map's "CardType", with the asserting read.
  SharedConstants::CardType CardType() const;
  // Enough mana, and a sorcery must have something to target when its map
  // lists its targets.
  bool CanActivate(const NetGameState* gameState, int32_t playerMana) const;

 protected:
  void SetCanonManaCostFromStats(int32_t v) override { _manaCost = v; }

 private:
  CardLocation GetCardZone() const;
  int32_t _manaCost = 0;
};

}  // namespace Corvane
