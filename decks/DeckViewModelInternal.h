#pragma once

// What the units of DeckViewModel share (DeckViewModel.cpp and the
// DeckViewModel*.cpp beside it), included by them only: the gateway client,
// completed answers, and the starter of the component's requests.

#include <functional>
#include <memory>

#include "app/App.h"
#include "app/CorvaneApp.h"
#include "app/GameServices.h"
#include "decks/DeckViewModel.h"
#include "net/EnumeratingAsyncRequest.h"
#include "net/webmanager/RoutineRunner.h"

namespace Corvane::DeckViewModelDetail {

inline GameServices& Web() {
  engine::Ref<CorvaneApp> app = CorvaneApp::Instance();
  if (!app || !app->Services) throw Tolvar::WebManager::WebException("no gateway client");
  return *app->Services;
}

template <class T>
std::shared_ptr<AsyncRequest<T>> Completed(T value) {
  return std::make_shared<SimpleAsyncRequest<T>>(std::move(value));
}

inline engine::Routine DoneStarting() { return Tolvar::App::IsDoneStartingChildren(); }

}  // namespace Corvane::DeckViewModelDetail

namespace Corvane {

template <class T>
DeckViewModel::Request<T> DeckViewModel::Begin(
    std::function<engine::Routine(std::function<void(T)>)> producer) {
  if (!_runner) _runner = std::make_shared<Tolvar::WebManager::HostRoutineRunner>(routineHost());
  return EnumeratingAsyncRequest<T>::Start(*_runner, std::move(producer));
}

template <class T>
bool DeckViewModel::Usable(const Request<T>& cached) {
  return cached && !cached->IsFaulted();
}

}  // namespace Corvane
