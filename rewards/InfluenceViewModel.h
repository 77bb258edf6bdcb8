#pragma once

#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Event.h"
#include "net/GivenService.h"
#include "net/MetaViewModel.h"
#include "rewards/InfluenceService.h"
#include "rewards/RewardsDialog.h"

namespace Corvane {

// The influence progress, cached, and the rewards of full meters until they
// are handed out; it opens the rewards dialog on the rewards of a full meter.
// A faulted request is replaced at the next ask. Main thread only.
class InfluenceViewModel : public MetaViewModel {
 public:
  // The influence service its calls go to; given by whoever places this view model.
  void GiveInfluenceService(GivenService<InfluenceService>::Source source) {
    _influenceService.Give(std::move(source));
  }

  // Scene data: the rewards dialog's template.
  engine::Ref<RewardsDialog> _rewardsDialogPrefab;

  engine::Event<> OnInvalidateInfluence;

  RequestPtr<InfluenceResponse> GetCurrentInfluence();
  void InvalidateInfluence();
  bool HasLockerItems() const { return !_lockerItems.empty(); }
  // The waiting rewards, each list once: the view model keeps an empty one.
  std::vector<LockerItem> GetLockerItems();
  // The rewards dialog opened on the items, without a source or callback;
  // none (an error line) without a template or a dialog stack.
  engine::Ref<RewardsDialog> ShowRewards(std::vector<LockerItem> lockerItems) const;

 private:
  engine::Routine Fetch(Request<InfluenceResponse>::Setter result);

  std::vector<LockerItem> _lockerItems;
  RequestPtr<InfluenceResponse> _getCurrentInfluence;
  GivenService<InfluenceService> _influenceService{"influence service"};
};

BOOST_DESCRIBE_STRUCT(InfluenceViewModel, (MetaViewModel), (_rewardsDialogPrefab))

}  // namespace Corvane
