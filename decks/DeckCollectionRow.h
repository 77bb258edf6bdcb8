#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "decks/DeckResponse.h"
#include "decks/DeckSet.h"
#include "decks/DeckSlot.h"
#include "decks/DeckValidationResponse.h"
#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"

namespace engine {
class Sprite;
}

namespace Corvane {

class DeckValidationManager;

// One hero's row of the deck collection: the hero's image, the starter slot
// and three slots for own decks (a hero holds at most three, so a full row
// offers no empty slot). Own decks are judged one after another before
// their slots are set; a deck that cannot be judged shows the warning mark.
// Main thread only.
class DeckCollectionRow : public engine::Behaviour {
 public:
  static constexpr int32_t OwnSlots = 3;

  engine::Ref<engine::Image> _wayriderImage;
  engine::Ref<DeckSlot> _starter, _slot0, _slot1, _slot2;

  const std::string& WrId() const { return _wrId; }

  // decks none: only the hero image is set.
  engine::Routine Init(engine::Ref<engine::Sprite> wrSprite, DeckResponse starter,
                       std::optional<std::vector<std::shared_ptr<DeckResponse>>> decks,
                       std::string selectedId, std::string wrId,
                       engine::Ref<DeckValidationManager> deckValidationManager);

 private:
  std::string _wrId;

  BOOST_DESCRIBE_CLASS(DeckCollectionRow, (engine::Behaviour), (), (),
                       (_wayriderImage, _starter, _slot0, _slot1, _slot2))
};

// The three own decks of a hero offered for replacement by a received deck.
class DeckReplaceRow : public engine::Behaviour {
 public:
  engine::Ref<DeckSlot> _slot1, _slot2, _slot3;

  // Throws std::invalid_argument when the set holds fewer than three own decks.
  void Setup(const DeckSet& deckSet, const DeckValidationResponse& imported, DeckShareType shareType,
             DeckSlot::Action dismiss);

  BOOST_DESCRIBE_CLASS(DeckReplaceRow, (engine::Behaviour), (), (), (_slot1, _slot2, _slot3))
};

}  // namespace Corvane
