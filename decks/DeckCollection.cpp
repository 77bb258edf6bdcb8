/*
 * Keeps a scrolling list of deck rows and a header in step with the deck and inventory models.
 * Model events end in UpdateUi, which marks the list as due and, if the object is active, restarts
 * the refresh coroutine; otherwise OnEnable starts it later. Refresh waits for the deck data, the
 * portraits and the validation manager, in that order, then fills the rows one at a time.
 * Inventory changes first pass through the validation manager's Init, in a coroutine run by the
 * app, before they reach UpdateUi.
 */
#include "decks/DeckCollection.h"

#include <stdexcept>
#include <utility>

#include "app/AssetLoader.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "decks/DeckValidationManager.h"
#include "decks/DeckViewModel.h"
#include "decks/DeckWidgets.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "rewards/InventoryViewModel.h"

ENGINE_TYPE(Corvane::DeckCollection, engine::Behaviour);

namespace Corvane {
namespace {

using SpriteRequest = std::shared_ptr<AssetLoader::Request<engine::Sprite>>;

// The hero's portrait load; none (logged) when the art is not there.
SpriteRequest LoadPortrait(const std::string& wayriderId) {
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  if (!loader) return nullptr;
  try {
    // A runtime_error from starting the load costs only this portrait; the caller treats the null
    // request as a missing sprite and still shows the row.
    return loader->LoadAsync<engine::Sprite>(AssetLoader::MirelleAssetBundle::WayriderUiSprites, wayriderId);
  } catch (const std::runtime_error& e) {
    Tolvar::Log::Warn("Deck", std::string("No portrait for the hero ") + wayriderId + ": " + e.what());
    return nullptr;
  }
}

}  // namespace

DeckCollection::DeckCollection()
    : _deckViewModel(DynamicRef<>::SearchByType<DeckViewModel>()),
      _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()) {}

DeckCollection::~DeckCollection() = default;

void DeckCollection::Start() { StartCoroutine(Subscribe()); }

engine::Routine DeckCollection::Subscribe() {
  co_await _deckViewModel->Wait();
  co_await _inventoryViewModel->Wait();
  // The model is kept as well as subscribed to, so OnDestroy removes the handler from the same
  // object. It stays null if the object goes away before the wait ends, and OnDestroy then skips
  // it.
  if ((_subscribedDecks = _deckViewModel->Value()))
    _subscribedDecks->OnSelectedWayriderUpdated.Add(this, [this] { UpdateUi(); });
  if ((_subscribedInventory = _inventoryViewModel->Value()))
    _subscribedInventory->CollectionInventoryUpdated.Add(this, [this] { OnCollectionUpdated(); });
}

void DeckCollection::OnDestroy() {
  if (_subscribedDecks) _subscribedDecks->OnSelectedWayriderUpdated.RemoveAll(this);
  if (_subscribedInventory) _subscribedInventory->CollectionInventoryUpdated.RemoveAll(this);
}

void DeckCollection::OnEnable() { RestartRefresh(); }

void DeckCollection::OnDisable() {
  // The routine stops with the object; the refresh it was running is due again.
  if (_refreshing) _shouldUpdate = true;
  _refreshing = false;
  _updateRoutine = {};
}

void DeckCollection::UpdateUi() {
  _shouldUpdate = true;
  // When the object is inactive only the flag is set, and the refresh that OnEnable starts finds
  // it.
  if (gameObject().activeInHierarchy()) RestartRefresh();
}

void DeckCollection::RestartRefresh() {
  if (_updateRoutine) StopCoroutine(_updateRoutine);
  _refreshing = false;
  _updateRoutine = StartCoroutine(Refresh());
}

void DeckCollection::OnCollectionUpdated() {
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app) return;
  // The app runs this coroutine so that it carries on while the deck list is inactive. It is
  // static and gets references rather than this, because the list may be destroyed before Init
  // finishes.
  app->StartCoroutine(ReloadAndUpdate(engine::Ref<DeckCollection>(this), _deckValidationManager));
}

engine::Routine DeckCollection::ReloadAndUpdate(engine::Ref<DeckCollection> self,
                                                engine::Ref<DeckValidationManager> manager) {
  if (manager) {
    engine::Routine init = manager->Init();
    co_await init;
  }
  if (self) self->UpdateUi();
}

engine::Routine DeckCollection::Refresh() {
  // The destructor runs on every way out of the coroutine body, early returns and exceptions
  // included. IsInitialized therefore says that a refresh has ended, not that it succeeded or had
  // work to do.
  struct End {
    DeckCollection& c;
    ~End() {
      c._refreshing = false;
      c._isInitialized = true;
    }
  } end{*this};
  if (!_shouldUpdate) co_return;
  _refreshing = true;
  // Cleared before the first wait, so a request that arrives during the refresh sets it again and
  // is not lost.
  _shouldUpdate = false;
  DeckWidgets::Show(_loadingUi, true);
  DeckWidgets::Show(_errorUi, false);
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto sets = decks->GetDecksByWayrider();
  auto selected = decks->GetSelectedDeckInfo();
  co_await engine::EnumPtr(sets);
  co_await engine::EnumPtr(selected);
  if (sets->IsFaulted() || selected->IsFaulted()) {
    // The rows of the last refresh stay as they were. The due flag is already clear, so merely
    // enabling the list again does not retry.
    DeckWidgets::Show(_errorUi, true);
    co_return;
  }
  const DeckViewModel::DeckSets list = sets->Result();
  const DeckViewModel::DeckPtr selectedDeck = selected->Result();
  // Every portrait is asked for first, so the loads overlap.
  std::vector<SpriteRequest> portraits;
  for (const auto& set : *list) portraits.push_back(LoadPortrait(set->WayriderId));
  std::vector<engine::Ref<engine::Sprite>> sprites;
  for (const SpriteRequest& load : portraits) {
    if (load) co_await load;
    // A missing portrait still adds an empty entry, which keeps sprites[i] matched to the hero at
    // (*list)[i].
    sprites.push_back(load ? load->Result() : engine::Ref<engine::Sprite>());
  }
  if (!_deckValidationManager) throw DeckValidationException("the deck list has no deck validation manager");
  engine::Routine wait = _deckValidationManager->WaitForInitialization();
  co_await wait;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const DeckSet& set = *(*list)[i];
    // Rows are only ever added: with 3 rows and 5 heroes, the passes for i = 3 and i = 4 each make
    // one. A failed instantiation is stored as a null so that the indices still line up, and the
    // pass then skips it.
    if (_rowInstances.size() < i + 1) {
      if (!_rowTemplate || !_scrollRect || !_scrollRect->content) {
        Tolvar::Log::Error("Deck", "The deck list has no row template or list content");
        co_return;
      }
      engine::Ref<engine::GameObject> made =
          engine::Instantiate(_rowTemplate->gameObject(), &_scrollRect->content->transform());
      _rowInstances.push_back(made ? made->GetComponent<DeckCollectionRow>()
                                   : engine::Ref<DeckCollectionRow>());
    }
    engine::Ref<DeckCollectionRow> row = _rowInstances[i];
    if (!row) continue;
    // The header is filled from inside the loop because the selected deck's portrait is found by
    // its hero's position in the list.
    if (selectedDeck && set.WayriderId == selectedDeck->WayriderId) {
      if (_wrAvatar && sprites[i]) _wrAvatar->SetSprite(sprites[i]);
      DeckWidgets::Show(_selectedDeckInfo, true);
      DeckWidgets::Show(_loadingUi, false);
      if (_deckInfo)
        _deckInfo->SetDeck("", selectedDeck->Name, selectedDeck->Locked,
                           selectedDeck->DeckColors.value_or(std::vector<SharedConstants::Color>{}));
    }
    // Copied because the set belongs to the deck list's result, while Init takes over the vector
    // it is given.
    std::vector<std::shared_ptr<DeckResponse>> own = set.Decks;
    engine::Routine fill =
        row->Init(sprites[i], set.Starter ? *set.Starter : DeckResponse{}, std::move(own),
                  selectedDeck ? selectedDeck->Id : std::string(), set.WayriderId, _deckValidationManager);
    co_await fill;
  }
}

void DeckCollection::JumpToWrRow(const std::string& wayriderId) {
  // A row learns its hero id at the end of its Init, so one still being filled for the first time
  // is not found and the jump does nothing.
  engine::Ref<DeckCollectionRow> row;
  for (const auto& r : _rowInstances)
    if (r && r->WrId() == wayriderId) row = r;
  if (!row || !_scrollRect || !_scrollRect->content) return;
  engine::RectTransform& content = *_scrollRect->content;
  // Rows may have just been added or resized; without a rebuild the positions read below could be
  // out of date.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  const engine::Transform& view = _scrollRect->transform();
  engine::Ref<engine::RectTransform> rowRect = row->GetComponent<engine::RectTransform>();
  const float half = rowRect ? rowRect->rect().height / 2 : 0.0f;
  const float contentY = view.InverseTransformPoint(content.transform().position()).y;
  const float rowY = view.InverseTransformPoint(row->transform().position()).y;
  engine::Vector2 at = content.anchoredPosition();
  // Both heights are in the scroll view's space, so their difference does not depend on how far
  // the list is scrolled. With contentY 100, rowY -300 and a row 100 high, the content moves to
  // 100 + 300 - 50 = 350.
  at.y = contentY - rowY - half;
  content.SetAnchoredPosition(at);
}

}  // namespace Corvane
