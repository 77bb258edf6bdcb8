#pragma once

#include <functional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace Corvane {

struct ProfileResponse;
struct MultipleProfileResponse;

// Fetches publisher profiles for other screens: the signed-in player's own
// and those of a list of persona ids. Keeps no cache. Each operation is a
// routine of one gateway call; the listener hears of the reply only when the
// call succeeded, and a failed call is silent. Other components find it by
// type. Main thread only.
class ProfileViewModel : public engine::Behaviour {
 public:
  engine::Routine GetProfile(std::function<void(const ProfileResponse&)> resultListener);
  engine::Routine RequestMultiProfiles(std::vector<std::string> personaIds,
                                       std::function<void(const MultipleProfileResponse&)> resultListener);
};

BOOST_DESCRIBE_STRUCT(ProfileViewModel, (engine::Behaviour), ())

}  // namespace Corvane
