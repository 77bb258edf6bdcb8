#pragma once

#include <boost/describe/class.hpp>

#include "collection/CardCollectionInspectBuilder.h"

namespace Corvane {

// Opens the card inspect view for a signature card tapped in a hero's
// panel, once the player has finished the new-user experience: the same
// inspect as a card of the collection list. The card slots among its
// children (those there when it wakes) call it when tapped.
class WayriderSignatureInspectBuilder : public CardCollectionInspectBuilder {
 protected:
  void Awake() override;

 private:
  void OnSlotClicked(const CardCollectionInfo& info) { Inspect(info); }

 public:
  BOOST_DESCRIBE_CLASS(WayriderSignatureInspectBuilder, (CardCollectionInspectBuilder), (), (), ())
};

}  // namespace Corvane
