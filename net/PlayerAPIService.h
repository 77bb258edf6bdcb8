#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>

#include "net/ApiResponse.h"
#include "net/UserData.h"
#include "platform/json/JsonSpec.h"

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Gateway operations on the signed-in player's own record; the game web
// manager owns one. Each returns a new, unstarted call on the path key it
// names, read when each attempt is built (a missing key fails the attempt).
class PlayerAPIService {
 public:
  struct DisplayNameRequest {
    std::string DisplayName;
  };
  struct GetDisplayNamesRequest {
    std::vector<std::string> PlayerIds;
  };
  struct DisplayNameElement {
    std::string PlayerId;
    std::string DisplayName;
  };
  // A JSON array of elements.
  using GetDisplayNamesResponse = std::vector<DisplayNameElement>;
  struct SetPlayerIconRequest {
    std::string Type;
    std::string Value;
  };
  struct SetTagRequest {
    std::string TagName;
  };
  // The player's wallet and level record.
  using UserData = ::Corvane::UserData;
  // The server-driven menu, kept as the gateway wrote it until its record is
  // part of the client.
  using MenuDescriptor = boost::json::value;

  explicit PlayerAPIService(MirelleWebManager& webManager) : _webManager(&webManager) {}

  // PUT "displayName".
  std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<boost::json::value>>> SetDisplayName(
      const DisplayNameRequest& displayName);
  // PUT "player" + "/displaynames".
  std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<GetDisplayNamesResponse>>> GetDisplayNames(
      const GetDisplayNamesRequest& request);
  // POST "player_set_icon_v2.0".
  std::shared_ptr<Tolvar::WebManager::WebCall<boost::json::value>> SetPlayerIcon(
      const SetPlayerIconRequest& setPlayerIconRequest);
  // GET "player".
  std::shared_ptr<Tolvar::WebManager::WebCall<UserData>> GetUserData();
  // GET "menu".
  std::shared_ptr<Tolvar::WebManager::WebCall<MenuDescriptor>> GetMenu();
  // PUT "setTag" with {"tag": tag}.
  std::shared_ptr<Tolvar::WebManager::WebCall<boost::json::value>> SetTag(const std::string& tag);
  // PUT "skipNue" without a body.
  std::shared_ptr<Tolvar::WebManager::WebCall<boost::json::value>> SetSkipNue();

 protected:
  MirelleWebManager* _webManager;
};

BOOST_DESCRIBE_STRUCT(PlayerAPIService::DisplayNameRequest, (), (DisplayName))
CORVANE_JSON(PlayerAPIService::DisplayNameRequest, CamelCase)
BOOST_DESCRIBE_STRUCT(PlayerAPIService::GetDisplayNamesRequest, (), (PlayerIds))
CORVANE_JSON(PlayerAPIService::GetDisplayNamesRequest, CamelCase)
BOOST_DESCRIBE_STRUCT(PlayerAPIService::DisplayNameElement, (), (PlayerId, DisplayName))
CORVANE_JSON(PlayerAPIService::DisplayNameElement, CamelCase)
BOOST_DESCRIBE_STRUCT(PlayerAPIService::SetPlayerIconRequest, (), (Type, Value))
CORVANE_JSON(PlayerAPIService::SetPlayerIconRequest, CamelCase)
BOOST_DESCRIBE_STRUCT(PlayerAPIService::SetTagRequest, (), (TagName))
CORVANE_JSON(PlayerAPIService::SetTagRequest, AsIs, (TagName, Name("tag")))

}  // namespace Corvane
