#pragma once

#include <memory>
#include <string>
#include <utility>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/Event.h"
#include "net/GivenService.h"
#include "net/MetaViewModel.h"
#include "progression/quests/ForgeResponse.h"

namespace Corvane {

class ForgeService;

class InventoryViewModel;
class QuestViewModel;

// The forge state, cached (a faulted fetch is replaced at the next ask), and
// the selection of an option. The cache is dropped, with
// OnForgeSelectionInvalidated, after every inventory forge update, every
// successful quest claim and every selection the server accepted. Main
// thread only.
class ForgeViewModel : public MetaViewModel {
 public:
  // The forge service its calls go to; given by whoever places this view model.
  void GiveForgeService(GivenService<ForgeService>::Source source) { _forgeService.Give(std::move(source)); }

  engine::Event<> OnForgeSelectionInvalidated;

  ForgeViewModel();

  RequestPtr<ForgeResponse> GetForgeOptions();
  void InvalidateActiveForgeItem();
  // True when the server accepted the selection.
  RequestPtr<bool> SetActiveForgeItem(std::string id);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine Fetch(Request<ForgeResponse>::Setter result);
  engine::Routine Select(std::string id, Request<bool>::Setter result);

  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  std::shared_ptr<DynamicRef<QuestViewModel>> _questViewModel;
  RequestPtr<ForgeResponse> _cachedForge;
  GivenService<ForgeService> _forgeService{"forge service"};
};

BOOST_DESCRIBE_STRUCT(ForgeViewModel, (MetaViewModel), ())

}  // namespace Corvane
