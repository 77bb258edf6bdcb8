/*
 * Instantiates the island into a scene and wires it. Wiring is a separate step that needs a root,
 * so it is skipped when none comes back.
 */
#include "decks/DeckFeedScene.h"

#include "app/IslandScene.h"
#include "decks/DeckFeedViewModel.h"
#include "engine/GameObject.h"

namespace Corvane {

namespace {

constexpr const char* kDeckFeedSceneTag = "DeckFeedScene";

}  // namespace

void DeckFeedScene::Build(engine::Scene scene) {
  if (engine::Ref<engine::GameObject> root = IslandScene::Instantiate(scene, kDeckFeedSceneTag)) Wire(*root);
}

void DeckFeedScene::Wire(engine::GameObject& root) { IslandScene::MakeFindable<DeckFeedViewModel>(root); }

}  // namespace Corvane
