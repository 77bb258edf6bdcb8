#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <boost/describe/class.hpp>

#include "net/HeartbeatModel.h"
#include "net/MetaViewModel.h"

namespace Corvane {

class HeartbeatService;
class MirelleWebManager;

// Turns one heartbeat call into a request that a routine waits on. The
// request's result is the heartbeat record, or none when the gateway's
// envelope reported a failure; a failed call faults the request. Main thread.
class HeartbeatViewModel : public MetaViewModel {
 public:
  using Request = EnumeratingAsyncRequest<std::optional<HeartbeatModel>>;

  // The gateway client the heartbeat is sent through (none while there is
  // none); given by whoever places this view model.
  using WebManagerSource = std::function<std::shared_ptr<MirelleWebManager>()>;
  void GiveWebManager(WebManagerSource source) { _webManager = std::move(source); }

  // A new request running on this component (a new service each time).
  Request::Ptr GetHeartbeatTime();

 private:
  // The producing routine: waits for the application's start, runs the call
  // on the given gateway client and hands a successful envelope's payload to
  // resultListener; faults without a gateway client.
  engine::Routine GetHeartbeat(Request::Setter resultListener);

  WebManagerSource _webManager;
  std::shared_ptr<HeartbeatService> _heartbeatService;
};

BOOST_DESCRIBE_STRUCT(HeartbeatViewModel, (MetaViewModel), ())

}  // namespace Corvane
