#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <boost/describe/class.hpp>

#include "collection/CraftingInfo.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

class CraftingViewModel;
template <class T>
class DynamicRef;

// One material slot: icon, amount and, where wanted, the name; a tap opens
// the material inspect dialog. The fill resumes when the slot is enabled
// again. Main thread only.
class CraftingItem : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _uiRoot;
  engine::Ref<engine::Image> _icon, _iconShadow;
  engine::Ref<engine::TextGraphic> _itemNameText, _countText;

  void SetDetails(std::optional<CraftingAmount> amount, bool showName);
  engine::Routine SetDetailsRoutine(std::optional<CraftingAmount> amount, bool showName);
  void OnInspectButton();
  const std::optional<CraftingAmount>& Amount() const { return _craftingAmount; }

  BOOST_DESCRIBE_CLASS(CraftingItem, (engine::Behaviour),
                       (_uiRoot, _icon, _iconShadow, _itemNameText, _countText), (), ())

 protected:
  void OnEnable() override;

 private:
  static engine::Routine Inspect(CraftingAmount amount);

  std::optional<engine::Routine> _init;
  std::optional<CraftingAmount> _craftingAmount;
};

// A row of material slots.
class CraftingItemRow : public engine::Behaviour {
 public:
  std::vector<engine::Ref<CraftingItem>> Items;
  engine::Ref<engine::GameObject> _header, _background;

  // Fills the slots from items at index, advancing index once per slot.
  void SetDetails(const std::vector<CraftingAmount>& items, size_t& index, bool showName);
  void SetHeaderActive(bool value);
  void SetBackgroundActive(bool value);

  BOOST_DESCRIBE_CLASS(CraftingItemRow, (engine::Behaviour), (Items, _header, _background), (), ())
};

// Lays material amounts out in rows made from a template, reusing the rows
// of the last layout and destroying the surplus, last first.
class CraftingRows {
 public:
  // Each new or reused row is passed to prepare before it is filled.
  static void Lay(const std::vector<CraftingAmount>& items, const engine::Ref<CraftingItemRow>& rowTemplate,
                  const engine::Ref<engine::Transform>& layoutGroup,
                  std::vector<engine::Ref<CraftingItemRow>>& rows, bool showName,
                  bool hideHeaderAndBackground);
};

}  // namespace Corvane
