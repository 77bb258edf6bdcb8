/*
 * Runs the choice between two conflicting accounts. Show hands each side its data, the toggle
 * callbacks record the side to keep, and Submit moves from the warning to the Resolve coroutine.
 * The choice lives in _cloudSelected, which Submit passes by value, so toggling later does not
 * alter a resolution under way. Resolve waits for the account machine, gives it the choice and
 * dismisses the dialog.
 */
#include "Scripts/User/AccountConflictDialog.h"

#include "Scripts/Account/AccountFsm.h"
#include "Scripts/User/AccountConflictOption.h"
#include "app/Localization.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Enumerator.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "ui/OpenHyperLinks.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::AccountConflictDialog, CanvasDialog);

namespace Corvane {

namespace {

void SetActive(const engine::Ref<engine::TextGraphic>& t, bool on) {
  // An unassigned text is skipped, so a dialog wired with only some of its texts still works.
  if (t) t->gameObject().SetActive(on);
}

void SetLoc(const engine::Ref<engine::TextGraphic>& t, const char* key) {
  if (t) t->SetText(Localization::GetLocalizedString(key));
}

}  // namespace

void AccountConflictDialog::Awake() {
  CanvasDialog::Awake();
  SetLoc(_titleText, LocAccountConflictTitle);
  SetLoc(_subtitleText, LocAccountConflictSubtitle);
  SetLoc(_warningTitleText, LocAccountConflictWarning);
  SetLoc(_warningSubtitleText, LocAccountConflictWarningSub);
  SetLoc(_submitText, LocAccountConflictSubmit);
  SetLoc(_contactSupportText, LocAccountConflictSupport);
  if (_submitButton) _submitButton->onClick.AddListener(this, &AccountConflictDialog::Submit);
  if (_contactSupportButton)
    _contactSupportButton->onClick.AddListener(this, &AccountConflictDialog::ContactSupport);
  if (_cloudToggle)
    _cloudToggle->onValueChanged.AddListener(this, &AccountConflictDialog::ToggleCloudChangedState);
  if (_deviceToggle)
    _deviceToggle->onValueChanged.AddListener(this, &AccountConflictDialog::ToggleDeviceChangedState);
}

engine::Ref<AccountConflictDialog> AccountConflictDialog::Show(
    const Net::PlayerConflictData& cloudData, const Net::PlayerConflictData& deviceData) const {
  // The data goes to the dialog that ShowOnAppStack returns, not to this one. An empty result goes
  // back to the caller unfilled.
  engine::Ref<AccountConflictDialog> shown = ShowOnAppStack(*this, true);
  if (!shown) return shown;
  if (shown->_cloudConflictOption) shown->_cloudConflictOption->Initialize(cloudData);
  if (shown->_deviceConflictOption) shown->_deviceConflictOption->Initialize(deviceData);
  return shown;
}

void AccountConflictDialog::ToggleCloudChangedState(bool active) {
  // Only the toggle switched on decides. When the choice moves between sides, the "off" callback
  // of the other toggle may come before or after the "on" without undoing it.
  if (!active) return;
  if (_cloudConflictOption) _cloudConflictOption->SetSelected(true);
  if (_deviceConflictOption) _deviceConflictOption->SetSelected(false);
  if (_submitButton) _submitButton->gameObject().SetActive(true);
  _cloudSelected = true;
}

void AccountConflictDialog::ToggleDeviceChangedState(bool active) {
  if (!active) return;
  if (_cloudConflictOption) _cloudConflictOption->SetSelected(false);
  if (_deviceConflictOption) _deviceConflictOption->SetSelected(true);
  if (_submitButton) _submitButton->gameObject().SetActive(true);
  _cloudSelected = false;
}

void AccountConflictDialog::Submit() {
  // The flag is never cleared here, so the warning takes up one press. Returning before _resolving
  // is set lets the next press through to the resolution.
  if (!_warningFlag) {
    SetActive(_titleText, false);
    SetActive(_subtitleText, false);
    SetActive(_warningTitleText, true);
    SetActive(_warningSubtitleText, true);
    if (_contactSupportButton) _contactSupportButton->gameObject().SetActive(true);
    _warningFlag = true;
    return;
  }
  // A third press while the resolution waits for the machine sends nothing more.
  if (_resolving) return;
  _resolving = true;
  StartCoroutine(Resolve(_cloudSelected));
}

engine::Routine AccountConflictDialog::Resolve(bool cloud) {
  auto machine =
      engine::Until([] { return static_cast<bool>(engine::FindObjectOfType<Account::AccountFsm>(true)); });
  // The machine may not exist yet when the player submits. The wait yields only a yes or no, so
  // the object is looked up again afterwards.
  co_await machine;
  engine::Ref<Account::AccountFsm> fsm = engine::FindObjectOfType<Account::AccountFsm>(true);
  if (cloud) {
    // A side without an option component is sent as Unknown instead of dereferencing an empty
    // reference.
    fsm->ResolveConflict(Account::ConflictResolutionChoice::Cloud, _cloudConflictOption
                                                                       ? _cloudConflictOption->PersonaType()
                                                                       : Account::PersonaType::Unknown);
  } else {
    fsm->ResolveConflict(Account::ConflictResolutionChoice::Device, _deviceConflictOption
                                                                        ? _deviceConflictOption->PersonaType()
                                                                        : Account::PersonaType::Unknown);
  }
  // Closes as soon as the choice is handed over; no result is awaited here.
  Dismiss();
}

void AccountConflictDialog::ContactSupport() {
  OpenHyperLinks::OpenURL(Localization::GetLocalizedString("zhetCustomerServiceUrl"));
}

}  // namespace Corvane
