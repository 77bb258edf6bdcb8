#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/input/BattleInputHost.h"
#include "battle/input/MulliganCardLayoutTweaker.h"
#include "common/BattleEnums.h"

namespace Corvane {

// What the base of both mulligan rows shows and holds.
class MulliganState {
 public:
  MulliganState(IBattleInputHost& host, const MulliganCardLayoutTweaker& config)
      : _host(host), _config(config) {}
  virtual ~MulliganState() = default;

  bool ShouldListenToUserInput = false;
  bool MulliganHidden = false;
  bool TintShown = false, ConfirmShown = false, HideButtonShown = false;
  std::string HideLabel, ConfirmLabel;
  // The card-click row's header and instruction line (their localisation
  // keys; the line is formatted with InstructionsArgument), each while
  // shown; the instruction area that holds them goes while the row is
  // hidden.
  bool HeaderShown = false, InstructionsShown = false, InstructionAreaShown = true;
  std::string HeaderKey, InstructionsKey;
  int32_t InstructionsArgument = 0;
  int32_t DisplayCount = 0, ExitCount = 0;  // OnMulliganDisplay / OnMulliganExit raised
  // Raised as the row shows and as it goes (the battle's inspector forbids
  // inspecting in between).
  std::function<void()> OnMulliganDisplay, OnMulliganExit;

  virtual void OnMulliganConfirm() = 0;
  virtual void OnMulliganHide();

 protected:
  void OnMulliganBegin();
  void BaseConfirm();
  void BaseCleanup();
  void Displayed();
  void Exited();
  IBattleInputHost& _host;
  const MulliganCardLayoutTweaker& _config;
  int32_t _playerLivingID = 0;
  bool _passBlocked = false;
};

class MulliganControl;

// The card-click row: the mulligans picking from shown cards, drafts and
// hand-card selections. Taps toggle a card's selection; keep and redraw rows
// report every change (MulliganInput) and confirm with FinalizeMulligan;
// drafts and hand selections are single choices confirmed with
// UserTargetResponse.
class CardClickMulliganState final : public MulliganState {
 public:
  enum class Presentation { Draft, HandCardSelection, SelectCardsToKeep, SelectCardsToRedraw };
  enum class Look { Default, Selected };

  using MulliganState::MulliganState;
  void SetControl(MulliganControl* control) { _control = control; }
  // Whether the battle holds the card with a face; cards it does not are
  // not offered.
  std::function<bool(int32_t)> HasCardFace = [](int32_t) { return true; };

  static Presentation GetPresentationHandlerType(bool isDraft, bool isHandSelection, int32_t numberOfTargets);
  MulliganPoint MulliganTextPosition(int32_t cardsShown) const;
  MulliganPoint MulliganConfirmButtonPosition(int32_t cardsShown) const;

  void ShowMulligan(const std::vector<int32_t>& cardsToBeShown, const std::vector<int32_t>& cardsSelected,
                    int32_t playerLivingID, int32_t numberOfTargets, bool isDraft, bool isHandSelection);
  void Selected(int32_t cardLivingId);
  void OnMulliganConfirm() override;
  void OnMulliganHide() override;
  // isUserTimeout: the message is the server's UserTimeoutRequest.
  void Timeout(bool isUserTimeout);
  void Cleanup(std::optional<std::vector<int32_t>> cardsChosen, bool clearCards, bool killCards);

  const std::vector<int32_t>& GetSelectedTargets() const { return _selectedTargets; }
  Presentation PresentationHandler() const { return _presentation; }
  std::optional<Look> LookOf(int32_t cardLivingId) const;
  bool Dimmed(int32_t cardLivingId) const;
  bool TimeoutSubscribed() const { return _timeoutSubscribed; }
  bool CardsDestroyed() const { return _cardsDestroyed; }

 private:
  // Shows the header and the instruction line of the row's presentation.
  void SetupInstructions();
  void SelectCard(int32_t id);
  void UnselectCard(int32_t id);
  void SendInput();
  void UpdateCardGlow(bool activate);
  bool Listening(int32_t id) const;

  MulliganControl* _control = nullptr;
  Presentation _presentation = Presentation::SelectCardsToKeep;
  std::vector<int32_t> _listening, _selectedTargets;
  std::map<int32_t, Look> _looks;
  std::map<int32_t, bool> _dimmed;
  int32_t _numberOfTargets = 0;
  bool _timeoutSubscribed = false, _cardsDestroyed = false;
};

// The container choice: the shown cards grouped into containers (3 of 3
// for nine cards, else groups of 4), one of which is always selected; the
// confirm sends the selected container's cards.
class ContainerClickMulliganState final : public MulliganState {
 public:
  ContainerClickMulliganState(IBattleInputHost& host, const MulliganCardLayoutTweaker& config,
                              int32_t containerCount)
      : MulliganState(host, config), _containerCount(containerCount) {}
  void SetControl(MulliganControl* control) { _control = control; }

  // The localisation key of the row's instruction text.
  static constexpr const char* InstructionsKey = "containerMulliganInstructions";
  // The instruction text, shown while the local player's row is open and in
  // view.
  bool TextShown = false;

  void ShowMulligan(const std::vector<int32_t>& cardsToBeShown, int32_t playerLivingID);
  void Selected(int32_t containerIndex);
  void OnMulliganConfirm() override;
  void OnMulliganHide() override;
  void Cleanup(bool clearCards);

  const std::vector<std::vector<int32_t>>& Containers() const { return _containers; }
  std::optional<int32_t> SelectedContainer() const { return _selected; }

 private:
  MulliganControl* _control = nullptr;
  int32_t _containerCount;
  std::vector<std::vector<int32_t>> _containers;
  std::optional<int32_t> _selected;
};

// The mulligan's countdown and its time-out by mulligan type. The text is
// "m:ss" from whole minutes and whole seconds left (never "0:60"); shown
// only when the time left at the start is below the threshold. Stepped by
// Tick with real (unscaled) frame time.
class MulliganControl {
 public:
  MulliganControl(IBattleInputHost& host, const MulliganCardLayoutTweaker& config,
                  CardClickMulliganState* cardClick, ContainerClickMulliganState* containerClick);

  void ActivateMulliganTimer(float timerLength, SharedConstants::MulliganType type);
  void SetTimerVal(float timerLength);
  void Tick(float realDeltaTime);
  void DisableMulliganTimer();
  void MulliganTimeout(SharedConstants::MulliganType type);

  const std::string& TimerText() const { return _text; }
  bool TimerBackgroundShown() const { return _backgroundShown; }
  bool Running() const { return _running; }
  bool HeroClicksAllowed = false;

 private:
  IBattleInputHost& _host;
  const MulliganCardLayoutTweaker& _config;
  CardClickMulliganState* _cardClick;
  ContainerClickMulliganState* _containerClick;
  std::string _text;
  bool _backgroundShown = false, _running = false;
  float _length = 0, _elapsed = 0, _left = 0;
  SharedConstants::MulliganType _type{};
};

}  // namespace Corvane
