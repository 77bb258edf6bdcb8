#pragma once

#include <memory>
#include <optional>

#include <boost/describe/class.hpp>

#include "net/HeartbeatModel.h"
#include "net/MetaViewModel.h"

namespace Corvane {

class HeartbeatService;

// Turns one heartbeat call into a request that a routine waits on. The
// request's result is the heartbeat record, or none when the gateway's
// envelope reported a failure; a failed call faults the request. Main thread.
class HeartbeatViewModel : public MetaViewModel {
 public:
  using Request = EnumeratingAsyncRequest<std::optional<HeartbeatModel>>;

  // A new request running on this component (a new service each time).
  Request::Ptr GetHeartbeatTime();
  // The producing routine: waits for the application's start, runs the call
  // and hands a successful envelope's payload to resultListener.
  static engine::Routine GetHeartbeat(Request::Setter resultListener);

 private:
  std::shared_ptr<HeartbeatService> _heartbeatService;
};

BOOST_DESCRIBE_STRUCT(HeartbeatViewModel, (MetaViewModel), ())

}  // namespace Corvane
