#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/GameObject.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "rewards/InventoryViewModel.h"
#include "store/InsufficientFundsDialog.h"
#include "store/PurchaseButton.h"
#include "store/StoreInventory.h"
#include "tutorial/FeatureControl.h"
#include "ui/CanvasDialog.h"

namespace Corvane {

// The common part of the store's purchase confirmations: the buy button
// runs one purchase at a time through the inventory view model; a purchase
// that succeeded runs the success action, one that failed with a message
// opens the insufficient-funds dialog for the offer's currency; either way
// the dialog closes. The purchase survives the dialog being hidden and
// resumes when it is shown again. Main thread only.
class StoreConfirmationDialogBase : public CanvasDialog {
 public:
  static constexpr const char* LoadingKey = "loading";

  engine::Ref<engine::GameObject> _dropRateLayout;
  engine::Ref<engine::TextGraphic> _dropRate1, _dropRate2;
  engine::Ref<engine::GameObject> _dropRateLink;
  engine::Ref<engine::Button> _buyButton;
  engine::Ref<engine::TextGraphic> _buyButtonText;
  engine::Ref<InsufficientFundsDialog> _insufficientFundsDialogPrefab;
  engine::Ref<engine::GameObject> _uiParent;
  engine::Ref<PurchaseButton> _purchaseButton;
  engine::Ref<FeatureItemControl> _control;  // optional: the tutorial's gate of the purchase
  // The help article on card-pack contents, from the deployment's settings.
  std::string _detailsLink;

  StoreConfirmationDialogBase();

  void OnBuyClicked();
  bool IsPurchasable() const;
  void ShowPurchaseFailedDialog(CurrencyType currency);
  void InitDropRateBanner(bool allowDefault, const std::string& locKey1, const std::string& locKey2,
                          const std::string& detailsLink);
  void OnDropRateLinkClicked();
  bool MakingPurchase() const { return _makingPurchase; }
  const StoreSku& Offer() const { return _storeSku; }

  BOOST_DESCRIBE_CLASS(StoreConfirmationDialogBase, (CanvasDialog),
                       (_dropRateLayout, _dropRate1, _dropRate2, _dropRateLink, _buyButton, _buyButtonText,
                        _insufficientFundsDialogPrefab, _uiParent, _purchaseButton, _control, _detailsLink),
                       (), ())

 protected:
  // The buy button buys and the help-link control opens the link.
  void Start() override;
  void OnEnable() override;

  StoreSku _storeSku;
  std::function<void()> _onValidPurchase;
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;

 private:
  engine::Routine Purchase();

  bool _makingPurchase = false;
  InventoryViewModel::RequestPtr<InventoryViewModel::MultiSourceError> _purchase;
  engine::RoutineHandle _purchaseRoutine;
};

// The confirmation of an ordinary offer: its description, its price on the
// buy button, the drop rates of pack bundles and the item's own display.
class StoreConfirmationDialog : public StoreConfirmationDialogBase {
 public:
  static constexpr const char* PackBundle = "pack_bundle";

  engine::Ref<engine::TextGraphic> _description;
  engine::Ref<engine::GameObject> _itemDisplaySection;
  engine::Ref<engine::GameObject> _noKeysExplanation;

  // On the template: shows a copy with the blurred background for the
  // offer; none without a dialog stack.
  engine::Ref<StoreConfirmationDialog> Show(const StoreSku& storeSku, const std::string& altDescription,
                                            std::function<void()> onValidPurchase) const;
  void SetSku(const StoreSku& sku, const std::string& altDescription);

  BOOST_DESCRIBE_CLASS(StoreConfirmationDialog, (StoreConfirmationDialogBase),
                       (_description, _itemDisplaySection, _noKeysExplanation), (), ())

 protected:
  void OnEnable() override;

 private:
  void LoadItemDisplay();

  engine::RoutineHandle _skuInstantiation;
  bool _skuLoadStarted = false;
};

}  // namespace Corvane
