#pragma once

#include <boost/describe/class.hpp>

#include "collection/CraftingInfo.h"
#include "ui/CanvasDialog.h"

namespace engine {
class GameObject;
class Image;
class TextGraphic;
}  // namespace engine

// The dialog that asks the player's team for the material a card needs.
// It explains the request and sends it; without a team it says to join
// one, and while the player's own request is open or on cooldown it says
// so; neither case offers the request button. A recipe without costs
// closes it at once, and so does dropped crafting information. A request
// that fails leaves it open (the team model shows the error); one that is
// made closes it and the dialog below. Main thread only.
class TeamMaterialRequestDialog : public CanvasDialog {
 public:
  engine::Ref<engine::Image> _itemNeededImage, _requestIcon, _glow;
  engine::Ref<engine::TextGraphic> _descriptionText, _requestText;
  engine::Ref<engine::GameObject> _requestButton, _container;

  engine::Ref<TeamMaterialRequestDialog> Show(const Corvane::CraftingInfo::RecipeInfo& recipeInfo) const;
  void OnRequestButton();
  void OnCloseButton() { Dismiss(); }
  void HandleDonationResult(bool made);

  bool Filled() const { return _filled; }
  Corvane::CraftingCurrency RequestedCurrency() const { return _trinketCurrency; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Fill();
  engine::Routine PendingCheck();
  void OnInvalidate() { Dismiss(); }

  Corvane::CraftingInfo::RecipeInfo _recipeInfo;
  Corvane::CraftingCurrency _trinketCurrency{};
  bool _filled = false;
  bool _subscribed = false;

  BOOST_DESCRIBE_CLASS(TeamMaterialRequestDialog, (CanvasDialog),
                       (_itemNeededImage, _requestIcon, _glow, _descriptionText, _requestText, _requestButton,
                        _container),
                       (), ())
};
