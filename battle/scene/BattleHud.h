#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/board/ClientBoard.h"
#include "battle/board/VezovavaraBannerRefs.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/presentation/IBattleBanners.h"
#include "battle/presentation/IPassButtonView.h"
#include "battle/scene/GameHistory.h"
#include "battle/scene/PhaseButton.h"
#include "battle/scene/QuitGameButton.h"
#include "battle/scene/TurnProgressBar.h"
#include "battle/scene/character/CharacterBehaviour.h"
#include "common/BattleEnums.h"
#include "common/Wayrider.h"
#include "engine/Behaviour.h"
#include "engine/TypeCode.h"

namespace Tolvar {
class DialogStack;
}

namespace engine {
class Image;
class RectTransform;
class UiMeshText;
}  // namespace engine

namespace Corvane {

class ClientBoard;
class ClientStateBehaviour;
class GameHistory;
class PhaseButton;
class TurnProgressBar;
class VezovavaraBannerRefs;
class WayriderInfo;

// The battle scene's HUD as the battle hub drives it: the pass button and its
// turn timer, the centre banner and tooltips of the board, the history panel,
// voice lines and the opponent's emote bubble. Set on the hub as its
// PassButton and Banners views.
//
// Rules:
// - A new label refreshes the whole pass button for the hub's phase (its
//   interaction, pulse, slide and sounds) and shows the hub's caption.
// - The timer is the scene's TurnProgressBar; when the local side's time runs
//   out the bar slides the button off and TickTurnTimer presses the button
//   (PhaseButton::OnPassPress, as a tap does) and reports false, so the hub
//   does not pass again: a step is passed once, by a tap or by the time-out.
//   Without a PhaseButton it reports the time-out and the hub passes.
// - The opponent's emote index is checked against its hero's emote list (the
//   first three entries at most): one outside is ignored with one log line.
//   Without RemoteHero the hero is the info of HeroInfos whose id is the
//   remote player's hero.
// - Breadcrumbs go to the log; the game id is kept for the options dialog and
//   given to the application's matchmaking client and crash reports (an id
//   that is no GUID clears theirs).
// - The crash reports name each side's hero by the name of its info in the
//   application's hero container; a hero without an info there is named by
//   its id, with one log line, and a hero without an id clears the side's
//   name.
// - A voice line of a hero whose character lists it among its face events
//   (by name) is raised as that side's character event; any other line, and
//   a line without a speaker, is an audio event. Without a reaction player
//   such a face event is refused with one log line.
// - Voice lines and banner sounds go through the audio player; a battle run
//   without the application (headless) posts them to the audio layer itself.
// - A tooltip without a board to show it on is refused with one log line.
// - While the application's dialog stack holds a dialog, the HUD takes no
//   taps: they belong to the dialog.
// Main thread only.
class BattleHud : public engine::Behaviour, public IPassButtonView, public IBattleBanners {
 public:
  static constexpr int32_t MaxEmotes = 3;

  // The mulligan's interface: the instruction area (the header over the
  // instruction line in its box), the confirm button with its label, the
  // hide-or-show button with its label and the countdown on its background, each shown only while the
  // mulligan shows it. None of it takes a touch: the battle input lays its own over the confirm and the hide
  // button where they are drawn. The battle input shows, places and writes them; their rectangles are in the
  // screen's pixels.
  struct MulliganRefs {
    engine::Ref<engine::RectTransform> InstructionRect;
    engine::Ref<engine::UiMeshText> HeaderText;
    engine::Ref<engine::Image> InstructionsBox;
    engine::Ref<engine::UiMeshText> InstructionsText;
    engine::Ref<engine::RectTransform> ConfirmRect;
    engine::Ref<engine::UiMeshText> ConfirmText;
    engine::Ref<engine::RectTransform> HideRect;
    engine::Ref<engine::UiMeshText> HideText;
    engine::Ref<engine::RectTransform> TimerRect;
    engine::Ref<engine::Image> TimerBackground;
    engine::Ref<engine::UiMeshText> TimerText;
  };
  MulliganRefs Mulligan;

  engine::Ref<Corvane::PhaseButton> PhaseButton;
  engine::Ref<Corvane::TurnProgressBar> TurnProgressBar;
  engine::Ref<Corvane::ClientBoard> Board;
  engine::Ref<VezovavaraBannerRefs> Banner;
  engine::Ref<Corvane::GameHistory> GameHistory;
  // The options button (the options dialog: game id, concession).
  engine::Ref<Corvane::QuitGameButton> OptionsButton;
  // The opponent's hero (its emote list) and whether the player squelched it.
  engine::Ref<WayriderInfo> RemoteHero;
  // The heroes' info assets the HUD may pick the opponent's from (by the
  // remote player's hero id) when RemoteHero is not set.
  std::vector<engine::Ref<WayriderInfo>> HeroInfos;
  bool OpponentSquelched = false;
  // The heroes' characters: a voice line that is one of the speaker's face
  // events plays on its character (through the reaction player).
  engine::Ref<CharacterBehaviour> LocalCharacter;
  engine::Ref<CharacterBehaviour> RemoteCharacter;
  // Not owned. When the HUD goes first it takes itself off the hub's views.
  engine::Ref<ClientStateBehaviour> Hub;

  // ---- pass button and timer ----
  void SetPassButtonLabel(PassButtonLabel label) override;
  void BlockPassButton() override;
  void ActivateTurnTimer(bool localSide, float turnTimerLength, float urgentTime, float timerBuffer) override;
  void AddTurnTime(float timeToAdd) override;
  void ResetTurnTimer() override;
  [[nodiscard]] bool TickTurnTimer(float deltaTime) override;
  bool TurnTimerRunning() const override;
  bool TurnTimerUrgent() const override;
  float TurnTimeLeft() const override;
  float UrgentTime() const override;

  // ---- banners ----
  void ShowBattleMessage(GameConstants::TurnMessage message, float seconds) override;
  void ShowDeckExhaustion(bool won, float seconds) override;
  bool IsMessageDisplayed() const override;
  void StopAllMessages() override;
  engine::Routine ShowCoinTossResult(bool localPlayerWon, SharedConstants::MulliganType mulligan,
                                     float seconds) override;
  engine::Routine ShowToolTipMessage(std::string messageKey, float seconds) override;
  void ShowCustomBanner(std::string text, float seconds, bool swirl, std::string voKey) override;
  void ShowWaitingOnOpponent() override;
  bool BattleInterfaceReady() const override;
  void PlayVoiceLine(std::optional<bool> speakerLocal, std::string eventName) override;
  void ShowOpponentEmote(int32_t emoteIndex) override;
  void AddGameHistory(const std::vector<GameHistoryEvent>& events) override;
  void LeaveBreadcrumb(std::string message) override;
  void NoteGameId(std::string_view gameId) override;
  void NoteHero(bool local, std::string_view heroId) override;

  const std::string& GameId() const { return _gameId; }
  // The steps the local player passed by tapping the pass button, and those
  // its turn's time-out passed.
  int32_t PassesByTap() const;
  int32_t PassesByTimeOut() const { return _timeOutPasses; }
  // The opponent's emote bubble shows this index (none: no bubble yet).
  std::optional<int32_t> OpponentEmote() const { return _opponentEmote; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The HUD takes taps only while the dialog stack it follows is empty.
  void FollowDialogStack();

  engine::Ref<Tolvar::DialogStack> _dialogStack;
  bool _localTimedOut = false;
  int32_t _timeOutPasses = 0;
  std::string _gameId;
  std::optional<int32_t> _opponentEmote;

  BOOST_DESCRIBE_CLASS(BattleHud, (engine::Behaviour),
                       (PhaseButton, TurnProgressBar, Board, Banner, GameHistory, OptionsButton, RemoteHero,
                        OpponentSquelched, LocalCharacter, RemoteCharacter),
                       (), ())
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::BattleHud);
