/*
 * Drives one hero button: Setup stores the portrait and hero id, EnableButton paints the ownership
 * look, and the toggle reports back through ValueChanged, which raises OnSelected with the stored
 * id. The name lookup and the arrow check run as routines, started only while the button is active
 * and enabled; a request made earlier waits in a pending flag that OnEnable consumes. The arrow
 * check matches records against the stored id, so Setup has to come before ToggleArrowUi. It
 * awaits roster, league and inventory data in that order and ends at the first answer that rules
 * the arrow out.
 */
#include "ui/WayriderSelectionSlot.h"

#include <utility>

#include "app/Localization.h"
#include "app/WayriderContainer.h"
#include "common/DynamicRef.h"
#include "common/Wayrider.h"
#include "decks/DeckViewModel.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "net/MetaViewModel.h"
#include "net/UserData.h"
#include "progression/leagues/League.h"
#include "progression/leagues/LeagueViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "tutorial/MetaNue.h"
#include "ui/ToggleBase.h"

ENGINE_TYPE(Corvane::WayriderSelectionSlot, engine::Behaviour);

namespace Corvane {

// The three view models are looked up here but not awaited; ToggleArrowUiRoutine waits for each
// one just before it needs it.
WayriderSelectionSlot::WayriderSelectionSlot()
    : _deckViewModel(DynamicRef<>::SearchByType<DeckViewModel>()),
      _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()),
      _leagueViewModel(DynamicRef<>::SearchByType<LeagueViewModel>()) {}

WayriderSelectionSlot::~WayriderSelectionSlot() = default;

void WayriderSelectionSlot::Awake() {
  // The toggle must be assigned by the time Awake runs, since no other method here registers the
  // listener.
  if (wrButtonToggle) wrButtonToggle->onValueChanged.AddListener(this, &WayriderSelectionSlot::ValueChanged);
}

void WayriderSelectionSlot::OnDestroy() {
  if (wrButtonToggle)
    wrButtonToggle->onValueChanged.RemoveListener(this, &WayriderSelectionSlot::ValueChanged);
}

void WayriderSelectionSlot::Setup(engine::Ref<engine::Sprite> portrait, std::string wayriderId) {
  _wrId = std::move(wayriderId);
  if (PortraitImage) PortraitImage->SetSprite(std::move(portrait));
  // Without a name label there is nothing to fill, so no lookup is started or marked as pending.
  if (!_wayriderName) return;
  // A button filled while its row is hidden looks its name up once shown.
  if (isActiveAndEnabled())
    StartCoroutine(GetWayriderName());
  else
    _namePending = true;
}

void WayriderSelectionSlot::OnEnable() {
  // The exchange comes first in the condition, so the flag is cleared even without a label and a
  // later enable does not repeat the lookup.
  if (std::exchange(_namePending, false) && _wayriderName) StartCoroutine(GetWayriderName());
  // The flag is cleared before the call because ToggleArrowUi may set it again; clearing it
  // afterwards would lose that request.
  if (std::exchange(_arrowPending, false)) ToggleArrowUi();
}

// Reads the id when it runs and leaves the label's text as it was when the container or the hero's
// info is not found.
engine::Routine WayriderSelectionSlot::GetWayriderName() {
  engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
  engine::Ref<WayriderInfo> info = heroes ? heroes->TryGetWayriderInfo(_wrId) : nullptr;
  if (info && _wayriderName) _wayriderName->SetText(Localization::GetLocalizedString(info->NameKey));
  co_return;
}

// An owned hero gets an empty material reference, which takes the desaturated one off. Ownership
// does not decide whether the button can be clicked: once the MetaNue reports completion the
// toggle becomes interactable for either value, and before that it is left as it was. Only
// NUEInteractabilityOverride can switch it off.
void WayriderSelectionSlot::EnableButton(bool owned) {
  if (PortraitImage) PortraitImage->SetMaterial(owned ? engine::Ref<engine::Material>() : _desaturateMat);
  if (_lock) _lock->SetEnabled(!owned);
  engine::Ref<MetaNue> nue = MetaNue::Current();
  if (wrButtonToggle && nue && nue->HasCompletedNue()) wrButtonToggle->SetInteractable(true);
}

void WayriderSelectionSlot::SetToggleGroup(engine::Ref<UI::ToggleBaseGroup> group) {
  if (wrButtonToggle) wrButtonToggle->SetGroup(std::move(group));
}

void WayriderSelectionSlot::SetSelected(bool selected, bool /*animate*/) {
  if (wrButtonToggle) wrButtonToggle->SetIsOn(selected);
}

void WayriderSelectionSlot::ValueChanged(bool active) {
  if (active) OnSelected(_wrId);
}

void WayriderSelectionSlot::NUEInteractabilityOverride(bool enableButton) {
  if (wrButtonToggle) wrButtonToggle->SetInteractable(enableButton);
}

void WayriderSelectionSlot::ToggleArrowUi() {
  if (!isActiveAndEnabled()) {
    _arrowPending = true;  // evaluated once the button shows
    return;
  }
  // A call during a running evaluation is dropped rather than queued, so two evaluations started
  // here never compete over the arrow.
  if (!_toggleArrowRoutine.running()) _toggleArrowRoutine = StartCoroutine(ToggleArrowUiRoutine());
}

void WayriderSelectionSlot::ShowArrow(bool on) {
  if (_isUnlockableArrow) _isUnlockableArrow->SetActive(on);
}

bool WayriderSelectionSlot::RequirementsMetForLeague(const std::vector<League>& leagues,
                                                     const std::string& requiredLeague,
                                                     int32_t leaguePoints) {
  if (requiredLeague.empty()) return true;
  // The comparison is inclusive: with a ceiling of 1000, 999 points fail and 1000 pass.
  for (const League& league : leagues)
    if (league.LeagueName == requiredLeague) return leaguePoints >= league.LeaguePointCeiling;
  return false;
}

engine::Routine WayriderSelectionSlot::ToggleArrowUiRoutine() {
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  auto roster = decks ? decks->GetWayriders() : nullptr;
  if (roster) co_await engine::EnumPtr(roster);
  // Points into the roster's result. The loop has no break, so if several records carried this id
  // the last one would be used.
  const WayriderResponse* hero = nullptr;
  if (MetaViewModel::Succeeded(roster) && roster->Result())
    for (const WayriderResponse& r : *roster->Result())
      if (r.WayriderId == _wrId) hero = &r;
  if (!hero || hero->Owned) {
    // Hidden explicitly, since an earlier evaluation may have left the arrow showing.
    ShowArrow(false);
    co_return;
  }
  // Copied before the next co_await, so nothing after that suspension reads through the hero
  // pointer.
  const std::string required = hero->RequiredLeague;
  co_await _leagueViewModel->Wait();
  engine::Ref<LeagueViewModel> leagues = _leagueViewModel->Value();
  auto list = leagues ? leagues->GetLeagues() : nullptr;
  auto progress = leagues ? leagues->GetPlayerProgress() : nullptr;
  if (list) co_await engine::EnumPtr(list);
  if (progress) co_await engine::EnumPtr(progress);
  // The order of the tests matters: both results are read only after both requests are known to
  // have succeeded.
  if (!MetaViewModel::Succeeded(list) || !MetaViewModel::Succeeded(progress) ||
      !RequirementsMetForLeague(list->Result(), required, progress->Result().LeaguePoints)) {
    ShowArrow(false);
    co_return;
  }
  co_await _inventoryViewModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value();
  auto user = inventory ? inventory->GetUserData() : nullptr;
  if (user) co_await engine::EnumPtr(user);
  // The last condition sets the arrow either way: a balance of 0 or a failed request hides it, a
  // balance of 1 is enough to show it.
  ShowArrow(MetaViewModel::Succeeded(user) && user->Result().WRBucks > 0);
}

}  // namespace Corvane
