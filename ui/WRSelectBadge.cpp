/*
 * Decides whether the hero selection badge is visible. Inventory and mode events both end in
 * UpdateKeys, which raises _shouldUpdate and, on an active object, starts UpdateKeysRoutine; that
 * routine gathers the player record, the roster and the mode, then applies ShowsBadge. OnEnable
 * starts the same routine, which returns at once unless the flag is up.
 */
#include "ui/WRSelectBadge.h"

#include <algorithm>

#include "common/App.h"
#include "common/DynamicRef.h"
#include "decks/DeckViewModel.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "net/UserData.h"
#include "progression/events/Mode.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "rewards/InventoryViewModel.h"

ENGINE_TYPE(Corvane::WRSelectBadge, engine::Behaviour);

namespace Corvane {

WRSelectBadge::WRSelectBadge()
    : _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()),
      _deckViewModel(DynamicRef<>::SearchByType<DeckViewModel>()),
      _runBasedEventsViewModel(DynamicRef<>::SearchByType<RunBasedEvents::RunBasedEventsViewModel>()) {}

WRSelectBadge::~WRSelectBadge() = default;

void WRSelectBadge::Start() { StartCoroutine(Subscribe()); }

void WRSelectBadge::OnEnable() { StartCoroutine(UpdateKeysRoutine()); }

void WRSelectBadge::OnDestroy() {
  if (engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value())
    inventory->PlayerInventoryUpdated.Remove(this, &WRSelectBadge::UpdateKeys);
  if (engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _runBasedEventsViewModel->Value())
    events->OnModeChanged.Remove(this, &WRSelectBadge::UpdateUi);
}

engine::Routine WRSelectBadge::Subscribe() {
  co_await Tolvar::App::IsDoneStartingChildren();
  co_await _inventoryViewModel->Wait();
  co_await _runBasedEventsViewModel->Wait();
  if (engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value())
    inventory->PlayerInventoryUpdated.Add(this, &WRSelectBadge::UpdateKeys);
  if (engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _runBasedEventsViewModel->Value())
    events->OnModeChanged.Add(this, &WRSelectBadge::UpdateUi);
  // Brings the badge up to date with changes that happened before the handlers were added.
  UpdateKeys();
}

void WRSelectBadge::UpdateKeys() {
  // Raised before the activity check, so a change that reaches an inactive badge is remembered and
  // handled by the next OnEnable.
  _shouldUpdate = true;
  if (isActiveAndEnabled()) StartCoroutine(UpdateKeysRoutine());
}

engine::Routine WRSelectBadge::UpdateKeysRoutine() {
  if (!_shouldUpdate) co_return;
  // Lowered before the first wait. A change arriving while this run is suspended raises it again
  // and gets a run of its own, instead of being wiped out when this one finishes.
  _shouldUpdate = false;
  co_await _inventoryViewModel->Wait();
  co_await _deckViewModel->Wait();
  co_await _runBasedEventsViewModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _runBasedEventsViewModel->Value();
  if (!inventory || !decks || !events) co_return;
  auto user = inventory->GetUserData();
  auto roster = decks->GetWayriders();
  auto mode = events->GetMode();
  co_await engine::EnumPtr(user);
  if (!MetaViewModel::Succeeded(user)) co_return;
  co_await engine::EnumPtr(roster);
  if (!MetaViewModel::Succeeded(roster)) co_return;
  co_await engine::EnumPtr(mode);
  // Unlike the two requests above, a failed mode request does not end the routine. The mode stays
  // empty, ShowsBadge then returns false and the badge is hidden.
  std::optional<RunBasedEvents::ModeType> modeType;
  if (MetaViewModel::Succeeded(mode) && mode->Result()) modeType = mode->Result()->Type();
  // A successful answer without a roster is treated as an empty roster, which has no hero to
  // unlock.
  static const std::vector<WayriderResponse> none;
  const DeckViewModel::Roster& heroes = roster->Result();
  const bool show = ShowsBadge(modeType, user->Result().WRBucks, heroes ? *heroes : none);
  if (_badgeIcon) _badgeIcon->gameObject().SetActive(show);
}

bool WRSelectBadge::ShowsBadge(std::optional<RunBasedEvents::ModeType> mode, int32_t wrBucks,
                               const std::vector<WayriderResponse>& roster) {
  const bool someNotOwned =
      std::any_of(roster.begin(), roster.end(), [](const WayriderResponse& hero) { return !hero.Owned; });
  // An empty optional never equals Standard. In that mode, 1 unit and one unowned hero give true;
  // 0 units, or an empty roster, give false.
  return mode == RunBasedEvents::ModeType::Standard && wrBucks >= 1 && someNotOwned;
}

}  // namespace Corvane
