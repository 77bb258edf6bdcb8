#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Event.h"
#include "net/GivenService.h"
#include "social/IPresenceServiceProvider.h"
#include "social/SocialSdkViewModel.h"

namespace Corvane {
template <class T>
class DynamicRef;
}
namespace Corvane::Net {
class PresenceService;
}

namespace Corvane::UI::Teams {

class TeamsViewModel;

// Which teammates are online, for the roster: queries the presence of a list
// of players on the team's channel (the team's chat channel) and passes live
// changes on from the presence service. The service follows the channel of
// the latest query, so live changes arrive only after a first query. Main
// thread only.
class TeamsPresenceViewModel : public SocialSdkViewModel {
 public:
  TeamsPresenceViewModel();
  ~TeamsPresenceViewModel() override;

  engine::Event<const Net::PresenceStatus&> PresenceUpdated;

  // The presence service (the composition root gives it); null without one.
  void GivePresenceService(GivenService<Net::PresenceService>::Source source) {
    _presenceService.Give(std::move(source));
  }
  Net::PresenceService* PresenceService() const { return _presenceService.Find(); }

  // Waits for the team model and the presence service (at most a second),
  // then asks; callback gets the statuses in the order of the ids, onError
  // runs when the service is unreachable or answers an error.
  void GetPresence(std::vector<std::string> externalPlayerIds,
                   std::function<void(const std::vector<Net::PresenceStatus>&)> callback,
                   std::function<void()> onError);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine SubscribeWhenReady();
  engine::Routine QueryPresence(std::vector<std::string> ids,
                                std::function<void(const std::vector<Net::PresenceStatus>&)> callback,
                                std::function<void()> onError);

  std::shared_ptr<DynamicRef<TeamsViewModel>> _teamsViewModel;
  Net::PresenceService* _subscribedTo = nullptr;
  GivenService<Net::PresenceService> _presenceService{"presence service"};
};

BOOST_DESCRIBE_STRUCT(TeamsPresenceViewModel, (SocialSdkViewModel), ())

}  // namespace Corvane::UI::Teams
