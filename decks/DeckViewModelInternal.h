#pragma once

// What the units of DeckViewModel share (DeckViewModel.cpp and the
// DeckViewModel*.cpp beside it), included by them only: completed answers.

#include <memory>

#include "common/App.h"
#include "decks/DeckViewModel.h"
#include "net/MirelleWebManager.h"

namespace Corvane::DeckViewModelDetail {

template <class T>
std::shared_ptr<AsyncRequest<T>> Completed(T value) {
  return std::make_shared<SimpleAsyncRequest<T>>(std::move(value));
}

inline engine::Routine DoneStarting() { return Tolvar::App::IsDoneStartingChildren(); }

}  // namespace Corvane::DeckViewModelDetail
