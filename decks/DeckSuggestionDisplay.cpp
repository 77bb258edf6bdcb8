/*
 * Fills the deck feed view with the featured deck and a row of suggested decks, and drives the
 * badge for decks not yet viewed. Start hooks up the events and starts the first refresh; later
 * ones come from the model's invalidation event or the countdown. Each refresh reuses the row
 * entries, adds the shown ids to _newDecks and makes sure a tracking routine is running. That
 * routine empties _newDecks once the view has been seen long enough. Pressing a deck's info button
 * opens it in the inspect dialog.
 */
#include "decks/DeckSuggestionDisplay.h"

#include <algorithm>
#include <utility>

#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/LocalizationSource.h"
#include "common/Utils.h"
#include "decks/DeckFeedBadge.h"
#include "decks/DeckFeedViewModel.h"
#include "decks/DeckResponse.h"
#include "decks/SuggestedDeckEntry.h"
#include "decks/WRDeckInspectDialog.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/TextGraphic.h"
#include "ui/HUDReferences.h"

ENGINE_TYPE(Corvane::DeckSuggestionDisplay, engine::Behaviour);

namespace Corvane {

using Harrowfen::Localization::LocalizationSource;

DeckSuggestionDisplay::DeckSuggestionDisplay()
    : _viewModel(DynamicRef<>::SearchByType<DeckFeedViewModel>()),
      _badge(DynamicRef<>::SearchByType<DeckFeedBadge>()) {}
DeckSuggestionDisplay::~DeckSuggestionDisplay() = default;

void DeckSuggestionDisplay::Start() {
  // The template serves only as the source for copies, so it is hidden itself.
  if (_templateSuggested) _templateSuggested->SetActive(false);
  _hud = gameObject().GetComponentInParent<HUDReferences>(true);
  if (_hud) {
    _hud->OnEnterSceneEvent.Add(this, &DeckSuggestionDisplay::OnEnterSceneEvent);
    _hud->OnExitSceneEvent.Add(this, &DeckSuggestionDisplay::OnExitSceneEvent);
  }
  if (_featured) _featured->OnDeckInfo.Add(this, &DeckSuggestionDisplay::OnDeckInfoButton);
  Refresh();
  // The model may not exist yet, so the subscription is left to a routine that waits for it.
  StartCoroutine(StartUp());
}

engine::Routine DeckSuggestionDisplay::StartUp() {
  co_await _viewModel->Wait();
  // The model is remembered so that OnDestroy unsubscribes from the very object subscribed to
  // here; it stays empty if none was found.
  _subscribedModel = _viewModel->Value();
  if (_subscribedModel)
    _subscribedModel->OnCachedSuggestionsInvalidated.Add(this, &DeckSuggestionDisplay::Refresh);
}

void DeckSuggestionDisplay::OnDestroy() {
  if (_hud) {
    _hud->OnEnterSceneEvent.Remove(this, &DeckSuggestionDisplay::OnEnterSceneEvent);
    _hud->OnExitSceneEvent.Remove(this, &DeckSuggestionDisplay::OnExitSceneEvent);
  }
  if (_subscribedModel)
    _subscribedModel->OnCachedSuggestionsInvalidated.Remove(this, &DeckSuggestionDisplay::Refresh);
  if (_featured) _featured->OnDeckInfo.Remove(this, &DeckSuggestionDisplay::OnDeckInfoButton);
  // Entries hidden by a shorter feed are still subscribed, so the whole pool is walked, not just
  // the visible part.
  for (const auto& entry : _otherDecks)
    if (entry) entry->OnDeckInfo.Remove(this, &DeckSuggestionDisplay::OnDeckInfoButton);
}

void DeckSuggestionDisplay::Refresh() {
  // Nothing is queued while the component is inactive or disabled: such a call is simply dropped.
  if (isActiveAndEnabled()) StartCoroutine(RefreshRoutine());
}

// Returns the pooled entry, or grows the pool by one. A new entry goes at the end, so callers must
// ask for indexes in sequence, with no gap past the current size.
engine::Ref<SuggestedDeckEntry> DeckSuggestionDisplay::EntryAt(std::size_t index) {
  if (index < _otherDecks.size()) return _otherDecks[index];
  if (!_templateSuggested) return {};
  engine::Ref<engine::GameObject> made =
      engine::Instantiate(*_templateSuggested, _templateSuggested->transform().parent());
  engine::Ref<SuggestedDeckEntry> entry =
      made ? made->GetComponent<SuggestedDeckEntry>() : engine::Ref<SuggestedDeckEntry>();
  if (!entry) {
    // A copy without the entry component is unusable and would otherwise stay in the row.
    if (made) engine::Destroy(made);
    return {};
  }
  _otherDecks.push_back(entry);
  // Done only on creation, so a reused entry does not report one press several times.
  entry->OnDeckInfo.Add(this, &DeckSuggestionDisplay::OnDeckInfoButton);
  return entry;
}

engine::Routine DeckSuggestionDisplay::RefreshRoutine() {
  co_await _viewModel->Wait();
  engine::Ref<DeckFeedViewModel> model = _viewModel->Value();
  if (!model) co_return;
  auto request = model->GetSuggestedDecks();
  co_await engine::EnumPtr(request);
  // On failure the decks and countdown already on screen are left untouched.
  if (request->IsFaulted() || !request->Result()) co_return;
  const Net::DeckFeedGetResponse feed = *request->Result();
  if (feed.RefreshTime) {
    // The previous countdown is stopped first, or two would write to the same text and each could
    // start a refresh.
    if (_refreshTimerCoroutine) StopCoroutine(_refreshTimerCoroutine);
    engine::Ref<engine::TextGraphic> timer = _refreshTimer;
    // The callbacks hold checked references instead of a bare this, since the countdown can call
    // them much later.
    engine::Ref<DeckSuggestionDisplay> self(this);
    _refreshTimerCoroutine = StartCoroutine(Utils::UpdateTimer(
        LocalizationSource::GetText("deckfeed_refresh"), *feed.RefreshTime,
        [timer](const std::string& text) {
          if (timer) timer->SetText(text);
        },
        [self] {
          if (self) self->Refresh();
        },
        false));
  }
  if (_featured) _featured->Show(feed.FeaturedDeck);
  std::size_t shown = 0;
  for (const Net::DeckBlock& deck : feed.SuggestedDecks) {
    engine::Ref<SuggestedDeckEntry> entry = EntryAt(shown);
    // If no entry can be made the row ends here; the decks left over are not shown and their ids
    // are not counted as new.
    if (!entry) break;
    ++shown;
    entry->gameObject().SetActive(true);
    entry->HideUser();
    _newDecks.push_back(deck.DeckBlockId);
    entry->Show(deck);
    entry->CommitChanges();
  }
  // With five pooled entries and three decks, entries 3 and 4 are hidden and kept for a longer
  // feed.
  for (std::size_t i = shown; i < _otherDecks.size(); ++i)
    if (_otherDecks[i]) _otherDecks[i]->gameObject().SetActive(false);
  _newDecks.push_back(feed.FeaturedDeck.DeckBlockId);
  // A tracking routine already under way picks up the ids just added, so a second one is not
  // started.
  if (!Tracking()) _watchDeckViewed = StartCoroutine(TrackViewedDecks());
}

engine::Ref<DeckFeedBadge> DeckSuggestionDisplay::Badge() const {
  // Does not wait: until the badge has been found the result is empty, and callers skip the
  // update.
  return _badge->HasValue() ? _badge->Value() : engine::Ref<DeckFeedBadge>();
}

// Splits the stored text at its commas and compares whole ids, so "1" is not taken as viewed
// because "12" is. With "a,b" stored, showing a and c gives true because of c.
bool DeckSuggestionDisplay::HasUnseen(const std::vector<std::string>& shown, const std::string& viewedDecks) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = viewedDecks.find(',', start);
    parts.push_back(
        viewedDecks.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return std::any_of(shown.begin(), shown.end(), [&](const std::string& id) {
    return std::find(parts.begin(), parts.end(), id) == parts.end();
  });
}

engine::Routine DeckSuggestionDisplay::TrackViewedDecks() {
  if (engine::Ref<DeckFeedBadge> badge = Badge())
    badge->SetVisible(
        HasUnseen(_newDecks, engine::PlayerPrefs::GetString(DeckFeedViewModel::ViewedDecksKey)));
  // The view must still be visible after the delay to count as seen. If it was hidden in the
  // meantime, the outer loop waits for the next showing and starts the delay afresh.
  while (!_isNowVisible) {
    while (!_isNowVisible) co_await engine::NextFrame{};
    if (engine::Ref<DeckFeedBadge> badge = Badge()) badge->SetVisible(false);
    co_await engine::Seconds{_delayForFirstView};
  }
  if (engine::Ref<DeckFeedBadge> badge = Badge()) badge->SetVisible(false);
  co_await _viewModel->Wait();
  engine::Ref<DeckFeedViewModel> model = _viewModel->Value();
  // A refresh can add ids while a batch is being marked, so the list is checked again until it
  // stays empty.
  while (model && !_newDecks.empty()) {
    std::vector<std::string> batch = std::move(_newDecks);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before new ids
    // are added.
    _newDecks.clear();
    auto marked = model->MarkDecksAsViewed(batch);
    co_await engine::EnumPtr(marked);
  }
  _watchDeckViewed = {};
}

void DeckSuggestionDisplay::OnDeckInfoButton(const Net::DeckBlock& deck) {
  // Runs on the app, so opening the deck does not depend on this display staying active.
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartCoroutine(OpenFeedDeck(_viewModel, deck));
}

// The model reference and the deck are taken by value because the routine may resume after the
// caller's deck is gone.
engine::Routine DeckSuggestionDisplay::OpenFeedDeck(std::shared_ptr<DynamicRef<DeckFeedViewModel>> model,
                                                    Net::DeckBlock deck) {
  co_await model->Wait();
  engine::Ref<DeckFeedViewModel> feed = model->Value();
  if (!feed || !feed->DeckInspectDialog) co_return;
  engine::Ref<WRDeckInspectDialog> dialogTemplate =
      feed->DeckInspectDialog->GetComponent<WRDeckInspectDialog>();
  if (!dialogTemplate) co_return;
  CreateDeckResponse received;
  // Cards is optional and has to hold a list before ids can be added.
  received.Cards.emplace();
  for (const DeckCard& card : deck.Deck.Cards) received.Cards->push_back(card.CardId);
  // The land goes last: cards A and B with land L become A, B, L.
  received.Cards->push_back(deck.Deck.Land.CardId);
  received.Name = deck.Name;
  received.WayriderId = deck.Deck.WayRiderId;
  received.Colors = deck.Deck.CardColors;
  WRDeckInspectDialog::Show(*dialogTemplate, received, DeckShareType::DeckFeed, deck.DeckBlockId);
}

}  // namespace Corvane
