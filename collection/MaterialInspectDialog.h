#pragma once

#include <memory>
#include <optional>

#include <boost/describe/class.hpp>

#include "collection/CraftingInfo.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "ui/CanvasDialog.h"

namespace Corvane {

class CraftingItem;
class CraftingViewModel;
template <class T>
class DynamicRef;

// One crafting material: icon, name, count and description and, for the
// materials a team can donate (number 6 and up), a notice and a request
// button while the player is on a team. Invisible until filled. Main thread
// only.
class MaterialInspectDialog : public CanvasDialog {
 public:
  static constexpr int32_t FirstTeamMaterial = 6;

  engine::Ref<CraftingItem> _item;
  engine::Ref<engine::TextGraphic> _description, _messageText;
  engine::Ref<engine::GameObject> _requestButton, _lineBreak, _uiRoot;
  engine::Ref<engine::Image> _glow;

  MaterialInspectDialog();
  ~MaterialInspectDialog() override;

  engine::Ref<MaterialInspectDialog> Show(const CraftingAmount& craftingAmount) const;
  void OnRequestButton();
  void OnCloseButton() { Dismiss(); }
  void HandleDonationResult(bool success);
  bool Filled() const { return _filled; }

  BOOST_DESCRIBE_CLASS(MaterialInspectDialog, (CanvasDialog),
                       (_item, _description, _messageText, _requestButton, _lineBreak, _uiRoot, _glow), (),
                       ())

 protected:
  void Start() override;

 private:
  engine::Routine RefreshUi();
  static engine::Routine AskForDonations(engine::Ref<MaterialInspectDialog> dialog,
                                         CraftingCurrency currency);

  std::optional<CraftingAmount> _craftingAmount;
  std::shared_ptr<DynamicRef<CraftingViewModel>> _craftingViewModel;
  bool _filled = false;
};

}  // namespace Corvane
