/*
 * Instantiates the collection island and connects its tab toggles to the view swap that shows the
 * sections. Build creates the root and hands it to Wire, which binds the toggles first and then
 * registers the four model types for lookup. When no root comes back, nothing is wired.
 */
#include "collection/CollectionScene.h"

#include <string>

#include "app/IslandScene.h"
#include "collection/CardCollectionViewModel.h"
#include "collection/CollectionsViewSwap.h"
#include "collection/CraftingViewModel.h"
#include "common/Log.h"
#include "decks/DeckValidationManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Toggle.h"

namespace Corvane {

namespace {

constexpr const char* kCollectionSceneTag = "CollectionScene";

// A tab toggle shows its section and its highlighted caption while it is on.
void BindCollectionTab(const engine::Ref<engine::Toggle>& toggle, CollectionsViewSwap& tabs,
                       void (CollectionsViewSwap::*show)(bool), void (CollectionsViewSwap::*caption)(bool)) {
  if (!toggle) return;
  // Runs for both states: switching a tab off passes false to the same two methods, hiding its
  // caption and section. The listener holds its own Ref and tests it on each change, doing nothing
  // once it is null.
  toggle->onValueChanged.AddListener(
      &tabs, [owner = engine::Ref<CollectionsViewSwap>(&tabs), show, caption](bool on) {
        if (!owner) return;
        ((*owner).*caption)(on);
        ((*owner).*show)(on);
      });
}

// The path is relative to the island root. A missing object and a missing Toggle component both
// end in the error line and a null result, which BindCollectionTab skips, so the other tabs still
// work.
engine::Ref<engine::Toggle> CollectionTabToggle(engine::GameObject& root, const char* path) {
  engine::Transform* t = root.transform().Find(path);
  engine::Ref<engine::Toggle> toggle = t ? t->gameObject().GetComponent<engine::Toggle>() : nullptr;
  if (!toggle)
    Tolvar::Log::Error(kCollectionSceneTag, std::string("The collection island has no tab toggle ") + path);
  return toggle;
}

}  // namespace

void CollectionScene::Build(engine::Scene scene) {
  if (engine::Ref<engine::GameObject> root = IslandScene::Instantiate(scene, kCollectionSceneTag))
    Wire(*root);
}

void CollectionScene::Wire(engine::GameObject& root) {
  // Passing true includes inactive objects, so a view swap that starts hidden is bound too.
  for (const engine::Ref<CollectionsViewSwap>& tabs :
       root.GetComponentsInChildren<CollectionsViewSwap>(true)) {
    // The cards toggle is looked up by path from the root, while the other two come from the view
    // swap's own references.
    BindCollectionTab(CollectionTabToggle(root, "Tabs/CardsTab"), *tabs, &CollectionsViewSwap::SetCollection,
                      &CollectionsViewSwap::ToggleCollectionText);
    BindCollectionTab(tabs->_deckToggle, *tabs, &CollectionsViewSwap::SetDeck,
                      &CollectionsViewSwap::ToggleDeckText);
    BindCollectionTab(tabs->_craftingToggle, *tabs, &CollectionsViewSwap::SetCrafting,
                      &CollectionsViewSwap::ToggleCraftingText);
  }
  IslandScene::MakeFindable<CardCollectionViewModel>(root);
  IslandScene::MakeFindable<CraftingViewModel>(root);
  IslandScene::MakeFindable<DeckValidationManager>(root);
  IslandScene::MakeFindable<CollectionsViewSwap>(root);
}

}  // namespace Corvane
