/*
 * Routes battle messages to the input parts it owns: the mulligan displays and their timer, the
 * card layouts, the choice overlays and the two heroes' emotes. A mulligan runs from BeginMulligan
 * through AddCardToMulligan to EndMulligan, and hero clicks stay off in between. Choices pair
 * ShowChoice with EndChoice, or with a timeout. Rejections from the server look up the card or
 * pawn concerned and undo what the player had started.
 */
#include "battle/input/BattleInput.h"

#include <string>

#include "battle/protocol/messages/CleanupMulligan.h"
#include "battle/protocol/messages/DisplayMulligan.h"
#include "battle/protocol/messages/DraftRequest.h"
#include "battle/protocol/messages/MoveCard.h"
#include "battle/protocol/messages/UserSelectRequest.h"
#include "common/Log.h"

namespace Corvane {

namespace {
using MT = SharedConstants::MulliganType;
// The types listed here are picked by clicking cards in a row; PickFrom3Containers has its own
// display.
bool IsCardClick(MT t) {
  return t == MT::PickOutOf6 || t == MT::PickOutOf6Symmetric || t == MT::RejectNGetNRandomCards;
}
// Seconds of the emote cooldown after the bubble.
constexpr float EmoteCooldownAdditionalDuration = 1.0f;
}  // namespace

// Members are initialised in their declared order, whatever order this list has, so _host, _config
// and _controller must be declared ahead of the parts built from them.
BattleInput::BattleInput(IBattleInputHost& host, MulliganCardLayoutTweaker config, int32_t mulliganContainers)
    : _host(host),
      _config(config),
      _containerCount(mulliganContainers),
      _controller(host),
      _cardClick(host, _config),
      _containers(host, _config, mulliganContainers),
      _mulliganControl(host, _config, &_cardClick, &_containers),
      _rowSize(_config),
      _overlays(host),
      _localHero(_controller, EmoteCooldownAdditionalDuration),
      _remoteHero(_controller, EmoteCooldownAdditionalDuration) {}

// A type that is neither a card click nor the three containers shows no cards here, yet still
// starts the timer and blocks hero clicks until EndMulligan.
void BattleInput::BeginMulligan(const DisplayMulligan& m, float timeLeft) {
  _localHero.SetAllowClicks(false);
  _remoteHero.SetAllowClicks(false);
  _mulliganControl.ActivateMulliganTimer(timeLeft, m.MulliganType);
  if (IsCardClick(m.MulliganType))
    _cardClick.ShowMulligan(m.CardsToBeShown, m.CardsSelected, m.PlayerLivingID, m.NumberOfTargets, false,
                            false);
  else if (m.MulliganType == MT::PickFrom3Containers)
    _containers.ShowMulligan(m.CardsToBeShown, m.PlayerLivingID);
}

void BattleInput::AddCardToMulligan(const MoveCard& m, bool portrait, bool tallScreen) {
  if (!m.CardIndex || !m.TotalCards) {
    Tolvar::Log::Warn("Mulligan",
                      "card " + std::to_string(m.LivingID) + " moved to the mulligan without its place");
    return;
  }
  // The presence of HandCount, not a mulligan type, decides the layout: with it the card goes into
  // a container, without it into the clickable row.
  if (m.HandCount)
    (void)_containerLayout.AddCardToContainer(_config, m.LivingID, *m.CardIndex, *m.HandCount, *m.TotalCards,
                                              _containerCount);
  else
    (void)_cardClickLayout.AddCardToCardClick(_rowSize, m.LivingID, *m.CardIndex, *m.TotalCards, portrait,
                                              tallScreen);
}

// Display and layout are cleaned up as a pair chosen by type. Every type other than
// PickFrom3Containers takes the card click branch.
void BattleInput::EndMulligan(const CleanupMulligan& m) {
  if (m.MulliganType == MT::PickFrom3Containers) {
    _containers.Cleanup(m.IsEndGame);
    _containerLayout.CleanupAfterMulligan();
  } else {
    _cardClick.Cleanup(m.CardsChosen, m.IsEndGame, m.IsEndGame);
    _cardClickLayout.CleanupAfterMulligan();
  }
  _mulliganControl.DisableMulliganTimer();
  _localHero.SetAllowClicks(true);
  _remoteHero.SetAllowClicks(true);
}

// A draft reuses the card click display with nothing preselected. Unlike BeginMulligan it starts
// no timer and leaves hero clicks as they are.
void BattleInput::ShowDraft(const DraftRequest& m) {
  _cardClick.ShowMulligan(m.ValidTargets, {}, m.PlayerLivingID, m.NumTargets, m.Draft, m.HandSelection);
}

void BattleInput::OnUserTimeout() {
  _cardClick.Timeout(true);
  EndChoice();
}

// Other display types open no overlay, but the targets are set and the drag is enabled all the
// same.
CardUserSelectionDrag& BattleInput::ShowChoice(const UserSelectRequest& m) {
  using D = SharedConstants::SelectionDisplayType;
  if (m.SelectionDisplayType == D::RightBottom)
    _overlays.ShowOverlay(CardOverlays::Spawn::BottomRight);
  else if (m.SelectionDisplayType == D::TopCenter)
    _overlays.ShowOverlay(CardOverlays::Spawn::TopCenter);
  _overlays.SetValidOverlayTargets(m.ValidTargets);
  // Looking up a new card creates an empty entry, filled on the next line; a later choice by the
  // same card reuses its drag. The drag is allocated on its own, so the returned reference stays
  // good when further cards are added.
  auto& drag = _selectionDrags[m.SelfLivingID];
  if (!drag) drag = std::make_unique<CardUserSelectionDrag>(_controller, _overlays, m.SelfLivingID);
  drag->Enable();
  return *drag;
}

// Drags are disabled, not removed, so references handed out by ShowChoice stay usable.
void BattleInput::EndChoice() {
  _overlays.HideAllOverlays();
  for (auto& [id, drag] : _selectionDrags) drag->Disable();
}

// Registering a card again replaces its earlier drag. A null entry counts as no drag in
// PlayCardRejected.
void BattleInput::RegisterCardDrag(int32_t cardLivingId, CardDrag* drag) { _cardDrags[cardLivingId] = drag; }

void BattleInput::PlayCardRejected(int32_t cardLivingId) {
  auto it = _cardDrags.find(cardLivingId);
  if (it == _cardDrags.end() || !it->second) {
    Tolvar::Log::Warn("BattleInput",
                      "rejected play of card " + std::to_string(cardLivingId) + " that has no drag");
    return;
  }
  it->second->PlayCardRejectedAction(false);
}

// PendingDefenders maps a blocking pawn to the attacker it blocks. If 12 blocks 30 and the block
// is rejected, 30 may slide to attack again, the entry goes, and 12 may be dragged to defend
// again. A pawn that is no longer found is passed over.
void BattleInput::PawnDefenseRejected(InputSide& defenderSide, InputSide& attackerSide, int32_t defenderId) {
  auto pending = defenderSide.PendingDefenders.find(defenderId);
  if (pending == defenderSide.PendingDefenders.end()) {
    Tolvar::Log::Warn("BattleInput",
                      "rejected block of pawn " + std::to_string(defenderId) + " that blocks nothing");
    return;
  }
  // The attacker's id is read from the entry, so this has to come before the erase that
  // invalidates the iterator.
  if (auto attacker = attackerSide.FindPawn(pending->second)) attacker->AttackSlideEnabled = true;
  defenderSide.PendingDefenders.erase(pending);
  if (auto defender = defenderSide.FindPawn(defenderId)) defender->DefendDragEnabled = true;
}

void BattleInput::ShowOpponentEmote(int32_t emoteIndex) {
  if (_remoteHero.IsSquelched) return;
  (void)_remoteHero.ShowEmoteBubble(emoteIndex);
}

}  // namespace Corvane
