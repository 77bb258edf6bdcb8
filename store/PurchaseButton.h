#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "audio/SoundComponents.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/TextGraphic.h"
#include "store/StoreInventory.h"

namespace Corvane {

// The price of an offer on a tile or in a dialog: the price text (the
// sold-out or free text where they apply) and whether the offer can be
// bought. Main thread only.
class PurchaseButton : public engine::Behaviour {
 public:
  static constexpr const char* Loading = "loading";

  engine::Ref<engine::TextGraphic> PriceText;
  engine::Ref<ButtonSoundByContext> _buttonSoundByContext;  // optional
  engine::Event<const std::string&> OnCurrencyPriceTextSet;

  engine::Routine SetStoreData(StoreSku storeSku, bool enableButtonSoundContext);
  bool CanPurchase() const { return _canPurchase; }
  // The click sound's context for the offer: inspecting single cards and
  // paid offers, the sold-out sound, the purchase sound of free offers.
  static UIContext SoundContext(const StoreSku& storeSku);

  BOOST_DESCRIBE_CLASS(PurchaseButton, (engine::Behaviour), (PriceText, _buttonSoundByContext), (), ())

 private:
  bool _canPurchase = false;
};

}  // namespace Corvane
