#include "social/OnlineServiceBase.h"

#include "engine/Time.h"
#include "social/IUserConnectionSource.h"

namespace Corvane::Net {

OnlineServiceBase::~OnlineServiceBase() { SetOnlineSource(nullptr); }

void OnlineServiceBase::SetOnlineSource(IUserConnectionSource* source) {
  if (_onlineSource) {
    _onlineSource->RemoveConnected(_connectedToken);
    _onlineSource->RemoveDisconnected(_disconnectedToken);
  }
  _onlineSource = source;
  if (!source) return;
  _connectedToken =
      source->AddConnected([this](std::shared_ptr<ISocialConnection> c) { HandleHasGoneOnline(c); });
  _disconnectedToken =
      source->AddDisconnected([this](std::shared_ptr<ISocialConnection> c) { HandleHasGoneOffline(c); });
}

engine::Routine OnlineService::WhenAvailable(const OnlineServiceBase* service,
                                             std::function<void()> onAvailable, std::function<void()> onError,
                                             float timeout) {
  const double deadline = engine::Time::realtimeSinceStartup() + timeout;
  while (!(service && service->IsOnline())) {
    if (engine::Time::realtimeSinceStartup() >= deadline) {
      if (onError) onError();
      co_return;
    }
    co_await engine::NextFrame{};
  }
  if (onAvailable) onAvailable();
}

}  // namespace Corvane::Net
