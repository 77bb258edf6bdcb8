#pragma once

#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "collection/CraftingInfo.h"
#include "collection/CraftingItem.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Corvane {

class CraftingViewModel;
template <class T>
class DynamicRef;

// The crafting tab's materials in rows of slots, refreshed each time the tab
// is shown and whenever the crafting info is dropped. Main thread only.
class CraftingItemList : public engine::Behaviour {
 public:
  static constexpr size_t MovedEntry = 6;

  engine::Ref<CraftingItemRow> _rowTemplate;
  engine::Ref<engine::GameObject> _uiRoot;
  engine::Ref<engine::Transform> _layoutGroup;

  CraftingItemList();
  ~CraftingItemList() override;

  // Sorted by material number (stable); the seventh entry moves to the end
  // only when there are at least seven.
  static std::vector<CraftingAmount> LayoutOrder(const std::vector<CraftingAmount>& items);
  void UpdateUi();
  void SetItems(const std::vector<CraftingAmount>& items);
  const std::vector<engine::Ref<CraftingItemRow>>& Rows() const { return _rowInstances; }

  BOOST_DESCRIBE_CLASS(CraftingItemList, (engine::Behaviour), (_rowTemplate, _uiRoot, _layoutGroup), (), ())

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine EnableRoutine();
  engine::Routine Refresh();

  std::vector<engine::Ref<CraftingItemRow>> _rowInstances;
  std::shared_ptr<DynamicRef<CraftingViewModel>> _craftingViewModel;
  engine::Ref<CraftingViewModel> _subscribed;
};

}  // namespace Corvane
