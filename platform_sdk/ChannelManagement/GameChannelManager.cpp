/*
 * Looks up game channels in two shared maps, one by name and one by id, and fills them from the
 * platform. A lookup that hits resolves at once; a miss runs Initialize once and looks again in
 * the same map. Put and Delete touch only the name map, so the two maps can differ between lists.
 */
#include "platform_sdk/ChannelManagement/GameChannelManager.h"

#include "platform_sdk/Exceptions/PubsubExceptions.h"
#include "platform_sdk/HttpUtilities/Http.h"
#include "platform_sdk/HttpUtilities/Urls.h"

namespace Brennic::Platform::Sdk::ChannelManagement {

using HttpUtilities::Http;

GameChannelManager::GameChannelManager(Config::Configuration configuration,
                                       std::shared_ptr<AuthManagement::AuthManager> authManager,
                                       LogFunction logFunction)
    : configuration_(std::make_shared<const Config::Configuration>(std::move(configuration))),
      authManager_(std::move(authManager)),
      logFunction_(Redacting(std::move(logFunction))) {}

Promise<void> GameChannelManager::Initialize() {
  const std::string url = HttpUtilities::PlatformUrl(*configuration_, configuration_->PubsubGetSubscriptionsEndpoint);
  auto names = nameToChannelMap_;
  auto ids = idToChannelMap_;
  // The continuations capture the URL and the two maps, not this, so a list in flight can finish
  // after the manager is gone.
  return authManager_->GetUnexpiredJwt()
      .Then([url](const std::string& jwt) {
        return Http::Request<Model::GameChannelsResponse>("GET", HttpUtilities::Bearer(jwt), url);
      })
      .Then([names, ids](const std::optional<Model::GameChannelsResponse>& reply) {
        // An empty reply counts as success and leaves the maps as they were.
        if (!reply) return;
        for (const auto& channel : reply->Subscriptions) {
          if (!channel) continue;
          names->Set(channel->ChannelName, *channel);
          ids->Set(channel->ChannelID, *channel);
        }
      });
}

// A channel added here is not found by id until a list brings it in, so GetByID will miss and
// fetch.
void GameChannelManager::Put(const Model::GameChannel& channel) { nameToChannelMap_->Set(channel.ChannelName, channel); }

void GameChannelManager::Delete(const std::string& channelName) { nameToChannelMap_->TryRemove(channelName); }

Promise<Model::GameChannel> GameChannelManager::GetByID(const std::string& channelID) {
  return Lookup(idToChannelMap_, channelID);
}

Promise<Model::GameChannel> GameChannelManager::GetByName(const std::string& channelName) {
  return Lookup(nameToChannelMap_, channelName);
}

// The map is held by value as a shared pointer, which keeps it alive for the second look.
Promise<Model::GameChannel> GameChannelManager::Lookup(std::shared_ptr<Map> map, const std::string& key) {
  if (auto found = map->TryGet(key)) return Promise<Model::GameChannel>::Resolved(*found);
  if (logFunction_) {
    // The exception is built just for its text; nothing is thrown at this point.
    logFunction_("channel not found, resyncing: " + std::string(Exceptions::PubsubChannelNotFoundException(key).what()));
  }
  return Initialize().Then([map, key]() -> Model::GameChannel {
    if (auto found = map->TryGet(key)) return *found;
    // Thrown inside a continuation, so it reaches the caller as a rejected promise. A failed list
    // rejects with its own error instead.
    throw Exceptions::PubsubChannelNotFoundException(key);
  });
}

std::vector<Model::GameChannel> GameChannelManager::GetGameChannels() const {
  std::vector<Model::GameChannel> out;
  for (const auto& [name, channel] : nameToChannelMap_->Snapshot()) out.push_back(channel);
  return out;
}

}  // namespace Brennic::Platform::Sdk::ChannelManagement
