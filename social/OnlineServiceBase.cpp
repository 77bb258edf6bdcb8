/*
 * Keeps a service subscribed to one source of connections at a time, and lets callers wait until a
 * service is online. SetOnlineSource moves the two handlers using the stored tokens; WhenAvailable
 * is a coroutine that polls once a frame until success or the deadline.
 */
#include "social/OnlineServiceBase.h"

#include "engine/Time.h"
#include "social/IUserConnectionSource.h"

namespace Corvane::Net {

// The handlers capture this, so they must leave the source before the object ends.
OnlineServiceBase::~OnlineServiceBase() { SetOnlineSource(std::function<IUserConnectionSource*()>()); }

void OnlineServiceBase::SetOnlineSource(IUserConnectionSource* source) {
  if (!source) return SetOnlineSource(std::function<IUserConnectionSource*()>());
  SetOnlineSource([source] { return source; });
}

void OnlineServiceBase::SetOnlineSource(std::function<IUserConnectionSource*()> lookup) {
  // Must run before _onlineSource is replaced, because OnlineSource() asks the old lookup and the
  // tokens belong to that source.
  if (IUserConnectionSource* previous = OnlineSource()) {
    previous->RemoveConnected(_connectedToken);
    previous->RemoveDisconnected(_disconnectedToken);
  }
  _onlineSource = std::move(lookup);
  IUserConnectionSource* source = OnlineSource();
  if (!source) return;
  _connectedToken =
      source->AddConnected([this](std::shared_ptr<ISocialConnection> c) { HandleHasGoneOnline(c); });
  _disconnectedToken =
      source->AddDisconnected([this](std::shared_ptr<ISocialConnection> c) { HandleHasGoneOffline(c); });
}

engine::Routine OnlineService::WhenAvailable(const OnlineServiceBase* service,
                                             std::function<void()> onAvailable, std::function<void()> onError,
                                             float timeout) {
  return WhenAvailable([service] { return service; }, std::move(onAvailable), std::move(onError), timeout);
}

// The arguments are taken by value so that they live in the coroutine's frame across the waits.
engine::Routine OnlineService::WhenAvailable(Source service, std::function<void()> onAvailable,
                                             std::function<void()> onError, float timeout) {
  const double deadline = engine::Time::realtimeSinceStartup() + timeout;
  const auto online = [&service] {
    const OnlineServiceBase* current = service ? service() : nullptr;
    return current && current->IsOnline();
  };
  while (!online()) {
    // Tested after the online check, so with a timeout of 0 an online service still gets
    // onAvailable, and an offline one gets onError without waiting a frame.
    if (engine::Time::realtimeSinceStartup() >= deadline) {
      if (onError) onError();
      co_return;
    }
    co_await engine::NextFrame{};
  }
  if (onAvailable) onAvailable();
}

}  // namespace Corvane::Net
