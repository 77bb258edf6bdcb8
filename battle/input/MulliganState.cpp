/*
 * Runs the player's side of a mulligan: opening a row of cards, taking taps, sending the choice
 * and closing again. ShowMulligan resets a row and, for the local player, opens it through
 * OnMulliganBegin, which blocks the pass button. Taps change the selection, and a confirm sends a
 * message before the cleanup. MulliganControl counts down beside the rows and holds pointers to
 * them as they do to it, so a confirm stops the timer and an expired timer can close the
 * card-click row. The _passBlocked flag is shared by the opening and closing paths and keeps block
 * and release paired.
 */
#include "battle/input/MulliganState.h"

#include <algorithm>

#include <cmath>
#include "battle/input/InputBoard.h"

#include "battle/protocol/messages/FinalizeMulligan.h"
#include "battle/protocol/messages/MulliganInput.h"
#include "battle/protocol/messages/UserTargetResponse.h"
#include "common/Format.h"
#include "common/Log.h"

namespace Corvane {

// ---- base ----

void MulliganState::OnMulliganBegin() {
  ShouldListenToUserInput = true;
  // The flag stops a row that is shown again while open from blocking the pass button a second
  // time.
  if (!_passBlocked) _host.PreventPassButton(PassBlock::Mulligan);
  _passBlocked = true;
  TintShown = true;
  Displayed();
  MulliganHidden = false;
}

// On the confirm paths this runs after Cleanup, which has already released the pass button; the
// cleared flag keeps it from being released twice.
void MulliganState::BaseConfirm() {
  if (_passBlocked) _host.AllowPassButton(PassBlock::Mulligan);
  _passBlocked = false;
  ShouldListenToUserInput = false;
  Exited();
}

// Hiding is a toggle and leaves the pass block in place, since the choice is still open. The
// confirm button goes off here, and the overrides decide whether it returns.
void MulliganState::OnMulliganHide() {
  MulliganHidden = !MulliganHidden;
  TintShown = !MulliganHidden;
  if (MulliganHidden) {
    ConfirmShown = false;
    Exited();
  } else {
    Displayed();
  }
}

void MulliganState::BaseCleanup() {
  if (_passBlocked) _host.AllowPassButton(PassBlock::Mulligan);
  _passBlocked = false;
  ShouldListenToUserInput = false;
  TintShown = ConfirmShown = HideButtonShown = false;
  Exited();
}

void MulliganState::Displayed() {
  ++DisplayCount;
  if (OnMulliganDisplay) OnMulliganDisplay();
}

void MulliganState::Exited() {
  ++ExitCount;
  if (OnMulliganExit) OnMulliganExit();
}

// ---- card-click row ----

CardClickMulliganState::Presentation CardClickMulliganState::GetPresentationHandlerType(
    bool isDraft, bool isHandSelection, int32_t numberOfTargets) {
  if (isDraft) return Presentation::Draft;
  if (isHandSelection) return Presentation::HandCardSelection;
  if (numberOfTargets < 0) return Presentation::SelectCardsToRedraw;
  return Presentation::SelectCardsToKeep;
}

// Counts outside 4 to 10, including 0 and anything above 10, fall through to the position for
// three or fewer cards.
MulliganPoint CardClickMulliganState::MulliganTextPosition(int32_t n) const {
  if (n == 4 || n == 5) return _config.TextFor4Cards;
  if (n == 6) return _config.TextFor6Cards;
  if (n == 7) return _config.TextFor7Cards;
  if (n >= 8 && n <= 10) return _config.TextFor10Cards;
  return _config.TextFor3OrLessCards;
}

MulliganPoint CardClickMulliganState::MulliganConfirmButtonPosition(int32_t n) const {
  if (n == 4 || n == 5) return _config.ConfirmButtonOffsetFor4Cards;
  if (n == 6) return _config.ConfirmButtonOffsetFor6Cards;
  if (n == 7) return _config.ConfirmButtonOffsetFor7Cards;
  if (n >= 8 && n <= 10) return _config.ConfirmButtonOffsetFor10Cards;
  return _config.ConfirmButtonOffset;
}

void CardClickMulliganState::ShowMulligan(const std::vector<int32_t>& cards,
                                          const std::vector<int32_t>& selected, int32_t playerLivingID,
                                          int32_t numberOfTargets, bool isDraft, bool isHandSelection) {
  ShouldListenToUserInput = true;
  // The preselection is filtered against the shown cards and stripped of repeats, because its size
  // is later compared with the number of targets.
  _selectedTargets.clear();
  for (int32_t id : selected)
    if (ContainsId(cards, id) && !ContainsId(_selectedTargets, id)) _selectedTargets.push_back(id);
  _playerLivingID = playerLivingID;
  _numberOfTargets = numberOfTargets;
  _presentation = GetPresentationHandlerType(isDraft, isHandSelection, numberOfTargets);
  _listening.clear();
  _looks.clear();
  _dimmed.clear();
  _cardsDestroyed = false;
  // For another player's mulligan the state has been reset but nothing opens: the pass button is
  // not blocked, and with _listening empty every tap is refused.
  if (playerLivingID != _host.LocalPlayerLivingID()) return;
  OnMulliganBegin();
  // Taps do not switch the confirm button in a redraw row, so it has to be up from the start, even
  // with nothing selected.
  if (_presentation == Presentation::SelectCardsToRedraw) ConfirmShown = true;
  HideLabel = "hideMulligan";
  ConfirmLabel = "confirmMulligan";
  SetupInstructions();
  for (int32_t id : cards) {
    if (ContainsId(_listening, id)) continue;
    if (!HasCardFace(id)) {
      LogInputRefusal("choice card " + std::to_string(id), "the battle holds no such card with a face");
      // A card that cannot be offered must also leave the selection, or it would be sent with the
      // confirm although the player cannot tap it off.
      std::erase(_selectedTargets, id);
      continue;
    }
    _looks[id] = ContainsId(_selectedTargets, id) ? Look::Selected : Look::Default;
    _listening.push_back(id);
  }
  // Cleanup consumes this flag to refresh the pass button, so keep and redraw rows do not set it.
  if (_presentation == Presentation::Draft || _presentation == Presentation::HandCardSelection)
    _timeoutSubscribed = true;
  // Of the card rows only a draft offers to hide itself.
  HideButtonShown = _presentation == Presentation::Draft;
}

void CardClickMulliganState::SetupInstructions() {
  HeaderShown = InstructionsShown = InstructionAreaShown = true;
  InstructionsArgument = _numberOfTargets;
  switch (_presentation) {
    case Presentation::Draft:
      HeaderKey = "draftHeader";
      InstructionsKey = "draftInstructions";
      break;
    case Presentation::HandCardSelection:
      HeaderKey = "selectCardHeader";
      InstructionsKey.clear();
      InstructionsShown = false;
      break;
    case Presentation::SelectCardsToKeep:
      HeaderKey = "startingHandMulligan";
      InstructionsKey = "variableMulliganInstructions";
      break;
    case Presentation::SelectCardsToRedraw:
      HeaderKey = "startingHandMulligan";
      InstructionsKey = "mulliganInstructions";
      break;
  }
}

bool CardClickMulliganState::Listening(int32_t id) const { return ContainsId(_listening, id); }

std::optional<CardClickMulliganState::Look> CardClickMulliganState::LookOf(int32_t id) const {
  auto it = _looks.find(id);
  if (it == _looks.end()) return std::nullopt;
  return it->second;
}

bool CardClickMulliganState::Dimmed(int32_t id) const {
  auto it = _dimmed.find(id);
  return it != _dimmed.end() && it->second;
}

void CardClickMulliganState::Selected(int32_t id) {
  if (!ShouldListenToUserInput) {
    LogInputRefusal("mulligan tap", "the row is not taking taps");
    return;
  }
  if (!Listening(id)) {
    LogInputRefusal("mulligan tap", "the card is not in the row");
    return;
  }
  if (ContainsId(_selectedTargets, id))
    UnselectCard(id);
  else
    SelectCard(id);
}

// Sends the whole current selection, not the one card that changed.
void CardClickMulliganState::SendInput() {
  MulliganInput message;
  message.PlayerLivingID = _host.LocalPlayerLivingID();
  message.SelectedCardsLivingID = _selectedTargets;
  _host.SendMessage(message);
}

// Touches unselected cards alone; a selected card keeps whatever dim state it had.
void CardClickMulliganState::UpdateCardGlow(bool activate) {
  for (int32_t id : _listening)
    if (!ContainsId(_selectedTargets, id)) _dimmed[id] = activate;
}

void CardClickMulliganState::SelectCard(int32_t id) {
  // The new card goes in before any other comes out, so UnselectCard does not see an empty
  // selection while one choice replaces another. With 5 selected, tapping 8 gives {5, 8} and then
  // {8}.
  _selectedTargets.push_back(id);
  _looks[id] = Look::Selected;
  switch (_presentation) {
    case Presentation::Draft:
    case Presentation::HandCardSelection:
      if (_selectedTargets.size() > 1) {
        // The loop runs over a copy because UnselectCard erases from _selectedTargets.
        for (int32_t other : std::vector<int32_t>(_selectedTargets))
          if (other != id) {
            UnselectCard(other);
            break;
          }
      }
      ConfirmShown = true;
      ConfirmLabel = _presentation == Presentation::Draft ? "keepMulligan" : "confirmMulligan";
      break;
    case Presentation::SelectCardsToKeep: {
      SendInput();
      // At exactly the number of targets the choice is complete: the other
      // cards dim and the confirm button comes up.
      const bool complete = static_cast<int32_t>(_selectedTargets.size()) == _numberOfTargets;
      UpdateCardGlow(complete);
      if (complete) ConfirmShown = true;
      break;
    }
    case Presentation::SelectCardsToRedraw:
      SendInput();
      break;
  }
}

void CardClickMulliganState::UnselectCard(int32_t id) {
  // The erase comes first so that the size tests, the dimming and the message below all see the
  // reduced selection. With two targets and two cards chosen, taking one back leaves one, so the
  // unselected cards, this one included, are lit again.
  std::erase(_selectedTargets, id);
  _looks[id] = Look::Default;
  switch (_presentation) {
    case Presentation::Draft:
    case Presentation::HandCardSelection:
      if (_selectedTargets.empty()) ConfirmShown = false;
      break;
    case Presentation::SelectCardsToKeep:
      ConfirmShown = false;
      UpdateCardGlow(static_cast<int32_t>(_selectedTargets.size()) == _numberOfTargets);
      SendInput();
      break;
    case Presentation::SelectCardsToRedraw:
      SendInput();
      break;
  }
}

void CardClickMulliganState::OnMulliganConfirm() {
  if (!ShouldListenToUserInput) {
    LogInputRefusal("mulligan confirm", "the row is not taking input");
    return;
  }
  switch (_presentation) {
    case Presentation::Draft:
    case Presentation::HandCardSelection:
      if (_selectedTargets.size() == 1) {
        // Single choices answer with the target message, while keep and redraw rows below finalize
        // with the player id given to ShowMulligan.
        UserTargetResponse message(_selectedTargets);
        _host.SendMessage(message);
      } else {
        LogInputRefusal("choice confirm", "exactly one card must be selected");
      }
      break;
    case Presentation::SelectCardsToKeep:
    case Presentation::SelectCardsToRedraw: {
      FinalizeMulligan message;
      message.PlayerLivingID = _playerLivingID;
      message.SelectedCardsLivingID = _selectedTargets;
      _host.SendMessage(message);
      break;
    }
  }
  if (_control) _control->DisableMulliganTimer();
  Cleanup(std::nullopt, false, false);
  BaseConfirm();
}

void CardClickMulliganState::OnMulliganHide() {
  // The base call flips MulliganHidden, so it must come before the tests here, which read the new
  // state. It also turned the confirm button off on hiding, hence the recomputation when the row
  // returns.
  MulliganState::OnMulliganHide();
  InstructionAreaShown = !MulliganHidden;
  if (MulliganHidden) {
    HideLabel = "showMulligan";
  } else {
    HideLabel = "hideMulligan";
    ConfirmShown = !_selectedTargets.empty();
  }
}

void CardClickMulliganState::Timeout(bool isUserTimeout) {
  if (isUserTimeout) Cleanup(std::nullopt, false, false);
}

// Closes the row but leaves _selectedTargets as it was; the next ShowMulligan clears it. With
// clearCards false, looks and dimming are reset for cardsChosen, or for the whole row when that is
// nullopt. An empty list therefore resets nothing, unlike nullopt.
void CardClickMulliganState::Cleanup(std::optional<std::vector<int32_t>> cardsChosen, bool clearCards,
                                     bool killCards) {
  BaseCleanup();
  if (!clearCards) {
    // This may refer to _listening itself, so that list must not be cleared until the loop is
    // done.
    const std::vector<int32_t>& reset = cardsChosen ? *cardsChosen : _listening;
    for (int32_t id : reset) {
      // Indexing the map would create an entry for an id that was not in the row, and LookOf would
      // then report a look for it.
      if (!_looks.contains(id)) continue;
      _looks[id] = Look::Default;
      _dimmed[id] = false;
    }
  }
  if (killCards) _cardsDestroyed = true;
  if (_control) _control->DisableMulliganTimer();
  _listening.clear();
  HeaderShown = InstructionsShown = false;
  // Comes after BaseCleanup has released the mulligan's block on the pass button. Clearing the
  // flag keeps a second Cleanup from updating the button again.
  if (_host.LocalPlayerIsCurrent() && _timeoutSubscribed) {
    _timeoutSubscribed = false;
    _host.UpdatePassButton(MainStatePhase::Init);
  }
}

// ---- container row ----

void ContainerClickMulliganState::ShowMulligan(const std::vector<int32_t>& cards, int32_t playerLivingID) {
  ShouldListenToUserInput = true;
  _playerLivingID = playerLivingID;
  _containers.clear();
  _selected.reset();
  if (playerLivingID != _host.LocalPlayerLivingID()) return;
  // Nine cards make three groups of 3, and twelve make three groups of 4. Any other count also
  // uses groups of 4, and a group that does not fill up is not offered: ten cards give two
  // containers, with two cards left over.
  const size_t groupSize = cards.size() == 9 ? 3 : 4;
  std::vector<int32_t> group;
  for (int32_t id : cards) {
    group.push_back(id);
    if (group.size() < groupSize) continue;
    if (static_cast<int32_t>(_containers.size()) < _containerCount)
      _containers.push_back(group);
    else
      Tolvar::Log::Warn("Mulligan", "more card groups than containers; a group of " +
                                        std::to_string(groupSize) + " cards is not offered");
    group.clear();
  }
  // The first container is preselected so that a confirm without any tap has an answer. With no
  // full group the selection stays empty and the confirm is refused.
  if (!_containers.empty()) _selected = 0;
  OnMulliganBegin();
  TextShown = ConfirmShown = HideButtonShown = true;
  ConfirmLabel = "confirmMulligan";
  HideLabel = "hideMulligan";
}

void ContainerClickMulliganState::Selected(int32_t index) {
  if (!ShouldListenToUserInput) {
    LogInputRefusal("container tap", "the row is not taking taps");
    return;
  }
  if (index < 0 || index >= static_cast<int32_t>(_containers.size())) {
    LogInputRefusal("container tap", "no such container");
    return;
  }
  // Tapping the selected container again does not deselect it, unlike a tap in the card-click row.
  if (_selected == index) return;
  _selected = index;
}

void ContainerClickMulliganState::OnMulliganConfirm() {
  if (!_selected) {
    LogInputRefusal("container confirm", "no container to choose");
    return;
  }
  FinalizeMulligan message;
  message.PlayerLivingID = _playerLivingID;
  // The cards must be taken before Cleanup(false), which empties both _containers and _selected. A
  // second confirm then finds no selection and is refused.
  message.SelectedCardsLivingID = _containers[static_cast<size_t>(*_selected)];
  _host.SendMessage(message);
  Cleanup(false);
  if (_control) _control->DisableMulliganTimer();
  BaseConfirm();
}

void ContainerClickMulliganState::OnMulliganHide() {
  // The base call must come first, since the text, label and confirm button below follow the flag
  // it flips.
  MulliganState::OnMulliganHide();
  TextShown = !MulliganHidden;
  HideLabel = MulliganHidden ? "showMulligan" : "hideMulligan";
  // Shown again: one container is always selected, so the confirm is back.
  if (!MulliganHidden) ConfirmShown = _selected.has_value();
}

void ContainerClickMulliganState::Cleanup(bool clearCards) {
  BaseCleanup();
  TextShown = false;
  if (!clearCards) {
    _containers.clear();
    _selected.reset();
  }
}

// ---- control ----

MulliganControl::MulliganControl(IBattleInputHost& host, const MulliganCardLayoutTweaker& config,
                                 CardClickMulliganState* cardClick,
                                 ContainerClickMulliganState* containerClick)
    : _host(host), _config(config), _cardClick(cardClick), _containerClick(containerClick) {
  // Each row stores a raw pointer to this control, so the control must outlive any later confirm
  // on either row, and any later Cleanup of the card-click row.
  if (_cardClick) _cardClick->SetControl(this);
  if (_containerClick) _containerClick->SetControl(this);
}

void MulliganControl::ActivateMulliganTimer(float timerLength, SharedConstants::MulliganType type) {
  // The threshold is compared once, at the start; a long countdown does not gain its background
  // when it later drops below it.
  _backgroundShown = timerLength < _config.ThresholdAfterWhichTimerShouldEnable;
  SetTimerVal(timerLength);
  _running = true;
  _length = timerLength;
  _left = timerLength;
  _elapsed = 0;
  _type = type;
}

void MulliganControl::SetTimerVal(float t) {
  // Written as a negated comparison so that NaN is caught along with negative values. Neither
  // those nor infinity may reach the integer casts below.
  if (!(t >= 0) || !std::isfinite(t)) {
    _text = "0:00";
    return;
  }
  // Both parts are rounded down: 125.9 seconds gives 2 minutes and 5 seconds, shown as 2:05.
  const auto minutes = static_cast<int64_t>(std::floor(t / 60));
  const auto seconds = static_cast<int64_t>(std::floor(std::fmod(t, 60.0f)));
  _text = Format("{0:0}:{1:00}", minutes, seconds);
}

void MulliganControl::Tick(float realDeltaTime) {
  if (!_running) return;
  // The test precedes the step, so the time-out comes one tick after the time has run out, once
  // 0:00 has been set. With a length of 1 and ticks of 0.6, the time left goes 0.4, then -0.2, and
  // the third tick times out.
  if (!(_left > 0)) {
    MulliganTimeout(_type);
    return;
  }
  _elapsed += realDeltaTime;
  _left = _length - _elapsed;
  SetTimerVal(_left);
}

// Can be called repeatedly, as a card-click confirm does directly and again through Cleanup. The
// last text is kept.
void MulliganControl::DisableMulliganTimer() {
  _running = false;
  _backgroundShown = false;
  HeroClicksAllowed = true;
}

void MulliganControl::MulliganTimeout(SharedConstants::MulliganType type) {
  // Stopping the timer first makes later ticks return early, so one countdown times out once,
  // whatever its type.
  DisableMulliganTimer();
  using T = SharedConstants::MulliganType;
  // For other types, or without a card-click row, the time-out does no more than stop the timer.
  if (!_cardClick ||
      (type != T::PickOutOf6 && type != T::PickOutOf6Symmetric && type != T::RejectNGetNRandomCards))
    return;
  // Input is closed before sending, so taps can no longer alter the selection being reported.
  _cardClick->ShouldListenToUserInput = false;
  MulliganInput message;
  message.PlayerLivingID = _host.LocalPlayerLivingID();
  message.SelectedCardsLivingID = _cardClick->GetSelectedTargets();
  _host.SendMessage(message);
  // The reject type resets every card's look; the pick types pass clearCards as true and leave the
  // looks as they are.
  if (type == T::RejectNGetNRandomCards)
    _cardClick->Cleanup(std::nullopt, false, false);
  else
    _cardClick->Cleanup(std::vector<int32_t>{}, true, false);
}

}  // namespace Corvane
