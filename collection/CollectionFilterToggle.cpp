/*
 * Ties a button to one value of a query through the two callbacks given to Wire. A press sends the
 * value and then asks the test which sound fits. Toggle never redraws by itself: the drawing
 * follows when the owner calls the function that Wire returned.
 */
#include "collection/CollectionFilterToggle.h"

#include <utility>

#include "audio/AudioPlayer.h"
#include "common/DynamicRef.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "ui/SpriteSwap.h"

ENGINE_TYPE(Corvane::CollectionFilterToggle, engine::Behaviour);

namespace Corvane {

void CollectionFilterToggle::Awake() {
  _button = gameObject().GetComponent<engine::Button>();
  if (_button) _button->onClick.AddListener(this, &CollectionFilterToggle::Toggle);
  _swap = gameObject().GetComponent<::SpriteSwap>();
}

std::function<void(bool)> CollectionFilterToggle::Wire(Send send, Test test, bool disabled) {
  _send = std::move(send);
  _recv = std::move(test);
  // Awake fills in the button, so a Wire before Awake would lose the disabled flag.
  if (_button) _button->SetInteractable(!disabled);
  engine::Ref<CollectionFilterToggle> self(this);
  return [self](bool withCallbacks) {
    if (self) self->UpdateState(withCallbacks);
  };
}

void CollectionFilterToggle::Toggle() {
  // Sending comes first because Selected below must see the state after the edit.
  if (_send) _send(Value);
  if (!_recv) return;
  if (engine::Ref<AudioPlayer> audio = DynamicRef<>::FindByType<AudioPlayer>())
    audio->PlaySound(Selected() ? SfxUiGlobalOn : SfxUiGlobalOff);
}

void CollectionFilterToggle::UpdateState(bool /*withCallbacks*/) {
  const bool selected = Selected();
  if (_swap) _swap->SetIsSwapped(selected);
  if (_toggleOnText) _toggleOnText->SetActive(!selected);
  if (_toggleOffText) _toggleOffText->SetActive(selected);
}

}  // namespace Corvane
