#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "ui/WayriderSelectionScreen_Portrait.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace Corvane {

class AudioHelper;
class NewDeckDialog;
struct DeckResponse;

// One deck button of the hero selection screen: a deck of the viewed hero,
// selected or not and marked while it is not valid, or an empty place that
// offers a new deck. A first press selects a valid deck, a second press on
// the selected deck opens it, and once the first steps are complete a press
// on a deck that is not valid opens it at once. Main thread only.
class WayriderSelectionDeckSlot : public engine::Behaviour {
 public:
  enum class Press : int32_t { Nothing, Select, View };

  engine::Ref<engine::Button> deckSlotButton;
  engine::Ref<engine::Toggle> deckButtonToggle;
  engine::Ref<engine::Animator> _deckSelectAnimator;
  std::vector<engine::Ref<engine::GameObject>> _activateOnSelected, _deactivateOnSelected;
  engine::Ref<engine::GameObject> _invalidDeckIcon;
  engine::Ref<NewDeckDialog> _dialogPrefab;
  std::vector<engine::Ref<engine::GameObject>> _activateOnEmpty, _deactivateOnEmpty;
  engine::Ref<AudioHelper> _audioHelper;
  std::string _onDeckSelectedAudioEvent;

  static constexpr const char* SelectionAnimatorState = "DeckSelection_Toggle_On";
  static constexpr const char* EmptySlotName = "Empty Deck Slot";

  const DeckSlotInfo& Info() const { return _info; }
  DeckSlotState State() const { return _currentState; }
  bool ValidDeck() const { return _validDeck; }
  static int32_t SelectedInstanceID() { return _selectedInstanceID; }

  void Init(DeckSlotInfo info);
  void Refresh();
  void Clear();
  void Setup();
  void ShowCreateDeckButton();
  void SetValidState(bool valid);
  void SetToggleGroup(engine::Ref<engine::ToggleGroup> group);
  void SetSelected(bool selected);
  void HandleButtonClicked();

  // What a press on a slot with a deck does.
  static Press DecidePress(bool hasOwner, bool valid, bool nueComplete, DeckSlotState state,
                           int32_t selectedInstanceId, int32_t myInstanceId);

 protected:
  // Binds the slot's button to HandleButtonClicked.
  void Start() override;
  void OnDestroy() override;

 private:
  void OnDeckSelectClicked();
  void OnNewDeckButtonClicked();
  void SetToggleColor(bool active);
  void PostSelectionSound();
  static void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool on);

  DeckSlotInfo _info;
  bool _hasInfo = false;
  bool _validDeck = false;
  std::string _curDeck;
  int32_t _myInstanceID = 0;
  DeckSlotState _currentState = DeckSlotState::Unselected;
  static inline int32_t _selectedInstanceID = 0;
  static inline std::shared_ptr<DeckResponse> _defaultDeckResponse;

  BOOST_DESCRIBE_CLASS(WayriderSelectionDeckSlot, (engine::Behaviour),
                       (deckSlotButton, deckButtonToggle, _deckSelectAnimator, _activateOnSelected,
                        _deactivateOnSelected, _invalidDeckIcon, _dialogPrefab, _activateOnEmpty,
                        _deactivateOnEmpty, _audioHelper, _onDeckSelectedAudioEvent),
                       (), ())
};

}  // namespace Corvane
