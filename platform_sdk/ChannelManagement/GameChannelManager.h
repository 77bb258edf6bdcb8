#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/promise/Promise.h"
#include "platform_sdk/AuthManagement/AuthManager.h"
#include "platform_sdk/Config/Configuration.h"
#include "platform_sdk/LogFunction.h"
#include "platform_sdk/Model/ConcurrentMap.h"
#include "platform_sdk/Model/GameChannel.h"

namespace Brennic::Platform::Sdk::ChannelManagement {

using platform::promise::Promise;

// The player's game channels: the platform's list (by name and by id) and
// the channels that realtime notices add or remove (by name only, until the
// next list). A lookup that misses lists again once. The maps are concurrent
// maps; a GameChannelManager is a handle: copies share them.
class GameChannelManager {
 public:
  GameChannelManager(Config::Configuration configuration, std::shared_ptr<AuthManagement::AuthManager> authManager,
                     LogFunction logFunction);

  // Fetches the platform's list into both maps (nothing is removed).
  Promise<void> Initialize();
  void Put(const Model::GameChannel& channel);
  void Delete(const std::string& channelName);
  // The cached channel, or after one more list; PubsubChannelNotFoundException
  // when it is still missing.
  Promise<Model::GameChannel> GetByID(const std::string& channelID);
  Promise<Model::GameChannel> GetByName(const std::string& channelName);
  std::vector<Model::GameChannel> GetGameChannels() const;

 private:
  using Map = Model::ConcurrentMap<std::string, Model::GameChannel>;
  Promise<Model::GameChannel> Lookup(std::shared_ptr<Map> map, const std::string& key);

  std::shared_ptr<Map> nameToChannelMap_ = std::make_shared<Map>();
  std::shared_ptr<Map> idToChannelMap_ = std::make_shared<Map>();
  std::shared_ptr<const Config::Configuration> configuration_;
  std::shared_ptr<AuthManagement::AuthManager> authManager_;
  LogFunction logFunction_;
};

}  // namespace Brennic::Platform::Sdk::ChannelManagement
