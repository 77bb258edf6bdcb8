#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/CardColors.h"
#include "decks/DeckBlock.h"

namespace Corvane::Serialization {

// The authoring form of deck-feed entries, kept in the development settings
// and turned into the feed's records on demand; never sent.
struct DeckCard_Disk {
  std::string Id;       // card id of the content database
  std::string Variant;  // usually "" or "Foil"
  int32_t Count = 1;
  SharedConstants::Color Color = SharedConstants::Color::Colorless;

  Corvane::DeckCard ToDeckCard() const { return {Id, Variant, Count}; }
};

struct Deck_Disk {
  std::string WayRiderId;
  DeckCard_Disk Land;
  std::vector<DeckCard_Disk> Cards;

  // The cards in order, with one colour per card entry (repeats kept).
  Net::Deck ToDeck() const;
};

struct DeckBlock_Disk {
  std::string DeckBlockId;
  std::string Name;
  std::optional<std::string> Description;
  std::optional<std::vector<std::string>> HighlightedCards;  // none: absent in the asset
  Deck_Disk Deck;

  // Absent highlighted cards become an empty list.
  Net::DeckBlock ToDeckBlock() const;
};

}  // namespace Corvane::Serialization
