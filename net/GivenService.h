#pragma once

#include <functional>
#include <string>
#include <utility>

#include "net/RequestFault.h"

namespace Corvane {

// One backend service a view model is given by whoever places it (the scene
// builders in the client, a fixture in a test), rather than looked up: the
// view model's declaration shows what it calls. The source is read at every
// use, as the application composes its services again for each gateway
// client; a use before a source was given, or while the source has none,
// throws a RequestFault (kind Other) naming the service, so the request
// asking for it faults. Main thread only.
template <class S>
class GivenService {
 public:
  using Source = std::function<S*()>;

  explicit GivenService(std::string name) : _name(std::move(name)) {}

  void Give(Source source) { _source = std::move(source); }
  bool Given() const { return static_cast<bool>(_source); }

  S& operator*() const {
    if (!_source) throw RequestFault::Other("no " + _name + " was given");
    S* service = _source();
    if (!service) throw RequestFault::Other("no gateway client to call (" + _name + ")");
    return *service;
  }
  S* operator->() const { return &**this; }
  // The service now, for a caller that answers its absence itself: none
  // when no source was given or the source has none.
  S* Find() const { return _source ? _source() : nullptr; }

 private:
  std::string _name;
  Source _source;
};

}  // namespace Corvane
