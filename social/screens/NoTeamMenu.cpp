#include "social/screens/NoTeamMenu.h"

#include "app/DynamicRef.h"
#include "app/Format.h"
#include "app/LocalizationSource.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/TextGraphic.h"
#include "social/TeamsViewModel.h"

ENGINE_TYPE(Corvane::UI::Teams::NoTeamMenu, engine::Behaviour);

namespace Corvane::UI::Teams {

void NoTeamMenu::OnEnable() {
  if (_checkPlayerLevelRoutine.running()) StopCoroutine(_checkPlayerLevelRoutine);
  _checkPlayerLevelRoutine = StartCoroutine(CheckPlayerLevel());
}

engine::Routine NoTeamMenu::CheckPlayerLevel() {
  auto show = [this](bool on) {
    if (_createTeamButtonObject) _createTeamButtonObject->SetActive(on);
    if (_findTeamButtonObject) _findTeamButtonObject->SetActive(on);
  };
  show(false);
  auto teams = DynamicRef<>::SearchByType<TeamsViewModel>();
  co_await teams->Wait();
  auto model = teams->Value();
  if (!model) co_return;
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
  if (config->IsFaulted() || !config->Result()) co_return;
  if (_descriptionText)
    _descriptionText->SetText(Format(LocalizationSource::GetText("teamCreatePlayerLevelTooLow"),
                                     config->Result()->CreateTeamLevelRequirement));
}

}  // namespace Corvane::UI::Teams
