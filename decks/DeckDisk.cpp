/*
 * Copies authored decks and deck blocks field by field into the feed's records.
 */
#include "decks/DeckDisk.h"

namespace Corvane::Serialization {

Net::Deck Deck_Disk::ToDeck() const {
  Net::Deck deck;
  deck.WayRiderId = WayRiderId;
  deck.Land = Land.ToDeckCard();
  deck.Cards.reserve(Cards.size());
  deck.CardColors.reserve(Cards.size());
  // Both lists grow together, so CardColors[i] belongs to Cards[i]; the land's colour is not
  // carried over.
  for (const DeckCard_Disk& card : Cards) {
    deck.Cards.push_back(card.ToDeckCard());
    deck.CardColors.push_back(card.Color);
  }
  return deck;
}

Net::DeckBlock DeckBlock_Disk::ToDeckBlock() const {
  Net::DeckBlock block;
  block.DeckBlockId = DeckBlockId;
  block.Name = Name;
  block.Description = Description;
  block.HighlightedCards = HighlightedCards.value_or(std::vector<std::string>{});
  block.Deck = Deck.ToDeck();
  return block;
}

}  // namespace Corvane::Serialization
