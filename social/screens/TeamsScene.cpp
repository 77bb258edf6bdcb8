/*
 * Build copies the "Teams" template into the scene as a single root object and passes that root to
 * Wire. Wire works in place on the root it is given: it fills empty dialog references, provides an
 * event system if none is current, and then attaches the targets that let view models be found by
 * type. Missing resources are logged and do not stop the build.
 */
#include "social/screens/TeamsScene.h"

#include <string>

#include "app/DynamicRefTarget.h"
#include "collection/CraftingViewModel.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "social/TeamsChatViewModel.h"
#include "social/TeamsPresenceViewModel.h"
#include "social/TeamsViewModel.h"
#include "store/InsufficientFundsDialog.h"
#include "ui/DialogInputModule.h"
#include "ui/ErrorMessageDialog.h"
#include "ui/ProfileViewModel.h"
#include "ui/StandardDialogs.h"

namespace Corvane::UI::Teams {

namespace {

constexpr const char* kTeamsSceneTag = "TeamsScene";

// Each T under root gets a target of its own, on its own object. Earlier targets are not looked
// for, so wiring the same root twice would add a second set.
template <class T>
void MakeTeamsFindable(engine::GameObject& root) {
  for (const engine::Ref<T>& component : root.GetComponentsInChildren<T>(true))
    component->gameObject().template AddComponent<DynamicRefTarget>()->Ref = component;
}

// Returns an empty reference after logging when the load fails, so callers must accept null.
template <class T>
engine::Ref<T> BuiltInDialog(const char* name) {
  engine::Ref<T> dialog = engine::Resources::Load<T>(name);
  if (!dialog) Tolvar::Log::Error(kTeamsSceneTag, std::string("The built-in resources hold no ") + name);
  return dialog;
}

}  // namespace

void TeamsScene::Build(engine::Scene scene) {
  engine::Ref<engine::GameObject> teamsTemplate = engine::Resources::Load<engine::GameObject>(Name);
  if (!teamsTemplate) {
    Tolvar::Log::Error(kTeamsSceneTag, std::string("The built-in resources hold no ") + Name + " scene");
    // The scene still gets a root under its own name, but an empty one, so Wire is skipped.
    engine::GameObject::Create(scene.name());
    return;
  }
  engine::Ref<engine::GameObject> root = engine::Instantiate(*teamsTemplate);
  root->SetName(scene.name());
  Wire(*root);
}

void TeamsScene::Wire(engine::GameObject& root) {
  const auto errors = BuiltInDialog<ErrorMessageDialog>("ErrorMessageDialog");
  const auto funds = BuiltInDialog<InsufficientFundsDialog>("InsufficientFundsDialog");
  for (const engine::Ref<TeamsViewModel>& teams : root.GetComponentsInChildren<TeamsViewModel>(true)) {
    // A dialog already set in the template wins; only empty references take the shared built-in
    // one.
    if (!teams->_errorDialog) teams->_errorDialog = errors;
    if (!teams->_insufficientFundsDialog) teams->_insufficientFundsDialog = funds;
  }
  for (const engine::Ref<TeamsChatViewModel>& chat : root.GetComponentsInChildren<TeamsChatViewModel>(true))
    if (!chat->_errorDialog) chat->_errorDialog = errors;
  // The island's controls take the player's taps: the hub's event system, or
  // one made here (with the game's dialog-aware input module) when the hub
  // has none.
  if (!engine::EventSystem::current()) {
    engine::Ref<engine::GameObject> events = engine::GameObject::Create("TeamsEventSystem");
    events->transform().SetParent(&root.transform(), false);
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<EventSystems::DialogInputModule>();
  }
  // A view model type without a line here gets no target from Wire.
  MakeTeamsFindable<TeamsViewModel>(root);
  MakeTeamsFindable<TeamsChatViewModel>(root);
  MakeTeamsFindable<TeamsPresenceViewModel>(root);
  MakeTeamsFindable<ProfileViewModel>(root);
  MakeTeamsFindable<CraftingViewModel>(root);
}

}  // namespace Corvane::UI::Teams
