#include "ui/MainMenuHUDRefs.h"

#include "app/App.h"
#include "app/DynamicRef.h"
#include "app/Intent.h"
#include "app/Localization.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/ActivateDisplayNameMenu.h"
#include "ui/HierarchyVisible.h"
#include "ui/MainMenuDirector.h"
#include "ui/StandardDialogs.h"
#include "ui/TopHUDRefs.h"

ENGINE_TYPE(Corvane::MainMenuHUDRefs, Corvane::HUDReferences);

namespace Corvane {

MainMenuHUDRefs::MainMenuHUDRefs() : _mainMenuDirector(DynamicRef<>::SearchByType<MainMenuDirector>()) {}

MainMenuHUDRefs::~MainMenuHUDRefs() = default;

void MainMenuHUDRefs::Awake() {
  HUDReferences::Awake();
  if (WayriderNameText) WayriderNameText->SetText(Localization::GetLocalizedString(LocWayriderString));
}

void MainMenuHUDRefs::ReferencesSet() {
  if (_displayNameMenu) {
    _displayNameMenu->DisplayNameLabel = DisplayNameLabel;
    _displayNameMenu->InputBlockers = InputBlocker;
    _displayNameMenu->HasBeenInjected = true;
  }
  if (!HudAnimator) {
    if (engine::Ref<UI::TopHUDRefs> top = UI::TopHUDRefs::Find()) HudAnimator = top->Animator();
  }
  if (_wayriderButton) _wayriderButton->onClick.AddListener(this, &MainMenuHUDRefs::WayriderButtonClicked);
}

void MainMenuHUDRefs::OnEnterScene() {
  HUDReferences::OnEnterScene();
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (app && app->Intent.Extras().ContainsKey(KickedOutExtra)) {
    app->Intent.Extras().Remove(KickedOutExtra);
    if (_messageDialog)
      _messageDialog->Show(Localization::GetLocalizedString("KickedOut"),
                           Localization::GetLocalizedString("KickedOutMessage"));
  }
}

void MainMenuHUDRefs::OnExitScene() { HUDReferences::OnExitScene(); }

void MainMenuHUDRefs::EnableBattleButton(bool value) {
  _battleButtonEnabled = value;
  if (_displayNameMenu) _displayNameMenu->Active(value);
}

void MainMenuHUDRefs::WayriderButtonClicked() {
  if (engine::Ref<MainMenuDirector> director = _mainMenuDirector->Value()) director->EnterWayriderSelect();
}

}  // namespace Corvane

ENGINE_TYPE_INSTANTIATE(Corvane::MainMenuHUDRefs);
