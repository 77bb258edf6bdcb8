// The main-menu hub's scenes: "HUD" (the hub camera, its HUD with the player
// panel, and the view models the menus share) and its main-menu island with
// the play panel; and the battle scene the hub's play leads to. The menu director, the rewards flow and the
// hero selection screen become findable by type when a hub holds them.

#include "app/ClientScenes.h"
#include "app/DynamicRefTarget.h"
#include "app/Log.h"
#include "battle/link/BattleLink.h"
#include "battle/link/ClientStateBehaviour.h"
#include "decks/DeckViewModel.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "matchmaking/ActivateDisplayNameMenu.h"
#include "matchmaking/IntroMatchMakingDialog.h"
#include "matchmaking/Matchmaker.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/leagues/LeagueViewModel.h"
#include "progression/quests/ProgressionViewModel.h"
#include "progression/quests/QuestViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/PostMatchRewards.h"
#include "ui/MainMenuDirector.h"
#include "ui/MainMenuEnvironRoot.h"
#include "ui/MainMenuHUDRefs.h"
#include "ui/OutroScreen.h"
#include "ui/PlayerData.h"
#include "ui/WayriderModelSwap.h"
#include "ui/WayriderSelectionScreen.h"

namespace Corvane {

namespace {

constexpr const char* kTag = "HubScenes";

// The scene's template instantiated under its own name; a placeholder root
// with an error line when the built-in resources lack it.
engine::Ref<engine::GameObject> FromTemplate(engine::Scene scene) {
  const std::string name = scene.name();
  engine::Ref<engine::GameObject> sceneTemplate = engine::Resources::Load<engine::GameObject>(name);
  if (!sceneTemplate) {
    Tolvar::Log::Error(kTag, "The built-in resources hold no " + name + " scene");
    ClientScenes::BuildPlaceholder(scene);
    return {};
  }
  engine::Ref<engine::GameObject> root = engine::Instantiate(*sceneTemplate);
  root->SetName(name);
  return root;
}

// Every component of type T under root becomes findable by type once the
// application has started.
template <class T>
void MakeFindable(const engine::Ref<engine::GameObject>& root) {
  for (const engine::Ref<T>& component : root->template GetComponentsInChildren<T>(true))
    component->gameObject().template AddComponent<DynamicRefTarget>()->Ref = component;
}

}  // namespace

void ClientScenes::BuildHUD(engine::Scene scene) {
  engine::Ref<engine::GameObject> root = FromTemplate(scene);
  if (!root) return;
  MakeFindable<InventoryViewModel>(root);
  MakeFindable<ProgressionViewModel>(root);
  MakeFindable<LeagueViewModel>(root);
  MakeFindable<QuestViewModel>(root);
  MakeFindable<RunBasedEvents::RunBasedEventsViewModel>(root);
  MakeFindable<DeckViewModel>(root);
  MakeFindable<PlayerData>(root);
  MakeFindable<MainMenuDirector>(root);
  MakeFindable<PostMatchRewards>(root);
  MakeFindable<WayriderSelectionScreen>(root);
  MakeFindable<MainMenuEnvironRoot>(root);
  // The hero model view looks for the stage camera among the scene's roots.
  if (engine::Transform* stage = root->transform().Find(WayriderModelSwap::StageCameraName))
    stage->SetParent(nullptr, true);
}

void ClientScenes::BuildMainMenu(engine::Scene scene) {
  engine::Ref<engine::GameObject> root = FromTemplate(scene);
  if (!root) return;
  MakeFindable<MainMenuHUDRefs>(root);
  // Play opens the matchmaking dialog and hands the match to the battle scene.
  const engine::Ref<IntroMatchMakingDialog> dialog =
      engine::Resources::Load<IntroMatchMakingDialog>("IntroMatchMakingDialog");
  if (!dialog)
    Tolvar::Log::Error(kTag, "The built-in resources hold no matchmaking dialog; play finds no match");
  for (const engine::Ref<ActivateDisplayNameMenu>& play :
       root->GetComponentsInChildren<ActivateDisplayNameMenu>(true)) {
    play->_matchMakingPrefab = dialog;
    if (play->_sceneName.empty()) play->_sceneName = BattleScene;
  }
}

void ClientScenes::BuildBattleScene(engine::Scene) {
  engine::Ref<engine::GameObject> root = engine::GameObject::Create(BattleScene);
  root->SetActive(false);
  engine::Ref<ClientStateBehaviour> hub = root->AddComponent<ClientStateBehaviour>();
  // Real time for the link's open time-out, back-off and pings.
  BattleLinkSettings link;
  link.clock = std::make_shared<engine::RealClock>();
  hub->ConfigureLink(std::move(link));
  engine::Ref<engine::GameObject> outroObject = engine::GameObject::Create("OutroScreen");
  outroObject->transform().SetParent(&root->transform(), false);
  engine::Ref<Matchmaker> entry = root->AddComponent<Matchmaker>();
  entry->_clientStateBehaviour = hub;
  entry->_outro = outroObject->AddComponent<OutroScreen>();
  root->SetActive(true);
}

}  // namespace Corvane
