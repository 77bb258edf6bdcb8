/*
 * Turns the store's resource template into a working island. Build loads the template, names the
 * copy after the scene and passes it to Wire, which hands the funds dialog to the confirmations
 * and adds the component that lookups by type rely on. Without the template, an empty object takes
 * the scene's name and Wire is not called.
 */
#include "store/StoreScene.h"

#include <string>

#include "app/DynamicRefTarget.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "store/InsufficientFundsDialog.h"
#include "store/StoreConfirmationDialog.h"
#include "store/StoreContainer.h"
#include "store/StoreSkuContainer.h"

namespace Corvane {

namespace {
constexpr const char* kStoreSceneTag = "StoreScene";
constexpr const char* kFundsDialog = "InsufficientFundsDialog";
}  // namespace

void StoreScene::Build(engine::Scene scene) {
  engine::Ref<engine::GameObject> storeTemplate = engine::Resources::Load<engine::GameObject>(Name);
  if (!storeTemplate) {
    Tolvar::Log::Error(kStoreSceneTag, std::string("The built-in resources hold no ") + Name + " scene");
    engine::GameObject::Create(scene.name());
    return;
  }
  engine::Ref<engine::GameObject> root = engine::Instantiate(*storeTemplate);
  root->SetName(scene.name());
  engine::Ref<InsufficientFundsDialog> funds = engine::Resources::Load<InsufficientFundsDialog>(kFundsDialog);
  // A missing funds dialog is logged but does not stop the build: Wire then stores an empty
  // reference in the confirmations.
  if (!funds)
    Tolvar::Log::Error(kStoreSceneTag, std::string("The built-in resources hold no ") + kFundsDialog);
  Wire(*root, funds);
}

void StoreScene::Wire(engine::GameObject& root, engine::Ref<InsufficientFundsDialog> funds) {
  for (const engine::Ref<StoreConfirmationDialog>& confirm :
       root.GetComponentsInChildren<StoreConfirmationDialog>(true))
    confirm->_insufficientFundsDialogPrefab = funds;
  // The tiles' confirmation is a template of its own, shared with the hero
  // selection's recruit offers.
  for (const engine::Ref<StoreSkuContainer>& tile : root.GetComponentsInChildren<StoreSkuContainer>(true))
    if (tile->_confirmationDialogPrefab)
      tile->_confirmationDialogPrefab->_insufficientFundsDialogPrefab = funds;
  // The target is added to the store's own object, inactive stores included, so a lookup works
  // before the island is first shown.
  for (const engine::Ref<StoreContainer>& store : root.GetComponentsInChildren<StoreContainer>(true))
    store->gameObject().AddComponent<DynamicRefTarget>()->Ref = store;
}

}  // namespace Corvane
