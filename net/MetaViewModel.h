#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "net/EnumeratingAsyncRequest.h"
#include "net/RequestFault.h"
#include "net/webmanager/RoutineRunner.h"

namespace Corvane {
class ErrorInfo;
}  // namespace Corvane

namespace Corvane {

// The base of every view model of the menus, and their one way to answer:
// an operation returns a request (an EnumeratingAsyncRequest) over a routine
// of its own, started on this component with StartRequest, kept as a cache
// with CachedRequest, or handed out complete with Finished.
//
// A request's routine stops with this component; the request then ends
// faulted (kind Stopped) rather than leaving its waiters waiting. Every
// fault reads as a RequestFault (FaultOf): its kind, the gateway's error
// code when the gateway refused, and its text. Routines fault with a
// RequestFault where they can name the kind: ResponseOrThrowApiResponse and
// WebCallExtension::ResponseOrThrow for calls, RequestFault::NoData for an
// answer without the entry asked for.
//
//   RequestPtr<Shelf> GetShelf() {
//     return CachedRequest(_shelf, [this](auto done) { return FetchShelf(done); });
//   }
//
// A view model calls the services it is given (GivenService), by whoever
// places it: the scene builders in the client, a fixture in a test. Main
// thread only.
class MetaViewModel : public engine::Behaviour {
 public:
  template <class T>
  using Request = EnumeratingAsyncRequest<T>;
  template <class T>
  using RequestPtr = typename EnumeratingAsyncRequest<T>::Ptr;
  template <class T>
  using Producer = typename EnumeratingAsyncRequest<T>::Producer;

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
  // True when request is held and has not faulted.
  template <class Ptr>
  static bool Succeeded(const Ptr& request) {
    return request && !request->IsFaulted();
  }
  // The fault of a request that ended faulted; none for no request, one
  // still running or one that succeeded.
  template <class Ptr>
  static std::optional<RequestFault> FaultOf(const Ptr& request) {
    if (!request) return std::nullopt;
    return RequestFault::Of(request->RequestException());
  }

  // A request complete from birth with value.
  template <class T>
  static RequestPtr<T> Finished(T value) {
    auto request = std::make_shared<EnumeratingAsyncRequest<T>>();
    request->SetResult(std::move(value));
    request->IsExecuting = false;
    return request;
  }

 protected:
  // A new request over producer's routine, run on this component from now.
  template <class T>
  RequestPtr<T> StartRequest(Producer<T> producer) {
    return EnumeratingAsyncRequest<T>::Start(Runner(), std::move(producer));
  }
  // A new request run on the application object instead: it outlives this
  // component (the routine must then hold this component as a Ref and test
  // it after each wait). Throws std::logic_error without an application
  // object.
  template <class T>
  static RequestPtr<T> StartRequestOnApp(Producer<T> producer) {
    Tolvar::WebManager::HostRoutineRunner onApp(AppRoutineHost());
    return EnumeratingAsyncRequest<T>::Start(onApp, std::move(producer));
  }
  // The request held in cache unless there is none or it has faulted;
  // otherwise a new one over producer, kept in cache. Cache may hold any
  // request type a RequestPtr converts to.
  template <class Ptr, class P>
  const Ptr& CachedRequest(Ptr& cache, P&& producer) {
    using T = std::remove_cvref_t<decltype(cache->Result())>;
    if (!cache || cache->IsFaulted()) cache = StartRequest<T>(Producer<T>(std::forward<P>(producer)));
    return cache;
  }

  // A request over a service that answers through a callback: ask runs at
  // once with the callback that ends the request with its first answer (in
  // the frame it comes, or the next one); a later answer is dropped.
  template <class T>
  RequestPtr<T> StartAnswerRequest(std::function<void(std::function<void(T)>)> ask) {
    return StartRequest<T>([ask = std::move(ask)](typename Request<T>::Setter done) {
      return AwaitAnswer<T>(ask, std::move(done));
    });
  }

  Tolvar::WebManager::HostRoutineRunner& Runner();

 private:
  template <class T>
  static engine::Routine AwaitAnswer(std::function<void(std::function<void(T)>)> ask,
                                     typename Request<T>::Setter done) {
    auto answered = std::make_shared<bool>(false);
    ask([answered, done](T value) {
      if (*answered) return;
      *answered = true;
      done(std::move(value));
    });
    while (!*answered) co_await engine::NextFrame{};
  }

  static engine::RoutineHostPtr AppRoutineHost();

  std::shared_ptr<Tolvar::WebManager::HostRoutineRunner> _runner;
};

BOOST_DESCRIBE_STRUCT(MetaViewModel, (engine::Behaviour), ())

}  // namespace Corvane
