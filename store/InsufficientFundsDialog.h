#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "net/CurrencyType.h"
#include "ui/StandardDialogs.h"

namespace Corvane {

// Tells the player a currency is missing; its button opens the store
// section that sells it (the sections are named after their currency):
// it leaves the hero selection when that is open, snaps the hub to the
// store island, asks for the section and closes the dialogs, once per
// dialog.
class InsufficientFundsDialog : public MessageDialog {
 public:
  static constexpr const char* StoreSectionSuffix = "_StoreSection";
  static constexpr const char* MissingRequiredCurrencyKey = "missingRequiredCurrency";
  static constexpr const char* StoreIsland = "Store";

  // Raised with the section's name when the player asks for the store
  // section; the store screen listens.
  static inline engine::Event<const std::string&> StoreSectionRequested;

  // On the template: shows a copy on the application's dialog stack with the
  // blurred background; none without a stack.
  engine::Ref<InsufficientFundsDialog> Show(CurrencyType currencyType) const;
  CurrencyType Currency() const { return _currencyType; }
  // The missing-currency text for that currency.
  static std::string Message(CurrencyType currencyType);
  void NavigateToStore();

 private:
  engine::Routine Navigate();

  engine::RoutineHandle _navToStoreCoroutine;

  CurrencyType _currencyType = CurrencyType::Gold;

  BOOST_DESCRIBE_CLASS(InsufficientFundsDialog, (MessageDialog), (), (), ())
};

}  // namespace Corvane
