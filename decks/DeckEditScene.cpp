/*
 * Builds the deck editor's scene and connects its parts: Build creates the root from the template,
 * and Wire makes the models and the screen findable by type, then binds the close and rules
 * buttons of each screen found. The inspect section and the list strips look up their models and
 * the screen by type, so they depend on this registration.
 */
#include "decks/DeckEditScene.h"

#include "app/IslandScene.h"
#include "collection/CraftingViewModel.h"
#include "common/Log.h"
#include "decks/DeckEdit.h"
#include "decks/DeckEditViewModel.h"
#include "decks/DeckValidationManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/InventoryViewModel.h"

namespace Corvane {

namespace {

constexpr const char* kDeckEditSceneTag = "DeckEditScene";

}  // namespace

void DeckEditScene::Build(engine::Scene scene) {
  // Without a root nothing is wired.
  if (engine::Ref<engine::GameObject> root = IslandScene::Instantiate(scene, kDeckEditSceneTag)) Wire(*root);
}

void DeckEditScene::Wire(engine::GameObject& root) {
  IslandScene::MakeFindable<DeckEditViewModel>(root);
  IslandScene::MakeFindable<DeckValidationManager>(root);
  IslandScene::MakeFindable<CraftingViewModel>(root);
  IslandScene::MakeFindable<InfluenceViewModel>(root);
  // The rewards of a craft claim their lockers through it: the hub's has
  // gone with the hub.
  IslandScene::MakeFindable<InventoryViewModel>(root);
  IslandScene::MakeFindable<DeckEdit>(root);
  for (const engine::Ref<DeckEdit>& screen : root.GetComponentsInChildren<DeckEdit>(true)) {
    // Closing goes through SaveDeck, so the button does not leave the scene by itself.
    if (screen->_closeButton)
      screen->_closeButton->onClick.AddListener(screen.get(), [owner = screen] {
        if (owner) owner->SaveDeck();
      });
    // The rules button beside the close button shows the hero's deck rules.
    engine::Transform* rules = screen->transform().Find(RulesButtonName);
    // A missing child and a child without a button both end up as an empty reference.
    engine::Ref<engine::Button> button =
        rules ? rules->gameObject().GetComponent<engine::Button>() : engine::Ref<engine::Button>();
    if (!button) {
      Tolvar::Log::Error(kDeckEditSceneTag,
                         "The deck editor has no rules button: the deck rules are not shown");
      // Only the rules button is skipped; the close button of this screen is already bound.
      continue;
    }
    button->onClick.AddListener(screen.get(), [owner = screen] {
      if (owner) owner->OpenRulesDialog();
    });
  }
}

}  // namespace Corvane
