#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "net/GivenService.h"

namespace Corvane {

class ProfileService;
struct ProfileResponse;
struct MultipleProfileResponse;

// Fetches publisher profiles for other screens: the signed-in player's own
// and those of a list of persona ids. Keeps no cache. Each operation is a
// routine of one gateway call; the listener hears of the reply only when the
// call succeeded, and a failed call is silent. Other components find it by
// type. Main thread only.
class ProfileViewModel : public engine::Behaviour {
 public:
  // The profile service its calls go to; given by whoever places this view
  // model. Asking without it throws the RequestFault naming it.
  void GiveProfileService(GivenService<ProfileService>::Source source) {
    _profileService.Give(std::move(source));
  }

  engine::Routine GetProfile(std::function<void(const ProfileResponse&)> resultListener);
  engine::Routine RequestMultiProfiles(std::vector<std::string> personaIds,
                                       std::function<void(const MultipleProfileResponse&)> resultListener);

 private:
  GivenService<ProfileService> _profileService{"profile service"};
};

BOOST_DESCRIBE_STRUCT(ProfileViewModel, (engine::Behaviour), ())

}  // namespace Corvane
