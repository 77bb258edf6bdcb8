#include "decks/DeckViewModel.h"

#include <stdexcept>

#include "app/AssetLoader.h"
#include "app/CorvaneApp.h"
#include "app/Format.h"
#include "app/Localization.h"
#include "app/Log.h"
#include "app/PlayerPreferences.h"
#include "decks/AvatarSpriteMapping.h"
#include "decks/DeckService.h"
#include "decks/DeckValidationManager.h"
#include "decks/WayriderService.h"
#include "engine/TypeRegistration.h"
#include "net/EnumeratingAsyncRequest.h"
#include "net/MirelleWebManager.h"
#include "net/PlayerAPIService.h"
#include "net/webmanager/RoutineRunner.h"

ENGINE_TYPE(Corvane::DeckViewModel, engine::Behaviour);
ENGINE_TYPE(Corvane::AvatarSpriteMapping, engine::DataAsset);

namespace Corvane {

namespace {

constexpr const char* kTag = "Decks";

MirelleWebManager& Web() {
  engine::Ref<CorvaneApp> app = CorvaneApp::Instance();
  if (!app || !app->WebManager) throw Tolvar::WebManager::WebException("no gateway client");
  return *app->WebManager;
}

template <class T>
std::shared_ptr<AsyncRequest<T>> Completed(T value) {
  return std::make_shared<SimpleAsyncRequest<T>>(std::move(value));
}

engine::Routine DoneStarting() { return Tolvar::App::IsDoneStartingChildren(); }

// The deck's cards as a creation body lists them: each entry's copies, then
// the land; one finish per copy.
NewDeck RecreationOf(const DeckResponse& deck) {
  std::vector<std::string> ids;
  std::vector<CardVariation> finishes;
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

}  // namespace

DeckViewModel::Neighbours& DeckViewModel::Hooks() {
  static Neighbours hooks;
  return hooks;
}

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

void DeckViewModel::Start() {
  if (engine::Ref<CorvaneApp> app = CorvaneApp::Instance()) _loadLock = app->GetLoadScreenLock();
  StartCoroutine(StartRoutine());
}

engine::Routine DeckViewModel::StartRoutine() {
  auto selected = GetSelectedWayrider();
  co_await selected;
  if (_loadLock) std::exchange(_loadLock, nullptr)->Dispose();
}

void DeckViewModel::OnDestroy() {
  if (_loadLock) std::exchange(_loadLock, nullptr)->Dispose();
  _runner.reset();
}

// ---- cached requests --------------------------------------------------------

DeckViewModel::Request<DeckViewModel::DeckList> DeckViewModel::GetDeckInfo() {
  if (!Usable(_deckInfo)) _deckInfo = Begin<DeckList>([this](auto done) { return FetchDeckInfo(done); });
  return _deckInfo;
}

DeckViewModel::Request<DeckViewModel::DeckSets> DeckViewModel::GetDecksByWayrider() {
  if (!Usable(_decksByWayrider))
    _decksByWayrider = Begin<DeckSets>([this](auto done) { return GroupDecks(done); });
  return _decksByWayrider;
}

DeckViewModel::Request<std::string> DeckViewModel::GetSelectedDeck() {
  if (!Usable(_selectedDeck))
    _selectedDeck = Begin<std::string>([this](auto done) { return FindSelectedDeck(done); });
  return _selectedDeck;
}

DeckViewModel::Request<std::optional<std::string>> DeckViewModel::GetSelectedWayrider() {
  if (!Usable(_selectedWayrider))
    _selectedWayrider =
        Begin<std::optional<std::string>>([this](auto done) { return FindSelectedWayrider(done); });
  return _selectedWayrider;
}

DeckViewModel::Request<DeckViewModel::DeckPtr> DeckViewModel::GetSelectedDeckInfo() {
  if (!Usable(_selectedDeckInfo))
    _selectedDeckInfo = Begin<DeckPtr>([this](auto done) { return FindSelectedDeckInfo(done); });
  return _selectedDeckInfo;
}

DeckViewModel::Request<DeckViewModel::Roster> DeckViewModel::GetWayriders() {
  if (!Usable(_wayriders)) _wayriders = Begin<Roster>([this](auto done) { return FetchWayriders(done); });
  return _wayriders;
}

engine::Routine DeckViewModel::FetchDeckInfo(std::function<void(DeckList)> done) {
  auto call = Web().DeckService->GetDeckData();
  co_await call->Call();
  if (call->IsError) throw Tolvar::WebManager::WebException("could not get deck info");
  auto list = std::make_shared<std::vector<DeckPtr>>();
  for (DeckResponse& deck : call->Response) list->push_back(std::make_shared<DeckResponse>(std::move(deck)));
  done(list);
}

engine::Routine DeckViewModel::GroupDecks(std::function<void(DeckSets)> done) {
  co_await DoneStarting();
  auto info = GetDeckInfo();
  co_await info;
  auto sets = std::make_shared<std::vector<std::shared_ptr<DeckSet>>>();
  for (const DeckPtr& deck : *info->Result()) {
    std::shared_ptr<DeckSet> set;
    for (const auto& s : *sets)
      if (s->WayriderId == deck->WayriderId) set = s;
    if (!set) {
      set = std::make_shared<DeckSet>();
      set->WayriderId = deck->WayriderId;
      sets->push_back(set);
    }
    if (deck->Locked) {
      set->Starter = deck;
    } else {
      set->Decks.push_back(deck);
    }
  }
  done(sets);
}

engine::Routine DeckViewModel::FindSelectedDeck(std::function<void(std::string)> done) {
  std::string id = Web().DeckService->GetSelectedDeckId();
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
  if (list->empty()) throw std::runtime_error("the player has no deck to select");
  const DeckPtr first = list->front();
  auto select = SetSelectedDeck(first->Id);
  co_await select;
  done(first);
}

engine::Routine DeckViewModel::FetchWayriders(std::function<void(Roster)> done) {
  auto call = Web().WayriderService->GetWayriders();
  co_await call->Call();
  if (call->IsError) throw Tolvar::WebManager::WebException("Could not get wayrider info");
  done(std::make_shared<const std::vector<WayriderResponse>>(std::move(call->Response)));
}

// ---- selection ----------------------------------------------------------------

std::string DeckViewModel::GetPreviouslySelectedDeck(const std::string& wayriderId) const {
  return PlayerPreferences::GetString(DeckService::ViewedDeckKeyPrefix + wayriderId, "");
}

void DeckViewModel::SetPreviouslySelectedDeck(const std::string& wayriderId, const std::string& deckId) {
  PlayerPreferences::SetString(DeckService::ViewedDeckKeyPrefix + wayriderId, deckId);
}

void DeckViewModel::InvalidateDeckInfo() {
  _deckInfo.reset();
  _selectedDeck.reset();
  _selectedDeckInfo.reset();
  _decksByWayrider.reset();
  _wayriders.reset();
}

void DeckViewModel::WayriderAdded(std::string wayriderId) {
  if (!_runner) _runner = std::make_shared<Tolvar::WebManager::HostRoutineRunner>(routineHost());
  _runner->StartRoutine(AddWayrider(std::move(wayriderId)));
}

engine::Routine DeckViewModel::AddWayrider(std::string wayriderId) {
  InvalidateDeckInfo();
  auto select = SetSelectedWayrider(wayriderId);
  co_await select;
  OnWayriderAdded();
}

DeckViewModel::Done DeckViewModel::SetSelectedDeck(std::string deckId) {
  return Begin<bool>([this, deckId](auto done) { return SelectDeck(deckId, done); });
}

engine::Routine DeckViewModel::SelectDeck(std::string deckId, std::function<void(bool)> done) {
  co_await DoneStarting();
  auto info = GetDeckInfo();
  co_await info;
  std::vector<DeckPtr> matching;  // a copy: the list may change while we wait
  for (const DeckPtr& deck : *info->Result())
    if (deck->Id == deckId) matching.push_back(deck);
  for (const DeckPtr& deck : matching) {
    auto hero = SetSelectedWayrider(deck->WayriderId);
    co_await hero;
    Web().DeckService->SetSelectedDeckId(deck->WayriderId, deckId);
    SetPreviouslySelectedDeck(deck->WayriderId, deckId);
    _selectedDeck = Completed(deckId);
    _selectedWayrider = Completed(std::optional<std::string>(deck->WayriderId));
    _selectedDeckInfo = Completed(deck);
  }
  done(true);
}

DeckViewModel::Done DeckViewModel::SetSelectedWayrider(std::string wayriderId) {
  return Begin<bool>([this, wayriderId](auto done) { return SelectWayrider(wayriderId, done); });
}

engine::Routine DeckViewModel::SelectWayrider(std::string wayriderId, std::function<void(bool)> done) {
  co_await DoneStarting();
  auto selected = GetSelectedWayrider();
  co_await selected;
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
  if (!set) throw std::runtime_error("the player has no decks of hero " + wayriderId);
  DeckPtr chosen = set->Starter;
  for (const DeckPtr& deck : set->Decks)
    if (deck->Id == previous) {
      auto validation = ValidateDeck(*deck);
      co_await validation;
      if (!validation->IsFaulted() && validation->Result().IsValid) chosen = deck;
      break;
    }
  if (!chosen) throw std::runtime_error("hero " + wayriderId + " has no deck to select");
  Web().DeckService->SetSelectedDeckId(wayriderId, chosen->Id);
  if (changed) {
    _selectedDeck = Completed(chosen->Id);
    _selectedWayrider = Completed(std::optional<std::string>(wayriderId));
    _selectedDeckInfo.reset();
  }
  _viewedWR = wayriderId;
  if (const std::optional<std::string> name = Hooks().WayriderName(wayriderId); name && changed) {
    auto icon = Web().PlayerApiService->SetPlayerIcon({"Wayrider", *name});
    co_await icon->Call();  // its outcome does not matter here
  }
  OnWayriderModelUpdated();
  OnSelectedWayriderUpdated();
  done(true);
}

DeckViewModel::Request<std::string> DeckViewModel::GetViewedWayrider() {
  return Begin<std::string>([this](auto done) { return FindViewedWayrider(done); });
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
  if (!nueDone || (training && !hooks.NextTrainingIsTutorial5())) {
    _viewedWR = TutorialWayriderId;
    WayriderService& heroes = *Web().WayriderService;
    if (heroes.StandardSelectedWayriderId() != TutorialWayriderId)
      heroes.StandardSelectedWayriderId(TutorialWayriderId);
  } else if (_viewedWR.empty()) {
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
  return Begin<bool>([this, wayriderId](auto done) { return ShowWayrider(wayriderId, done); });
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
  if (!hero) throw std::runtime_error("hero " + wayriderId + " is not in the roster");
  if (hero->Owned) {
    std::string deckId = GetPreviouslySelectedDeck(wayriderId);
    if (deckId.empty())
      for (const auto& set : *sets->Result())
        if (set->WayriderId == wayriderId && set->Starter) {
          deckId = set->Starter->Id;
          break;
        }
    if (!deckId.empty()) Web().DeckService->SetSelectedDeckId(wayriderId, deckId);
  }
  _viewedWR = wayriderId;
  OnWayriderModelUpdated();
  done(true);
}

DeckViewModel::Request<std::string> DeckViewModel::GetPreviouslySelectedDeck() {
  return Begin<std::string>([this](auto done) { return FindPreviouslySelectedDeck(done); });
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
  return Begin<DeckPtr>([this](auto done) { return FindPreviouslySelectedDeckInfo(done); });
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
  done(nullptr);
}

// ---- one deck -------------------------------------------------------------------

DeckViewModel::Request<DeckValidationResponse> DeckViewModel::ValidateDeck(DeckResponse deck) {
  std::vector<CardVariation> cards;
  for (const DeckCard& card : deck.Cards.value_or(std::vector<DeckCard>{}))
    cards.insert(cards.end(), std::max(card.Count(), 0), CardVariation(card.CardId, card.VariationId));
  if (!deck.Land.CardId.empty()) cards.emplace_back(deck.Land.CardId, deck.Land.VariationId);
  return Begin<DeckValidationResponse>(
      [this, hero = deck.WayriderId, cards](auto done) { return Validate(hero, cards, done); });
}

DeckViewModel::Request<DeckValidationResponse> DeckViewModel::ValidateImportDeck(CreateDeckResponse deck) {
  std::vector<CardVariation> cards;
  for (const std::string& id : deck.Cards.value_or(std::vector<std::string>{})) cards.emplace_back(id, "");
  return Begin<DeckValidationResponse>(
      [this, hero = deck.WayriderId, cards](auto done) { return Validate(hero, cards, done); });
}

engine::Routine DeckViewModel::Validate(std::string wayriderId, std::vector<CardVariation> cards,
                                        std::function<void(DeckValidationResponse)> done) {
  engine::Ref<DeckValidationManager> manager = _deckValidationManager;
  if (!manager) throw DeckValidationException("no deck validation manager");
  engine::Routine validation =
      manager->Validate(std::move(wayriderId), std::move(cards), {}, std::move(done));
  co_await validation;
}

DeckViewModel::Done DeckViewModel::DeleteDeck(std::string currDeckId) {
  return Begin<bool>([this, currDeckId](auto done) { return Delete(currDeckId, done); });
}

engine::Routine DeckViewModel::Delete(std::string deckId, std::function<void(bool)> done) {
  auto call = Web().DeckService->DeleteDeck(deckId);
  co_await call->Call();
  if (call->IsError) throw std::runtime_error("Problem deleting deck");
  auto info = GetDeckInfo();
  co_await info;
  DeckPtr removed;
  const DeckList list = info->Result();
  for (auto it = list->begin(); it != list->end(); ++it)
    if ((*it)->Id == deckId) {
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
      if (set->Starter) {
        Web().DeckService->SetSelectedDeckId(set->WayriderId, set->Starter->Id);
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
  return Begin<std::optional<std::string>>([this, deck](auto done) { return FetchDeckLink(deck, done); });
}

engine::Routine DeckViewModel::FetchDeckLink(NewDeck deck,
                                             std::function<void(std::optional<std::string>)> done) {
  auto call = Web().DeckService->GetDeckLink(deck);
  co_await call->Call();
  std::string link = ResponseOrThrowApiResponse(call);
  done(link.empty() ? std::nullopt : std::optional<std::string>(std::move(link)));
}

DeckViewModel::Request<std::optional<CreateDeckResponse>> DeckViewModel::ImportDeck(std::string url) {
  return Begin<std::optional<CreateDeckResponse>>([this, url](auto done) { return FetchImport(url, done); });
}

engine::Routine DeckViewModel::FetchImport(std::string url,
                                           std::function<void(std::optional<CreateDeckResponse>)> done) {
  auto call = Web().DeckService->ImportDeck(url);
  co_await call->Call();
  if (call->IsError) {
    Tolvar::Log::Warn(kTag, Format("No deck behind the link: {0}", call->ErrorText()));
    done(std::nullopt);
    co_return;
  }
  done(call->Response);
}

DeckViewModel::Request<bool> DeckViewModel::CreateImportedDeck(DeckValidationResponse importedDeck,
                                                               DeckShareType shareType) {
  return Begin<bool>(
      [this, importedDeck, shareType](auto done) { return Create(importedDeck, shareType, done); });
}

engine::Routine DeckViewModel::Create(DeckValidationResponse deck, DeckShareType shareType,
                                      std::function<void(bool)> done) {
  std::vector<std::string> ids;
  for (const DeckValidationResponse::DeckEntry& entry : deck.Deck)
    ids.insert(ids.end(), entry.Count, entry.Id);
  const std::string name =
      deck.Name && !deck.Name->empty() ? *deck.Name : Localization::GetLocalizedString(ImportedNameKey);
  std::vector<CardVariation> finishes = DeckService::DeckListToCardVariation(ids);
  engine::Routine post = PostAndSelect(
      NewDeck(name, deck.Wayrider, std::move(ids), std::move(finishes), shareType), std::move(done));
  co_await post;
}

engine::Routine DeckViewModel::PostAndSelect(NewDeck deck, std::function<void(bool)> done) {
  auto call = Web().DeckService->PostNewDeck(deck);
  co_await call->Call();
  if (call->IsError) {
    done(false);
    co_return;
  }
  InvalidateDeckInfo();
  auto select = SetSelectedDeck(call->Response.DeckId);
  co_await select;
  done(true);
}

DeckViewModel::Request<bool> DeckViewModel::ReplaceDeck(DeckResponse oldDeck,
                                                        DeckValidationResponse importedDeck,
                                                        DeckShareType shareType) {
  return Begin<bool>([this, oldDeck, importedDeck, shareType](auto done) {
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
  if (!creation->IsFaulted() && creation->Result()) {
    done(true);
    co_return;
  }
  // The gateway keeps at most three decks per hero, so the old deck went
  // first; it comes back from its record.
  auto restore =
      Begin<bool>([this, oldDeck](auto restored) { return PostAndSelect(RecreationOf(oldDeck), restored); });
  co_await restore;
  if (!restore->IsFaulted() && restore->Result()) {
    Tolvar::Log::Error(kTag, Format("Replacing deck '{0}' failed; the deck was created again", oldDeck.Name));
  } else {
    Tolvar::Log::Error(kTag,
                       Format("Replacing deck '{0}' failed, and so did creating it again", oldDeck.Name));
  }
  done(false);
}

// ---- portraits ------------------------------------------------------------------

DeckViewModel::Request<engine::Ref<AvatarSpriteMapping>> DeckViewModel::PortraitSprites() {
  if (!_portaitSprites)
    _portaitSprites =
        Begin<engine::Ref<AvatarSpriteMapping>>([this](auto done) { return LoadPortraits(done); });
  return _portaitSprites;
}

engine::Routine DeckViewModel::LoadPortraits(std::function<void(engine::Ref<AvatarSpriteMapping>)> done) {
  engine::Ref<CorvaneApp> app = CorvaneApp::Instance();
  if (!app || !app->AssetLoader) throw std::runtime_error("There is no asset loader");
  auto load = app->AssetLoader->LoadAsync<AvatarSpriteMapping>(AssetLoader::MirelleAssetBundle::AvatarSprites,
                                                               AvatarSpriteMapping::AssetAddress);
  co_await load;
  done(load->Result());
}

DeckViewModel::Request<engine::Ref<engine::Sprite>> DeckViewModel::GetPortraitSprite(std::string spriteKey) {
  return Begin<engine::Ref<engine::Sprite>>(
      [this, spriteKey](auto done) { return FindPortrait(spriteKey, done); });
}

engine::Routine DeckViewModel::FindPortrait(std::string key,
                                            std::function<void(engine::Ref<engine::Sprite>)> done) {
  auto mapping = PortraitSprites();
  co_await mapping;
  const bool loaded = !mapping->IsFaulted() && mapping->Result();
  Tolvar::Log::Assert(loaded, "Request to fetch sprites has failed");
  if (!loaded) throw std::runtime_error("Request to fetch sprites has failed");
  done(mapping->Result()->SpriteFor(key));
}

}  // namespace Corvane
