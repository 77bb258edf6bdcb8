#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Scripts/Account/ProfileRecords.h"
#include "net/webmanager/WebCall.h"

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Gateway operations for publisher profiles; the game web manager owns one.
// Each is an unstarted GET on the profile address ("brennicProfileApi") with
// the player's access token as bearer, read as plain JSON (no envelope),
// carrying the standard gateway headers and handler chain.
class ProfileService {
 public:
  template <class T>
  using Call = std::shared_ptr<Tolvar::WebManager::WebCall<T>>;

  static constexpr const char* MultiProfileEndpoint = "multi/personas";

  explicit ProfileService(MirelleWebManager& webManager) : _webManager(&webManager) {}

  // The signed-in player's own profile.
  Call<ProfileResponse> ZhetGetMyProfile();
  // The short profiles of these persona ids, asked in one call.
  Call<MultipleProfileResponse> ZhetGetMultipleProfiles(const std::vector<std::string>& personaIdList);

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
