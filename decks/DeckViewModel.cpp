#include "decks/DeckViewModel.h"

#include <stdexcept>

#include "app/AssetLoader.h"
#include "app/Log.h"
#include "decks/AvatarSpriteMapping.h"
#include "decks/DeckService.h"
#include "decks/DeckValidationManager.h"
#include "decks/DeckViewModelInternal.h"
#include "decks/WayriderService.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::DeckViewModel, engine::Behaviour);
ENGINE_TYPE(Corvane::AvatarSpriteMapping, engine::DataAsset);

namespace Corvane {

using DeckViewModelDetail::DoneStarting;
using DeckViewModelDetail::Web;

DeckViewModel::Neighbours& DeckViewModel::Hooks() {
  static Neighbours hooks;
  return hooks;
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

engine::Routine DeckViewModel::FetchWayriders(std::function<void(Roster)> done) {
  auto call = Web().WayriderService->GetWayriders();
  co_await call->Call();
  if (call->IsError) throw Tolvar::WebManager::WebException("Could not get wayrider info");
  done(std::make_shared<const std::vector<WayriderResponse>>(std::move(call->Response)));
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
