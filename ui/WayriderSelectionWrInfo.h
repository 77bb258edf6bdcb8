#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class TextGraphic;
}  // namespace engine

namespace Corvane {

struct DeckResponse;

// The hero selection screen's name-and-colours panel of the shown hero: its
// name and one icon per colour bit it holds (there is no colourless icon).
class WayriderSelectionWrInfo : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> _wayriderName;
  engine::Ref<engine::Image> _whiteIcon, _blueIcon, _blackIcon, _redIcon, _greenIcon;

  void Set(const std::string& wrName, int32_t colors);
  // The colour bits on the variable board of the hero's loaded object
  // ("Color"); 0, with a warning, when the object or the variable is missing.
  static int32_t HeroColorBits(const std::string& wrId);
  // The localised name of the hero's info; empty when there is no info or
  // the heroes' infos are not open.
  static std::string HeroName(const std::string& wrId);

  BOOST_DESCRIBE_CLASS(WayriderSelectionWrInfo, (engine::Behaviour),
                       (_wayriderName, _whiteIcon, _blueIcon, _blackIcon, _redIcon, _greenIcon), (), ())
};

// The deck info panel: the chosen deck's name and colour icons. A starter
// deck is named by the localized "defaultDeck" text and its hero's name; a
// deck of no colour shows only the colourless icon.
class WayriderSelectionDeckInfo : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> WhiteIcon, BlueIcon, BlackIcon, RedIcon, GreenIcon, ColorlessIcon;
  engine::Ref<engine::TextGraphic> DeckName;

  void SetDeck(const DeckResponse& deck);
  void SetDeck(const std::string& deckName, bool locked, int32_t deckColor);

  BOOST_DESCRIBE_CLASS(WayriderSelectionDeckInfo, (engine::Behaviour),
                       (WhiteIcon, BlueIcon, BlackIcon, RedIcon, GreenIcon, ColorlessIcon, DeckName), (), ())
};

}  // namespace Corvane
