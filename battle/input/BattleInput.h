#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "battle/input/BattleUIController.h"
#include "battle/input/CardDrag.h"
#include "battle/input/CardUserSelectionDrag.h"
#include "battle/input/InputBoard.h"
#include "battle/input/MulliganLayouts.h"
#include "battle/input/MulliganState.h"
#include "battle/input/WayriderHover.h"

namespace Corvane {

class CleanupMulligan;
class DisplayMulligan;
class DraftRequest;
class MoveCard;
class UserSelectRequest;

// The battle input of one battle scene, as the hub's message handlers reach
// it: the mulligan rows and their timer, the server's choices, the answers
// that undo a local effect (a rejected play, a rejected block) and the
// opponent's emotes. It owns the drag arbiter; drags of cards register here
// so that a rejection finds them. Main thread only.
class BattleInput {
 public:
  BattleInput(IBattleInputHost& host, MulliganCardLayoutTweaker config = {}, int32_t mulliganContainers = 3);

  Battle::BattleUIController& Controller() { return _controller; }
  IBattleInputHost& Host() { return _host; }

  // ---- mulligan ----
  // timeLeft: the limit corrected by the message's age, clamped to [0, limit].
  void BeginMulligan(const DisplayMulligan& message, float timeLeft);
  // A card moved into the mulligan; portrait: the screen's orientation.
  void AddCardToMulligan(const MoveCard& message, bool portrait, bool tallScreen = false);
  void EndMulligan(const CleanupMulligan& message);
  void ShowDraft(const DraftRequest& message);
  // The server timed the running choice out (UserTimeoutRequest).
  void OnUserTimeout();
  void Tick(float realDeltaTime) { _mulliganControl.Tick(realDeltaTime); }

  // ---- server choices ----
  // Opens the choice on the source's selection drag; the overlay shows for
  // the display types with one.
  CardUserSelectionDrag& ShowChoice(const UserSelectRequest& message);
  // The choice ended (answered, timed out, the battle's end): overlays go,
  // every selection drag is disabled.
  void EndChoice();

  // ---- rejections ----
  void RegisterCardDrag(int32_t cardLivingId, CardDrag* drag);
  void UnregisterCardDrag(int32_t cardLivingId) { _cardDrags.erase(cardLivingId); }
  // PlayCardRejected: the card springs back to the hand.
  void PlayCardRejected(int32_t cardLivingId);
  // PawnDefenseRejected: the attacker may slide again and the defender is
  // no longer pending; the attacking sets come back with the server's later
  // defence messages.
  void PawnDefenseRejected(InputSide& defenderSide, InputSide& attackerSide, int32_t defenderId);

  // ---- emotes ----
  WayriderHover& LocalHero() { return _localHero; }
  WayriderHover& RemoteHero() { return _remoteHero; }
  // EmoteRequested of the opponent; shown unless squelched.
  void ShowOpponentEmote(int32_t emoteIndex);

  CardClickMulliganState& CardClick() { return _cardClick; }
  ContainerClickMulliganState& Containers() { return _containers; }
  MulliganControl& Mulligan() { return _mulliganControl; }
  MulliganCardLayout& CardClickLayout() { return _cardClickLayout; }
  MulliganCardLayout& ContainerLayout() { return _containerLayout; }
  CardOverlays& Overlays() { return _overlays; }

 private:
  IBattleInputHost& _host;
  MulliganCardLayoutTweaker _config;
  int32_t _containerCount;
  Battle::BattleUIController _controller;
  CardClickMulliganState _cardClick;
  ContainerClickMulliganState _containers;
  MulliganControl _mulliganControl;
  CardClickMulliganRowSize _rowSize;
  MulliganCardLayout _cardClickLayout, _containerLayout;
  CardOverlays _overlays;
  std::map<int32_t, std::unique_ptr<CardUserSelectionDrag>> _selectionDrags;
  std::map<int32_t, CardDrag*> _cardDrags;
  WayriderHover _localHero, _remoteHero;
};

}  // namespace Corvane
