#pragma once

#include <memory>
#include <optional>

#include <boost/describe/class.hpp>

#include "collection/CraftingInfo.h"
#include "engine/routine/Routine.h"
#include "ui/CanvasDialog.h"
#include "ui/StandardDialogs.h"

namespace Corvane {

class CardLoader;
class CraftingViewModel;
template <class T>
class DynamicRef;

// A dialog about one recipe of the crafting info. It stays hidden while it
// refreshes: once it has its recipe it loads the card, reads the crafting
// info and the recipe's fresh state, and lets the dialog show it
// (ShowRecipe). The crafting info's invalidation refreshes it again, at
// once while it is shown or when it is next enabled. A recipe that is gone
// dismisses the dialog; crafting info that cannot be read dismisses it and
// shows the generic error. Main thread only.
class CraftRecipeDialog : public CanvasDialog {
 public:
  engine::Ref<CardLoader> _cardLoader;

  CraftRecipeDialog();
  ~CraftRecipeDialog() override;

  const std::optional<CraftingInfo::RecipeInfo>& Recipe() const { return _recipeInfo; }
  bool Invalidated() const { return _invalidated; }
  void OnInvalidate();

  BOOST_DESCRIBE_CLASS(CraftRecipeDialog, (CanvasDialog), (_cardLoader), (), ())

 protected:
  // On a template: the shown instance of its class holding the recipe.
  template <class T>
  static engine::Ref<T> ShowRecipeDialog(const T& dialogTemplate,
                                         const CraftingInfo::RecipeInfo& recipeInfo) {
    engine::Ref<T> dialog = ShowOnAppStack(dialogTemplate, true);
    if (dialog) dialog->_recipeInfo = recipeInfo;
    return dialog;
  }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Shows the fresh recipe (in _recipeInfo); leaves shown false when it
  // cannot, after dismissing the dialog.
  virtual engine::Routine ShowRecipe(const CraftingInfo& info, engine::Ref<CraftingViewModel> model,
                                     bool& shown) = 0;
  void SetCanvasShown(bool on);
  // The generic error, then the dialog closes.
  void FailRefresh();

  std::optional<CraftingInfo::RecipeInfo> _recipeInfo;
  std::shared_ptr<DynamicRef<CraftingViewModel>> _craftingViewModel;

 private:
  engine::Routine Subscribe();
  engine::Routine RefreshUi();

  bool _invalidated = true;
  engine::Ref<CraftingViewModel> _subscribed;
};

}  // namespace Corvane
