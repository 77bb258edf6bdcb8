#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "net/EnumeratingAsyncRequest.h"
#include "net/webmanager/RoutineRunner.h"

namespace Corvane {
class MirelleWebManager;
class GameServices;
class ErrorInfo;
}  // namespace Corvane

namespace Corvane {

// The shape every cached-request view model of the menus shares: requests
// are routines started on this component (they stop with it) and handed out
// as EnumeratingAsyncRequests; the gateway client is the application
// object's. Main thread only.
class MetaViewModel : public engine::Behaviour {
 public:
  template <class T>
  using Request = EnumeratingAsyncRequest<T>;
  template <class T>
  using RequestPtr = typename EnumeratingAsyncRequest<T>::Ptr;

  // The application object's gateway client; throws when there is none, so
  // the request asking for it faults.
  static MirelleWebManager& WebManager();

  // The application object's services; throws when there are none, so the
  // request asking for them faults.
  static GameServices& Services();

  // Shows the error on the application's error modal (logged when there is
  // none).
  static void ShowError(const ErrorInfo& info);
  // The localised text of key; empty when the texts hold none.
  static std::string LocalizedOrEmpty(std::string_view key);

  // True when request is held and has faulted.
  template <class T>
  static bool Faulted(const RequestPtr<T>& request) {
    return request && request->IsFaulted();
  }

 protected:
  template <class T>
  RequestPtr<T> StartRequest(typename EnumeratingAsyncRequest<T>::Producer producer) {
    return EnumeratingAsyncRequest<T>::Start(Runner(), std::move(producer));
  }
  Tolvar::WebManager::HostRoutineRunner& Runner();

 private:
  std::shared_ptr<Tolvar::WebManager::HostRoutineRunner> _runner;
};

BOOST_DESCRIBE_STRUCT(MetaViewModel, (engine::Behaviour), ())

}  // namespace Corvane
