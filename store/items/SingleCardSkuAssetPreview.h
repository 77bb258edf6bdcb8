#pragma once

#include <boost/describe/class.hpp>

#include "engine/ui/TextGraphic.h"
#include "store/items/SkuAsset.h"

namespace Corvane {

class DeckEditCardSlot;

// A card item as a compact preview in a deck-editor card slot, with its
// count (0 copies show as 1). Only in a run-based event's inspect view does
// the slot open the card's inspect view. Keeps no copy of the record.
// Main thread only.
class SingleCardSkuAssetPreview : public SkuAssetT<SingleCardMetaData> {
 public:
  engine::Ref<DeckEditCardSlot> _cardSlot;
  engine::Ref<engine::TextGraphic> _countText;  // optional
  bool CardEdgeGlowEnabled = false;

  using SkuAssetT<SingleCardMetaData>::SetMetaData;
  void SetMetaData(SingleCardMetaData meta, SkuSpecification::SkuContext context) override;

  BOOST_DESCRIBE_CLASS(SingleCardSkuAssetPreview, (SkuAsset), (_cardSlot, _countText, CardEdgeGlowEnabled),
                       (), ())
};

}  // namespace Corvane
