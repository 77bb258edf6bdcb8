/*
 * Holds the state of one deck being edited (hero, id, name, card list, collection filter) and
 * turns it into validated card groups, edits and saves. A deck arrives through the app's intent in
 * Start or through an Init overload, and StartSequence then loads the rule model, sets the default
 * filter and subscribes to influence and crafting changes. Each piece of state sits in a request
 * pointer, and replacing or resetting that pointer is how a change is made known. Edits swap in a
 * new list and call InvalidateActiveCardList, after which GetPartialDeckInfo and GetCardList build
 * their results afresh. PartialDeckInfo also writes the validated entries back to the list.
 */
#include "decks/DeckEditViewModel.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <boost/describe/enum_to_string.hpp>

#include "app/AssetLoader.h"
#include "app/DynamicRefTarget.h"
#include "collection/CollectionService.h"
#include "collection/CraftingInfo.h"
#include "collection/CraftingViewModel.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/ErrorInfo.h"
#include "common/Log.h"
#include "decks/DeckService.h"
#include "decks/DeckValidationManager.h"
#include "decks/DeckViewModel.h"
#include "decks/IWayriderDeckRuleViewModel.h"
#include "decks/NewDeck.h"
#include "engine/Instantiate.h"
#include "engine/TypeRegistration.h"
#include "net/ApiResponse.h"
#include "net/PlayerAPIService.h"
#include "progression/events/EventInfo.h"
#include "rewards/InfluenceViewModel.h"

ENGINE_TYPE(Corvane::DeckEditViewModel, Corvane::BaseCardListViewModel);
ENGINE_TYPE(Corvane::IWayriderDeckRuleViewModel, Corvane::MetaViewModel);

namespace Corvane {
namespace {

// Heroes with one of these two ids start with an empty collection request, so no colours are set
// on their default filter.
constexpr const char* AurelId = "03c547c9-4ff7-458d-b8b1-9ae626f0c760";
constexpr const char* ValcorId = "4bef0d68-bb9b-4ca6-86ef-1c4f4ac80484";

// The plain card and an absent finish are one finish.
bool SameFinish(const std::string& a, const std::string& b) { return a == b; }

// Waits for the rules adapter to hold its caches; faults without one.
engine::Routine WaitForRules(engine::Ref<DeckValidationManager> manager) {
  if (!manager) throw DeckValidationException("the deck editor has no deck validation manager");
  engine::Routine wait = manager->WaitForInitialization();
  co_await wait;
}

}  // namespace

// An empty optional means the hero is no exception and the caller must build a colour filter. A
// request without any settings is a real answer and is used as it stands, so the two must not be
// confused.
std::optional<CollectionRequest> Scripts::Collections::DeckEditDefaultFilterExceptions::GetDefaultFilterFor(
    const std::string& wayriderId) {
  if (wayriderId == AurelId || wayriderId == ValcorId) return CollectionRequest{};
  return std::nullopt;
}

// Both lookups only yield a reference here. StartSequence awaits Wait() on each before it reads
// Value(), and still copes with a null value afterwards.
DeckEditViewModel::DeckEditViewModel()
    : _craftingViewModel(DynamicRef<>::SearchByType<CraftingViewModel>()),
      _influenceViewModel(DynamicRef<>::SearchByType<InfluenceViewModel>()) {
  // The validation reads the filters while it runs; a first read must not
  // drop the verdict being built.
  StoreSettings(CollectionSortMode::New, CollectionOwnershipFilter::Owned, CollectionFoilFilter::All);
}

// Checks the flag once per frame and so resumes in the frame where it finds _isReady set. TakeDeck
// clears the flag again, so a later Init makes new callers wait once more.
engine::Routine DeckEditViewModel::IsReady() {
  while (!_isReady) co_await engine::NextFrame{};
}

// Reads the deck from the intent unless the owner initialises the editor by hand or there is no
// app or intent. The order of the reads matters, because later extras overwrite what earlier ones
// stored.
void DeckEditViewModel::Start() {
  const engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (_manualDeckInitialization || !app || !app->Intent) {
    // An Init call may already have started a sequence before Start runs. That sequence sets the
    // flag at its own end, and setting it here would report ready while the filter and the
    // subscriptions are still pending.
    if (_sequencesRunning == 0) _isReady = true;
    return;
  }
  const Tolvar::Intent intent = app->Intent;
  if (auto [has, hero] = intent.TryGetExtra<std::string>("WayriderId"); has) _wayriderId = Finished(hero);
  // The pointer form of any_cast gives null on a type mismatch, so at most one of the two branches
  // takes the deck. Its hero replaces the one from the WayriderId extra.
  if (const std::any* v = intent.Extras().Find("DefaultDeck")) {
    if (const auto* deck = std::any_cast<DeckResponse>(v)) TakeDeck(*deck);
    if (const auto* deck = std::any_cast<DeckValidationResponse>(v)) TakeDeck(*deck);
  }
  auto [hasId, id] = intent.TryGetExtra<std::string>("DeckId");
  // This runs after TakeDeck, so the extra decides the id even when a default deck brought its
  // own. Without the extra the id is empty, and Save then posts a new deck instead of editing one.
  _deckId = Finished(hasId ? std::optional<std::string>(id) : std::nullopt);
  auto [hasSource, source] = intent.TryGetExtra<std::string>("Source");
  _source = hasSource ? std::optional<std::string>(source) : std::nullopt;
  const std::any* newDeck = intent.Extras().Find("NewDeck");
  // The extra must be present and hold a value, and the source must be exactly "Organic". An
  // absent source compares unequal to the string, so it yields false.
  _isNewDeck = newDeck && newDeck->has_value() && _source == std::string("Organic");
  StartCoroutine(StartSequence());
}

// The subscribed handlers capture this, so they have to be gone before the object is. The two
// members remember the models actually subscribed to and are null if StartSequence never got that
// far.
void DeckEditViewModel::OnDestroy() {
  if (_subscribedInfluence) _subscribedInfluence->OnInvalidateInfluence.RemoveAll(this);
  if (_subscribedCrafting) _subscribedCrafting->OnCardCrafted.RemoveAll(this);
}

// Common end of the overloads: drops the cached validation, marks the editor as not ready and
// stores the deck's parts as finished requests. It starts nothing itself, so the caller has to run
// StartSequence for the editor to become ready again.
void DeckEditViewModel::TakeDeck(std::string wayriderId, std::optional<std::string> deckId,
                                 std::vector<DeckCard> list, const std::string& name) {
  _partialDeckInfo.reset();
  _isReady = false;
  _wayriderId = Finished(std::move(wayriderId));
  // A null deckId means the source carries no id, and the current _deckId is then left as it is.
  if (deckId) _deckId = Finished(std::move(deckId));
  _deckList = Finished(std::make_shared<std::vector<DeckCard>>(std::move(list)));
  _deckName = Finished(name);
}

// The land becomes an ordinary entry at the front of the list, and an empty land id means there is
// none. Clearing the imported response makes PartialDeckInfo validate this deck through the
// manager.
void DeckEditViewModel::TakeDeck(const DeckResponse& deck) {
  std::vector<DeckCard> list;
  if (!deck.Land.CardId.empty()) list.push_back(deck.Land);
  for (const DeckCard& card : deck.Cards.value_or(std::vector<DeckCard>{})) list.push_back(card);
  TakeDeck(deck.WayriderId, deck.Id, std::move(list), deck.Name);
  _importedDeckValidResponse.reset();
}

// The response already is a validation result, so it is kept and PartialDeckInfo can hand it out
// without asking the manager. The rule model is dropped because its type is read from the
// validation of the deck being edited.
void DeckEditViewModel::TakeDeck(const DeckValidationResponse& deck) {
  std::vector<DeckCard> list;
  if (deck.Land) list.emplace_back(deck.Land->Id, deck.Land->Variant, deck.Land->Count);
  for (const auto& entry : deck.Deck) list.emplace_back(entry.Id, entry.Variant, entry.Count);
  TakeDeck(deck.Wayrider, std::nullopt, std::move(list), deck.Name.value_or(""));
  _wrRulesModel.reset();
  _importedDeckValidResponse = deck;
}

void DeckEditViewModel::Init(const DeckResponse& deck) {
  TakeDeck(deck);
  StartCoroutine(StartSequence());
}

void DeckEditViewModel::Init(const DeckValidationResponse& deck) {
  TakeDeck(deck);
  StartCoroutine(StartSequence());
}

// Event decks come with neither an id nor a validation, so the deck id stays untouched and any
// imported response is cleared. The event's name serves as the deck's name.
void DeckEditViewModel::Init(const ::RunBasedEvents::EventInfo& info) {
  std::vector<DeckCard> list;
  std::string hero;
  if (info.Deck) {
    hero = info.Deck->WayriderId;
    if (!info.Deck->Land.Id().empty()) list.emplace_back(info.Deck->Land);
    for (const auto& card : info.Deck->Cards) list.emplace_back(card);
  }
  TakeDeck(hero, std::nullopt, std::move(list), info.EventName);
  _wrRulesModel.reset();
  _importedDeckValidResponse.reset();
  StartCoroutine(StartSequence());
}

// Brings the editor to the ready state. The steps run one after the other, and _isReady is set
// last so that code waiting on IsReady finds the filter, the subscriptions and a new deck's land
// in place.
engine::Routine DeckEditViewModel::StartSequence() {
  ++_sequencesRunning;
  struct Count {
    int32_t& n;
    // The counter lives in the coroutine frame, so its destructor lowers the count on normal
    // completion and also when an exception leaves the sequence. Start relies on the count being
    // accurate.
    ~Count() { --n; }
  } count{_sequencesRunning};
  auto rules = LoadWayriderRuleViewModel();
  co_await engine::EnumPtr(rules);
  engine::Routine filter = ApplyDefaultFilter();
  co_await filter;
  co_await _influenceViewModel->Wait();
  // The influence handler is added once only, however many sequences run, because
  // _subscribedInfluence stays set after the first.
  if (engine::Ref<InfluenceViewModel> influence = _influenceViewModel->Value();
      influence && !_subscribedInfluence) {
    _subscribedInfluence = influence;
    influence->OnInvalidateInfluence.Add(this, [this] { InvalidateActiveCardList(); });
  }
  co_await _craftingViewModel->Wait();
  if (engine::Ref<CraftingViewModel> crafting = _craftingViewModel->Value()) {
    // Removing before adding keeps a second sequence from registering a second handler, which
    // would refresh the list twice for each crafted card.
    crafting->OnCardCrafted.RemoveAll(this);
    crafting->OnCardCrafted.Add(this, [this] { RefreshCardList(); });
    _subscribedCrafting = crafting;
  }
  // Comes after ApplyDefaultFilter, whose SetFilter call has dropped the validation made before
  // the land was in the list.
  if (_isNewDeck) {
    engine::Routine land = AddBasicLand();
    co_await land;
  }
  _isReady = true;
}

// Picks the starting filter from the hero alone: an exception request if there is one, otherwise
// the hero's colours as the manager reports them. A hero with two colours gets a filter naming
// both.
engine::Routine DeckEditViewModel::ApplyDefaultFilter() {
  engine::Routine wait = WaitForRules(_deckValidationManager);
  co_await wait;
  auto hero = GetWayriderId();
  co_await engine::EnumPtr(hero);
  std::optional<CollectionRequest> filter =
      Scripts::Collections::DeckEditDefaultFilterExceptions::GetDefaultFilterFor(hero->Result());
  if (!filter) {
    std::vector<std::string> colours;
    // Colours are passed on by their enumerator names. A value without a described enumerator
    // becomes "?".
    for (const auto colour : _deckValidationManager->GetWayriderColors(hero->Result()))
      colours.emplace_back(boost::describe::enum_to_string(colour, "?"));
    filter.emplace();
    filter->Colors(colours);
  }
  auto stored = SetFilter(std::move(*filter));
  co_await engine::EnumPtr(stored);
}

DeckCard DeckEditViewModel::LandEntry(const MirelleCommon::Models::CardVariationEntity& land) {
  return DeckCard(land.CardEntity->Id.ToString(), land.VariationId.value_or(""), 1);
}

engine::Routine DeckEditViewModel::AddBasicLand() {
  engine::Routine wait = WaitForRules(_deckValidationManager);
  co_await wait;
  auto hero = GetWayriderId();
  co_await engine::EnumPtr(hero);
  auto list = GetDeckList();
  co_await engine::EnumPtr(list);
  // Appends to the shared vector itself, unlike Add and Remove, which swap in a copy. Whoever
  // already holds this list sees the land too.
  list->Result()->push_back(LandEntry(_deckValidationManager->GetBasicLandFor(hero->Result())));
}

// The first read without a hero stores DefaultWayriderId as a finished request, so callers can
// await and read the result without a null check. The getters for name, id and list follow the
// same pattern with empty values.
MetaViewModel::RequestPtr<std::string> DeckEditViewModel::GetWayriderId() {
  if (!_wayriderId) _wayriderId = Finished(std::string(DefaultWayriderId));
  return _wayriderId;
}

MetaViewModel::RequestPtr<std::string> DeckEditViewModel::GetDeckName() {
  if (!_deckName) _deckName = Finished(std::string());
  return _deckName;
}

// The name is not an input of Validate, so the cached validation and card groups remain in use and
// only the name's listeners are told.
DeckEditViewModel::Done DeckEditViewModel::SetDeckName(std::string deckName) {
  _deckName = Finished(std::move(deckName));
  OnDeckNameInvalidated();
  return Finished(true);
}

MetaViewModel::RequestPtr<std::optional<std::string>> DeckEditViewModel::GetDeckId() {
  if (!_deckId) _deckId = Finished(std::optional<std::string>());
  return _deckId;
}

MetaViewModel::RequestPtr<DeckEditViewModel::DeckList> DeckEditViewModel::GetDeckList() {
  if (!_deckList) _deckList = Finished(std::make_shared<std::vector<DeckCard>>());
  return _deckList;
}

MetaViewModel::RequestPtr<DeckValidationResponse::DeckEntry> DeckEditViewModel::GetEditInfo(
    std::string cardId, std::string variant) {
  return StartRequest<DeckValidationResponse::DeckEntry>(
      [this, cardId, variant](auto done) { return EditInfo(cardId, variant, done); });
}

// Searches the deck's own entries first and the shown categories second, so a card present in both
// is answered with its deck entry. Id and variant must both match. A card found in neither place
// faults the request, which Add treats as not addable.
engine::Routine DeckEditViewModel::EditInfo(std::string cardId, std::string variant,
                                            std::function<void(DeckValidationResponse::DeckEntry)> done) {
  auto info = GetPartialDeckInfo(false);
  co_await engine::EnumPtr(info);
  // Taken as a copy, so the entries stay put even if _partialDeckInfo is reset meanwhile.
  const DeckValidationResponse result = info->Result();
  auto matches = [&](const DeckValidationResponse::DeckEntry& e) {
    return e.Id == cardId && SameFinish(e.Variant, variant);
  };
  for (const auto& entry : result.Deck)
    if (matches(entry)) {
      done(entry);
      co_return;
    }
  for (const auto& category : result.DeckValidationCategories)
    for (const auto& entry : category.DeckValidations)
      if (matches(entry)) {
        done(entry);
        co_return;
      }
  throw RequestFault::NoData("The card " + cardId + " is neither in the deck nor among the cards shown");
}

DeckEditViewModel::Done DeckEditViewModel::AddToDeckList(std::string cardId, std::string variant) {
  return StartRequest<bool>([this, cardId, variant](auto done) { return Add(cardId, variant, done); });
}

// Lets the validation decide whether the card may go in. A faulted lookup or a false CanAdd ends
// with false and leaves the list and the caches untouched.
engine::Routine DeckEditViewModel::Add(std::string cardId, std::string variant,
                                       std::function<void(bool)> done) {
  auto info = GetEditInfo(cardId, variant);
  co_await engine::EnumPtr(info);
  if (info->IsFaulted() || !info->Result().CanAdd) {
    done(false);
    co_return;
  }
  const DeckValidationResponse::CardInfo edit = info->Result();
  auto list = GetDeckList();
  co_await engine::EnumPtr(list);
  // Works on a copy so that a Save or Validate already holding the old list keeps reading
  // unchanged entries.
  auto copy = std::make_shared<std::vector<DeckCard>>(*list->Result());
  // CanReplace holds a card id, and every entry with that id goes, whatever its variant and count.
  // If it names X, both a plain X and a foil X are removed before the new card is appended.
  if (edit.CanReplace && !edit.CanReplace->empty())
    std::erase_if(*copy, [&](const DeckCard& card) { return card.CardId == *edit.CanReplace; });
  // Appended as its own entry even if the card is already listed. With an entry of 2 in the list,
  // adding one more leaves entries of 2 and 1, which Validate expands to three copies.
  copy->emplace_back(cardId, variant, 1);
  // The new list has to be in place before the invalidation, or a validation started by it would
  // expand the old one.
  _deckList = Finished(std::move(copy));
  InvalidateActiveCardList();
  done(true);
}

DeckEditViewModel::Done DeckEditViewModel::RemoveFromDeckList(const CardCollectionInfo& card) {
  return RemoveFromDeckList(std::vector<DeckCard>{DeckCard(card.Id(), card.Variant(), 1)});
}

DeckEditViewModel::Done DeckEditViewModel::RemoveFromDeckList(std::vector<DeckCard> cards) {
  return StartRequest<bool>([this, cards](auto done) { return Remove(cards, done); });
}

// Lowers counts rather than erasing entries, then lets the manager decide whether a basic land has
// to be added for what remains. A card with no matching entry is skipped, and the result is still
// true.
engine::Routine DeckEditViewModel::Remove(std::vector<DeckCard> cards, std::function<void(bool)> done) {
  auto list = GetDeckList();
  co_await engine::EnumPtr(list);
  auto copy = std::make_shared<std::vector<DeckCard>>(*list->Result());
  // One copy per given card: lowering every matching entry would take two
  // copies while an add is not yet validated into one entry.
  for (const DeckCard& card : cards) {
    auto it = std::find_if(copy->begin(), copy->end(), [&](const DeckCard& entry) {
      // Entries already at 0 are passed over. With two separate entries of 1, removing the card
      // twice lowers the first entry and then the second.
      return CardVariantExt::VariantEquals(card, &entry) && entry.CardCount > 0;
    });
    if (it != copy->end()) *it = DeckCard(*it, it->CardCount - 1);
  }
  auto hero = GetWayriderId();
  co_await engine::EnumPtr(hero);
  engine::Routine wait = WaitForRules(_deckValidationManager);
  co_await wait;
  // These pointers refer to elements of copy, so the vector must not grow while the view is in
  // use. The land is therefore appended only after the manager has answered.
  std::vector<const ICardVariantData*> view;
  view.reserve(copy->size());
  for (const DeckCard& entry : *copy) view.push_back(&entry);
  if (auto land = _deckValidationManager->GetBasicLandIfNeeded(hero->Result(), view))
    copy->push_back(LandEntry(*land));
  _deckList = Finished(std::move(copy));
  InvalidateActiveCardList();
  done(true);
}

// A forced call or an earlier fault discards both the cached request and the imported response, so
// the next run goes through the manager. This also means a failed validation is retried on the
// next call instead of being returned again.
MetaViewModel::RequestPtr<DeckValidationResponse> DeckEditViewModel::GetPartialDeckInfo(bool force) {
  if (force || (_partialDeckInfo && _partialDeckInfo->IsFaulted())) {
    _partialDeckInfo.reset();
    _importedDeckValidResponse.reset();
  }
  return CachedRequest(_partialDeckInfo, [this](auto done) { return PartialDeckInfo(done); });
}

// Gets the result from the imported response or from a fetch followed by a validation, then
// rebuilds _deckList from its entries.
engine::Routine DeckEditViewModel::PartialDeckInfo(std::function<void(DeckValidationResponse)> done) {
  engine::Routine started = Tolvar::App::IsDoneStartingChildren();
  co_await started;
  co_await _craftingViewModel->Wait();
  DeckValidationResponse result;
  if (_importedDeckValidResponse) {
    result = *_importedDeckValidResponse;
  } else {
    engine::Routine wait = WaitForRules(_deckValidationManager);
    co_await wait;
    engine::Routine fetch = FetchActiveCards();
    co_await fetch;
    auto validation = StartRequest<DeckValidationResponse>([this](auto set) { return Validate(set); });
    co_await engine::EnumPtr(validation);
    if (validation->IsFaulted()) {
      // The user is told here, and the exception is then passed on so that this request faults as
      // well and its callers can see it.
      ShowError(
          ErrorInfo(GameConstants::ErrorAnimal::Badger, "Deck", LocalizedOrEmpty(LocValidateDeckFailed), ""));
      std::rethrow_exception(validation->RequestException());
    }
    result = validation->Result();
  }
  auto list = std::make_shared<std::vector<DeckCard>>();
  list->reserve(result.Deck.size());
  for (const auto& entry : result.Deck) list->emplace_back(entry.Id, entry.Variant, entry.Count);
  // The list is replaced before the listeners run, so they read the validated entries. They run
  // before done hands over the result.
  _deckList = Finished(std::move(list));
  OnPartialDeckUpdated();
  done(std::move(result));
}

// Does nothing until BuildCardList has asked for cards and a filter change has marked them as
// outdated. Edits to the deck therefore validate against the cards already fetched.
engine::Routine DeckEditViewModel::FetchActiveCards() {
  if (!_hasActiveCards || !_shouldUpdateActiveCards) co_return;
  auto filter = GetFilter();
  co_await engine::EnumPtr(filter);
  auto call = _collectionService->GetPlayerCardData(filter->Result());
  co_await call->Call();
  // On failure the flag stays set, so the next validation tries the fetch again while the previous
  // cards remain in use.
  if (call->IsError || !call->Response.Success) {
    Tolvar::Log::Warn("Deck", "The player's cards could not be fetched; the last ones stay");
    co_return;
  }
  _activeCards = call->Response.Payload;
  _shouldUpdateActiveCards = false;
}

// Expands the deck to one CardVariation per copy, so an entry with count 3 is passed three times
// and one with count 0 not at all. The visible cards are the fetched ones that pass both the
// ownership and the foil filter.
engine::Routine DeckEditViewModel::Validate(std::function<void(DeckValidationResponse)> done) {
  auto hero = GetWayriderId();
  co_await engine::EnumPtr(hero);
  auto list = GetDeckList();
  co_await engine::EnumPtr(list);
  std::vector<CardVariation> inDeck;
  for (const DeckCard& entry : *list->Result())
    for (int32_t i = 0; i < entry.Count(); ++i) inDeck.emplace_back(entry.CardId, entry.VariationId);
  const auto& foil = GetFoilPredicate(GetFoilFilter());
  const auto& ownership = GetOwnershipPredicate(GetOwnershipFilter());
  std::vector<CardVariation> visible;
  for (const PlayerCardResponse& card : _activeCards)
    if (ownership(card) && foil(card)) visible.emplace_back(card.Id, card.VariationId.value_or(""));
  engine::Routine wait = WaitForRules(_deckValidationManager);
  co_await wait;
  engine::Routine validation = _deckValidationManager->Validate(hero->Result(), std::move(inDeck),
                                                                std::move(visible), std::move(done));
  co_await validation;
}

// The predicates are function-local statics, so the returned reference stays valid after the call.
// A value outside the three enumerators throws.
const std::function<bool(const PlayerCardResponse&)>& DeckEditViewModel::GetOwnershipPredicate(
    CollectionOwnershipFilter filter) {
  static const std::function<bool(const PlayerCardResponse&)> all = [](const PlayerCardResponse&) {
    return true;
  };
  static const std::function<bool(const PlayerCardResponse&)> owned = [](const PlayerCardResponse& c) {
    return c.Count > 0;
  };
  // Means fewer copies than allowed, not zero copies. A card with Count 1 and AllowedCount 3
  // passes both this filter and the owned one.
  static const std::function<bool(const PlayerCardResponse&)> unowned = [](const PlayerCardResponse& c) {
    return c.Count < c.AllowedCount;
  };
  switch (filter) {
    case CollectionOwnershipFilter::All:
      return all;
    case CollectionOwnershipFilter::Owned:
      return owned;
    case CollectionOwnershipFilter::Unowned:
      return unowned;
  }
  throw std::out_of_range("filter");
}

const std::function<bool(const PlayerCardResponse&)>& DeckEditViewModel::GetFoilPredicate(
    CollectionFoilFilter filter) {
  static const std::function<bool(const PlayerCardResponse&)> all = [](const PlayerCardResponse&) {
    return true;
  };
  // A missing variation and an empty one both count as plain. A variation with some other name
  // than "Foil" passes only the All filter.
  static const std::function<bool(const PlayerCardResponse&)> plain = [](const PlayerCardResponse& c) {
    return !c.VariationId || c.VariationId->empty();
  };
  static const std::function<bool(const PlayerCardResponse&)> foil = [](const PlayerCardResponse& c) {
    return c.VariationId && *c.VariationId == "Foil";
  };
  switch (filter) {
    case CollectionFoilFilter::All:
      return all;
    case CollectionFoilFilter::NonFoil:
      return plain;
    case CollectionFoilFilter::Foil:
      return foil;
  }
  throw std::out_of_range("filter");
}

MetaViewModel::RequestPtr<DeckEditViewModel::Groups> DeckEditViewModel::GetCardList() {
  return CachedRequest(_validCards, [this](auto done) { return BuildCardList(done); });
}

// Builds the groups in the order the validation gives its categories. Missing rules or crafting
// data do not stop the list; without crafting data no card is shown as craftable.
engine::Routine DeckEditViewModel::BuildCardList(std::function<void(Groups)> done) {
  // Has to come before the rule model is requested, since that request may start the validation,
  // and FetchActiveCards returns at once while this flag is false.
  _hasActiveCards = true;
  auto rules = LoadWayriderRuleViewModel();
  co_await engine::EnumPtr(rules);
  if (!rules->IsFaulted())
    if (RuleModel model = rules->Result()) {
      engine::Routine ready = model->IsReady();
      co_await ready;
    }
  co_await _craftingViewModel->Wait();
  std::optional<CraftingInfo> crafting;
  if (engine::Ref<CraftingViewModel> model = _craftingViewModel->Value()) {
    auto info = model->GetCraftingInfo();
    co_await engine::EnumPtr(info);
    if (!info->IsFaulted()) crafting = info->Result();
  }
  auto partial = GetPartialDeckInfo(false);
  co_await engine::EnumPtr(partial);
  const DeckValidationResponse result = partial->Result();
  auto groups = std::make_shared<std::vector<CardCollectionGroup>>();
  for (const auto& category : result.DeckValidationCategories) {
    CardCollectionGroup group{GetHeaderLocKey(category.Name), {}};
    group.Cards.reserve(category.DeckValidations.size());
    for (const auto& entry : category.DeckValidations)
      group.Cards.push_back(std::make_shared<DeckEditCardInfo>(
          MapToDeckEditCardInfo(entry, result, crafting ? &*crafting : nullptr)));
    groups->push_back(std::move(group));
  }
  done(std::move(groups));
}

DeckEditCardInfo DeckEditViewModel::MapToDeckEditCardInfo(const DeckValidationResponse::DeckEntry& deckEntry,
                                                          const DeckValidationResponse& partialDeckInfo,
                                                          const CraftingInfo* craftingInfo) {
  DeckEditCardInfo info;
  info.CardId = deckEntry.Id;
  info.VariationId = deckEntry.Variant;
  info.InDeckCount = deckEntry.Count;
  info.MaxInDeckCount = deckEntry.AllowedCount;
  info.OwnedCount = deckEntry.OwnedCount;
  info.IsNew = deckEntry.IsNew;
  // A null recipe, from absent crafting data or a card without one, makes CanBeCrafted false.
  const CraftingInfo::RecipeInfo* recipe =
      craftingInfo ? craftingInfo->TryGetRecipe(deckEntry.Id, deckEntry.Variant) : nullptr;
  info.CanBeCrafted = recipe && recipe->CanBeCrafted;
  info.CanAdd = deckEntry.CanAdd;
  info.CanRemove = deckEntry.CanRemove;
  info.ShowDetails = true;
  const bool isLand = partialDeckInfo.Land && partialDeckInfo.Land->Id == deckEntry.Id &&
                      partialDeckInfo.Land->Variant == deckEntry.Variant;
  // A card is dimmed when it can be neither added nor removed and names no replacement. The deck's
  // own land is exempt, so it looks normal even when nothing can be done with it.
  const bool locked = !deckEntry.CanAdd && !deckEntry.CanRemove && !deckEntry.CanReplace && !isLand;
  info.EffectType = locked ? GameConstants::MaterialEffectType::DimmedAndDarkened
                           : GameConstants::MaterialEffectType::Normal;
  return info;
}

DeckEditViewModel::Done DeckEditViewModel::ClearNewCardTag(std::vector<std::string> cardIds) {
  return StartRequest<bool>([this, cardIds](auto done) { return ClearNewCards(cardIds, done); });
}

// Changes the marks inside the finished validation result, which spares a new validation. While
// that result is absent, still running or faulted, nothing is changed or sent and the answer is
// false.
engine::Routine DeckEditViewModel::ClearNewCards(std::vector<std::string> cardIds,
                                                 std::function<void(bool)> done) {
  engine::Routine started = Tolvar::App::IsDoneStartingChildren();
  co_await started;
  bool changed = false;
  // MoveNext returning false tells that the request has run to its end, so its result can be read.
  if (_partialDeckInfo && !_partialDeckInfo->MoveNext() && !_partialDeckInfo->IsFaulted()) {
    DeckValidationResponse result = _partialDeckInfo->Result();
    for (auto& category : result.DeckValidationCategories)
      for (auto& entry : category.DeckValidations)
        if (entry.IsNew && std::find(cardIds.begin(), cardIds.end(), entry.Id) != cardIds.end()) {
          entry.IsNew = false;
          changed = true;
        }
    if (changed) {
      // The edited copy takes the place of the cached result, and only the card groups are
      // dropped. They are then rebuilt from it without the marks.
      _partialDeckInfo = Finished(std::move(result));
      _validCards.reset();
      OnCardListUpdated();
      auto call = _collectionService->ClearNewCardTag(cardIds);
      co_await call->Call();  // the marks are gone here whatever the gateway answers
    }
  }
  done(changed);
}

// The flag is raised before the invalidation so that a validation it triggers fetches cards for
// the new filter instead of reusing the old ones.
MetaViewModel::RequestPtr<CollectionRequest> DeckEditViewModel::SetFilter(CollectionRequest request) {
  _filter = Finished(std::move(request));
  _shouldUpdateActiveCards = true;
  InvalidateActiveCardList();
  return _filter;
}

MetaViewModel::RequestPtr<CollectionRequest> DeckEditViewModel::GetFilter() {
  return _filter ? _filter : Finished(CollectionRequest{});
}

// Drops the derived results before the base class is called, so whatever it sets off finds no
// outdated ones. The fetched cards stay, as only a new filter marks them for fetching.
void DeckEditViewModel::InvalidateActiveCardList() {
  _ownedCardList.reset();
  _validCards.reset();
  _partialDeckInfo.reset();
  BaseCardListViewModel::InvalidateActiveCardList();
}

void DeckEditViewModel::RefreshCardList() { StartCoroutine(Refresh()); }

// Waits for the manager's Init before dropping the results, so that the next validation does not
// run ahead of it.
engine::Routine DeckEditViewModel::Refresh() {
  if (_deckValidationManager) {
    engine::Routine init = _deckValidationManager->Init();
    co_await init;
  }
  InvalidateActiveCardList();
}

DeckEditViewModel::Done DeckEditViewModel::SaveDeck() {
  return StartRequest<bool>([this](auto done) { return Save(done); });
}

// Creates the deck if it has no id and edits it otherwise, then settles which deck is selected for
// the hero. Validity does not block saving; it only decides the selection. Failures to store throw
// and so fault the request.
engine::Routine DeckEditViewModel::Save(std::function<void(bool)> done) {
  // All five requests are taken before the first wait, so an edit made during the save, which
  // swaps in new request objects, does not mix into what is sent.
  auto name = GetDeckName();
  auto deckId = GetDeckId();
  auto hero = GetWayriderId();
  auto list = GetDeckList();
  auto partial = GetPartialDeckInfo(false);
  co_await engine::EnumPtr(deckId);
  co_await engine::EnumPtr(name);
  co_await engine::EnumPtr(hero);
  co_await engine::EnumPtr(list);
  std::vector<std::string> cardIds;
  std::vector<CardVariation> variations;
  // The service receives one id and one variation per copy, at matching positions. An entry with
  // count 2 yields two of each.
  for (const DeckCard& entry : *list->Result())
    for (int32_t i = 0; i < entry.Count(); ++i) {
      cardIds.push_back(entry.CardId);
      variations.emplace_back(entry.CardId, entry.VariationId);
    }
  const std::optional<std::string> id = deckId->Result();
  DeckService& service = *_deckService;
  std::string confirmed;
  if (!id || id->empty()) {
    auto call = service.PostNewDeck(NewDeck(name->Result(), hero->Result(), cardIds, variations, _source));
    co_await call->Call();
    if (call->IsError && call->Failure.Kind == Tolvar::WebManager::WebFailureKind::Http) {
      // No answer: the gateway may have stored the deck all the same. Kept
      // as this editor's deck when the player's decks now hold it, so a
      // second save edits it rather than making a copy.
      std::optional<std::string> created;
      engine::Routine find =
          FindCreatedDeck(hero->Result(), name->Result(), cardIds,
                          [&created](std::optional<std::string> found) { created = found; });
      co_await find;
      if (created) confirmed = *created;
    }
    if (confirmed.empty() && call->IsError)
      throw RequestFault::OfCall(*call, "The deck could not be created");
    if (confirmed.empty()) confirmed = call->Response.DeckId;
  } else {
    auto call = service.EditDeck(EditDeck(cardIds, *id, name->Result(), variations));
    co_await call->Call();
    if (call->IsError) throw RequestFault::OfCall(*call, "The deck could not be saved");
    confirmed = call->Response.DeckId;
  }
  if (confirmed.empty()) throw RequestFault::NoData("The gateway confirmed the deck without its id");
  // Stored before the remaining steps, so that a further save edits this deck even if selecting it
  // or setting the icon fails.
  _deckId = Finished(std::optional<std::string>(confirmed));
  co_await engine::EnumPtr(partial);
  // A valid deck becomes the hero's selected one. Otherwise the first deck listed for the hero is
  // selected, or an empty id if there is none.
  if (!partial->IsFaulted() && partial->Result().IsValid) {
    service.SetSelectedDeckId(hero->Result(), confirmed);
  } else {
    auto decks = service.GetDeckData();
    co_await decks->Call();
    // The deck itself is already stored at this point, so a failed listing still reports success
    // and merely skips the selection and the icon.
    if (decks->IsError) {
      done(true);
      co_return;
    }
    std::string first;
    for (const DeckResponse& deck : decks->Response)
      if (deck.WayriderId == hero->Result()) {
        first = deck.Id;
        break;
      }
    service.SetSelectedDeckId(hero->Result(), first);
  }
  engine::Routine icon = ResetWayrider(hero->Result());
  co_await icon;
  done(true);
}

// Recognises the deck by hero, name and the cards with their number of copies. Both id lists are
// sorted first, so b, a, a equals a, b, a but not a, b. Variations are not compared, and a failed
// listing counts as not found.
engine::Routine DeckEditViewModel::FindCreatedDeck(std::string wayriderId, std::string name,
                                                   std::vector<std::string> cardIds,
                                                   std::function<void(std::optional<std::string>)> done) {
  auto decks = _deckService->GetDeckData();
  co_await decks->Call();
  if (decks->IsError) {
    done(std::nullopt);
    co_return;
  }
  std::sort(cardIds.begin(), cardIds.end());
  std::optional<std::string> found;
  for (const DeckResponse& deck : decks->Response) {
    if (deck.WayriderId != wayriderId || deck.Name != name) continue;
    std::vector<std::string> held;
    // The land counts as one copy, in keeping with the single-copy entry that LandEntry creates.
    if (!deck.Land.CardId.empty()) held.push_back(deck.Land.CardId);
    for (const DeckCard& card : deck.Cards.value_or(std::vector<DeckCard>{}))
      for (int32_t i = 0; i < card.Count(); ++i) held.push_back(card.CardId);
    std::sort(held.begin(), held.end());
    if (held == cardIds) found = deck.Id;  // the newest such deck
  }
  done(found);
}

engine::Routine DeckEditViewModel::ResetWayrider(std::string wayriderId) {
  const std::optional<std::string> name = DeckViewModel::Hooks().WayriderName(wayriderId);
  if (!name) co_return;
  auto call = _playerApiService->SetPlayerIcon({"Wayrider", *name});
  co_await call->Call();  // its outcome does not matter here
}

MetaViewModel::RequestPtr<DeckEditViewModel::RuleModel> DeckEditViewModel::LoadWayriderRuleViewModel() {
  return CachedRequest(_wrRulesModel, [this](auto done) { return LoadRuleModel(done); });
}

// The rule type comes from the validation result and names the prefab to load. A faulted
// validation, a deck without a rule type and a missing prefab all finish with an empty model, so
// callers must test it before use. Only a missing asset loader is raised as a fault here.
engine::Routine DeckEditViewModel::LoadRuleModel(std::function<void(RuleModel)> done) {
  auto partial = GetPartialDeckInfo(false);
  co_await engine::EnumPtr(partial);
  if (partial->IsFaulted()) {
    done({});
    co_return;
  }
  const std::optional<std::string> ruleType = partial->Result().DeckDetails.DeckRuleType();
  if (!ruleType) {
    done({});
    co_return;
  }
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  if (!loader) throw RequestFault::Other("There is no asset loader for the deck rule art");
  auto load = loader->LoadAsync<engine::GameObject>(AssetLoader::MirelleAssetBundle::DeckRuleUi,
                                                    *ruleType + RuleModelSuffix);
  co_await load;
  engine::Ref<engine::GameObject> prefab = load->Result();
  if (!prefab) {
    Tolvar::Log::Warn("Deck", "The deck rule art holds no " + *ruleType + RuleModelSuffix);
    done({});
    co_return;
  }
  engine::Ref<engine::GameObject> instance = engine::Instantiate(*prefab);
  // The services are handed to the new instance before its model is fetched and published, so code
  // that finds the model afterwards meets it with them already given.
  if (instance && _giveRuleModelServices) _giveRuleModelServices(*instance);
  RuleModel model = instance ? instance->GetComponent<IWayriderDeckRuleViewModel>() : RuleModel{};
  // The rule's counter and chooser find the model by type.
  if (model) instance->AddComponent<DynamicRefTarget>()->Ref = model;
  done(model);
}

}  // namespace Corvane
