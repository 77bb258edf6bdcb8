#pragma once

#include <functional>
#include <memory>

#include "engine/Event.h"
#include "engine/routine/Routine.h"
#include "social/IConnectable.h"

namespace Corvane::Net {

class ISocialConnection;
class IUserConnectionSource;

// The base of the long-lived chat and presence services: they take the
// provider of each new connection from their online source (the application
// object) and keep the last one after it goes offline, when its IsOnline
// turns false with the connection. Main thread only.
class OnlineServiceBase {
 public:
  virtual ~OnlineServiceBase();

  // The provider in use; null until the first connection.
  std::shared_ptr<IConnectable> ServiceProvider;

  bool IsOnline() const { return ServiceProvider && ServiceProvider->IsOnline(); }

  // The source, or null when it is gone.
  IUserConnectionSource* OnlineSource() const { return _onlineSource ? _onlineSource() : nullptr; }
  // Moves both handlers from the previous source to this one (null: none).
  void SetOnlineSource(IUserConnectionSource* source);
  // A source that may go first (the application object): the lookup gives
  // null once it is gone, and nothing is removed from it then.
  void SetOnlineSource(std::function<IUserConnectionSource*()> lookup);

 protected:
  virtual void HandleHasGoneOnline(std::shared_ptr<ISocialConnection>) {}
  virtual void HandleHasGoneOffline(std::shared_ptr<ISocialConnection>) {}

 private:
  std::function<IUserConnectionSource*()> _onlineSource;
  engine::EventToken _connectedToken;
  engine::EventToken _disconnectedToken;
};

struct OnlineService {
  // The service in use, read again at every check: the gateway client that
  // owns it may be replaced (a restart) while a wait runs. None counts as
  // offline.
  using Source = std::function<const OnlineServiceBase*()>;

  // Ends by calling onAvailable as soon as service.IsOnline (checked before
  // any wait, then once a frame), or onError once timeout seconds of real
  // time have passed; a null callback is skipped.
  static engine::Routine WhenAvailable(Source service, std::function<void()> onAvailable,
                                       std::function<void()> onError, float timeout);
  // As above for a service that outlives the routine.
  static engine::Routine WhenAvailable(const OnlineServiceBase* service, std::function<void()> onAvailable,
                                       std::function<void()> onError, float timeout);
};

}  // namespace Corvane::Net
