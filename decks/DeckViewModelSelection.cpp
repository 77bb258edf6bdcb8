/*
 * Finds, stores and changes the selected deck and hero, and the hero on view. Reads of the
 * selection go through cached requests that start from the stored setting and fall back to the
 * first deck of the list. Selecting a deck first selects its hero, which picks a deck of its own
 * and raises the events, and then overwrites that pick with the deck asked for. The hero on view,
 * _viewedWR, is separate: it can be one the player does not own, and then no setting is written.
 */
#include "decks/DeckViewModel.h"

#include "app/PlayerPreferences.h"
#include "decks/DeckService.h"
#include "decks/DeckViewModelInternal.h"
#include "decks/WayriderService.h"
#include "net/PlayerAPIService.h"

namespace Corvane {

using DeckViewModelDetail::Completed;
using DeckViewModelDetail::DoneStarting;

// ---- the selected deck and hero ---------------------------------------------

DeckViewModel::Request<std::string> DeckViewModel::GetSelectedDeck() {
  return CachedRequest(_selectedDeck, [this](auto done) { return FindSelectedDeck(done); });
}

DeckViewModel::Request<std::optional<std::string>> DeckViewModel::GetSelectedWayrider() {
  return CachedRequest(_selectedWayrider, [this](auto done) { return FindSelectedWayrider(done); });
}

DeckViewModel::Request<DeckViewModel::DeckPtr> DeckViewModel::GetSelectedDeckInfo() {
  return CachedRequest(_selectedDeckInfo, [this](auto done) { return FindSelectedDeckInfo(done); });
}

engine::Routine DeckViewModel::FindSelectedDeck(std::function<void(std::string)> done) {
  // A stored id wins and is not checked against the list. Without one the first deck counts as
  // selected, and a player without decks gets an empty id. Nothing is written to the settings
  // here.
  std::string id = _deckService->GetSelectedDeckId();
  if (id.empty()) {
    co_await DoneStarting();
    auto info = GetDeckInfo();
    co_await info;
    if (!info->Result()->empty()) id = info->Result()->front()->Id;
  }
  done(id);
}

engine::Routine DeckViewModel::FindSelectedWayrider(std::function<void(std::optional<std::string>)> done) {
  co_await DoneStarting();
  auto info = GetDeckInfo();
  co_await info;
  auto selected = GetSelectedDeck();
  co_await selected;
  const DeckList list = info->Result();
  const std::string id = selected->Result();
  for (const DeckPtr& deck : *list)
    if (deck->Id == id) {
      done(deck->WayriderId);
      co_return;
    }
  // Reached when the selected id matches no deck of the list: the first deck's hero stands in, and
  // only an empty list gives nullopt.
  done(list->empty() ? std::nullopt : std::optional<std::string>(list->front()->WayriderId));
}

engine::Routine DeckViewModel::FindSelectedDeckInfo(std::function<void(DeckPtr)> done) {
  auto selected = GetSelectedDeck();
  co_await selected;
  auto info = GetDeckInfo();
  co_await info;
  const DeckList list = info->Result();
  for (const DeckPtr& deck : *list)
    if (deck->Id == selected->Result()) {
      done(deck);
      co_return;
    }
  if (list->empty()) throw RequestFault::NoData("the player has no deck to select");
  const DeckPtr first = list->front();
  // The selected id matched no deck, so the first one is really selected, setting included. The
  // routines behind SetSelectedDeck must not wait for GetSelectedDeckInfo, or this request could
  // end up waiting for itself.
  auto select = SetSelectedDeck(first->Id);
  co_await select;
  done(first);
}

// ---- selection ----------------------------------------------------------------

std::string DeckViewModel::GetPreviouslySelectedDeck(const std::string& wayriderId) const {
  return PlayerPreferences::GetString(DeckService::ViewedDeckKeyPrefix + wayriderId, "");
}

void DeckViewModel::SetPreviouslySelectedDeck(const std::string& wayriderId, const std::string& deckId) {
  PlayerPreferences::SetString(DeckService::ViewedDeckKeyPrefix + wayriderId, deckId);
}

// Drops the deck list together with answers drawn from it, so the next readers load afresh.
// _selectedWayrider stays, which lets SelectWayrider still tell whether the hero changes.
void DeckViewModel::InvalidateDeckInfo() {
  _deckInfo.reset();
  _selectedDeck.reset();
  _selectedDeckInfo.reset();
  _decksByWayrider.reset();
  _wayriders.reset();
}

void DeckViewModel::WayriderAdded(std::string wayriderId) {
  Runner().StartRoutine(AddWayrider(std::move(wayriderId)));
}

engine::Routine DeckViewModel::AddWayrider(std::string wayriderId) {
  // The cached sets may not know the new hero's decks yet, and SelectWayrider faults for a hero
  // without a set, so the caches go first.
  InvalidateDeckInfo();
  auto select = SetSelectedWayrider(wayriderId);
  co_await select;
  OnWayriderAdded();
}

DeckViewModel::Done DeckViewModel::SetSelectedDeck(std::string deckId) {
  return StartRequest<bool>([this, deckId](auto done) { return SelectDeck(deckId, done); });
}

engine::Routine DeckViewModel::SelectDeck(std::string deckId, std::function<void(bool)> done) {
  co_await DoneStarting();
  auto info = GetDeckInfo();
  co_await info;
  std::vector<DeckPtr> matching;  // a copy: the list may change while we wait
  for (const DeckPtr& deck : *info->Result())
    if (deck->Id == deckId) matching.push_back(deck);
  for (const DeckPtr& deck : matching) {
    // Has to come first, because SelectWayrider stores the hero's viewed deck or starter, which
    // the lines below replace. With deck A asked for, starter S and no deck viewed before, the
    // setting names S while the events are raised and A afterwards.
    auto hero = SetSelectedWayrider(deck->WayriderId);
    co_await hero;
    _deckService->SetSelectedDeckId(deck->WayriderId, deckId);
    SetPreviouslySelectedDeck(deck->WayriderId, deckId);
    _selectedDeck = Completed(deckId);
    _selectedWayrider = Completed(std::optional<std::string>(deck->WayriderId));
    _selectedDeckInfo = Completed(deck);
  }
  // An id that matches no deck also answers true, with nothing changed and no event raised.
  done(true);
}

DeckViewModel::Done DeckViewModel::SetSelectedWayrider(std::string wayriderId) {
  return StartRequest<bool>([this, wayriderId](auto done) { return SelectWayrider(wayriderId, done); });
}

engine::Routine DeckViewModel::SelectWayrider(std::string wayriderId, std::function<void(bool)> done) {
  co_await DoneStarting();
  auto selected = GetSelectedWayrider();
  co_await selected;
  // A fault or a missing hero counts as a change, so the caches below are filled in those cases
  // too. The fault is tested first because Result would throw.
  const bool changed = selected->IsFaulted() || selected->Result() != wayriderId;
  auto sets = GetDecksByWayrider();
  co_await sets;
  const std::string previous = GetPreviouslySelectedDeck(wayriderId);
  co_await engine::NextFrame{};
  std::shared_ptr<DeckSet> set;
  for (const auto& s : *sets->Result())
    if (s->WayriderId == wayriderId) {
      set = s;
      break;
    }
  if (!set) throw RequestFault::NoData("the player has no decks of hero " + wayriderId);
  // The starter is the fallback; the last viewed deck replaces it only if it is still in the
  // hero's set and passes the rules now.
  DeckPtr chosen = set->Starter;
  for (const DeckPtr& deck : set->Decks)
    if (deck->Id == previous) {
      auto validation = ValidateDeck(*deck);
      co_await validation;
      if (!validation->IsFaulted() && validation->Result().IsValid) chosen = deck;
      break;
    }
  if (!chosen) throw RequestFault::NoData("hero " + wayriderId + " has no deck to select");
  _deckService->SetSelectedDeckId(wayriderId, chosen->Id);
  // For the hero already selected only the setting is rewritten and the cached deck stays. For a
  // new hero the deck info is reset, not filled, and the next GetSelectedDeckInfo looks up the id
  // cached here.
  if (changed) {
    _selectedDeck = Completed(chosen->Id);
    _selectedWayrider = Completed(std::optional<std::string>(wayriderId));
    _selectedDeckInfo.reset();
  }
  _viewedWR = wayriderId;
  if (const std::optional<std::string> name = Hooks().WayriderName(wayriderId); name && changed) {
    auto icon = _playerApiService->SetPlayerIcon({"Wayrider", *name});
    co_await icon->Call();  // its outcome does not matter here
  }
  // Raised after the setting, the caches and _viewedWR are written, so a listener that reads the
  // selection gets the new hero.
  OnWayriderModelUpdated();
  OnSelectedWayriderUpdated();
  done(true);
}

DeckViewModel::Request<std::string> DeckViewModel::GetViewedWayrider() {
  return StartRequest<std::string>([this](auto done) { return FindViewedWayrider(done); });
}

engine::Routine DeckViewModel::FindViewedWayrider(std::function<void(std::string)> done) {
  const Neighbours& hooks = Hooks();
  const bool training = hooks.IsTrainingMode();
  if (_viewedWR.empty()) {
    auto selected = GetSelectedWayrider();
    co_await selected;
    _viewedWR = selected->Result().value_or("");
  }
  const bool nueDone = hooks.HasCompletedNue();
  // The tutorial hero overrides whatever was on view until the new-user experience is complete,
  // and after that in training mode unless tutorial 5 comes next.
  if (!nueDone || (training && !hooks.NextTrainingIsTutorial5())) {
    _viewedWR = TutorialWayriderId;
    WayriderService& heroes = *_wayriderService;
    if (heroes.StandardSelectedWayriderId() != TutorialWayriderId)
      heroes.StandardSelectedWayriderId(TutorialWayriderId);
  } else if (_viewedWR.empty()) {
    // Nothing is selected and nothing is on view, so the first owned hero of the roster is shown;
    // SetViewedWayrider fills _viewedWR for the answer below.
    auto roster = GetWayriders();
    co_await roster;
    for (const WayriderResponse& hero : *roster->Result())
      if (hero.Owned) {
        auto show = SetViewedWayrider(hero.WayriderId);
        co_await show;
        break;
      }
  }
  done(_viewedWR);
}

DeckViewModel::Done DeckViewModel::SetViewedWayrider(std::string wayriderId) {
  return StartRequest<bool>([this, wayriderId](auto done) { return ShowWayrider(wayriderId, done); });
}

engine::Routine DeckViewModel::ShowWayrider(std::string wayriderId, std::function<void(bool)> done) {
  co_await DoneStarting();
  auto sets = GetDecksByWayrider();
  co_await sets;
  auto roster = GetWayriders();
  co_await roster;
  const WayriderResponse* hero = nullptr;
  for (const WayriderResponse& h : *roster->Result())
    if (h.WayriderId == wayriderId) hero = &h;
  if (!hero) throw RequestFault::NoData("hero " + wayriderId + " is not in the roster");
  if (hero->Owned) {
    // The deck the player last viewed is preferred, the hero's starter serves when none is
    // remembered, and with neither the setting is left alone.
    std::string deckId = GetPreviouslySelectedDeck(wayriderId);
    if (deckId.empty())
      for (const auto& set : *sets->Result())
        if (set->WayriderId == wayriderId && set->Starter) {
          deckId = set->Starter->Id;
          break;
        }
    if (!deckId.empty()) _deckService->SetSelectedDeckId(wayriderId, deckId);
  }
  _viewedWR = wayriderId;
  OnWayriderModelUpdated();
  done(true);
}

DeckViewModel::Request<std::string> DeckViewModel::GetPreviouslySelectedDeck() {
  return StartRequest<std::string>([this](auto done) { return FindPreviouslySelectedDeck(done); });
}

engine::Routine DeckViewModel::FindPreviouslySelectedDeck(std::function<void(std::string)> done) {
  const std::string stored = GetPreviouslySelectedDeck(_viewedWR);
  if (!stored.empty()) {
    done(stored);
    co_return;
  }
  auto selected = GetSelectedDeck();
  co_await selected;
  SetPreviouslySelectedDeck(_viewedWR, selected->Result());
  done(GetPreviouslySelectedDeck(_viewedWR));
}

DeckViewModel::Request<DeckViewModel::DeckPtr> DeckViewModel::GetPreviouslySelectedDeckInfo() {
  return StartRequest<DeckPtr>([this](auto done) { return FindPreviouslySelectedDeckInfo(done); });
}

engine::Routine DeckViewModel::FindPreviouslySelectedDeckInfo(std::function<void(DeckPtr)> done) {
  auto previous = GetPreviouslySelectedDeck();
  co_await previous;
  auto info = GetDeckInfo();
  co_await info;
  for (const DeckPtr& deck : *info->Result())
    if (deck->Id == previous->Result()) {
      done(deck);
      co_return;
    }
  // A remembered deck that has left the list gives null in a successful answer, so callers have to
  // test the pointer.
  done(nullptr);
}

}  // namespace Corvane
