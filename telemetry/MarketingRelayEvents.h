#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "platform/json/JsonSpec.h"

namespace Corvane {

// The records the marketing provider posts to the gateway, which relays them
// to the marketing-message service. Each carries exactly one event; times are
// UTC text as in EventAttributes (yyyy-MM-ddTHH:mm:ss.fffffff+00:00).

struct LoginEventAttributes {
  std::string AppId;
  std::string UserId;     // the player's external id
  std::string InstallId;  // "device_id" of this environment
  std::string UserName;   // the login moment's user name; may be empty
  std::string Time;
  std::string EventName = "PlayerLogin";
};

struct MarketingLoginEvent {
  std::string AppGroupId;
  std::vector<Corvane::LoginEventAttributes> LoginEventAttributes;
};

struct SceneEventAttributes {
  std::string AppId;
  std::string UserId;
  std::string OldSceneName;
  std::string NewSceneName;
  std::string Time;
  std::string EventName = "SceneTransistion";
};

struct MarketingSceneTransitionEvent {
  std::string AppGroupId;
  std::vector<SceneEventAttributes> Events;
};

BOOST_DESCRIBE_STRUCT(LoginEventAttributes, (), (AppId, UserId, InstallId, UserName, Time, EventName))
CORVANE_JSON(LoginEventAttributes, CaseInsensitive, (AppId, Name("app_id")), (UserId, Name("external_id")),
             (InstallId, Name("install_id")), (UserName, Name("user_name")), (Time, Name("time")),
             (EventName, Name("name")))
BOOST_DESCRIBE_STRUCT(MarketingLoginEvent, (), (AppGroupId, LoginEventAttributes))
CORVANE_JSON(MarketingLoginEvent, CaseInsensitive, (AppGroupId, Name("app_group_id")),
             (LoginEventAttributes, Name("events")))
BOOST_DESCRIBE_STRUCT(SceneEventAttributes, (), (AppId, UserId, OldSceneName, NewSceneName, Time, EventName))
CORVANE_JSON(SceneEventAttributes, CaseInsensitive, (AppId, Name("app_id")), (UserId, Name("external_id")),
             (OldSceneName, Name("old_scene")), (NewSceneName, Name("new_scene")), (Time, Name("time")),
             (EventName, Name("name")))
BOOST_DESCRIBE_STRUCT(MarketingSceneTransitionEvent, (), (AppGroupId, Events))
CORVANE_JSON(MarketingSceneTransitionEvent, CaseInsensitive, (AppGroupId, Name("app_group_id")),
             (Events, Name("events")))

}  // namespace Corvane
