#pragma once

#include <exception>
#include <string>

#include "net/ApiResponse.h"
#include "progression/ScreenTestSupport.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "rewards/InventoryViewModel.h"

namespace Corvane::Test {

// The events view model against the local gateway: its loader filling one
// list, the inventory beside it, counts of the view model's mode,
// selection and list-drop events, and the dialog stack of the event screens.
class RunBasedEventsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    list = engine::DataAsset::CreateInstance<RunBasedEvents::ListOfEvents>();
  }
  engine::Ref<RunBasedEvents::RunBasedEventsViewModel> Start() {
    inventory = Add<InventoryViewModel>();
    loader = Add<RunBasedEvents::RunBasedEventsLoader>();
    loader->_listOfEvents = list;
    auto vm = Add<RunBasedEvents::RunBasedEventsViewModel>();
    vm->_runBasedEventsLoader = loader;
    vm->OnModeChanged.Add(this, [this] { ++modeChanges; });
    vm->OnModeSelectionChanged.Add(this, [this] { ++selectionChanges; });
    vm->OnEventsUpdated.Add(this, [this] { ++listDrops; });
    return vm;
  }
  template <class R>
  std::string FaultOf(const R& request) {
    try {
      std::rethrow_exception(request->RequestException());
    } catch (const RunBasedEvents::RunBasedEventsViewModel::EventsRequestException& e) {
      return std::string(e.what()) + " (" + ApiErrorCodeText(e.ErrorCode) + ")";
    } catch (const std::exception& e) {
      return e.what();
    }
  }
  engine::Ref<RunBasedEvents::ListOfEvents> list;
  engine::Ref<RunBasedEvents::RunBasedEventsLoader> loader;
  engine::Ref<InventoryViewModel> inventory;
  int modeChanges = 0, selectionChanges = 0, listDrops = 0;
};

}  // namespace Corvane::Test
