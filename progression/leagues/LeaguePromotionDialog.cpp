/*
 * Runs the promotion celebration as a coroutine whose position is kept in _phase rather than in
 * the coroutine itself. Show() opens a copy of the template and gives it its league objects and
 * league name; Start() then launches Sequence(), which moves from the animation to the rewards and
 * ends in Finish(). Because _phase outlives a stopped routine, OnEnable() can launch Sequence()
 * again and it skips the stages already passed. Taps only set a flag that the routine reads on a
 * later frame, unless the routine has faulted.
 */
#include "progression/leagues/LeaguePromotionDialog.h"

#include "common/DynamicRef.h"
#include "common/GameConstants.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/RewardsDialog.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::LeaguePromotionDialog, Corvane::PostMatchLeaguePromotion);

namespace Corvane {

LeaguePromotionDialog::LeaguePromotionDialog()
    : _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()) {}

LeaguePromotionDialog::~LeaguePromotionDialog() = default;

namespace {

// The copy's counterpart of an object of the template: the object at the same
// path below the copy's root; an object outside the template is itself.
engine::Ref<engine::GameObject> Counterpart(const engine::GameObject& templateRoot,
                                            engine::GameObject& copyRoot,
                                            const engine::Ref<engine::GameObject>& object) {
  if (!object) return object;
  std::string path;
  // Climbs from the object towards the scene root, putting each name in front of the path. An
  // object "Gold" below "Leagues" below the template root gives "Leagues/Gold", which is then
  // searched below the copy's root. An empty path means the object is the template root itself; a
  // path the copy lacks gives an empty reference.
  for (const engine::Transform* t = &object->transform(); t; t = t->parent()) {
    if (t == &templateRoot.transform()) {
      engine::Transform* found = path.empty() ? &copyRoot.transform() : copyRoot.transform().Find(path);
      return found ? engine::Ref<engine::GameObject>(&found->gameObject())
                   : engine::Ref<engine::GameObject>();
    }
    path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
  }
  return object;
}

}  // namespace

engine::Ref<LeaguePromotionDialog> LeaguePromotionDialog::Show(const std::string& newLeagueName) const {
  engine::Ref<LeaguePromotionDialog> dialog = ShowOnAppStack(*this, true);
  // The league map is not copied with the dialog: the copy takes its own
  // counterparts of the template's league objects.
  if (dialog) {
    dialog->leagueObjects.clear();
    for (const auto& [league, object] : leagueObjects)
      dialog->leagueObjects[league] = Counterpart(gameObject(), dialog->gameObject(), object);
  }
  // Has to be in place before Sequence() first runs, since the name is looked up in leagueObjects
  // only once, in the NotStarted phase.
  if (dialog) dialog->_newLeagueName = newLeagueName;
  return dialog;
}

void LeaguePromotionDialog::Start() {
  _started = true;
  StartSequence();
}

void LeaguePromotionDialog::OnEnable() {
  // An enabling that comes before Start() is ignored, because Start() launches the sequence
  // itself.
  if (!_started) return;
  if (_leagueObjectAnimator) _leagueObjectAnimator->SetTrigger(ReturnIdleTrigger);
  StartSequence();
}

void LeaguePromotionDialog::StartSequence() {
  if (_phase == Phase::Done) return;
  // At most one Sequence() may run, as two would both advance _phase and could show the rewards
  // twice.
  if (_promotionRoutine.running()) StopCoroutine(_promotionRoutine);
  _promotionRoutine = StartCoroutine(Sequence());
}

void LeaguePromotionDialog::OnTapped() {
  _interrupted = true;
  // A faulted routine no longer reads the flag, so the tap closes the dialog directly and the
  // player is not stuck in it.
  if (_promotionRoutine.faulted()) Finish();
}

void LeaguePromotionDialog::Finish() {
  // Both flags are set before Dismiss(), so whatever it triggers already sees a finished dialog,
  // and StartSequence() refuses to run again.
  _phase = Phase::Done;
  _finished = true;
  Dismiss();
}

engine::Routine LeaguePromotionDialog::Sequence() {
  // The set-up happens once; a resumed run keeps the animator found here and does not trigger
  // "Play" again.
  if (_phase == Phase::NotStarted) {
    const auto it = leagueObjects.find(_newLeagueName);
    engine::Ref<engine::GameObject> league = it == leagueObjects.end() ? nullptr : it->second;
    _leagueObjectAnimator = league ? league->GetComponent<engine::Animator>() : nullptr;
    _initFail = !_leagueObjectAnimator;
    if (!_initFail) {
      league->SetActive(true);
      _leagueObjectAnimator->SetTrigger(PlayTrigger);
    }
    _phase = _initFail ? Phase::Rewards : Phase::WaitingForEnter;
  }
  while (_phase == Phase::WaitingForEnter) {
    // The animator can disappear while waiting; the awards are then still handed out.
    if (!_leagueObjectAnimator) {
      _phase = Phase::Rewards;
      break;
    }
    if (_leagueObjectAnimator->GetCurrentAnimatorStateInfo(0).IsName(EnterState)) {
      _phase = Phase::Playing;
      break;
    }
    co_await engine::NextFrame{};
  }
  while (_phase == Phase::Playing) {
    if (!_leagueObjectAnimator || _leagueObjectAnimator->GetCurrentAnimatorStateInfo(0).IsName(ExitState)) {
      _phase = Phase::Rewards;
      break;
    }
    // _exitAsked keeps the trigger from being set again on each frame. The loop goes on after it,
    // because only reaching the "Exit" state ends this phase.
    if (_interrupted && !_exitAsked) {
      _exitAsked = true;
      _leagueObjectAnimator->SetTrigger(ExitTrigger);
    }
    co_await engine::NextFrame{};
  }
  if (_phase != Phase::Rewards) co_return;
  co_await ShowRewards();
  // Reached however ShowRewards() returns, so a missing inventory, a failed request or an empty
  // locker still closes the dialog.
  Finish();
}

engine::Routine LeaguePromotionDialog::ShowRewards() {
  co_await _inventoryViewModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value();
  if (!inventory || !_rewardsDialogPrefab) co_return;
  auto lockers = inventory->GetLockerItems(GameConstants::LockerType::LeaguePromotionAward);
  co_await engine::EnumPtr(lockers);
  // The fault test comes first, then the null test, as each later check reads what the earlier one
  // has secured.
  if (lockers->IsFaulted() || !lockers->Result() || lockers->Result()->empty()) co_return;
  engine::Ref<RewardsDialog> shown =
      _rewardsDialogPrefab->Show(*lockers->Result(), GameConstants::RewardSource::None, nullptr);
  while (shown && shown->IsOpen()) co_await engine::NextFrame{};
}

}  // namespace Corvane
