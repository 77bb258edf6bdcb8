/*
 * Serves the deck list, the decks grouped per hero, the roster and the portrait sprites as
 * requests, each filled by a coroutine that hands its value to done or throws a RequestFault.
 * Grouping awaits the deck list request instead of calling the gateway itself, and a sprite lookup
 * likewise awaits the shared mapping. On start the model takes the load screen lock and holds it
 * until the selected hero request has been awaited.
 */
#include "decks/DeckViewModel.h"

#include "app/AssetLoader.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "decks/AvatarSpriteMapping.h"
#include "decks/DeckService.h"
#include "decks/DeckValidationManager.h"
#include "decks/DeckViewModelInternal.h"
#include "decks/WayriderService.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::DeckViewModel, Corvane::MetaViewModel);
ENGINE_TYPE(Corvane::AvatarSpriteMapping, engine::DataAsset);

namespace Corvane {

using DeckViewModelDetail::DoneStarting;

DeckViewModel::Neighbours& DeckViewModel::Hooks() {
  // Built on the first call and shared by all models, so a subsystem can set its hooks before a
  // model exists.
  static Neighbours hooks;
  return hooks;
}

void DeckViewModel::Start() {
  // Without an App the lock stays null, and both places that release it skip the step.
  if (engine::Ref<Tolvar::App> app = DynamicRef<>::FindByType<Tolvar::App>())
    _loadLock = app->GetLoadScreenLock();
  StartCoroutine(StartRoutine());
}

engine::Routine DeckViewModel::StartRoutine() {
  auto selected = GetSelectedWayrider();
  co_await selected;
  // The exchange empties the field before Dispose runs, so OnDestroy can't release the same lock
  // again.
  if (_loadLock) std::exchange(_loadLock, nullptr)->Dispose();
}

void DeckViewModel::OnDestroy() {
  // Covers a model destroyed while StartRoutine still waits: the routine stops with the component
  // and would never reach its own release.
  if (_loadLock) std::exchange(_loadLock, nullptr)->Dispose();
}

// ---- cached requests --------------------------------------------------------

DeckViewModel::Request<DeckViewModel::DeckList> DeckViewModel::GetDeckInfo() {
  return CachedRequest(_deckInfo, [this](auto done) { return FetchDeckInfo(done); });
}

DeckViewModel::Request<DeckViewModel::DeckSets> DeckViewModel::GetDecksByWayrider() {
  return CachedRequest(_decksByWayrider, [this](auto done) { return GroupDecks(done); });
}

DeckViewModel::Request<DeckViewModel::Roster> DeckViewModel::GetWayriders() {
  return CachedRequest(_wayriders, [this](auto done) { return FetchWayriders(done); });
}

engine::Routine DeckViewModel::FetchDeckInfo(std::function<void(DeckList)> done) {
  auto call = _deckService->GetDeckData();
  co_await call->Call();
  if (call->IsError) throw RequestFault::OfCall(*call, "could not get deck info");
  auto list = std::make_shared<std::vector<DeckPtr>>();
  // Each deck moves into its own shared pointer; the sets built later point to these same objects,
  // not to copies.
  for (DeckResponse& deck : call->Response) list->push_back(std::make_shared<DeckResponse>(std::move(deck)));
  done(list);
}

engine::Routine DeckViewModel::GroupDecks(std::function<void(DeckSets)> done) {
  co_await DoneStarting();
  auto info = GetDeckInfo();
  co_await info;
  auto sets = std::make_shared<std::vector<std::shared_ptr<DeckSet>>>();
  for (const DeckPtr& deck : *info->Result()) {
    // Sets keep the order in which heroes first appear: decks of heroes A, B, A give two sets, A's
    // first with two decks.
    std::shared_ptr<DeckSet> set;
    for (const auto& s : *sets)
      if (s->WayriderId == deck->WayriderId) set = s;
    if (!set) {
      set = std::make_shared<DeckSet>();
      set->WayriderId = deck->WayriderId;
      sets->push_back(set);
    }
    // The locked deck goes to Starter and stays out of Decks, so Decks may be empty for a hero.
    if (deck->Locked) {
      set->Starter = deck;
    } else {
      set->Decks.push_back(deck);
    }
  }
  done(sets);
}

engine::Routine DeckViewModel::FetchWayriders(std::function<void(Roster)> done) {
  auto call = _wayriderService->GetWayriders();
  co_await call->Call();
  if (call->IsError) throw RequestFault::OfCall(*call, "Could not get wayrider info");
  done(std::make_shared<const std::vector<WayriderResponse>>(std::move(call->Response)));
}

// ---- portraits ------------------------------------------------------------------

DeckViewModel::Request<engine::Ref<AvatarSpriteMapping>> DeckViewModel::PortraitSprites() {
  if (!_portaitSprites)
    _portaitSprites =
        StartRequest<engine::Ref<AvatarSpriteMapping>>([this](auto done) { return LoadPortraits(done); });
  return _portaitSprites;
}

engine::Routine DeckViewModel::LoadPortraits(std::function<void(engine::Ref<AvatarSpriteMapping>)> done) {
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  if (!loader) throw RequestFault::Other("There is no asset loader");
  auto load = loader->LoadAsync<AvatarSpriteMapping>(AssetLoader::MirelleAssetBundle::AvatarSprites,
                                                     AvatarSpriteMapping::AssetAddress);
  co_await load;
  done(load->Result());
}

DeckViewModel::Request<engine::Ref<engine::Sprite>> DeckViewModel::GetPortraitSprite(std::string spriteKey) {
  // The key is captured by value because the routine can outlive this call.
  return StartRequest<engine::Ref<engine::Sprite>>(
      [this, spriteKey](auto done) { return FindPortrait(spriteKey, done); });
}

engine::Routine DeckViewModel::FindPortrait(std::string key,
                                            std::function<void(engine::Ref<engine::Sprite>)> done) {
  auto mapping = PortraitSprites();
  co_await mapping;
  // The fault check comes first, so Result is read only from a request that succeeded; a null
  // mapping also counts as not loaded.
  const bool loaded = !mapping->IsFaulted() && mapping->Result();
  Tolvar::Log::Assert(loaded, "Request to fetch sprites has failed");
  if (!loaded) throw RequestFault::NoData("Request to fetch sprites has failed");
  done(mapping->Result()->SpriteFor(key));
}

}  // namespace Corvane
