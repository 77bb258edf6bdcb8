#pragma once

#include <boost/describe/class.hpp>

#include "collection/CardCollectionInfo.h"
#include "engine/Behaviour.h"

namespace Corvane {

// Opens the card inspect view for a card of the collection list, once the
// player has finished the new-user experience.
class CardCollectionInspectBuilder : public engine::Behaviour {
 public:
  // False when nothing was opened.
  bool Inspect(const CardCollectionInfo& info);

  BOOST_DESCRIBE_CLASS(CardCollectionInspectBuilder, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane
