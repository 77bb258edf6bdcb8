/*
 * Turns board taps and the Space key into marking or withdrawing all local attackers at once, or
 * into a press of the phase button. Both inputs first ask AllAblePawnsAttacking and the tutorial
 * limits, then act on each pawn through the slide that the lookup gives for it. The bulk methods
 * dereference the local side unchecked, so a caller must make sure there is one, as both input
 * methods do.
 */
#include "battle/input/BoardInputHandler.h"

#include "battle/input/PawnAttackSlide.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace Corvane {

BoardInputHandler::BoardInputHandler(IBattleInputHost& host, InputSide* localSide, SlideOf slideOf,
                                     Clock utcNow)
    : _host(host), _local(localSide), _slideOf(std::move(slideOf)), _utcNow(std::move(utcNow)) {
  LastTapTime = _utcNow();
}

bool BoardInputHandler::AllAblePawnsAttacking() const {
  if (!_local) return true;
  // Pawns that cannot attack are passed over, so a ground with no able pawn also answers true and
  // Space then passes if the tutorial allows it.
  for (const auto& pawn : _local->PawnGround)
    if (pawn && !pawn->Destroyed && pawn->CanAttack && !pawn->SelectedToAttack) return false;
  return true;
}

void BoardInputHandler::OnBoardPointerDown() {
  if (IsDisabled || !_local) {
    LogInputRefusal("board tap", IsDisabled ? "board input is off" : "no local pawns yet");
    return;
  }
  const auto now = _utcNow();
  // Taps at 0.0, 0.3 and 0.6 s: the second is a double tap and sets the time to -59.7 s, so the
  // third counts as a first tap. A gap of exactly 0.5 s is not a double tap.
  if (now - LastTapTime < MaxDoubleTapTime) {
    if (AllAblePawnsAttacking() && CanUnattackAll())
      WithdrawAllAttackers();
    else if (CanAttackAll())
      SetAllPawnsToAttack();
    LastTapTime = now - std::chrono::minutes(1);
  } else {
    LastTapTime = now;
  }
}

void BoardInputHandler::OnSpaceDown() {
  if (IsDisabled || !_local) {
    LogInputRefusal("space key", IsDisabled ? "board input is off" : "no local pawns yet");
    return;
  }
  if (AllAblePawnsAttacking() && CanUnattackAll())
    _host.PhaseButtonPressed();
  else if (CanAttackAll())
    SetAllPawnsToAttack();
}

void BoardInputHandler::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) OnSpaceDown();
}

void BoardInputHandler::SetAllPawnsToAttack() {
  int32_t able = 0, legendary = 0;
  // A copy: toggling may not change the ground, but a slide's owner could.
  const auto ground = _local->PawnGround;
  // Counted before a slide runs, so the totals describe the ground as it was; pawns already
  // selected count too if they can attack.
  for (const auto& pawn : ground) {
    if (!pawn || pawn->Destroyed) continue;
    if (pawn->CanAttack) {
      ++able;
      if (pawn->Legendary) ++legendary;
    }
  }
  for (const auto& pawn : ground) {
    if (!pawn || pawn->Destroyed) continue;
    if (PawnAttackSlide* slide = _slideOf ? _slideOf(*pawn) : nullptr)
      slide->PawnEndDragAction(true, false, false);
  }
  _local->ReportedAttackers = able;
  _local->ReportedLegendaryAttackers = legendary;
  // Read after the slides have run, so it follows the actual attacker list and may differ from the
  // able count.
  LastAttackAllSoundCount = static_cast<int32_t>(_local->AttackingPawns.size());
  ++AttackAllSounds;
}

void BoardInputHandler::WithdrawAllAttackers() {
  const auto ground = _local->PawnGround;
  for (const auto& pawn : ground) {
    // Unselected pawns must be skipped, since ToggleAttack below is meant only for one that is
    // still selected.
    if (!pawn || pawn->Destroyed || !pawn->SelectedToAttack) continue;
    if (PawnAttackSlide* slide = _slideOf ? _slideOf(*pawn) : nullptr)
      slide->PawnEndDragAction(false, false, true);
    // A pawn the slide left selected (it may no longer attack) is withdrawn
    // on screen only, without a request.
    if (pawn->SelectedToAttack) _local->ToggleAttack(*pawn);
  }
  _host.UpdatePassButton(std::nullopt);
  _local->ReportedAttackers = 0;
  _local->ReportedLegendaryAttackers = 0;
}

}  // namespace Corvane
