#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Event.h"
#include "net/MetaViewModel.h"
#include "rewards/InfluenceService.h"

namespace Corvane {

// The influence progress, cached, and the rewards of full meters until they
// are handed out. A faulted request is replaced at the next ask. Main
// thread only.
class InfluenceViewModel : public MetaViewModel {
 public:
  engine::Event<> OnInvalidateInfluence;

  RequestPtr<InfluenceResponse> GetCurrentInfluence();
  void InvalidateInfluence();
  bool HasLockerItems() const { return !_lockerItems.empty(); }
  // The waiting rewards, each list once: the view model keeps an empty one.
  std::vector<LockerItem> GetLockerItems();

 private:
  engine::Routine Fetch(Request<InfluenceResponse>::Setter result);

  std::vector<LockerItem> _lockerItems;
  RequestPtr<InfluenceResponse> _getCurrentInfluence;
};

BOOST_DESCRIBE_STRUCT(InfluenceViewModel, (MetaViewModel), ())

}  // namespace Corvane
