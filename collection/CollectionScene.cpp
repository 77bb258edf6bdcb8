#include "collection/CollectionScene.h"

#include <string>

#include "app/DynamicRefTarget.h"
#include "app/Log.h"
#include "collection/CardCollectionViewModel.h"
#include "collection/CollectionsViewSwap.h"
#include "collection/CraftingViewModel.h"
#include "decks/DeckValidationManager.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/Toggle.h"

namespace Corvane {

namespace {

constexpr const char* kCollectionSceneTag = "CollectionScene";

template <class T>
void MakeCollectionFindable(engine::GameObject& root) {
  for (const engine::Ref<T>& component : root.GetComponentsInChildren<T>(true))
    component->gameObject().template AddComponent<DynamicRefTarget>()->Ref = component;
}

// A tab toggle shows its section and its highlighted caption while it is on.
void BindCollectionTab(const engine::Ref<engine::Toggle>& toggle, CollectionsViewSwap& tabs,
                       void (CollectionsViewSwap::*show)(bool), void (CollectionsViewSwap::*caption)(bool)) {
  if (!toggle) return;
  toggle->onValueChanged.AddListener(&tabs, [&tabs, show, caption](bool on) {
    (tabs.*caption)(on);
    (tabs.*show)(on);
  });
}

engine::Ref<engine::Toggle> CollectionTabToggle(engine::GameObject& root, const char* path) {
  engine::Transform* t = root.transform().Find(path);
  engine::Ref<engine::Toggle> toggle = t ? t->gameObject().GetComponent<engine::Toggle>() : nullptr;
  if (!toggle)
    Tolvar::Log::Error(kCollectionSceneTag, std::string("The collection island has no tab toggle ") + path);
  return toggle;
}

}  // namespace

void CollectionScene::Build(engine::Scene scene) {
  engine::Ref<engine::GameObject> collectionTemplate = engine::Resources::Load<engine::GameObject>(Name);
  if (!collectionTemplate) {
    Tolvar::Log::Error(kCollectionSceneTag, std::string("The built-in resources hold no ") + Name + " scene");
    engine::GameObject::Create(scene.name());
    return;
  }
  engine::Ref<engine::GameObject> root = engine::Instantiate(*collectionTemplate);
  root->SetName(scene.name());
  Wire(*root);
}

void CollectionScene::Wire(engine::GameObject& root) {
  for (const engine::Ref<CollectionsViewSwap>& tabs :
       root.GetComponentsInChildren<CollectionsViewSwap>(true)) {
    BindCollectionTab(CollectionTabToggle(root, "Tabs/CardsTab"), *tabs, &CollectionsViewSwap::SetCollection,
                      &CollectionsViewSwap::ToggleCollectionText);
    BindCollectionTab(tabs->_deckToggle, *tabs, &CollectionsViewSwap::SetDeck,
                      &CollectionsViewSwap::ToggleDeckText);
    BindCollectionTab(tabs->_craftingToggle, *tabs, &CollectionsViewSwap::SetCrafting,
                      &CollectionsViewSwap::ToggleCraftingText);
  }
  MakeCollectionFindable<CardCollectionViewModel>(root);
  MakeCollectionFindable<CraftingViewModel>(root);
  MakeCollectionFindable<DeckValidationManager>(root);
  MakeCollectionFindable<CollectionsViewSwap>(root);
}

}  // namespace Corvane
