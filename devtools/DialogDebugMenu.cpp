/*
 * Builds a development menu whose buttons open dialogs with test data. Awake drops the object
 * outside a development build, Start takes the references from the static cache in DialogDebug and
 * adds the buttons, and Update then watches for the input that clears the stack. A click first
 * gives the menu the chance to hide, then runs an opener that answers whether its template was
 * there; a false answer ends in a logged warning. To use the references of the debug scene,
 * LoadRefsFromScene must have finished before the menu starts.
 */
#include "devtools/DialogDebugMenu.h"

#include "common/Log.h"
#include "devtools/CutCardValidatorDialog.h"
#include "devtools/DevelopmentOnly.h"
#include "engine/AsyncOperation.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextGraphic.h"
#include "ui/SessionConflictDialog.h"

ENGINE_TYPE(Corvane::DebugButton, engine::Behaviour);
ENGINE_TYPE(Corvane::DialogDebug, engine::Behaviour);
ENGINE_TYPE(Corvane::DialogDebugMenuReferences, engine::DataAsset);
ENGINE_TYPE(Corvane::DialogDebugMenu, CanvasDialog);

namespace Corvane {

namespace {
constexpr const char* kDialogDebugMenuTag = "DialogDebugMenu";
}

engine::Ref<DialogDebugMenuReferences> DialogDebug::LoadReferences() {
  if (!_cached) _cached = engine::Resources::Load<DialogDebugMenuReferences>(ReferencesAssetName);
  return _cached;
}

engine::Routine DialogDebug::LoadRefsFromScene() {
  std::shared_ptr<engine::AsyncOperation> load =
      engine::SceneManager::LoadSceneAsync(DialogDebugSceneName, engine::LoadSceneMode::Additive);
  // With no operation to wait for, the search below runs at once on whatever scene goes by that
  // name.
  if (load) {
    engine::EnumPtr loading = load;
    co_await loading;
  }
  const engine::Scene scene = engine::SceneManager::GetSceneByName(DialogDebugSceneName);
  for (const engine::Ref<engine::GameObject>& root : scene.GetRootGameObjects()) {
    engine::Ref<DialogDebug> holder = root->GetComponent<DialogDebug>();
    if (!holder) holder = root->GetComponentInChildren<DialogDebug>(true);
    if (!holder) continue;
    // The first holder ends the search even if its References is empty, and that empty value then
    // replaces whatever was cached before.
    _cached = holder->References;
    co_return;
  }
}

void DialogDebugMenu::Awake() {
  // The base Awake is skipped for an object that is already being destroyed.
  if (!KeepInDevelopmentBuild(*this)) return;
  CanvasDialog::Awake();
}

engine::Ref<DialogDebugMenu> DialogDebugMenu::Show() const { return ShowOnAppStack(*this, true); }

void DialogDebugMenu::Start() {
  // Fingers already down when the menu opens are no new fourth finger.
  _previousTouchCount = engine::Input::touchCount();
  _menuReferences = DialogDebug::LoadReferences();
  if (!_menuReferences) {
    Tolvar::Log::Warn(kDialogDebugMenuTag, "No dialog references: the menu closes");
    // Returning before AddButtons leaves ButtonLabels empty for a menu that closes this way.
    Dismiss();
    return;
  }
  AddButtons();
}

void DialogDebugMenu::Update() {
  const int32_t touches = engine::Input::touchCount();
  // GetKeyDown is true only in the frame of the press, while GetKey stays true as long as the key
  // is held. Shift must therefore be down when "1" goes down; holding "1" and then adding Shift
  // does nothing.
  const bool chord =
      engine::Input::GetKeyDown(engine::KeyCode::Alpha1) && engine::Input::GetKey(engine::KeyCode::LeftShift);
  // Only a rise to exactly four counts: 3 then 4 clears the stack, 4 then 4 does not, nor does 5
  // then 4 after a fifth finger lifts, nor a jump from 2 to 5.
  const bool fourFingers = touches == 4 && _previousTouchCount <= 3;
  // Stored before the early return so that frames without a trigger are recorded too. Otherwise
  // the count would stay at 4 after the fingers lift, and the next four-finger touch would be
  // missed.
  _previousTouchCount = touches;
  if (!chord && !fourFingers) return;
  if (engine::Ref<Tolvar::DialogStack> stack = AppDialogStack()) stack->Clear();
}

engine::Ref<DebugButton> DialogDebugMenu::AddDebugButton(const std::string& buttonName,
                                                         std::function<void()> action) {
  // The label is recorded before the checks below, so ButtonLabels names the entry even when no
  // button object can be made for it.
  _labels.push_back(buttonName);
  if (!ButtonTemplate || !Content) return {};
  engine::Ref<DebugButton> button = engine::Instantiate(*ButtonTemplate, Content.get());
  if (!button) return {};
  if (button->ButtonName) button->ButtonName->SetText(buttonName);
  if (button->Button) {
    engine::Ref<DialogDebugMenu> self = this;
    button->Button->onClick.AddListener(this, [self, action = std::move(action)] {
      // The listener can outlive the menu, and a Ref tests false once its object is destroyed, so
      // self is checked first. Hiding comes before the action so that the menu's canvas is already
      // off when the new dialog opens.
      if (self) self->HideDebug();
      if (action) action();
    });
  }
  return button;
}

std::vector<std::string> DialogDebugMenu::ButtonLabels() const { return _labels; }

void DialogDebugMenu::HideDebug() {
  // Only the canvas is switched off; the menu keeps its place on the stack and its Update goes on
  // reading input.
  if (HideDialogUnderOthers && Canvas()) Canvas()->SetEnabled(false);
}

void DialogDebugMenu::Unhide() {
  CanvasDialog::Unhide();
  engine::Ref<Tolvar::DialogStack> stack = AppDialogStack();
  // The canvas comes back only when the menu is the top dialog, so it stays dark while another
  // dialog still lies above it.
  if (HideDialogUnderOthers && Canvas() && stack && stack->TopDialog().get() == this)
    Canvas()->SetEnabled(true);
}

void DialogDebugMenu::MissingTemplate(const std::string& label) const {
  Tolvar::Log::Warn(kDialogDebugMenuTag, "No dialog is set for \"" + label + "\"");
}

std::vector<LockerItem> DialogDebugMenu::FakeLockerItems() {
  LockerItem item;
  item.LockerId = "a6a34d2a-cbdf-4a8c-9dac-126582245fab";
  item.Sku.AssetBundle = "skus";
  item.Sku.Id = "5155dc01-5072-4bb6-b27c-54d705713274";
  item.Sku.Name = "Gold100";
  item.Sku.UiAsset = "CurrencySkuAsset";
  item.Sku.MetaData =
      boost::json::object{{"Count", "100"}, {"CurrencyType", "Gold"}, {"Type", "CurrencyMetaData"}};
  return {item};
}

// The order of the add calls is the order of the buttons and of ButtonLabels.
void DialogDebugMenu::AddButtons() {
  engine::Ref<DialogDebugMenuReferences> refs = _menuReferences;
  engine::Ref<DialogDebugMenu> self = this;
  auto nothing = [] {};
  // Each button opens its template, or logs that the references lack it.
  auto add = [this, self](const std::string& label, auto open) {
    // The captured this is used only while AddButtons runs. The stored action carries self
    // instead, which can be tested at click time.
    AddDebugButton(label, [self, label, open] {
      if (!open() && self) self->MissingTemplate(label);
    });
  };
  // Taking a pointer to the member delays reading the field until the click, so a template put
  // into the asset after the menu was built is still found. With withNo false, the second argument
  // is a default-constructed Action rather than one that does nothing.
  auto simple = [refs, nothing](engine::Ref<SimpleDialog> DialogDebugMenuReferences::*field, bool withNo) {
    return [refs, field, withNo, nothing] {
      if (!refs || !((*refs).*field)) return false;
      ((*refs).*field)->Show(nothing, withNo ? SimpleDialog::Action(nothing) : SimpleDialog::Action());
      return true;
    };
  };
  add("Video Dialog", [refs] {
    if (!refs || !refs->VideoDialogTemplate) return false;
    // The coroutine runs on the dialog that Show returns, not on the template. The answer is true
    // even if Show returns nothing, because it reports only that the template was set.
    if (engine::Ref<Scripts::Video::VideoDialog> video = refs->VideoDialogTemplate->Show(false)) {
      video->StartCoroutine(video->PlayVideo());
    }
    return true;
  });
  add("Network Interruption Dialog", simple(&DialogDebugMenuReferences::NetworkInterruptionDialog, false));
  add("Critical Error Dialog", [refs] {
    if (!refs || !refs->CriticalErrorDialogTemplate) return false;
    refs->CriticalErrorDialogTemplate->Show("Critical Error!", "This is a test critical error!");
    return true;
  });
  add("Info Message Dialog", [refs] {
    if (!refs || !refs->InfoMessageDialogTemplate) return false;
    refs->InfoMessageDialogTemplate->Show("Info Message!", "This is a test info message!");
    return true;
  });
  add("Message Dialog", [refs] {
    if (!refs || !refs->MessageDialogTemplate) return false;
    refs->MessageDialogTemplate->ShowMessageDialog("Message Dialog", "This is a test Message Dialog.",
                                                   nullptr);
    return true;
  });
  add("Reward Dialog", [refs] {
    if (!refs || !refs->RewardsDialogTemplate) return false;
    refs->RewardsDialogTemplate->Show(FakeLockerItems(), GameConstants::RewardSource::None, nullptr);
    return true;
  });
  add("Cancel Confirm Dialog", [refs, nothing] {
    if (!refs || !refs->CancelConfirmDialogTemplate) return false;
    refs->CancelConfirmDialogTemplate->Show(nothing, nothing, "Confirmation Dialog",
                                            "Test CancelConfirmDialog.", "", "");
    return true;
  });
  add("Wait Dialog", [refs] {
    if (!refs || !refs->WaitDialogTemplate) return false;
    refs->WaitDialogTemplate->Show();
    return true;
  });
  add("Terms Of Service Dialog", simple(&DialogDebugMenuReferences::TermsOfServiceDialog, false));
  add("Message Dialog View", [refs] {
    if (!refs || !refs->MessageDialogView) return false;
    refs->MessageDialogView->Show("Test Title.", "Test Body.");
    return true;
  });
  add("Confirm Download Dialog", simple(&DialogDebugMenuReferences::ConfirmDownloadDialog, true));
  // A missing template falls back to an info message that tells which field to fill; the logged
  // warning remains for when that template is missing as well.
  add("Generic Simple Dialog", [refs, nothing] {
    if (!refs) return false;
    if (refs->GenericSimpleDialog) {
      refs->GenericSimpleDialog->Show(nothing, nothing);
      return true;
    }
    if (!refs->InfoMessageDialogTemplate) return false;
    refs->InfoMessageDialogTemplate->Show("Error! No Dialog Set!",
                                          "No dialog has been set. To use this button, please populate the "
                                          "'Generic Simple Dialog' field in the "
                                          "DialogMenuReferences asset.");
    return true;
  });
  add("Cut Card Validator Dialog", [refs] {
    if (!refs || !refs->CutCardValidatorDialogTemplate) return false;
    refs->CutCardValidatorDialogTemplate->Show();
    return true;
  });
  add("Contact Customer Support Dialog", [refs] {
    if (!refs || !refs->ContactCustomerSupportDialogTemplate) return false;
    refs->ContactCustomerSupportDialogTemplate->Show(nullptr, nullptr);
    return true;
  });
  // This dialog needs no template from the references, so its answer is true and the
  // missing-template warning cannot occur.
  add("Session Conflict Dialog", [] {
    SessionConflictDialog::Show("DebugMenu");
    return true;
  });
}

}  // namespace Corvane
