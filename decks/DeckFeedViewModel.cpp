/*
 * Shares one feed request among all callers and uploads the marks of viewed decks in batches.
 * GetSuggestedDecks decides whether the cached request may still be used, and FetchFeed fills a
 * new one. Marked ids wait in _viewedDecks and move to _uploadedDecks when the gateway accepts
 * their batch. Both coroutines let the application finish starting its children before they use
 * the service.
 */
#include "decks/DeckFeedViewModel.h"

#include <limits>

#include <algorithm>

#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Utils.h"
#include "decks/DeckFeedService.h"
#include "decks/DeckViewModel.h"
#include "engine/PlayerPrefs.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::DeckFeedViewModel, Corvane::MetaViewModel);

namespace Corvane {

namespace {

bool Holds(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string Joined(const std::vector<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) text += (text.empty() ? "" : ",") + id;
  return text;
}

}  // namespace

void DeckFeedViewModel::Start() {
  _deckViewModel = DynamicRef<>::SearchByType<DeckViewModel>();
  StartCoroutine(Subscribe());
}

engine::Routine DeckFeedViewModel::Subscribe() {
  co_await _deckViewModel->Wait();
  // Kept so that OnDestroy removes the handler from the same object it was added to. The wait may
  // end without a model, hence the test.
  _subscribed = _deckViewModel->Value();
  if (_subscribed) _subscribed->OnWayriderAdded.Add(this, [this] { InvalidateSuggestedDecks(); });
}

void DeckFeedViewModel::OnDisable() { _uploadOperation.reset(); }

void DeckFeedViewModel::OnDestroy() {
  if (_subscribed) _subscribed->OnWayriderAdded.RemoveAll(this);
}

std::shared_ptr<AsyncRequest<DeckFeedViewModel::Feed>> DeckFeedViewModel::GetSuggestedDecks() {
  // Dropped so that the caller gets a new request instead of the old failure.
  if (_cachedSuggestions && _cachedSuggestions->IsFaulted()) _cachedSuggestions.reset();
  // A request still running is handed out as it is; a finished one is kept
  // while it holds a feed that has not expired.
  if (_cachedSuggestions && !_cachedSuggestions->MoveNext()) {
    const Feed feed = _cachedSuggestions->Result();
    // No time left counts as expired: a refresh time equal to the server clock leads to a new
    // fetch.
    if (!feed || (feed->RefreshTime && Utils::RealTimeLeft(*feed->RefreshTime) <= 0.0))
      _cachedSuggestions.reset();
  }
  return CachedRequest(_cachedSuggestions, [this](auto done) { return FetchFeed(done); });
}

engine::Routine DeckFeedViewModel::FetchFeed(std::function<void(Feed)> done) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = _feedService->GetDeckFeed();
  co_await call->Call();
  if (call->IsError || !call->Response.Success) {
    done(std::nullopt);
    co_return;
  }
  done(call->Response.Payload);
}

void DeckFeedViewModel::InvalidateSuggestedDecks() {
  // Reset before the event, so a listener that asks for the feed from its handler gets a new
  // request, not the dropped one.
  _cachedSuggestions.reset();
  OnCachedSuggestionsInvalidated();
}

std::shared_ptr<AsyncRequest<std::string>> DeckFeedViewModel::MarkDecksAsViewed(
    const std::vector<std::string>& deckIds) {
  engine::PlayerPrefs::SetString(ViewedDecksKey, Joined(deckIds));
  // Ids already accepted or already waiting are not queued again, so a repeated id in deckIds is
  // sent once.
  for (const std::string& id : deckIds)
    if (!Holds(_uploadedDecks, id) && !Holds(_viewedDecks, id)) _viewedDecks.push_back(id);
  if (_viewedDecks.empty()) return std::make_shared<SimpleAsyncRequest<std::string>>(std::string());
  if (_uploadOperation && _uploadOperation->MoveNext()) return _uploadOperation;
  // The upload can outlive the model, so it is a static coroutine holding this reference and tests
  // it after each wait.
  engine::Ref<DeckFeedViewModel> self(this);
  _uploadOperation = StartRequestOnApp<std::string>([self](auto done) { return Upload(self, done); });
  return _uploadOperation;
}

float DeckFeedViewModel::NextRetryDelay(float delay) {
  constexpr float most = std::numeric_limits<float>::max();
  return delay >= most / 2.0f ? most : delay * 2.0f;
}

engine::Routine DeckFeedViewModel::Upload(engine::Ref<DeckFeedViewModel> self,
                                          std::function<void(std::string)> done) {
  co_await Tolvar::App::IsDoneStartingChildren();
  // Doubled before it is waited, so starting at 1 makes the first wait 2 seconds.
  float delay = 1.0f;
  if (!self) co_return;
  std::vector<std::string> batch = self->_viewedDecks;
  for (;;) {
    // Marks are appended to _viewedDecks, so a changed length means the batch is out of date, and
    // the next attempt takes the new ids along.
    if (batch.size() != self->_viewedDecks.size()) batch = self->_viewedDecks;
    auto call = self->_feedService->MarkDecksAsViewed(batch);
    co_await call->Call();
    if (!self) co_return;  // the model is gone: nothing to record the answer in
    if (!call->IsError && call->Response.Success) break;
    delay = NextRetryDelay(delay);
    co_await engine::Seconds{delay};
    if (!self) co_return;
  }
  // Removed by value, not by clearing the list, so an id that was not in this batch stays pending.
  for (const std::string& id : batch) {
    std::erase(self->_viewedDecks, id);
    if (!Holds(self->_uploadedDecks, id)) self->_uploadedDecks.push_back(id);
  }
  done(std::string());
}

}  // namespace Corvane
