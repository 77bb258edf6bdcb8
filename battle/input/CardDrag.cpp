/*
 * Turns a drag of a hand card into at most one request to the host, or sends the card back to the
 * hand. The derived drags wrap the shared begin, move and end steps with their own targets,
 * messages and row handling. DoingDrag gates the flow: CommonBegin sets it once the controller
 * accepts the drag, CommonEnd clears it, and moves or releases outside that span do nothing. Marks
 * and board messages live in the shared context, so a drag has to take back what it put there.
 */
#include "battle/input/CardDrag.h"

#include <algorithm>

#include "battle/input/InputBoard.h"

namespace Corvane {

// Static, so a message caused by one card also silences the others until the duration has passed.
float CardDrag::LastErrorShownTime = 0.0f;

// Drags call this on every move over the same target, so an id already in the list is not added
// again.
void CardDragContext::Mark(int32_t id) {
  if (!ContainsId(MarkedTargets, id)) MarkedTargets.push_back(id);
}
void CardDragContext::Unmark(int32_t id) { std::erase(MarkedTargets, id); }

// The controller is asked last, after the card's own checks, and nothing is changed before it
// agrees. A refused drag therefore leaves the collider, the hero power and the card's place as
// they were.
bool CardDrag::CommonBegin() {
  if (!Enabled) {
    LogInputRefusal("card drag", "the card's drag is off");
    return false;
  }
  if (_card.Destroyed) {
    LogInputRefusal("card drag", "the card is gone");
    return false;
  }
  if (!_card.HandSelectMode && !_card.CanBeCast) {
    LogInputRefusal("card drag", "the card cannot be played now");
    return false;
  }
  if (!Controller().TryBeginDrag(*this)) return false;
  DoingDrag = true;
  _card.InHandPlace = false;
  _card.Input.EnableCollider(false);
  if (_context.HeroPowerInteraction) _context.HeroPowerInteraction(false);
  return true;
}

// Cancels a drag whose card was destroyed, disabled or made uncastable on the way. The virtual
// OnEndDrag runs the derived cleanup, so callers must test DoingDrag again after this returns.
void CardDrag::CommonDrag(const DragPointer&) {
  if (!DoingDrag) return;
  if (!Enabled || !Castable()) OnEndDrag(DragPointer{std::nullopt, true, std::nullopt}, false);
}

// The collider, the controller's drag and the hero power are released before castability is
// tested, so a cancelled drag frees them too. In hand selection a release off the hand selects the
// card, while a cancel or a release over the hand puts it back.
bool CardDrag::CommonEnd(const DragPointer& data, bool hasEventData) {
  if (!DoingDrag) return false;
  _card.Input.EnableCollider(true);
  Controller().EndDrag(*this);
  DoingDrag = false;
  // Whatever ends the drag, the hero power takes touches again.
  if (_context.HeroPowerInteraction) _context.HeroPowerInteraction(true);
  if (!Enabled || !Castable()) return false;
  if (_card.HandSelectMode) {
    if (!hasEventData || data.IsStillInHand)
      ReturnToPlayerHand();
    else
      _card.Selected = true;
  }
  return true;
}

bool CardDrag::OnBeginDrag(const DragPointer&) { return CommonBegin(); }
void CardDrag::OnDrag(const DragPointer& data) { CommonDrag(data); }
void CardDrag::OnEndDrag(const DragPointer& data, bool hasEventData) { CommonEnd(data, hasEventData); }

void CardDrag::ReturnToPlayerHand() { _card.InHandPlace = true; }

// The request has already gone out by now, so the card is away from its place and the row may
// still hold a slot open for it.
void CardDrag::PlayCardRejectedAction(bool) {
  ReturnToPlayerHand();
  if (_context.PawnRow) _context.PawnRow->CardNoLongerOverGround();
}

// Tells the player about missing mana, unless the card is affordable, a message was shown too
// recently, the match is in Init, it is not the local turn or a banner is up. With a duration of 2
// and a message at 10, a try at 11 stays silent and one at 12 passes the time test.
void CardDrag::CheckFailedDrag() {
  if (_context.LocalAvailableMana >= _card.ManaCost) return;
  const float now = _context.Now();
  if (now - LastErrorShownTime < _context.InvalidActionMessageDuration) return;
  if (!_context.Controller || _context.Controller->Host().MainPhase() == MainStatePhase::Init) return;
  if (!_context.Controller->Host().LocalPlayerIsCurrent() || _context.BannerShowing) return;
  _context.VoiceEvents.push_back("orlo_vox_match_needMoreMana_001");
  _context.Banners.push_back("notEnoughMana");
  // Set only when a message was really shown, so silent attempts do not extend the wait.
  LastErrorShownTime = now;
}

// ---- creatures ----

bool CreatureDrag::OnBeginDrag(const DragPointer&) {
  if (!_card.CanBeCast || !Enabled || _card.Destroyed) {
    LogInputRefusal("creature drag", "the card cannot be played now");
    return false;
  }
  if (!CommonBegin()) return false;
  // Read once per drag, so a change of the setting halfway does not alter how this drag ends.
  _shouldAllowPawnReplacement = _context.CanReplacePawnsOnFullBoard;
  if (_shouldAllowPawnReplacement && _context.PawnRow && _context.PawnRow->LimitMet())
    _context.BoardMessage = "replacePawnWarning";
  return true;
}

// On a full row with replacement allowed, the drag picks one of the local player's pawns as the
// one to replace. Otherwise it opens a slot in the row under the card.
void CreatureDrag::OnDrag(const DragPointer& data) {
  if (!DoingDrag) return;
  CommonDrag(data);
  // CommonDrag may just have ended the drag, and going on would mark targets or open a slot again
  // after the cleanup.
  if (!DoingDrag || !_card.CanBeCast || !_context.PawnRow) return;
  const bool full = _context.PawnRow->LimitMet();
  if (_shouldAllowPawnReplacement && full && data.Hit) {
    const PointerHit& hit = *data.Hit;
    // Hitting anything else keeps the previous pawn marked. Only a pointer with no hit at all
    // clears the mark further down.
    if (hit.Type != PointerHit::Kind::Pawn || hit.OwnerLivingID != _context.LocalPlayerLivingID) return;
    if (_lastTargeted && *_lastTargeted != hit.LivingID) _context.Unmark(*_lastTargeted);
    _context.BoardMessage = "replaceTarget";
    _lastTargeted = hit.LivingID;
    _context.Mark(hit.LivingID);
    return;
  }
  if (_shouldAllowPawnReplacement && full) _context.BoardMessage = "replacePawnWarning";
  if (_lastTargeted) _context.Unmark(*_lastTargeted);
  _lastTargeted.reset();
  if (!data.IsStillInHand && data.Point)
    _context.PawnRow->CardOverGround(*data.Point);
  else
    _context.PawnRow->CardNoLongerOverGround();
}

void CreatureDrag::OnEndDrag(const DragPointer& data, bool hasEventData) {
  if (!DoingDrag) return;
  CommonEnd(data, hasEventData);
  // Taking the target out of the member keeps it from leaking into the next drag of the same card.
  const std::optional<int32_t> target = std::exchange(_lastTargeted, std::nullopt);
  if (_card.HandSelectMode) return;
  if (target) _context.Unmark(*target);
  _context.BoardMessage.clear();
  IPlayRow* row = _context.PawnRow;
  const bool full = row && row->LimitMet();
  // A full row accepts the card only with replacement allowed and a pawn marked. A cancel, a
  // release over the hand or a lost castability also ends here.
  if (!hasEventData || !Castable() || !Enabled || data.IsStillInHand || !row ||
      (full && !_shouldAllowPawnReplacement) || (full && !target)) {
    ReturnToPlayerHand();
    if (row && !full) row->CardNoLongerOverGround();
    return;
  }
  // A release may come without an earlier move over the row, so the slot is opened now, before its
  // index is read for the request.
  if (row->EmptySlotIndex() == NoOpenSlot && data.Point) row->CardOverGround(*data.Point);
  if (full && _shouldAllowPawnReplacement && target) {
    _card.PresentForReplacement = true;
    // A full row may have no open slot, in which case the index sent is NoOpenSlot and the target
    // id says which pawn gives way. In the other branch -1 stands for no replacement.
    _context.Controller->Host().RequestPlayCreature(_card.LivingID, row->EmptySlotIndex(), *target);
  } else {
    _context.Controller->Host().RequestPlayCreature(_card.LivingID, row->EmptySlotIndex(), -1);
  }
}

// ---- artifacts ----

bool ArtifactDrag::SameDefinitionOnBoard() const {
  // Cards with an empty ArtifactID never count as a match.
  return !_card.ArtifactID.empty() && _context.HasArtifactOfDefinition(_card.ArtifactID);
}

bool ArtifactDrag::OnBeginDrag(const DragPointer&) {
  if (!_card.CanBeCast || !Enabled || _card.HandSelectMode || _card.Destroyed) {
    LogInputRefusal("artifact drag", "the card cannot be played now");
    return false;
  }
  if (!CommonBegin()) return false;
  _shouldAllowPawnReplacement = _context.CanReplacePawnsOnFullBoard;
  if (_shouldAllowPawnReplacement && _context.ArtifactRow && _context.ArtifactRow->LimitMet() &&
      !SameDefinitionOnBoard())
    _context.BoardMessage = "replaceArtifactWarning";
  return true;
}

void ArtifactDrag::OnDrag(const DragPointer& data) {
  if (!DoingDrag) return;
  CommonDrag(data);
  if (!DoingDrag || !_card.CanBeCast || !_context.ArtifactRow) return;
  // An artifact of the same definition on the board removes the need to choose a target, even when
  // the row is full.
  const bool fullNoSame = _context.ArtifactRow->LimitMet() && !SameDefinitionOnBoard();
  if (_shouldAllowPawnReplacement && fullNoSame && data.Hit) {
    const PointerHit& hit = *data.Hit;
    if (hit.Type != PointerHit::Kind::Artifact || hit.OwnerLivingID != _context.LocalPlayerLivingID) return;
    if (_lastTargeted && *_lastTargeted != hit.LivingID) _context.Unmark(*_lastTargeted);
    _context.BoardMessage = "replaceTarget";
    _lastTargeted = hit.LivingID;
    _context.Mark(hit.LivingID);
    return;
  }
  if (_shouldAllowPawnReplacement && fullNoSame) _context.BoardMessage = "replaceArtifactWarning";
  if (_lastTargeted) _context.Unmark(*_lastTargeted);
  _lastTargeted.reset();
}

void ArtifactDrag::OnEndDrag(const DragPointer& data, bool hasEventData) {
  if (!DoingDrag) return;
  const std::optional<int32_t> target = std::exchange(_lastTargeted, std::nullopt);
  if (_card.HandSelectMode) {
    DragPointer overHand = data;
    // OnBeginDrag refuses hand selection, so the mode can only have come on during the drag.
    // Posing as a release over the hand makes CommonEnd return the card instead of selecting it.
    overHand.IsStillInHand = true;
    CommonEnd(overHand, hasEventData);
    return;
  }
  CommonEnd(data, hasEventData);
  if (target) _context.Unmark(*target);
  _context.BoardMessage.clear();
  IPlayRow* row = _context.ArtifactRow;
  if (!hasEventData || !Castable() || !Enabled || data.IsStillInHand || !row) {
    ReturnToPlayerHand();
    return;
  }
  const bool full = row->LimitMet();
  // Without replacement a full row sends the card home, even if the same definition is on the
  // board.
  if (!_shouldAllowPawnReplacement) {
    if (full)
      ReturnToPlayerHand();
    else
      _context.Controller->Host().RequestPlayArtifact(_card.LivingID, -1);
    return;
  }
  if (full && !SameDefinitionOnBoard() && target) {
    _card.PresentForReplacement = true;
    _context.Controller->Host().RequestPlayArtifact(_card.LivingID, *target);
  } else {
    // Sent with -1 when the row has room, when the same definition is already there, or when no
    // artifact was marked.
    _context.Controller->Host().RequestPlayArtifact(_card.LivingID, -1);
  }
}

// ---- tricks ----

void TrickDrag::CheckFailedDrag() {
  // An unarmed trick gives no mana message.
  if (_card.Armed) CardDrag::CheckFailedDrag();
}

bool TrickDrag::TutorialLocked() const { return _context.Controller->Tutorial().Restricted() && _card.Armed; }

bool TrickDrag::OnBeginDrag(const DragPointer&) {
  if (TutorialLocked()) {
    LogInputRefusal("trick drag", "the tutorial keeps this trick armed");
    return false;
  }
  return CommonBegin();
}

void TrickDrag::OnEndDrag(const DragPointer& data, bool hasEventData) {
  if (!DoingDrag) return;
  // The lock is tested after CommonEnd, so the controller and collider are freed even if the
  // tutorial locks the trick during the drag.
  CommonEnd(data, hasEventData);
  if (TutorialLocked() || _card.HandSelectMode) return;
  if (!hasEventData || !Castable() || !Enabled || data.IsStillInHand) {
    ReturnToPlayerHand();
    return;
  }
  _context.Controller->Host().EnableDisableTrick(_card.LivingID);
}

// ---- spells ----

bool SorceryDrag::IsTarget(const DragPointer& data) const {
  return data.Hit && data.Hit->Type != PointerHit::Kind::Other &&
         ContainsId(_card.TargetableObjects, data.Hit->LivingID);
}

bool SorceryDrag::OnBeginDrag(const DragPointer& data) {
  if (_card.HandSelectMode || !Enabled) {
    LogInputRefusal("spell drag", "the card cannot be dragged now");
    return false;
  }
  // The narrowed list is stored on the card before the empty test, so a tutorial that allows none
  // of the targets refuses the drag. IsTarget later checks the same list.
  if (_card.CanBeCast && _card.NeedsTarget && _context.Controller->Tutorial().LimitInputs())
    _card.TargetableObjects = _context.Controller->Tutorial().AllowedSpellTargets(_card.TargetableObjects);
  if (_card.CanBeCast && _card.NeedsTarget && _card.TargetableObjects.empty()) {
    LogInputRefusal("spell drag", "the spell has no target");
    return false;
  }
  if (!CommonBegin()) return false;
  if (_card.CanBeCast && _card.NeedsTarget) {
    _highlighted = _card.TargetableObjects;
    _reticle.StartTargeting({}, data.Point);
  }
  return true;
}

void SorceryDrag::OnDrag(const DragPointer& data) {
  if (!DoingDrag || !Enabled) return;
  // A targeted spell does not pass through CommonDrag. If it stops being castable, the reticle and
  // mark stay where they are until the drag ends.
  if (!_card.HandSelectMode && _card.NeedsTarget) {
    if (!_card.CanBeCast || _card.Destroyed) return;
    _reticle.UpdateReticle(data.Point);
    if (IsTarget(data)) {
      if (_lastTargeted && *_lastTargeted != data.Hit->LivingID) _context.Unmark(*_lastTargeted);
      _lastTargeted = data.Hit->LivingID;
      _context.Mark(data.Hit->LivingID);
    } else {
      if (_lastTargeted) _context.Unmark(*_lastTargeted);
      _lastTargeted.reset();
    }
    return;
  }
  CommonDrag(data);
}

void SorceryDrag::OnEndDrag(const DragPointer& data, bool hasEventData) {
  if (!DoingDrag) return;
  CommonEnd(data, hasEventData);
  if (_card.HandSelectMode) return;
  _highlighted.clear();
  if (_lastTargeted) _context.Unmark(*_lastTargeted);
  _lastTargeted.reset();
  if (!_card.CanBeCast || _card.Destroyed || !Enabled) {
    // Nothing can be played: the card still goes home.
    ReturnToPlayerHand();
    return;
  }
  if (!hasEventData) {
    ReturnToPlayerHand();
  } else if (_card.NeedsTarget) {
    // The release point is tested afresh, so the target is what lies under the pointer now and not
    // the last one marked.
    if (IsTarget(data)) {
      _context.Controller->Host().RequestPlaySpell(_card.LivingID, data.Hit->LivingID);
    } else {
      LogInputRefusal("spell", "released over no valid target");
      ReturnToPlayerHand();
    }
  } else if (data.IsStillInHand) {
    ReturnToPlayerHand();
  } else {
    _context.Controller->Host().RequestPlaySpell(_card.LivingID, std::nullopt);
  }
  // After a play request this is what hides the reticle; the paths back to the hand have already
  // ended it.
  if (_card.NeedsTarget) _reticle.EndTargeting();
}

// Also reached through CommonEnd and PlayCardRejectedAction, so each way home ends the targeting.
void SorceryDrag::ReturnToPlayerHand() {
  CardDrag::ReturnToPlayerHand();
  _reticle.EndTargeting();
}

}  // namespace Corvane
