/*
 * Offers a player the dialogs for creating or finding a team, depending on a check that runs each
 * time the menu is enabled. The check hides both buttons, waits for the teams model, and then
 * either shows the buttons or puts the required level in the description. The button presses are
 * wired up separately in Awake and released in OnDestroy.
 */
#include "social/screens/NoTeamMenu.h"

#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "social/TeamsViewModel.h"
#include "social/screens/CreateATeamView.h"
#include "social/screens/TeamInfoPopupView.h"

ENGINE_TYPE(Corvane::UI::Teams::NoTeamMenu, engine::Behaviour);

namespace Corvane::UI::Teams {

namespace {

// Gives none both for an absent object and for an object without a button, so callers need a
// single test.
engine::Ref<engine::Button> ButtonOfNoTeamMenu(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<engine::Button>() : engine::Ref<engine::Button>();
}

}  // namespace

void NoTeamMenu::Awake() {
  if (auto create = ButtonOfNoTeamMenu(_createTeamButtonObject))
    create->onClick.AddListener(this, &NoTeamMenu::OpenCreateATeamDialog);
  if (auto find = ButtonOfNoTeamMenu(_findTeamButtonObject))
    find->onClick.AddListener(this, &NoTeamMenu::OpenTeamSearchDialog);
}

void NoTeamMenu::OnDestroy() {
  if (auto create = ButtonOfNoTeamMenu(_createTeamButtonObject)) create->onClick.RemoveAll(this);
  if (auto find = ButtonOfNoTeamMenu(_findTeamButtonObject)) find->onClick.RemoveAll(this);
}

void NoTeamMenu::OpenCreateATeamDialog() {
  // Once the earlier dialog has closed, a press shows the template again and the new dialog
  // replaces the remembered one.
  if (_createATeam && _createATeam->IsOpen()) return;
  if (!_createATeamTemplate) {
    Tolvar::Log::Error("Teams", "No create-a-team dialog to open");
    return;
  }
  _createATeam = _createATeamTemplate->Show();
}

void NoTeamMenu::OpenTeamSearchDialog() {
  if (_teamSearch && _teamSearch->IsOpen()) return;
  if (!_teamSearchTemplate) {
    Tolvar::Log::Error("Teams", "No team search dialog to open");
    return;
  }
  _teamSearch = _teamSearchTemplate->Show();
}

void NoTeamMenu::OnEnable() {
  // An earlier check may still be waiting; stopping it keeps two checks from setting the same
  // buttons and text.
  if (_checkPlayerLevelRoutine.running()) StopCoroutine(_checkPlayerLevelRoutine);
  _checkPlayerLevelRoutine = StartCoroutine(CheckPlayerLevel());
}

engine::Routine NoTeamMenu::CheckPlayerLevel() {
  auto show = [this](bool on) {
    if (_createTeamButtonObject) _createTeamButtonObject->SetActive(on);
    if (_findTeamButtonObject) _findTeamButtonObject->SetActive(on);
  };
  // Hidden before the first wait, so buttons shown by an earlier enable do not linger while the
  // answer is pending.
  show(false);
  auto teams = DynamicRef<>::SearchByType<TeamsViewModel>();
  co_await teams->Wait();
  auto model = teams->Value();
  if (!model) co_return;
  // Both requests are made before either is awaited, so they can run side by side.
  auto unlocked = model->IsFeatureUnlocked();
  auto config = model->GetTeamsConfig();
  co_await engine::EnumPtr(unlocked);
  co_await engine::EnumPtr(config);
  if (unlocked->IsFaulted()) co_return;
  using Harrowfen::Localization::LocalizationSource;
  if (unlocked->Result().Unlocked) {
    show(true);
    if (_descriptionText) _descriptionText->SetText(LocalizationSource::GetText("noTeamDescription"));
    co_return;
  }
  // The config matters only while the feature is locked: if it failed, an unlocked player still
  // gets the buttons, and a locked one keeps the old description.
  if (config->IsFaulted() || !config->Result()) co_return;
  if (_descriptionText)
    _descriptionText->SetText(Format(LocalizationSource::GetText("teamCreatePlayerLevelTooLow"),
                                     config->Result()->CreateTeamLevelRequirement));
}

}  // namespace Corvane::UI::Teams
