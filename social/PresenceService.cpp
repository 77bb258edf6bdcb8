/*
 * Forwards presence queries to the current provider and raises that provider's changes again as
 * its own event, so listeners stay subscribed when a new connection brings another provider. Swaps
 * go through SetProvider, which moves the subscription along.
 */
#include "social/PresenceService.h"

#include <stdexcept>

#include "social/ISocialConnection.h"

namespace Corvane::Net {

PresenceService::PresenceService(std::function<IUserConnectionSource*()> lookup) {
  SetOnlineSource(std::move(lookup));
}

PresenceService::PresenceService(IUserConnectionSource* source) { SetOnlineSource(source); }

PresenceService::PresenceService(std::shared_ptr<IPresenceServiceProvider> provider) {
  SetProvider(std::move(provider));
}

// The source is detached first, so no new connection can install a provider after the last one is
// released. That provider may live on elsewhere, and its handler captures this.
PresenceService::~PresenceService() {
  SetOnlineSource(std::function<IUserConnectionSource*()>());
  SetProvider(nullptr);
}

void PresenceService::SetProvider(std::shared_ptr<IPresenceServiceProvider> provider) {
  // The token belongs to the old provider, so it is removed before _provider changes.
  if (_provider) _provider->PresenceUpdated().Remove(_updatedToken);
  _provider = std::move(provider);
  // The base class reads ServiceProvider for IsOnline, so both pointers must change together.
  ServiceProvider = _provider;
  if (_provider)
    _updatedToken = _provider->PresenceUpdated().Add([this](const PresenceStatus& s) { PresenceUpdated(s); });
}

void PresenceService::HandleHasGoneOnline(std::shared_ptr<ISocialConnection> connection) {
  if (connection) SetProvider(connection->PresenceProvider());
}

void PresenceService::GetPresence(const std::string& channelName,
                                  const std::vector<std::string>& externalPlayerIds,
                                  IPresenceServiceProvider::Callback callback) {
  // Only a missing provider is answered here; one that has gone offline is still asked.
  if (_provider) return _provider->GetPresence(channelName, externalPlayerIds, std::move(callback));
  SocialSdkResponse<GetPresenceResponse> r;
  r.Error =
      SocialSdkError{SocialSdkErrorCode::UNKNOWN_ERROR,
                     std::make_exception_ptr(std::runtime_error("presence has no realtime connection"))};
  if (callback) callback(r);
}

}  // namespace Corvane::Net
