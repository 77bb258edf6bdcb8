#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "social/IPresenceServiceProvider.h"
#include "social/OnlineServiceBase.h"

namespace Corvane::Net {

class IUserConnectionSource;

// The long-lived presence facade, owned by the gateway client: forwards
// queries to the provider of the latest connection and passes its live
// changes on. Without a provider a query answers UNKNOWN_ERROR. Main thread
// only.
class PresenceService final : public OnlineServiceBase {
 public:
  // Follows the connections of the source that lookup finds (the
  // application object), which may go first; none for an empty lookup.
  explicit PresenceService(std::function<IUserConnectionSource*()> lookup);
  explicit PresenceService(IUserConnectionSource* source);
  explicit PresenceService(std::shared_ptr<IPresenceServiceProvider> provider);
  ~PresenceService() override;

  const std::shared_ptr<IPresenceServiceProvider>& Provider() const { return _provider; }
  void SetProvider(std::shared_ptr<IPresenceServiceProvider> provider);

  void GetPresence(const std::string& channelName, const std::vector<std::string>& externalPlayerIds,
                   IPresenceServiceProvider::Callback callback);

  engine::Event<const PresenceStatus&> PresenceUpdated;

 protected:
  void HandleHasGoneOnline(std::shared_ptr<ISocialConnection> connection) override;

 private:
  std::shared_ptr<IPresenceServiceProvider> _provider;
  engine::EventToken _updatedToken;
};

}  // namespace Corvane::Net
