#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/CardColors.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

// The summary of a deck inside a slot or a chat entry: its name (a starter
// deck reads "defaultDeckEdit"), an optional title with the hero's name and
// one icon per colour of the deck; the colourless icon stands alone for a
// deck without colours. Deck names are player-written: they show as typed,
// never as markup. Main thread only.
class DeckInfo : public engine::Behaviour {
 public:
  static constexpr const char* LocDefaultDeck = "defaultDeckEdit";

  engine::Ref<engine::GameObject> WhiteIcon, BlueIcon, BlackIcon, RedIcon, GreenIcon, ColorlessIcon;
  engine::Ref<engine::TextGraphic> DeckName;
  engine::Ref<engine::TextGraphic> Title;  // may be absent

  void SetDeck(const std::string& wayriderName, const std::string& deckName, bool locked,
               const std::vector<SharedConstants::Color>& deckColors);
  void SetColorInfo(const std::vector<SharedConstants::Color>& deckColors);

  BOOST_DESCRIBE_CLASS(DeckInfo, (engine::Behaviour),
                       (WhiteIcon, BlueIcon, BlackIcon, RedIcon, GreenIcon, ColorlessIcon, DeckName, Title),
                       (), ())
};

}  // namespace Corvane
