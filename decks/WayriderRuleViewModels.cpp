/*
 * Supplies the figures of the hero rules and, for the Duskward rule, applies the chosen splash
 * colour to the deck. The shared base reads the figures from the editor's current verdict, keeps
 * the request, and drops it when the editor reports a new verdict. Each model subscribes to the
 * editor in Start and then sets the flag that IsReady polls. The Duskward model does more before
 * it is ready: it takes the splash colour from the verdict, narrows the card filter and removes
 * cards outside the allowed colours.
 */
#include "decks/WayriderRuleViewModels.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "collection/CollectionService.h"
#include "common/DynamicRef.h"
#include "decks/DeckEditViewModel.h"
#include "engine/TypeRegistration.h"
#include "net/ApiResponse.h"
#include "net/RequestFault.h"
#include "platform/json/Json.h"

ENGINE_TYPE(Corvane::DuskwardViewModel, Corvane::IWayriderDeckRuleViewModel);
ENGINE_TYPE(Corvane::LiomaViewModel, Corvane::IWayriderDeckRuleViewModel);
ENGINE_TYPE(Corvane::MaxCountViewModel, Corvane::IWayriderDeckRuleViewModel);

namespace Corvane {

template <class R>
WayriderRuleModelBase<R>::WayriderRuleModelBase()
    : _deckEditViewModel(DynamicRef<>::SearchByType<DeckEditViewModel>()) {}

template <class R>
WayriderRuleModelBase<R>::~WayriderRuleModelBase() = default;

template <class R>
void WayriderRuleModelBase<R>::InvalidatePartialDeckInfo() {
  // Dropped before the event is raised, so a listener that asks for the count starts a new read
  // instead of getting the old figures.
  _splashCount.reset();
  OnSplashCountChanged();
}

template <class R>
typename WayriderRuleModelBase<R>::template RequestPtr<R> WayriderRuleModelBase<R>::GetSplashCount() {
  if (!_splashCount) {
    // A verdict already at hand completes the request while it starts, before
    // it is kept: its change is raised once it is, so that a listener asking
    // again gets this request rather than starting another.
    _startingCount = true;
    RequestPtr<R> started = this->template StartRequest<R>([this](auto done) { return ReadCount(done); });
    _startingCount = false;
    _splashCount = std::move(started);
    // The exchange clears the flag before the listeners run, so the next start does not inherit
    // it.
    if (std::exchange(_countChangedWhileStarting, false)) OnSplashCountChanged();
  }
  return _splashCount;
}

template <class R>
engine::Routine WayriderRuleModelBase<R>::ReadCount(std::function<void(R)> done) {
  co_await _deckEditViewModel->Wait();
  engine::Ref<DeckEditViewModel> model = _deckEditViewModel->Value();
  if (!model) throw RequestFault::NoData("There is no deck being edited");
  auto info = model->GetPartialDeckInfo(false);
  co_await engine::EnumPtr(info);
  // This is a reference into the verdict's result; the local info keeps that result alive while it
  // is used.
  const std::optional<boost::json::object>& rule = info->Result().DeckDetails.WayriderRuleInfo;
  if (!rule) throw RequestFault::NoData("The deck's verdict carries no hero rule information");
  // The request is completed before the change is raised, so listeners find the figures ready.
  done(platform::json::FromValue<R>(boost::json::value(*rule)));
  if (_startingCount)
    _countChangedWhileStarting = true;
  else
    OnSplashCountChanged();
}

template <class R>
engine::Routine WayriderRuleModelBase<R>::Subscribe() {
  co_await _deckEditViewModel->Wait();
  // The handler holds a plain this pointer, which is why OnDestroy has to remove it.
  if ((_subscribed = _deckEditViewModel->Value()))
    _subscribed->OnPartialDeckUpdated.Add(this, [this] { InvalidatePartialDeckInfo(); });
}

template <class R>
void WayriderRuleModelBase<R>::OnDestroy() {
  // The editor's model can go first, so the event is touched only while the reference still finds
  // a model.
  if (_subscribed && _deckEditViewModel->Value()) _subscribed->OnPartialDeckUpdated.RemoveAll(this);
  _subscribed = {};
}

// The base's members are defined in this file, so a rule with another figures record needs a line
// here.
template class WayriderRuleModelBase<DeckValidationResponse::DuskwardRuleInfo>;
template class WayriderRuleModelBase<DeckValidationResponse::LiomaRuleInfo>;
template class WayriderRuleModelBase<DeckValidationResponse::MaxCountRuleInfo>;

namespace {
// Takes the flag by reference so that the loop sees it change; the model that owns the flag must
// outlive the routine.
engine::Routine UntilReady(const bool& ready) {
  while (!ready) co_await engine::NextFrame{};
}
}  // namespace

// ---- Duskward ----

engine::Routine DuskwardViewModel::IsReady() { return UntilReady(_isReady); }

void DuskwardViewModel::Start() { StartCoroutine(StartUp()); }

// Runs in a fixed order: follow the verdicts, read the count, adopt the verdict's splash colour,
// then clean up the deck. The results of the last two requests are not read, so a faulted cleanup
// does not keep the model from becoming ready.
engine::Routine DuskwardViewModel::StartUp() {
  engine::Routine subscribe = Subscribe();
  co_await subscribe;
  auto count = GetSplashCount();
  co_await engine::EnumPtr(count);
  engine::Ref<DeckEditViewModel> model = _deckEditViewModel->Value();
  if (model) {
    auto info = model->GetPartialDeckInfo(false);
    co_await engine::EnumPtr(info);
    // Stays none when the verdict faulted or has no rule information; the cleanup then allows just
    // Colorless and the hero's colour.
    std::optional<Color> splash;
    if (!info->IsFaulted() && info->Result().DeckDetails.WayriderRuleInfo)
      splash = platform::json::FromValue<DeckValidationResponse::DuskwardRuleInfo>(
                   boost::json::value(*info->Result().DeckDetails.WayriderRuleInfo))
                   .Splash;
    auto set = SetSplashChoice(splash);
    co_await engine::EnumPtr(set);
    auto finalize = FinalizeSplashChoice(true);
    co_await engine::EnumPtr(finalize);
  }
  _isReady = true;
}

std::vector<DuskwardViewModel::Color> DuskwardViewModel::GetFilterColorListForSplashChoice(
    const std::string& wayriderId, std::optional<Color> splashChoice) const {
  auto it = std::find_if(_wayriderColorDict.begin(), _wayriderColorDict.end(),
                         [&](const WayriderColor& entry) { return entry.WayriderId == wayriderId; });
  if (it == _wayriderColorDict.end()) throw std::out_of_range("No colour is known for hero " + wayriderId);
  // This list drives both the editor's filter and the query that decides which cards Finalize
  // removes, so a colour left out here can cost the deck its cards.
  std::vector<Color> colors{Color::Colorless, it->HeroColor};
  if (splashChoice) colors.push_back(*splashChoice);
  return colors;
}

DuskwardViewModel::RequestPtr<std::vector<DuskwardViewModel::Color>> DuskwardViewModel::GetSplashChoices() {
  return CachedRequest(_splashChoices, [this](auto done) { return Choices(done); });
}

engine::Routine DuskwardViewModel::Choices(std::function<void(std::vector<Color>)> done) {
  co_await _deckEditViewModel->Wait();
  engine::Ref<DeckEditViewModel> model = _deckEditViewModel->Value();
  if (!model) throw RequestFault::NoData("There is no deck being edited");
  auto hero = model->GetWayriderId();
  co_await engine::EnumPtr(hero);
  const std::string id = hero->Result();
  auto own = std::find_if(_wayriderColorDict.begin(), _wayriderColorDict.end(),
                          [&](const WayriderColor& entry) { return entry.WayriderId == id; });
  std::vector<Color> choices;
  for (Color c : SharedConstants::QueryColorWUBRG)
    if (own == _wayriderColorDict.end() || c != own->HeroColor) choices.push_back(c);
  done(std::move(choices));
}

DuskwardViewModel::RequestPtr<std::optional<DuskwardViewModel::Color>> DuskwardViewModel::GetSplashChoice() {
  // Before a choice is made, callers get a completed request holding none, not a null pointer.
  if (!_splashChoice) _splashChoice = Finished(std::optional<Color>());
  return _splashChoice;
}

DuskwardViewModel::RequestPtr<bool> DuskwardViewModel::SetSplashChoice(std::optional<Color> choice) {
  // Replaces the stored request before raising the event, so listeners read the new choice. The
  // filter and the deck stay as they are until FinalizeSplashChoice runs.
  _splashChoice = Finished(choice);
  OnSplashChoiceChanged();
  return Finished(true);
}

engine::Routine DuskwardViewModel::SetFilter(std::optional<Color> splashChoice) {
  co_await _deckEditViewModel->Wait();
  engine::Ref<DeckEditViewModel> model = _deckEditViewModel->Value();
  if (!model) throw RequestFault::NoData("There is no deck being edited");
  auto hero = model->GetWayriderId();
  co_await engine::EnumPtr(hero);
  auto filter = model->GetFilter();
  co_await engine::EnumPtr(filter);
  // Starts from a copy of the current filter, so the player's other criteria are carried over when
  // the colours are set.
  CollectionRequest request = filter->Result();
  request.WithContainsColors(GetFilterColorListForSplashChoice(hero->Result(), splashChoice));
  auto set = model->SetFilter(std::move(request));
  co_await engine::EnumPtr(set);
}

DuskwardViewModel::RequestPtr<bool> DuskwardViewModel::FinalizeSplashChoice(bool approved) {
  return StartRequest<bool>([this, approved](auto done) { return Finalize(approved, done); });
}

// Compares the deck with the cards the colours allow. The filter is updated first, even when
// approved is false and the deck itself is left alone.
engine::Routine DuskwardViewModel::Finalize(bool approved, std::function<void(bool)> done) {
  auto choice = GetSplashChoice();
  co_await engine::EnumPtr(choice);
  const std::optional<Color> splash = choice->Result();
  engine::Routine filter = SetFilter(splash);
  co_await filter;
  // Fetched again because the editor's model may have gone during the wait.
  engine::Ref<DeckEditViewModel> model = _deckEditViewModel->Value();
  if (!model) throw RequestFault::NoData("There is no deck being edited");
  auto list = model->GetDeckList();
  co_await engine::EnumPtr(list);
  auto hero = model->GetWayriderId();
  co_await engine::EnumPtr(hero);
  // A fresh query, not the editor's filter; otherwise a card hidden by, say, a search text would
  // count as forbidden and be removed.
  CollectionRequest query;
  query.WithContainsColors(GetFilterColorListForSplashChoice(hero->Result(), splash));
  // Start-up reaches this call through FinalizeSplashChoice, so the service has to be given before
  // then.
  auto call = _collectionService->GetCardData(query);
  co_await call->Call();
  // Throws when the call failed, before the removal list is built, so a failed query does not read
  // as an empty set of allowed cards.
  const std::vector<CollectionResponse> cards = ResponseOrThrowApiResponse(call);
  std::vector<std::string> allowed;
  for (const CollectionResponse& card : cards) allowed.push_back(card.Id);
  // The binary search below needs the ids in order.
  std::sort(allowed.begin(), allowed.end());
  std::vector<DeckCard> removal;
  for (const DeckCard& entry : *list->Result())
    if (!std::binary_search(allowed.begin(), allowed.end(), entry.CardId))
      for (int32_t i = 0; i < entry.Count(); ++i) removal.emplace_back(entry.CardId, entry.VariationId, 1);
  if (removal.empty()) {
    done(false);
    co_return;
  }
  // Without approval the deck is left untouched, and true tells the caller that cards would have
  // to go.
  if (!approved) {
    done(true);
    co_return;
  }
  auto removed = model->RemoveFromDeckList(std::move(removal));
  co_await engine::EnumPtr(removed);
  done(false);
}

// ---- Lioma ----

engine::Routine LiomaViewModel::IsReady() { return UntilReady(_isReady); }

void LiomaViewModel::Start() {
  // The model is passed as a parameter, not captured: parameters are kept in the coroutine's
  // frame, while captures would die with the temporary lambda at the end of this statement. The
  // model is ready once subscribed, without waiting for a count.
  StartCoroutine([](LiomaViewModel* self) -> engine::Routine {
    engine::Routine subscribe = self->Subscribe();
    co_await subscribe;
    self->_isReady = true;
  }(this));
}

// ---- MaxCount ----

engine::Routine MaxCountViewModel::IsReady() { return UntilReady(_isReady); }

void MaxCountViewModel::Start() {
  StartCoroutine([](MaxCountViewModel* self) -> engine::Routine {
    engine::Routine subscribe = self->Subscribe();
    co_await subscribe;
    self->_isReady = true;
  }(this));
}

MaxCountViewModel::RequestPtr<std::optional<std::string>> MaxCountViewModel::GetWayriderName() {
  return CachedRequest(_wayriderName, [this](auto done) -> engine::Routine {
    // The outer lambda is no coroutine itself; it passes this and done as parameters to the inner
    // one, whose frame keeps them across the waits.
    return [](MaxCountViewModel* self, auto done) -> engine::Routine {
      co_await self->_deckEditViewModel->Wait();
      engine::Ref<DeckEditViewModel> model = self->_deckEditViewModel->Value();
      if (!model) {
        done(std::nullopt);
        co_return;
      }
      auto info = model->GetPartialDeckInfo(false);
      co_await engine::EnumPtr(info);
      // A faulted verdict becomes none instead of a fault, so the icon code can fall back to its
      // default.
      done(info->IsFaulted() ? std::nullopt : std::optional<std::string>(info->Result().Wayrider));
    }(this, done);
  });
}

}  // namespace Corvane
