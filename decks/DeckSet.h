#pragma once

#include <memory>
#include <string>
#include <vector>

#include "decks/DeckResponse.h"

namespace Corvane {

// The player's decks of one hero: the locked starter deck (null when the
// list has none) and the hero's own decks in the gateway's order. Client
// only.
struct DeckSet {
  std::string WayriderId;
  std::shared_ptr<DeckResponse> Starter;
  std::vector<std::shared_ptr<DeckResponse>> Decks;
};

}  // namespace Corvane
