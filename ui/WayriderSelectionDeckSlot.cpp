/*
 * Draws one place in the deck list from a DeckSlotInfo and turns presses on it into calls on the
 * owning screen or a new deck dialog. Init stores the info and applies it, and Refresh and Start
 * replay what was stored. Validity and selection are drawn separately, then read together by
 * DecidePress when the button is clicked. The slots share a static id of the one last selected, so
 * a slot can tell when another has been selected since.
 */
#include "ui/WayriderSelectionDeckSlot.h"

#include "audio/SoundComponents.h"
#include "common/DynamicRef.h"
#include "decks/DeckResponse.h"
#include "decks/DeckViewModel.h"
#include "decks/NewDeckDialog.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "net/MetaViewModel.h"
#include "tutorial/MetaNue.h"

ENGINE_TYPE(Corvane::WayriderSelectionDeckSlot, engine::Behaviour);

namespace Corvane {

void WayriderSelectionDeckSlot::Start() {
  if (deckSlotButton) {
    // Removing before adding keeps a single binding if the handler was already attached, so one
    // click is handled once.
    deckSlotButton->onClick.RemoveListener(this, &WayriderSelectionDeckSlot::HandleButtonClicked);
    deckSlotButton->onClick.AddListener(this, &WayriderSelectionDeckSlot::HandleButtonClicked);
  }
  // A slot first shown after the screen handed it its deck keeps that deck.
  if (_hasInfo)
    Refresh();
  else
    Clear();
}

void WayriderSelectionDeckSlot::OnDestroy() {
  if (deckSlotButton)
    deckSlotButton->onClick.RemoveListener(this, &WayriderSelectionDeckSlot::HandleButtonClicked);
}

void WayriderSelectionDeckSlot::SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects,
                                             bool on) {
  for (const engine::Ref<engine::GameObject>& object : objects)
    if (object) object->SetActive(on);
}

// Taken by value because Refresh passes _info itself: the copy is complete before the member is
// overwritten.
void WayriderSelectionDeckSlot::Init(DeckSlotInfo info) {
  _info = std::move(info);
  _hasInfo = true;
  // Left empty without a deck, which is how HandleButtonClicked later chooses the new deck dialog.
  _curDeck = _info.Deck ? _info.Deck->Id : std::string();
  _defaultDeckResponse = _info.Starter;
  // Must be set before SetSelected below, which copies it into the shared id.
  _myInstanceID = GetInstanceID();
  _currentState = _info.State;
  switch (_info.State) {
    case DeckSlotState::Empty:
      ShowCreateDeckButton();
      gameObject().SetName(EmptySlotName);
      return;
    case DeckSlotState::Unselected:
    case DeckSlotState::Selected:
      SetAllActive(_activateOnEmpty, false);
      SetAllActive(_deactivateOnEmpty, true);
      if (_info.Deck) gameObject().SetName(_info.Deck->Name + " (" + _info.Deck->Id + ")");
      SetValidState(_info.Valid);
      SetToggleGroup(_info.Group);
      SetSelected(_info.State == DeckSlotState::Selected);
      return;
  }
}

void WayriderSelectionDeckSlot::Refresh() {
  if (_hasInfo) Init(_info);
}

// Hides both the deck look and the empty look but keeps _info, so a later Refresh can draw the
// slot again.
void WayriderSelectionDeckSlot::Clear() {
  SetSelected(false);
  SetAllActive(_activateOnEmpty, false);
  SetAllActive(_deactivateOnEmpty, false);
}

void WayriderSelectionDeckSlot::Setup() {
  SetAllActive(_activateOnEmpty, false);
  SetAllActive(_deactivateOnEmpty, true);
}

void WayriderSelectionDeckSlot::ShowCreateDeckButton() {
  SetSelected(false);
  SetAllActive(_activateOnEmpty, true);
  SetAllActive(_deactivateOnEmpty, false);
}

void WayriderSelectionDeckSlot::SetValidState(bool valid) {
  _validDeck = valid;
  if (_invalidDeckIcon) _invalidDeckIcon->SetActive(!valid);
}

// The listener is off while the group changes, so a toggle change raised by joining it does not
// reach SetSelected. Removing it first also keeps repeated Init calls from stacking listeners.
void WayriderSelectionDeckSlot::SetToggleGroup(engine::Ref<engine::ToggleGroup> group) {
  if (!deckButtonToggle) return;
  deckButtonToggle->onValueChanged.RemoveListener(this, &WayriderSelectionDeckSlot::SetSelected);
  deckButtonToggle->SetGroup(std::move(group));
  deckButtonToggle->onValueChanged.AddListener(this, &WayriderSelectionDeckSlot::SetSelected);
}

// Writes just Selected or Unselected, so an empty slot also ends up Unselected and its press is
// steered by the empty deck id instead. Deselecting leaves the shared id alone; it changes when a
// slot is selected.
void WayriderSelectionDeckSlot::SetSelected(bool selected) {
  _currentState = selected ? DeckSlotState::Selected : DeckSlotState::Unselected;
  SetAllActive(_activateOnSelected, selected);
  SetAllActive(_deactivateOnSelected, !selected);
  SetToggleColor(selected);
  if (selected) _selectedInstanceID = _myInstanceID;
}

void WayriderSelectionDeckSlot::SetToggleColor(bool active) {
  if (!deckButtonToggle) return;
  engine::ColorBlock colors = deckButtonToggle->colors();
  colors.normalColor = active ? engine::Color(1, 1, 1, 1) : engine::Color(0.6f, 0.6f, 0.6f, 0.8f);
  deckButtonToggle->SetColors(colors);
}

WayriderSelectionDeckSlot::Press WayriderSelectionDeckSlot::DecidePress(bool hasOwner, bool valid,
                                                                        bool nueComplete, DeckSlotState state,
                                                                        int32_t selectedInstanceId,
                                                                        int32_t myInstanceId) {
  if (!hasOwner) return Press::Nothing;
  // During the first steps an invalid deck is handled like a valid one. With own id 7, an
  // unselected slot gives Select, a selected one gives View while the shared id is 7, and Nothing
  // once it is 9.
  if (valid || !nueComplete) {
    if (state == DeckSlotState::Unselected) return Press::Select;
    if (state != DeckSlotState::Selected || selectedInstanceId != myInstanceId) return Press::Nothing;
  }
  return Press::View;
}

void WayriderSelectionDeckSlot::HandleButtonClicked() {
  if (!_curDeck.empty())
    OnDeckSelectClicked();
  else
    OnNewDeckButtonClicked();
}

void WayriderSelectionDeckSlot::PostSelectionSound() {
  if (_audioHelper && !_onDeckSelectedAudioEvent.empty()) _audioHelper->PostEvent(_onDeckSelectedAudioEvent);
}

void WayriderSelectionDeckSlot::OnDeckSelectClicked() {
  engine::Ref<WayriderSelectionScreen_Portrait> owner = _info.Owner;
  if (owner) PostSelectionSound();
  engine::Ref<MetaNue> nue = MetaNue::Current();
  // Without a MetaNue the first steps count as unfinished, so an invalid deck is selected rather
  // than opened.
  const bool nueComplete = nue && nue->HasCompletedNue();
  switch (DecidePress(static_cast<bool>(owner), _validDeck, nueComplete, _currentState, _selectedInstanceID,
                      _myInstanceID)) {
    case Press::Nothing:
      return;
    case Press::Select:
      // Both are set before the owner is called, so code running inside SelectDeck already sees
      // this slot as the selected one.
      _currentState = DeckSlotState::Selected;
      _selectedInstanceID = _myInstanceID;
      owner->SelectDeck(_curDeck);
      if (_deckSelectAnimator) _deckSelectAnimator->Play(SelectionAnimatorState, 0);
      if (engine::EventSystem* events = engine::EventSystem::current(); events && deckButtonToggle)
        events->SetSelectedGameObject(&deckButtonToggle->gameObject());
      return;
    case Press::View:
      owner->ViewDeck(_curDeck);
      return;
  }
}

void WayriderSelectionDeckSlot::OnNewDeckButtonClicked() {
  PostSelectionSound();
  if (!_dialogPrefab) return;
  engine::Ref<NewDeckDialog> dialog = _dialogPrefab->Show();
  if (!dialog) return;
  dialog->Slot = transform().GetSiblingIndex();
  if (_defaultDeckResponse) dialog->DefaultDeck = *_defaultDeckResponse;
  int32_t count = 0;
  if (engine::Ref<DeckViewModel> decks = DynamicRef<>::FindByType<DeckViewModel>()) {
    auto list = decks->GetDeckInfo();
    // Read at once: a list still loading counts no decks.
    if (list && !list->MoveNext() && MetaViewModel::Succeeded(list) && list->Result())
      count = static_cast<int32_t>(list->Result()->size());
  }
  // Zero covers a missing model and an unread or failed list as well as a player without decks.
  dialog->DeckCount = count;
}

}  // namespace Corvane
