#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "decks/DeckCollectionRow.h"
#include "decks/DeckInfo.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace Corvane {

class DeckValidationManager;
class DeckViewModel;
class InventoryViewModel;
template <class T>
class DynamicRef;

// The deck tab of the collection screen: one row per hero with decks, in the
// deck model's hero order, and a header with the selected deck's hero
// portrait and summary. One refresh runs at a time; a refresh asked while the
// list is inactive runs when it becomes active. Rows are made only when a
// refresh needs more than exist and are reused in order. A failed deck list
// shows the error area; the next UpdateUi tries again. Main thread only.
class DeckCollection : public engine::Behaviour {
 public:
  // ---- scene data ----
  engine::Ref<DeckCollectionRow> _rowTemplate;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::Image> _wrAvatar;
  engine::Ref<engine::GameObject> _selectedDeckInfo;
  engine::Ref<engine::GameObject> _loadingUi;
  engine::Ref<DeckInfo> _deckInfo;
  engine::Ref<DeckValidationManager> _deckValidationManager;
  engine::Ref<engine::GameObject> _errorUi;

  DeckCollection();
  ~DeckCollection() override;

  void UpdateUi();
  void OnCollectionUpdated();
  void JumpToWrRow(const std::string& wayriderId);
  bool IsInitialized() const { return _isInitialized; }
  const std::vector<engine::Ref<DeckCollectionRow>>& Rows() const { return _rowInstances; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine Subscribe();
  engine::Routine Refresh();
  static engine::Routine ReloadAndUpdate(engine::Ref<DeckCollection> self,
                                         engine::Ref<DeckValidationManager> manager);
  void RestartRefresh();

  std::shared_ptr<DynamicRef<DeckViewModel>> _deckViewModel;
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  engine::Ref<DeckViewModel> _subscribedDecks;
  engine::Ref<InventoryViewModel> _subscribedInventory;
  std::vector<engine::Ref<DeckCollectionRow>> _rowInstances;
  bool _shouldUpdate = true;
  bool _refreshing = false;
  engine::RoutineHandle _updateRoutine;
  bool _isInitialized = false;

  BOOST_DESCRIBE_CLASS(DeckCollection, (engine::Behaviour), (), (),
                       (_rowTemplate, _scrollRect, _wrAvatar, _selectedDeckInfo, _loadingUi, _deckInfo,
                        _deckValidationManager, _errorUi))
};

}  // namespace Corvane
