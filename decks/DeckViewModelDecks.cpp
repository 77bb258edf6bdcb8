/*
 * Handles the model's requests on single decks: judging them by the rules, deleting, sharing by
 * link, importing, creating and replacing. Each public call carries its arguments into a lambda
 * that StartRequest runs as a routine; the routine hands its answer to done, and an exception
 * thrown in it shows up as a faulted request. Replace builds on the others, going through
 * DeleteDeck, CreateImportedDeck and PostAndSelect. Creation drops the cached deck list, while
 * deletion edits the cached list and sets in place.
 */
#include "decks/DeckViewModel.h"

#include "app/Localization.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/Log.h"
#include "decks/DeckService.h"
#include "decks/DeckValidationManager.h"
#include "decks/DeckViewModelInternal.h"
#include "engine/routine/Enumerator.h"

namespace Corvane {

using DeckViewModelDetail::Completed;

namespace {

constexpr const char* kDecksTag = "Decks";

// The deck's cards as a creation body lists them: each entry's copies, then
// the land; one finish per copy.
NewDeck RecreationOf(const DeckResponse& deck) {
  std::vector<std::string> ids;
  std::vector<CardVariation> finishes;
  // Both lists grow in step: an entry with a count of 2 adds its id twice and two finishes, and
  // one with a count of 0 adds nothing. An absent card list counts as empty.
  for (const DeckCard& card : deck.Cards.value_or(std::vector<DeckCard>{}))
    for (int32_t i = 0; i < card.Count(); ++i) {
      ids.push_back(card.CardId);
      finishes.emplace_back(card.CardId, card.VariationId);
    }
  if (!deck.Land.CardId.empty()) {
    ids.push_back(deck.Land.CardId);
    finishes.emplace_back(deck.Land.CardId, deck.Land.VariationId);
  }
  return NewDeck(deck.Name, deck.WayriderId, std::move(ids), std::move(finishes));
}

// The rules adapter set on the model's scene; the hub's model, whose scene
// holds none, judges with the one the collection island makes findable.
engine::Ref<DeckValidationManager> RulesOf(const engine::Ref<DeckValidationManager>& set) {
  engine::Ref<DeckValidationManager> manager = set ? set : DynamicRef<>::FindByType<DeckValidationManager>();
  // Throwing here lets the callers use the manager without a null check; their request then
  // faults.
  if (!manager) throw DeckValidationException("no deck validation manager");
  return manager;
}

}  // namespace

// ---- one deck -------------------------------------------------------------------

DeckViewModel::Request<DeckValidationResponse> DeckViewModel::ValidateDeck(DeckResponse deck) {
  return StartRequest<DeckValidationResponse>(
      [this, held = std::make_shared<const DeckResponse>(std::move(deck))](auto done) {
        return ValidateHeld(held, done);
      });
}

engine::Routine DeckViewModel::ValidateHeld(std::shared_ptr<const DeckResponse> deck,
                                            std::function<void(DeckValidationResponse)> done) {
  engine::Ref<DeckValidationManager> manager = RulesOf(_deckValidationManager);
  // Through the manager's queue: decks asked by many callers at once are
  // spread over frames, answered in the order asked.
  const std::shared_ptr<const AskedDeckValidation> asked =
      manager->Ask(*this, std::move(deck), std::move(done));
  auto answered = engine::Until([asked] { return asked->Done; });
  co_await answered;
  // Rethrown here, an error met while judging the deck becomes the fault of this request.
  if (asked->Error) std::rethrow_exception(asked->Error);
}

DeckViewModel::Request<DeckValidationResponse> DeckViewModel::ValidateImportDeck(CreateDeckResponse deck) {
  std::vector<CardVariation> cards;
  // Only the ids are taken over: each card gets an empty finish, whatever CardVariations the
  // received deck lists, so a card that came as Foil is judged as the plain one.
  for (const std::string& id : deck.Cards.value_or(std::vector<std::string>{})) cards.emplace_back(id, "");
  return StartRequest<DeckValidationResponse>(
      [this, hero = deck.WayriderId, cards](auto done) { return Validate(hero, cards, done); });
}

engine::Routine DeckViewModel::Validate(std::string wayriderId, std::vector<CardVariation> cards,
                                        std::function<void(DeckValidationResponse)> done) {
  engine::Ref<DeckValidationManager> manager = RulesOf(_deckValidationManager);
  engine::Routine validation =
      manager->Validate(std::move(wayriderId), std::move(cards), {}, std::move(done));
  co_await validation;
}

DeckViewModel::Done DeckViewModel::DeleteDeck(std::string currDeckId) {
  return StartRequest<bool>([this, currDeckId](auto done) { return Delete(currDeckId, done); });
}

engine::Routine DeckViewModel::Delete(std::string deckId, std::function<void(bool)> done) {
  auto call = _deckService->DeleteDeck(deckId);
  co_await call->Call();
  // Thrown before anything local is touched, so a refusal by the gateway leaves the cached list,
  // the sets and the selection as they were.
  if (call->IsError) throw RequestFault::OfCall(*call, "Problem deleting deck");
  auto info = GetDeckInfo();
  co_await info;
  DeckPtr removed;
  const DeckList list = info->Result();
  for (auto it = list->begin(); it != list->end(); ++it)
    if ((*it)->Id == deckId) {
      // This copy keeps the deck alive past the erase, since its hero and its pointer are needed
      // for the sets below. The erase works on the shared list, so everyone who holds it sees the
      // deck go.
      removed = *it;
      list->erase(it);
      break;
    }
  auto sets = GetDecksByWayrider();
  co_await sets;
  if (removed)
    for (const auto& set : *sets->Result()) {
      if (set->WayriderId != removed->WayriderId) continue;
      std::erase(set->Decks, removed);
      // The hero's starter takes over the selection even when the deleted deck was not the
      // selected one. The setting and both cached answers are written together, so the next
      // GetSelectedDeck and GetSelectedDeckInfo agree.
      if (set->Starter) {
        _deckService->SetSelectedDeckId(set->WayriderId, set->Starter->Id);
        _selectedDeck = Completed(set->Starter->Id);
        _selectedDeckInfo = Completed(set->Starter);
      }
      _viewedWR = set->WayriderId;
      break;
    }
  OnWayriderModelUpdated();
  OnSelectedWayriderUpdated();
  done(true);
}

DeckViewModel::Request<std::optional<std::string>> DeckViewModel::GetDeckLink(NewDeck deck) {
  return StartRequest<std::optional<std::string>>(
      [this, deck](auto done) { return FetchDeckLink(deck, done); });
}

engine::Routine DeckViewModel::FetchDeckLink(NewDeck deck,
                                             std::function<void(std::optional<std::string>)> done) {
  auto call = _deckService->GetDeckLink(deck);
  co_await call->Call();
  std::string link = ResponseOrThrowApiResponse(call);
  done(link.empty() ? std::nullopt : std::optional<std::string>(std::move(link)));
}

DeckViewModel::Request<std::optional<CreateDeckResponse>> DeckViewModel::ImportDeck(std::string url) {
  return StartRequest<std::optional<CreateDeckResponse>>(
      [this, url](auto done) { return FetchImport(url, done); });
}

engine::Routine DeckViewModel::FetchImport(std::string url,
                                           std::function<void(std::optional<CreateDeckResponse>)> done) {
  auto call = _deckService->ImportDeck(url);
  co_await call->Call();
  // A link with no deck behind it is not a fault: the request succeeds and callers have to test
  // for nullopt.
  if (call->IsError) {
    Tolvar::Log::Warn(kDecksTag, Format("No deck behind the link: {0}", call->ErrorText()));
    done(std::nullopt);
    co_return;
  }
  done(call->Response);
}

DeckViewModel::Request<bool> DeckViewModel::CreateImportedDeck(DeckValidationResponse importedDeck,
                                                               DeckShareType shareType) {
  return StartRequest<bool>(
      [this, importedDeck, shareType](auto done) { return Create(importedDeck, shareType, done); });
}

engine::Routine DeckViewModel::Create(DeckValidationResponse deck, DeckShareType shareType,
                                      std::function<void(bool)> done) {
  std::vector<std::string> ids;
  // Spells the counts out again, so an entry with Count 2 adds its id twice. The verdict lists the
  // land as an entry too, and it goes into the same list.
  for (const DeckValidationResponse::DeckEntry& entry : deck.Deck)
    ids.insert(ids.end(), entry.Count, entry.Id);
  const std::string name =
      deck.Name && !deck.Name->empty() ? *deck.Name : Localization::GetLocalizedString(ImportedNameKey);
  // Has to be worked out before the next statement, which moves ids away.
  std::vector<CardVariation> finishes = DeckService::DeckListToCardVariation(ids);
  engine::Routine post = PostAndSelect(
      NewDeck(name, deck.Wayrider, std::move(ids), std::move(finishes), shareType), std::move(done));
  co_await post;
}

engine::Routine DeckViewModel::PostAndSelect(NewDeck deck, std::function<void(bool)> done) {
  auto call = _deckService->PostNewDeck(deck);
  co_await call->Call();
  // A refused creation answers false instead of faulting the request; Replace takes either as the
  // sign to restore the old deck.
  if (call->IsError) {
    done(false);
    co_return;
  }
  // SelectDeck looks the id up in the cached list and does nothing when it is missing, so the old
  // list has to go first or the new deck would not be selected.
  InvalidateDeckInfo();
  auto select = SetSelectedDeck(call->Response.DeckId);
  co_await select;
  done(true);
}

DeckViewModel::Request<bool> DeckViewModel::ReplaceDeck(DeckResponse oldDeck,
                                                        DeckValidationResponse importedDeck,
                                                        DeckShareType shareType) {
  return StartRequest<bool>([this, oldDeck, importedDeck, shareType](auto done) {
    return Replace(oldDeck, importedDeck, shareType, done);
  });
}

engine::Routine DeckViewModel::Replace(DeckResponse oldDeck, DeckValidationResponse deck,
                                       DeckShareType shareType, std::function<void(bool)> done) {
  auto deletion = DeleteDeck(oldDeck.Id);
  co_await deletion;
  if (deletion->IsFaulted()) {
    done(false);
    co_return;
  }
  auto creation = CreateImportedDeck(deck, shareType);
  co_await creation;
  // The fault is tested first because Result throws on a faulted request.
  if (!creation->IsFaulted() && creation->Result()) {
    done(true);
    co_return;
  }
  // The gateway keeps at most three decks per hero, so the old deck went
  // first; it comes back from its record.
  auto restore = StartRequest<bool>(
      [this, oldDeck](auto restored) { return PostAndSelect(RecreationOf(oldDeck), restored); });
  co_await restore;
  if (!restore->IsFaulted() && restore->Result()) {
    Tolvar::Log::Error(kDecksTag,
                       Format("Replacing deck '{0}' failed; the deck was created again", oldDeck.Name));
  } else {
    Tolvar::Log::Error(kDecksTag,
                       Format("Replacing deck '{0}' failed, and so did creating it again", oldDeck.Name));
  }
  // The answer is about the replacement, so it is false even when the old deck was restored.
  done(false);
}

}  // namespace Corvane
